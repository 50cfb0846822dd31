// The window title of a POSIX process: the path of its executable, as the kernel reports it.
#include <unistd.h>

#include <array>

#include "platform.hpp"

namespace console {

std::string ExecutableTitle() {
    std::array<char, 4096> path{};
    auto length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    std::string title =
        length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : "";
    if (title.size() > kMaxTitleLength) title.resize(kMaxTitleLength);
    return title;
}

}  // namespace console
