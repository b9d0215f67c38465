#pragma once

// A family run on a hostile executable, in a child process under an address-space cap and a
// time bound, so a count taken on trust ends the child instead of the test program.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace tables_test {

struct CappedRun {
    bool ended = false;  // the child exited by itself within the bound
    bool result = false; // what the call returned
    std::string err;     // what it printed on standard error
    double cpu_seconds = 0;
    std::int64_t grown_kib = 0; // its peak resident size past the test program's at the fork
};

// The process's mapped and resident sizes in bytes, from /proc/self/statm.
inline void capped_sizes(std::uint64_t& mapped, std::uint64_t& resident)
{
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    std::uint64_t held = 0;
    statm >> pages >> held;
    const auto page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    mapped = pages * page;
    resident = held * page;
}

// Runs the call in a child whose address space may grow by cap_bytes past the test program's
// (with the sanitizers that cap is loose, as their heap is mapped ahead, so the peak resident
// size is returned as well); it is killed after kill_seconds.
template <typename Call>
CappedRun capped_run(Call call, std::uint64_t cap_bytes, double kill_seconds)
{
    CappedRun run;
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0)
        return run;
    std::uint64_t mapped = 0;
    std::uint64_t resident = 0;
    capped_sizes(mapped, resident);
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_fds[0]);
        ::dup2(pipe_fds[1], 2);
        const int null_fd = ::open("/dev/null", O_WRONLY);
        ::dup2(null_fd, 1);
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = mapped + cap_bytes;
        ::setrlimit(RLIMIT_AS, &limit);
        const bool result = call();
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(result ? 0 : 1);
    }
    ::close(pipe_fds[1]);
    if (child < 0) {
        ::close(pipe_fds[0]);
        return run;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kill_seconds);
    bool open = true;
    while (open) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::kill(child, SIGKILL);
            break;
        }
        pollfd poll_fd{pipe_fds[0], POLLIN, 0};
        if (::poll(&poll_fd, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char chunk[4096];
        const ssize_t got = ::read(pipe_fds[0], chunk, sizeof chunk);
        if (got <= 0)
            open = false;
        else
            run.err.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(pipe_fds[0]);
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child)
        return run;
    run.ended = WIFEXITED(status);
    run.result = run.ended && WEXITSTATUS(status) == 0;
    run.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.grown_kib = static_cast<std::int64_t>(usage.ru_maxrss) - static_cast<std::int64_t>(resident / 1024);
    return run;
}

} // namespace tables_test
