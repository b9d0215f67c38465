/*
 * Runs the crash child with its standard output captured, and turns a module offset into a
 * function name through addr2line.
 */
#include "crash_child_run.h"

#include <cstdio>
#include <cstdlib>

#include <sys/wait.h>
#include <unistd.h>

#include "report_check_run.h"

namespace report_test {

ChildRun run_crash_child(const std::vector<std::string>& arguments)
{
    ChildRun run;
    int ends[2];
    if (pipe(ends) != 0)
        return run;
    std::vector<char*> argv;
    std::string program = QT_CRASH_CHILD;
    argv.push_back(program.data());
    // execv takes writable strings, so the arguments are copied; the copies must not be resized
    // once argv points into them.
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        dup2(ends[1], 1);
        close(ends[1]);
        // Keeps AddressSanitizer from handling these signals itself, so they reach the child's own
        // handlers.
        setenv("ASAN_OPTIONS",
               "handle_segv=0:handle_sigbus=0:handle_abort=0:handle_sigfpe=0:handle_sigill=0:detect_leaks=0",
               1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // With this write end left open, the loop below would never see the end of the output.
    close(ends[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, std::size_t(n));
    close(ends[0]);
    // Waiting comes after reading, as a child blocked on a full pipe would never exit.
    waitpid(pid, &run.status, 0);
    return run;
}

std::string function_at(const std::string& module, const std::string& offset)
{
    const std::string command = "addr2line -f -e " + shell_quoted(module) + " " + shell_quoted(offset);
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {};
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    pclose(pipe);
    return text.substr(0, text.find('\n'));
}

} // namespace report_test
