// antri: a menu for queue data held in an integer list.
#include <cstdint>

#include <senarai/console.hpp>
#include <senarai/list.hpp>

namespace {

constexpr std::string_view kNotice = "PROGRAM INI BELUM JADI. TOLONG KEMBANGKAN";

void WriteLine(std::string_view text) {
    WriteText(text);
    EndLine();
}

// Shows the menu on a cleared window until a number from 1 to 5 is typed.
std::int16_t AskMenuChoice() {
    bool inRange = false;
    std::int16_t number = 0;
    // An answer out of range gets no message: the window is cleared and the whole menu is written
    // again.
    while (!inRange) {
        ClearScreen();
        WriteLine("Menu Data Antrian Elemen Senarai");
        WriteLine("--------------------------------");
        WriteLine("Masukkan Pilihan Anda [1-5]");
        EndLine();
        WriteLine("1.  Buat Data Antrian");
        WriteLine("2.  Tambah Data Antrian");
        WriteLine("3.  Hapus Data Antrian");
        WriteLine("4.  Tampil Data Antrian");
        WriteLine("5.  Keluar");
        EndLine();
        WriteText("Pilihan Anda ? : ");
        number = ReadInteger();
        inRange = number > 0 && number < 6;
    }
    return number;
}

}  // namespace

int main() {
    StartConsole();
    // Declared outside the loop, so that the list entered under choice 1 is still there when
    // choice 4 prints it.
    List theList;
    std::int16_t choice = 0;
    // AskMenuChoice returns only 1 to 5, so the condition holds after every choice until case 5
    // sets `choice` to 6 itself; a `break` in the switch leaves just the switch.
    while (choice < 6) {
        choice = AskMenuChoice();
        switch (choice) {
            case 1:
                ClearScreen();
                WriteLine("BUAT DATA ANTRIAN");
                WriteLine(kNotice);
                EnterList(theList);
                EndLine();
                // The next turn of the loop clears the window at once, so without this pause the
                // user could not read what the choice wrote.
                PauseForEnter();
                break;
            case 2:
                WriteLine("TAMBAH DATA ANTRIAN");
                WriteLine(kNotice);
                EndLine();
                PauseForEnter();
                break;
            case 3:
                WriteLine("HAPUS DATA ANTRIAN");
                WriteLine(kNotice);
                EndLine();
                PauseForEnter();
                break;
            case 4:
                ClearScreen();
                WriteLine("TAMPIL DATA ANTRIAN");
                WriteLine(kNotice);
                PrintList(theList);
                PauseForEnter();
                break;
            case 5:
                WriteText("SELESAI");
                // Any value from 6 up would end the loop; 6 is one that the menu cannot return.
                choice = 6;
                break;
        }
    }
    StopProgram();
}
