#pragma once

// The props' 15.0 cells gathered for one pass over the shots, indexed so that a shot
// finds the few props its step can reach without reading every prop record. A prop gets
// its cell only when it is placed; props placed after the gathering are not indexed and
// are visited as they are.

#include <cstdint>

#include "world/stage/prop_segment_cells.h"
#include "world/stage/stage_state.h"

struct ShotPropCells {
    static constexpr int kWords = (StageState::kProps + 63) / 64;
    // Props 0 .. count - 1 are indexed.
    std::int32_t count = 0;
    // An axis whose cells span at most this many also keeps the props of every cell from
    // its lowest on, so that a segment's few cells are read without a search.
    static constexpr int kDenseCells = 32;
    // Per axis: the distinct cells in ascending order and, for each, the props in it.
    struct Axis {
        std::int32_t values = 0;
        std::int32_t cell[StageState::kProps] = {};
        std::uint64_t props[StageState::kProps][kWords] = {};
        // cell[0] + i holds dense[i]; span 0 when the cells spread wider.
        std::int32_t span = 0;
        std::uint64_t dense[kDenseCells][kWords] = {};
    };
    Axis axes[3];
};

ShotPropCells shot_prop_cells(const StageState& stage);

// The indexed props within one cell of the segment's cells on every axis, as a set of
// prop indices: exactly those prop_segment_cells_apart does not rule out.
void shot_prop_candidates(const ShotPropCells& index, const PropSegmentCells& cells,
                          std::uint64_t (&out)[ShotPropCells::kWords]);

// Visits, in ascending order, every prop of the stage a segment with these cells may
// reach: the indexed candidates, then any prop placed after the gathering.
template <typename Visit>
void shot_props_near(const ShotPropCells& index, const StageState& stage, const PropSegmentCells& cells,
                     Visit&& visit)
{
    std::uint64_t set[ShotPropCells::kWords];
    shot_prop_candidates(index, cells, set);
    for (int w = 0; w < ShotPropCells::kWords; ++w) {
        for (std::uint64_t bits = set[w]; bits != 0; bits &= bits - 1) {
            const std::int32_t p = w * 64 + __builtin_ctzll(bits);
            if (p < stage.prop_count) {
                visit(p);
            }
        }
    }
    for (std::int32_t p = index.count; p < stage.prop_count && p < StageState::kProps; ++p) {
        if (!prop_segment_cells_apart(stage.props[p].cell, cells)) {
            visit(p);
        }
    }
}
