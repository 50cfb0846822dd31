// tailprune run end to end through pipes.
#include <gtest/gtest.h>

#include <string>

#include "run_program.hpp"

namespace {

using testing_support::RunProgram;

const std::string kTailprune = TAILPRUNE_PATH;

TEST(Tailprune, TheWorkedExampleByteForByte) {
    // After 9999 come three empty lines, one for each pause: the first after the full list, then
    // one after each of the two removals.
    auto run = RunProgram(kTailprune, "5\n7\n9999\n\n\n\n");
    EXPECT_EQ(run.output,
              "Membangun Senarai (LIST) dengan data bil. integer\n"
              "-------------------------------------------------\n"
              "Masukan data, jika selesai ketik 9999 : \n"
              "Masukan data : 5\n"
              "Masukan data : 7\n"
              "Masukan data : 9999\n"
              "\n"
              "Mencetak isi Senarai (LIST) :\n"
              "data -  1 :   5\n"
              "data -  2 :   7\n"
              "Jumlah Elemen Senarai = 2\n"
              "\n"
              "Tekan Sembarang Kunci untuk Melanjutkan.\n"
              "\n"
              "Proses Hapus ke : 1\n"
              "MENGHAPUS EKOR\n"
              "\n"
              "Mencetak isi Senarai (LIST) :\n"
              "data -  1 :   5\n"
              "Jumlah Elemen Senarai = 1\n"
              "\n"
              "Tekan Sembarang Kunci untuk Melanjutkan.\n"
              "\n"
              "Proses Hapus ke : 2\n"
              "MENGHAPUS EKOR\n"
              "\n"
              "Mencetak isi Senarai (LIST) :\n"
              "Senarai Kosong\n"
              "Jumlah Elemen Senarai = 0\n"
              "\n"
              "Tekan Sembarang Kunci untuk Melanjutkan.\n"
              "SELESAI");
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.exitCode, 0);
}

TEST(Tailprune, AListEmptyFromTheStartPausesOnceAndEnds) {
    // The single empty line after 9999 answers the one pause; with no node to remove, no step
    // follows it.
    auto run = RunProgram(kTailprune, "9999\n\n");
    EXPECT_TRUE(
        run.output.ends_with("Masukan data : 9999\n"
                             "\n"
                             "Mencetak isi Senarai (LIST) :\n"
                             "Senarai Kosong\n"
                             "Jumlah Elemen Senarai = 0\n"
                             "\n"
                             "Tekan Sembarang Kunci untuk Melanjutkan.\n"
                             "SELESAI"))
        << run.output;
    EXPECT_EQ(run.output.find("Proses Hapus"), std::string::npos);
    EXPECT_EQ(run.exitCode, 0);
}

TEST(Tailprune, EachNodeIsOneRemovalStepFromTheTailAndEveryStepPauses) {
    // Equal values leave one at a time; 75535 ends the input as 9999 does.
    auto run = RunProgram(kTailprune, "4\n4\n-3\n75535\n" + std::string(4, '\n'));
    EXPECT_EQ(run.exitCode, 0);
    // Each text runs unbroken from the step's heading to its count, so a match ties the remaining
    // nodes to that step. The first removal takes -3, the last value typed, and leaves both 4s;
    // the second takes just one of them.
    for (const char* step :
         {"Proses Hapus ke : 1\nMENGHAPUS EKOR\n\nMencetak isi Senarai (LIST) :\n"
          "data -  1 :   4\ndata -  2 :   4\nJumlah Elemen Senarai = 2\n",
          "Proses Hapus ke : 2\nMENGHAPUS EKOR\n\nMencetak isi Senarai (LIST) :\n"
          "data -  1 :   4\nJumlah Elemen Senarai = 1\n",
          "Proses Hapus ke : 3\nMENGHAPUS EKOR\n\nMencetak isi Senarai (LIST) :\n"
          "Senarai Kosong\nJumlah Elemen Senarai = 0\n"}) {
        EXPECT_NE(run.output.find(step), std::string::npos) << step;
    }
    EXPECT_EQ(run.output.find("Proses Hapus ke : 4"), std::string::npos);
    std::size_t pauses = 0;
    // Searching on from at + 1 moves past the match just counted; without it the loop would find
    // the same one forever.
    for (auto at = run.output.find("Melanjutkan."); at != std::string::npos;
         at = run.output.find("Melanjutkan.", at + 1)) {
        ++pauses;
    }
    EXPECT_EQ(pauses, 4u);
}

TEST(Tailprune, ABadTokenEndsWithError106) {
    auto run = RunProgram(kTailprune, "5\n+\n");
    EXPECT_EQ(run.exitCode, 106);
    // The rejected token is still echoed, and nothing follows it on standard output; the message
    // goes to standard error.
    EXPECT_TRUE(run.output.ends_with("Masukan data : +\n"));
    EXPECT_TRUE(run.errors.starts_with("Runtime error 106 at 0001:"));
}

// Lengths and step numbers past 32767 are shown as they are, never wrapped to negative numbers.
TEST(Tailprune, LongListsCountPastSixteenBits) {
    // Three past 32767, so that the length is still 32768, beyond the signed 16-bit range, after
    // the two removals that are checked below.
    constexpr int kNodes = 32770;
    std::string input;
    for (int i = 0; i < kNodes; ++i) input += "1\n";
    input += "9999\n\n\n\n";  // the first pause and the first two removal steps, then input ends
    // The whole list is printed again after every removal, which comes to roughly 131,000 node
    // lines over the first listing and three steps, hence the longer time limit.
    auto run = RunProgram(kTailprune, input, {.timeLimit = std::chrono::seconds(60)});
    EXPECT_EQ(run.exitCode, 255);  // the input ended at the third removal step's pause
    EXPECT_NE(run.output.find("data - 32770 :   1\nJumlah Elemen Senarai = 32770\n"),
              std::string::npos);
    EXPECT_NE(run.output.find("Proses Hapus ke : 2\n"), std::string::npos);
    EXPECT_NE(run.output.find("Jumlah Elemen Senarai = 32768\n"), std::string::npos);
    // Wrapped to 16 bits, 32770 would print as -32766 and 32768 as -32768, and both contain "-32".
    // The node lines cannot match by accident, since "data - 32770" has a space after its dash.
    EXPECT_EQ(run.output.find("-32"), std::string::npos);
}

}  // namespace
