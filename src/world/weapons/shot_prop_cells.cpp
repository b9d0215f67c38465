/*
 * Finds the props near a shot's step with bit sets instead of a scan over the props. The first
 * function sorts each axis's distinct cells and stores, for each, a set of the props in it, with a
 * dense copy when the cells lie close together. The second joins the sets of the cells in reach on
 * each axis and intersects the three results, so a prop must be near on every axis to survive.
 */
#include "world/weapons/shot_prop_cells.h"

#include <algorithm>

ShotPropCells shot_prop_cells(const StageState& stage)
{
    ShotPropCells index;
    index.count = std::clamp(stage.prop_count, 0, StageState::kProps);
    for (int k = 0; k < 3; ++k) {
        ShotPropCells::Axis& axis = index.axes[k];
        std::int32_t sorted[StageState::kProps];
        for (std::int32_t p = 0; p < index.count; ++p) {
            sorted[p] = stage.props[p].cell[k];
        }
        std::sort(sorted, sorted + index.count);
        axis.values = static_cast<std::int32_t>(std::unique(sorted, sorted + index.count) - sorted);
        std::copy(sorted, sorted + axis.values, axis.cell);
        for (std::int32_t p = 0; p < index.count; ++p) {
            const std::int32_t* at =
                std::lower_bound(axis.cell, axis.cell + axis.values, stage.props[p].cell[k]);
            // One bit per prop: prop 70 is bit 6 of word 1.
            axis.props[at - axis.cell][p / 64] |= std::uint64_t{1} << (p % 64);
        }
        // Cells -3, 0 and 4 give span 8, filling dense entries 0, 3 and 7 and leaving the others
        // empty. The 64-bit difference holds even for cells at both ends of the 32-bit range.
        const std::int64_t span =
            axis.values > 0 ? std::int64_t{axis.cell[axis.values - 1]} - axis.cell[0] + 1 : 0;
        if (span > 0 && span <= ShotPropCells::kDenseCells) {
            axis.span = static_cast<std::int32_t>(span);
            for (std::int32_t i = 0; i < axis.values; ++i) {
                const std::int64_t at = std::int64_t{axis.cell[i]} - axis.cell[0];
                for (int w = 0; w < ShotPropCells::kWords; ++w) {
                    axis.dense[at][w] = axis.props[i][w];
                }
            }
        }
    }
    return index;
}

void shot_prop_candidates(const ShotPropCells& index, const PropSegmentCells& cells,
                          std::uint64_t (&out)[ShotPropCells::kWords])
{
    // The set bits past count vanish on the first axis, as no axis set holds them.
    std::fill(out, out + ShotPropCells::kWords, ~std::uint64_t{0});
    for (int k = 0; k < 3; ++k) {
        const ShotPropCells::Axis& axis = index.axes[k];
        // A prop's cell c is reachable when lo - 1 <= c <= hi + 1.
        const std::int64_t lo = std::int64_t{cells.lo[k]} - 1;
        const std::int64_t hi = std::int64_t{cells.hi[k]} + 1;
        std::uint64_t on_axis[ShotPropCells::kWords] = {};
        if (axis.span > 0) {
            // With lowest cell -3 and span 8, a segment in cells 2 to 3 reaches 1 to 4 and reads
            // entries 4 to 7. A segment wholly outside leaves first above last and reads nothing.
            const std::int64_t first = std::max<std::int64_t>(lo - axis.cell[0], 0);
            const std::int64_t last = std::min<std::int64_t>(hi - axis.cell[0], axis.span - 1);
            for (std::int64_t i = first; i <= last; ++i) {
                for (int w = 0; w < ShotPropCells::kWords; ++w) {
                    on_axis[w] |= axis.dense[i][w];
                }
            }
        } else {
            const std::int32_t* at = std::lower_bound(axis.cell, axis.cell + axis.values, lo,
                                                      [](std::int32_t c, std::int64_t v) { return c < v; });
            for (std::int64_t i = at - axis.cell; i < axis.values && axis.cell[i] <= hi; ++i) {
                for (int w = 0; w < ShotPropCells::kWords; ++w) {
                    on_axis[w] |= axis.props[i][w];
                }
            }
        }
        std::uint64_t any = 0;
        for (int w = 0; w < ShotPropCells::kWords; ++w) {
            out[w] &= on_axis[w];
            any |= out[w];
        }
        // No prop is left for the other axes to rule out.
        if (any == 0) {
            return;
        }
    }
}
