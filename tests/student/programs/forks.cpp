// A child process made with fork(), which writes and ends while its parent waits for it.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <senarai/console.hpp>

int main() {
    StartConsole();
    WriteText("Induk sebelum fork");
    EndLine();
    pid_t child = fork();
    if (child == 0) {
        std::printf("anak menulis\n");
        std::fflush(stdout);
        return 3;
    }
    int status = 0;
    waitpid(child, &status, 0);
    WriteText("Anak selesai dengan kode ");
    WriteInteger(WEXITSTATUS(status), 0);
    EndLine();
    StopProgram();
}
