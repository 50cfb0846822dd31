// The run's record's setting and its file, as a POSIX process has them: a name is bytes.
#include <cstdlib>

#include "platform.hpp"

namespace console {

std::optional<std::string> RecordSetting() {
    const char* setting = std::getenv("SENARAI_RIWAYAT");
    if (setting == nullptr) return std::nullopt;
    return setting;
}

std::FILE* OpenToWrite(const std::string& name) {
    return std::fopen(name.c_str(), "wb");
}

}  // namespace console
