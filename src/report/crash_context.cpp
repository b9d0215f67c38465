#include "report/crash_context.h"

#include <atomic>
#include <cstdint>
#include <cstring>

namespace {

// Two halves: the writer fills the idle one and only then makes it current, so a signal at
// any moment finds a whole text.
char halves[2][kCrashContextMax + 1];
std::atomic<std::int32_t> current_half{0};
static_assert(std::atomic<std::int32_t>::is_always_lock_free);

} // namespace

void set_crash_context(std::string_view text)
{
    const std::size_t n = text.size() < kCrashContextMax ? text.size() : kCrashContextMax;
    const std::int32_t idle = 1 - current_half.load(std::memory_order_relaxed);
    std::memcpy(halves[idle], text.data(), n);
    halves[idle][n] = '\0';
    // A signal runs on this thread between two instructions: the compiler must not move
    // the copy past the switch.
    std::atomic_signal_fence(std::memory_order_release);
    current_half.store(idle, std::memory_order_release);
}

const char* crash_context_text()
{
    return halves[current_half.load(std::memory_order_acquire)];
}
