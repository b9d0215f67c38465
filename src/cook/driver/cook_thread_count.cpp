#include "cook/driver/cook_thread_count.h"

#include <algorithm>

namespace {

constexpr unsigned kAutomaticThreadsMax = 16;

} // namespace

int cook_thread_count(int requested, unsigned hardware)
{
    if (requested >= 1) {
        return requested;
    }
    return static_cast<int>(std::clamp(hardware, 1u, kAutomaticThreadsMax));
}
