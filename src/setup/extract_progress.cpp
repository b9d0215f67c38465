#include "setup/extract_progress.h"

#include <algorithm>

std::int32_t extract_progress(const ExtractProgress& progress)
{
    const std::int32_t expected = progress.expected.load();
    std::int32_t inner = 0;
    if (expected > 0) {
        const std::int32_t done = progress.done.load();
        // In 64 bits: a share near 1000 times a count near the limit must not wrap.
        inner = static_cast<std::int32_t>(std::int64_t{std::min(done, expected)} * progress.share.load() /
                                          expected);
    }
    return std::min<std::int32_t>(1000, progress.base.load() + inner);
}
