#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "world/weapons/shot_prop_cells.h"

namespace {

std::vector<std::int32_t> visited(const ShotPropCells& index, const StageState& stage,
                                  const PropSegmentCells& cells)
{
    std::vector<std::int32_t> out;
    shot_props_near(index, stage, cells, [&](std::int32_t p) { out.push_back(p); });
    return out;
}

std::vector<std::int32_t> not_apart(const StageState& stage, const PropSegmentCells& cells)
{
    std::vector<std::int32_t> out;
    for (std::int32_t p = 0; p < stage.prop_count && p < StageState::kProps; ++p) {
        if (!prop_segment_cells_apart(stage.props[p].cell, cells)) {
            out.push_back(p);
        }
    }
    return out;
}

// The index visits exactly the props the cell test keeps, in prop order, over props
// that share cells, props at the 32-bit limits and open axes; props placed after the
// gathering are still visited.
TEST(ShotPropCells, VisitsExactlyThePropsTheCellTestKeeps)
{
    std::mt19937_64 rng(0xce11);
    auto stage = std::make_unique<StageState>();
    for (int round = 0; round < 400; ++round) {
        *stage = StageState{};
        stage->prop_count = static_cast<std::int32_t>(rng() % (StageState::kProps + 1));
        const std::int32_t spread = 1 + static_cast<std::int32_t>(rng() % 12);
        for (std::int32_t p = 0; p < stage->prop_count; ++p) {
            for (std::int32_t& c : stage->props[p].cell) {
                const std::uint64_t pick = rng() % 20;
                c = pick == 0   ? INT32_MIN
                    : pick == 1 ? INT32_MAX
                                : static_cast<std::int32_t>(rng() % (2 * spread + 1)) - spread;
            }
        }
        const std::int32_t placed = stage->prop_count;
        const ShotPropCells index = shot_prop_cells(*stage);
        if (round % 4 == 0 && stage->prop_count < StageState::kProps) {
            stage->prop_count += 1;
            stage->props[placed].cell[0] = 0;
        }
        for (int q = 0; q < 20; ++q) {
            PropSegmentCells cells;
            for (int k = 0; k < 3; ++k) {
                if (rng() % 10 == 0) {
                    cells.lo[k] = INT32_MIN;
                    cells.hi[k] = INT32_MAX;
                    continue;
                }
                const std::int32_t a = static_cast<std::int32_t>(rng() % (2 * spread + 5)) - spread - 2;
                cells.lo[k] = a;
                cells.hi[k] = a + static_cast<std::int32_t>(rng() % 3);
            }
            EXPECT_EQ(visited(index, *stage, cells), not_apart(*stage, cells)) << "round " << round;
        }
    }
}

} // namespace
