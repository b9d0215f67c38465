// crash_child MODE FOLDER [--log N] [--context N] [--fight N]
// Installs the crash handlers with FOLDER/crash-child.txt and FOLDER/crash-child.fight, a
// run log path of N characters, a crash context of N bytes and a fight record of N bytes,
// then dies by MODE: null, throw, terminate, fpe, overflow, two, or stuck (prints the main
// thread's stack as the watchdog takes it and ends).

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "report/crash_context.h"
#include "report/crash_handlers.h"
#include "report/hang_watchdog.h"
#include "report/report_host.h"

namespace {

std::vector<char> fight_bytes;

// The fight recorder's raw writer as the crash handler sees it: a record of the asked size.
void fake_fight_writer(void* context, void (*sink)(void* context, const void* data, std::size_t size))
{
    constexpr std::size_t kPiece = 268;
    for (std::size_t at = 0; at < fight_bytes.size(); at += kPiece) {
        const std::size_t rest = fight_bytes.size() - at;
        sink(context, fight_bytes.data() + at, rest < kPiece ? rest : kPiece);
    }
}

int* volatile null_target = nullptr;
volatile int zero_divisor = 0;
std::atomic<int> faulting_ready{0};
volatile int spin_forever = 1;

__attribute__((noinline, no_sanitize("null"))) void crash_null_write()
{
    *static_cast<volatile int*>(null_target) = 1;
}

__attribute__((noinline, no_sanitize("undefined"))) int crash_divide(int value)
{
    return value / zero_divisor;
}

__attribute__((noinline)) void crash_throw()
{
    throw std::runtime_error("boom");
}

__attribute__((noinline)) int crash_recurse(int depth)
{
    volatile char block[4096];
    block[0] = char(depth);
    // The test never ends the descent; the compiler must not know that.
    if (spin_forever == 0)
        return block[0];
    return crash_recurse(depth + 1) + block[0];
}

__attribute__((noinline)) void stuck_here()
{
    while (spin_forever != 0) {
    }
}

void fault_together()
{
    faulting_ready.fetch_add(1);
    while (faulting_ready.load() < 2) {
    }
    crash_null_write();
}

long number_after(int argc, char** argv, const char* name)
{
    for (int i = 3; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::strtol(argv[i + 1], nullptr, 10);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: crash_child MODE FOLDER [--log N] [--context N] [--fight N]\n");
        return 2;
    }
    const std::string mode = argv[1];
    const std::string folder = argv[2];
    const long log_length = number_after(argc, argv, "--log");
    const long context_length = number_after(argc, argv, "--context");
    // A byte pattern, so that a piece out of place shows.
    fight_bytes.resize(std::size_t(number_after(argc, argv, "--fight")));
    for (std::size_t i = 0; i < fight_bytes.size(); ++i)
        fight_bytes[i] = char(i % 251);

    ReportHost host;
    host.run_log_path =
        log_length > 0 ? "/" + std::string(std::size_t(log_length - 1), 'l') : "/logs/run-1.log";
    host.fight_record_write_steps_raw = &fake_fight_writer;
    set_report_host(host);
    set_crash_context(context_length > 0 ? std::string(std::size_t(context_length), 'c')
                                         : std::string(R"({"session":"0123456789abcdef"})"));
    install_crash_handlers(folder + "/crash-child.txt", folder + "/crash-child.fight");

    if (mode == "null") {
        crash_null_write();
    } else if (mode == "throw") {
        crash_throw();
    } else if (mode == "terminate") {
        std::terminate();
    } else if (mode == "fpe") {
        std::printf("%d\n", crash_divide(1));
    } else if (mode == "overflow") {
        std::thread thread([] {
            ensure_signal_stack();
            crash_recurse(0);
        });
        thread.join();
    } else if (mode == "two") {
        std::thread first(&fault_together);
        std::thread second(&fault_together);
        first.join();
        second.join();
    } else if (mode == "stuck") {
        std::thread watcher([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            for (const std::string& line : capture_main_stack())
                std::printf("%s\n", line.c_str());
            std::fflush(stdout);
            _exit(0);
        });
        watcher.detach();
        stuck_here();
    }
    std::fprintf(stderr, "crash_child: still alive after %s\n", mode.c_str());
    return 3;
}
