// The C++ standard streams while a run goes on: they write and read through the console, in its
// order and with its line editing, and go where they went before outside a run.
#include "standard_streams.hpp"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include <senarai/console.hpp>
#include "scripted_front_end.hpp"

namespace console::testing {
namespace {

class StandardStreamsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        StartScripted(script_);
        RouteCppStreams();
        TheConsole().endOwedAtExit = true;  // as StartConsole leaves it
    }
    void TearDown() override { TheConsole().endOwedAtExit = false; }

    void Type(std::string_view text) {
        for (Key key : Typed(text)) script_.waitKeys.push_back(key);
    }

    Script script_;
};

TEST_F(StandardStreamsTest, WritesComeInOrderWithTheConsolesAndANewlineEndsTheLine) {
    std::cout << "Nilai " << 42;
    WriteText(" dan ");
    std::cerr << 7 << '\n';
    std::clog << "log" << std::endl;
    EndLine();
    std::cout << "\n\nakhir";
    EXPECT_EQ(ScreenLine(0), "Nilai 42 dan 7");
    EXPECT_EQ(ScreenLine(1), "log");
    EXPECT_EQ(ScreenLine(2), "");
    EXPECT_EQ(ScreenLine(4), "");
    EXPECT_EQ(ScreenLine(5), "akhir");
    EXPECT_TRUE(script_.shown);
}

TEST_F(StandardStreamsTest, ReadsTakeTypedLinesWithEchoAndShareThemWithReadInteger) {
    std::cout << "Angka : ";
    Type("12\b3 45\nSiti Aminah\n");
    int first = 0;
    std::cin >> first;
    EXPECT_EQ(first, 13);
    EXPECT_EQ(ReadInteger(), 45);  // the rest of the line the stream stopped in
    std::string name;
    std::getline(std::cin, name);
    EXPECT_EQ(name, "Siti Aminah");
    EXPECT_EQ(ScreenLine(0), "Angka : 13 45");
    EXPECT_EQ(ScreenLine(1), "Siti Aminah");
}

TEST_F(StandardStreamsTest, OutsideARunTheStreamsGoWhereTheyWentBefore) {
    TheConsole().endOwedAtExit = false;
    ::testing::internal::CaptureStdout();
    std::cout << "keluar" << std::flush;
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "keluar");
    EXPECT_TRUE(script_.told.empty());
    EXPECT_FALSE(script_.shown);
}

}  // namespace
}  // namespace console::testing
