// Writes a text through a pointer that points nowhere: the fault comes inside the console.
#include <string_view>

#include <senarai/console.hpp>

int main() {
    StartConsole();
    WriteText("Sebelum teks yang rusak");
    EndLine();
    const char* rusak = reinterpret_cast<const char*>(16);
    WriteText(std::string_view(rusak, 8));
    StopProgram();
}
