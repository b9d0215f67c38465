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

// Rounds of random props within +-spread cells (and, when asked, some at the 32-bit
// limits) against random segment cells: the index visits exactly the props the cell
// test keeps, in prop order; props placed after the gathering are still visited.
void expect_index_matches(std::mt19937_64& rng, int rounds, std::int32_t max_spread, bool limits)
{
    auto stage = std::make_unique<StageState>();
    for (int round = 0; round < rounds; ++round) {
        *stage = StageState{};
        stage->prop_count = static_cast<std::int32_t>(rng() % (StageState::kProps + 1));
        const std::int32_t spread =
            1 + static_cast<std::int32_t>(rng() % static_cast<std::uint64_t>(max_spread));
        for (std::int32_t p = 0; p < stage->prop_count; ++p) {
            for (std::int32_t& c : stage->props[p].cell) {
                const std::uint64_t pick = limits ? rng() % 20 : 2;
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
            EXPECT_EQ(visited(index, *stage, cells), not_apart(*stage, cells))
                << "round " << round << " spread " << spread;
        }
    }
}

// Props that share cells, props at the 32-bit limits and open axes.
TEST(ShotPropCells, VisitsExactlyThePropsTheCellTestKeeps)
{
    std::mt19937_64 rng(0xce11);
    expect_index_matches(rng, 400, 12, true);
}

// Axes whose cells span up to the dense table's size and just past it read the table or
// the search, with the same props.
TEST(ShotPropCells, DenseAndSearchedAxesKeepTheSameProps)
{
    static_assert(ShotPropCells::kDenseCells == 32);
    std::mt19937_64 rng(0xd3e5);
    expect_index_matches(rng, 300, 20, false);
    ShotPropCells index;
    auto stage = std::make_unique<StageState>();
    stage->prop_count = 2;
    for (const std::int32_t span : {31, 32, 33}) {
        stage->props[0].cell[0] = -5;
        stage->props[1].cell[0] = -5 + span - 1;
        index = shot_prop_cells(*stage);
        EXPECT_EQ(index.axes[0].span, span <= 32 ? span : 0);
        for (std::int32_t c = -8; c < span; ++c) {
            PropSegmentCells cells;
            cells.lo[0] = c;
            cells.hi[0] = c;
            EXPECT_EQ(visited(index, *stage, cells), not_apart(*stage, cells)) << span << " " << c;
        }
    }
}

} // namespace
