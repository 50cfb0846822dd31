// The fixed texts that the programs write, in one place for every test that expects them: the
// byte-exact transcripts of the pipes, the windows of the terminal and the screens of the
// in-process runs. Typed values and counts stay in each test, where they show what it is about;
// whole windows of the worked examples come from each program's worked_example.txt.
#pragma once

#include <string>
#include <vector>

namespace testing_support::texts {

// The console's pause.
inline const std::string kPause = "Tekan Sembarang Kunci untuk Melanjutkan.";

// EnterList: its three lines (the last one ends in a blank), then a prompt for each entry.
inline const std::vector<std::string> kEnterListBanner = {
    "Membangun Senarai (LIST) dengan data bil. integer",
    "-------------------------------------------------",
    "Masukan data, jika selesai ketik 9999 : ",
};
inline const std::string kEntryPrompt = "Masukan data : ";

// The run-time error report up to its position, e.g. "Runtime error 106 at 0001:".
inline std::string ReportStart(int error) {
    return "Runtime error " + std::to_string(error) + " at 0001:";
}

// PrintList: its heading, the line of an empty list and the count's label.
inline const std::string kListHeading = "Mencetak isi Senarai (LIST) :";
inline const std::string kEmptyList = "Senarai Kosong";
inline const std::string kCountLabel = "Jumlah Elemen Senarai = ";

// DeleteTail's message.
inline const std::string kRemovingTail = "MENGHAPUS EKOR";

// The last word of antri and tailprune.
inline const std::string kEnd = "SELESAI";

// antri: the menu above its prompt, and the first lines of choices 1 to 4.
inline const std::vector<std::string> kAntriMenu = {
    "Menu Data Antrian Elemen Senarai",
    "--------------------------------",
    "Masukkan Pilihan Anda [1-5]",
    "",
    "1.  Buat Data Antrian",
    "2.  Tambah Data Antrian",
    "3.  Hapus Data Antrian",
    "4.  Tampil Data Antrian",
    "5.  Keluar",
    "",
};
inline const std::string kChoicePrompt = "Pilihan Anda ? : ";
inline const std::string kBuildHeading = "BUAT DATA ANTRIAN";
inline const std::string kAddHeading = "TAMBAH DATA ANTRIAN";
inline const std::string kRemoveHeading = "HAPUS DATA ANTRIAN";
inline const std::string kShowHeading = "TAMPIL DATA ANTRIAN";
inline const std::string kNotDone = "PROGRAM INI BELUM JADI. TOLONG KEMBANGKAN";

// tailprune: the label of each removal step.
inline const std::string kRemovalStep = "Proses Hapus ke : ";

// midsplice: the insertion's heading and prompts, and its two answers to what cannot be done.
inline const std::vector<std::string> kInsertionHeading = {
    "Proses Penyisipan Elemen pada Senarai",
    "-------------------------------------",
};
inline const std::string kPositionPrompt = "Data akan disisipkan setelah Indeks ke : ";
inline const std::string kValuePrompt = "Data yang akan disisipkan : ";
inline const std::string kPositionOutside =
    "Indeks harus antara 1 dan ";  // the length, a full stop
inline const std::string kNoInsertion = "Senarai kosong, penyisipan tidak dapat dilakukan.";

// The lines as a pipe gets them, each followed by its line end.
inline std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

// A text at the end of a window's line, as the window shows it: without its trailing blanks.
inline std::string Shown(const std::string& text) {
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// EnterList's entries as a pipe gets them: each typed line behind its prompt.
inline std::string Entries(const std::vector<std::string>& typed) {
    std::string text;
    for (const auto& line : typed) text += kEntryPrompt + line + "\n";
    return text;
}

}  // namespace testing_support::texts
