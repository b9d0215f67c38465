#include "brindle/layouts/unused_id_pick.h"

std::int32_t pick_unused_id(const std::unordered_set<std::int32_t>& used, std::int32_t lo, std::int32_t hi,
                            const IdDraw& draw)
{
    for (int i = 0; i < kUnusedIdDrawsMax; ++i) {
        const std::int32_t id = draw(lo, hi);
        if (used.count(id) == 0)
            return id;
    }
    return draw(lo, hi);
}
