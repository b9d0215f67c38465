#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>

#include <sys/wait.h>
#include <unistd.h>

#include "report/reports.h"

namespace {

int crash_pipe = -1;

// Tells the parent where the fault was, then ends the child.
void report_fault(int, siginfo_t* info, void*)
{
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    const char said = address == 0 ? 'z' : 'n';
    (void)!write(crash_pipe, &said, 1);
    _exit(0);
}

TEST(DevCrash, DiesOfASegmentationFaultAtNull)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        crash_pipe = ends[1];
        struct sigaction action {};
        action.sa_sigaction = &report_fault;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        sigaction(SIGSEGV, &action, nullptr);
        dev_crash_now();
    }
    close(ends[1]);
    char said = '?';
    const ssize_t n = read(ends[0], &said, 1);
    close(ends[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(said, 'z'); // a write to address 0, not the trap after it
}

} // namespace
