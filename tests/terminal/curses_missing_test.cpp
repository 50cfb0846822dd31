// A terminal on a machine whose ncursesw cannot be loaded: the program says so in one line and
// runs in the plain form, as on a terminal that cannot be driven. The library is hidden from the
// program alone, by a file bound over it in a mount namespace of its own.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "program_texts.hpp"
#include "tmux_terminal.hpp"

namespace {

using testing_support::TmuxTerminal;
using namespace testing_support::texts;

const std::string kAntri = ANTRI_PATH;

// The file the dynamic loader finds for ncursesw.
std::string CursesFile() {
    void* library = dlopen("libncursesw.so.6", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return {};
    Dl_info found{};
    void* symbol = dlsym(library, "newterm");
    std::string file = symbol != nullptr && dladdr(symbol, &found) != 0 ? found.dli_fname : "";
    dlclose(library);
    return file;
}

TEST(Terminal, WithoutNcurseswTheProgramSaysSoAndRunsInThePlainForm) {
    auto library = CursesFile();
    ASSERT_FALSE(library.empty());
    if (std::system("unshare --mount true 2>/dev/null") != 0) {
        GTEST_SKIP() << "no mount namespace to be had here";
    }
    auto folder =
        std::filesystem::temp_directory_path() / ("senarai-no-curses-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    auto wrapper = folder / "antri-without-ncursesw";
    {
        std::ofstream script(wrapper);
        script << "#!/bin/sh\nexec unshare --mount sh -c 'mount --bind /dev/null \"$1\" && exec "
                  "\"$2\"' sh '"
               << library << "' '" << kAntri << "'\n";
    }
    std::filesystem::permissions(wrapper, std::filesystem::perms::owner_all);
    {
        TmuxTerminal terminal(wrapper.string(), 80, 27);
        ASSERT_TRUE(terminal.WaitForText(Shown(kChoicePrompt))) << terminal.Text();
        auto lines = terminal.Lines();
        EXPECT_TRUE(lines[0].starts_with("antri: no window without ncursesw (")) << terminal.Text();
        EXPECT_NE(terminal.Text().find(kAntriMenu[0]), std::string::npos);
        EXPECT_FALSE(terminal.AlternateScreenOn());
        terminal.Type("5");
        terminal.Press("Enter");
        EXPECT_EQ(terminal.WaitForExit(), 0);
        EXPECT_TRUE(terminal.SettingsRestored());
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
