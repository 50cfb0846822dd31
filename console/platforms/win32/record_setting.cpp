// The run's record's setting and its file, as a Windows process has them: the environment and
// the file's name in UTF-16. The C run time's narrow getenv and fopen go through the ANSI code
// page, which loses every character beyond it (a folder named in another script than the
// system's): such a name is read and opened wide, and kept in UTF-8 between the two.
#include <cstdio>
#include <cstdlib>

#include "platform.hpp"
#include "wide_text.hpp"

namespace console {

std::optional<std::string> RecordSetting() {
    const wchar_t* setting = _wgetenv(L"SENARAI_RIWAYAT");
    if (setting == nullptr) return std::nullopt;
    return Utf8OfWide(setting);
}

std::FILE* OpenToWrite(const std::string& name) {
    return _wfopen(WideOfUtf8(name).c_str(), L"wb");
}

}  // namespace console
