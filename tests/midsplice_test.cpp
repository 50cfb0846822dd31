// midsplice run end to end through pipes.
#include <gtest/gtest.h>

#include <string>

#include "run_program.hpp"

namespace {

using testing_support::RunProgram;

const std::string kMidsplice = MIDSPLICE_PATH;

// Also the cut point for AfterHeading, so it has to match the program's output to the byte.
const std::string kHeading =
    "Proses Penyisipan Elemen pada Senarai\n"
    "-------------------------------------\n";
const std::string kPositionPrompt = "Data akan disisipkan setelah Indeks ke : ";
const std::string kValuePrompt = "Data yang akan disisipkan : ";

// The output after the insertion heading: the prompts with what was typed, and the second report.
std::string AfterHeading(const std::string& input) {
    // Used for inputs that run to a normal end, since any exit code but 0 fails here.
    auto run = RunProgram(kMidsplice, input);
    EXPECT_EQ(run.exitCode, 0) << input;
    EXPECT_EQ(run.errors, "");
    auto at = run.output.find(kHeading);
    // Without the heading the whole output comes back, so the caller's comparison fails and shows
    // everything the program wrote.
    return at == std::string::npos ? run.output : run.output.substr(at + kHeading.size());
}

TEST(Midsplice, TheWorkedExampleByteForByte) {
    // The first 9999 ends the list, 2 is the position and 25 the value. The typed numbers stand in
    // the expected text although they come through a pipe, so the program itself must echo them.
    // Values are padded to three columns, as in " 10".
    auto run = RunProgram(kMidsplice, "10\n20\n30\n9999\n2\n25\n");
    EXPECT_EQ(run.output,
              "Membangun Senarai (LIST) dengan data bil. integer\n"
              "-------------------------------------------------\n"
              "Masukan data, jika selesai ketik 9999 : \n"
              "Masukan data : 10\n"
              "Masukan data : 20\n"
              "Masukan data : 30\n"
              "Masukan data : 9999\n"
              "\n"
              "Mencetak isi Senarai (LIST) :\n"
              "data -  1 :  10\n"
              "data -  2 :  20\n"
              "data -  3 :  30\n"
              "Jumlah Elemen Senarai = 3\n"
              "\n"
              "Proses Penyisipan Elemen pada Senarai\n"
              "-------------------------------------\n"
              "Data akan disisipkan setelah Indeks ke : 2\n"
              "Data yang akan disisipkan : 25\n"
              "\n"
              "Mencetak isi Senarai (LIST) :\n"
              "data -  1 :  10\n"
              "data -  2 :  20\n"
              "data -  3 :  25\n"
              "data -  4 :  30\n"
              "Jumlah Elemen Senarai = 4\n");
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.exitCode, 0);
}

TEST(Midsplice, InsertsBehindTheFirstAndBehindTheLastNode) {
    // The second 9999 is data: the number ends the list only while the list is being read, and at
    // the value prompt it is inserted like any other. With four digits it outgrows the three
    // padded columns.
    EXPECT_EQ(AfterHeading("10\n20\n9999\n1\n9999\n"),
              kPositionPrompt + "1\n" + kValuePrompt + "9999\n\nMencetak isi Senarai (LIST) :\n" +
                  "data -  1 :  10\ndata -  2 : 9999\ndata -  3 :  20\n" +
                  "Jumlah Elemen Senarai = 3\n");
    // Position 2 equals the length of the list, the highest one accepted, and the new node becomes
    // the last.
    EXPECT_EQ(AfterHeading("10\n20\n9999\n2\n-5\n"),
              kPositionPrompt + "2\n" + kValuePrompt + "-5\n\nMencetak isi Senarai (LIST) :\n" +
                  "data -  1 :  10\ndata -  2 :  20\ndata -  3 :  -5\n" +
                  "Jumlah Elemen Senarai = 3\n");
}

TEST(Midsplice, TypedNumbersAreTheirSixteenBitValues) {
    // 65537 - 65536 = 1, a valid position in a list of one, and 40000 - 65536 = -25536. The echo
    // keeps the digits as typed; only the stored value wraps.
    EXPECT_EQ(AfterHeading("7\n9999\n65537\n40000\n"),
              kPositionPrompt + "65537\n" + kValuePrompt + "40000\n\n" +
                  "Mencetak isi Senarai (LIST) :\ndata -  1 :   7\ndata -  2 : -25536\n" +
                  "Jumlah Elemen Senarai = 2\n");
}

TEST(Midsplice, APositionOutsideTheListIsAskedForAgain) {
    // 0, -1, one past the end, and 65539 (position 3 in 16 bits) are all outside a list of two.
    auto again = "Indeks harus antara 1 dan 2.\n" + kPositionPrompt;
    // Each refused number brings the range and the position prompt back, without asking for a
    // value. The 2 is the first one accepted, so the 5 after it is read as the value.
    EXPECT_EQ(AfterHeading("10\n20\n9999\n0\n-1\n3\n65539\n2\n5\n"),
              kPositionPrompt + "0\n" + again + "-1\n" + again + "3\n" + again + "65539\n" + again +
                  "2\n" + kValuePrompt + "5\n\nMencetak isi Senarai (LIST) :\n" +
                  "data -  1 :  10\ndata -  2 :  20\ndata -  3 :   5\n" +
                  "Jumlah Elemen Senarai = 3\n");
}

TEST(Midsplice, AnEmptyListCannotTakeAnInsertion) {
    auto run = RunProgram(kMidsplice, "9999\n");
    // The match runs to the very end of the output, so it also shows that neither prompt appears
    // after the heading.
    EXPECT_TRUE(run.output.ends_with("Senarai Kosong\nJumlah Elemen Senarai = 0\n\n" + kHeading +
                                     "Senarai kosong, penyisipan tidak dapat dilakukan.\n"))
        << run.output;
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, "");
}

TEST(Midsplice, ABadTokenAtEitherPromptEndsWithError106) {
    // Both runs build a list of one element. The first fails at the position; the second gives the
    // valid position 1 and so gets as far as the value prompt.
    auto atPosition = RunProgram(kMidsplice, "1\n9999\n1.5\n");
    auto atValue = RunProgram(kMidsplice, "1\n9999\n1\n$G\n");
    EXPECT_EQ(atPosition.exitCode, 106);
    EXPECT_EQ(atValue.exitCode, 106);
    EXPECT_TRUE(atPosition.output.ends_with(kPositionPrompt + "1.5\n"));
    EXPECT_TRUE(atValue.output.ends_with(kValuePrompt + "$G\n"));
    EXPECT_TRUE(atPosition.errors.starts_with("Runtime error 106 at 0001:"));
    // The two reports have to differ somewhere, so that they tell which of the two reads failed.
    EXPECT_NE(atPosition.errors, atValue.errors);
}

}  // namespace
