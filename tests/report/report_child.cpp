/*
 * Runs a function in a forked child and carries its text back through a pipe, so that process-wide
 * state it touches stays out of the parent.
 */
#include "report_child.h"

#include <cstdlib>

#include <sys/wait.h>
#include <unistd.h>

namespace report_test {

std::string in_child(const std::function<std::string()>& body)
{
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
        return "no pipe";
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipe_ends[0]);
        const std::string seen = body();
        std::size_t done = 0;
        // A write may take only part of the text.
        while (done < seen.size()) {
            const ssize_t n = write(pipe_ends[1], seen.data() + done, seen.size() - done);
            if (n <= 0)
                break;
            done += std::size_t(n);
        }
        // No exit handlers: a sender thread may still run.
        _exit(0);
    }
    // The parent must close its own write end, or read would never see the end of the data.
    close(pipe_ends[1]);
    std::string seen;
    char buffer[4096];
    for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
        seen.append(buffer, std::size_t(n));
    close(pipe_ends[0]);
    // Waiting comes after reading: a child with more text than the pipe holds would otherwise
    // block forever.
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        seen += " (child failed)";
    return seen;
}

void set_env(const char* name, const char* value)
{
    if (value != nullptr)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

} // namespace report_test
