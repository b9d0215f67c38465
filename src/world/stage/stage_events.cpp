/*
 * Fills the stage block for a fight and then advances it one step at a time. Init clears the
 * block, copies the setup, starts the craft, places the props and sets active last, so it has to
 * run before the tick. The tick handles props and craft on each call, but hit flash and shake only
 * on even steps. Events gather in a fixed array for the scene. The random draws share one index,
 * so their number and order decide the results that follow.
 */
#include "world/stage/stage_events.h"

#include <cstring>

#include "world/fixed/rand_draws.h"
#include "world/stage/stage_craft.h"
#include "world/stage/stage_gates.h"
#include "world/stage/stage_prop_tables.h"
#include "world/stage/stage_props.h"

namespace {

constexpr std::int32_t kScatterSelectorA = 6;
constexpr std::int32_t kScatterSelectorB = 7;
constexpr int kScatterFixedRows = 8;
constexpr int kMaxPlacedRows = 100;
constexpr std::int32_t kCellSize = 983040; // 15.0
constexpr std::int32_t kScatterStep = 5 * fixed::kOne;
constexpr std::int32_t kScatterSpan = 0x220000; // 34.0
constexpr std::int32_t kScatterHalf = 17 * fixed::kOne;
constexpr std::int32_t kScatterModelA = 1170;
constexpr std::int32_t kScatterModelB = 1176;
constexpr std::uint8_t kEventHitFlash = 3;

struct Cell {
    std::int32_t cx;
    std::int32_t cz;
};

// The gate entry stores the row number, which the gate code later uses as an index into
// stage.props. That holds because rows are placed from 0 into an empty array, so row r lands in
// props[r]. Gates beyond the fourth are placed but not recorded.
void place_row(StageState& stage, const PropPlacement& row, const SelectorProps& props, std::int32_t r,
               int& gate_count)
{
    if (StageProp* prop = stage_prop_alloc(stage)) {
        stage_prop_place(*prop, row, props);
    }
    if (row.gate != -1 && gate_count < kStageGates) {
        stage.gates[gate_count++] = r;
    }
}

} // namespace

void stage_event_push(StageState& stage, const StageEvent& event)
{
    if (stage.event_count < 0 || stage.event_count >= StageState::kEvents) {
        return;
    }
    stage.events[stage.event_count++] = event;
}

void stage_event_add(StageState& stage, std::uint8_t kind, std::int32_t x, std::int32_t y, std::int32_t z,
                     std::int32_t a, std::int32_t b, std::int32_t c)
{
    StageEvent event{};
    event.kind = kind;
    event.a = a;
    event.b = b;
    event.c = c;
    event.position[0] = x;
    event.position[1] = y;
    event.position[2] = z;
    stage_event_push(stage, event);
}

void stage_set_hit_ticks(StageState& stage, std::int32_t ticks)
{
    stage.hit_ticks = ticks;
}

void stage_set_shake_ticks(StageState& stage, std::int32_t ticks)
{
    stage.shake_ticks = ticks;
}

StageProp* stage_prop_alloc(StageState& stage)
{
    if (stage.prop_count < 0 || stage.prop_count >= StageState::kProps) {
        return nullptr;
    }
    StageProp& prop = stage.props[stage.prop_count++];
    std::memset(&prop, 0, sizeof prop);
    // -1 means no model, since the zero left by the memset would read as model number 0.
    prop.model = -1;
    prop.alternate_model = -1;
    return &prop;
}

int stage_props_scatter(StageState& stage, const RandTable& table, std::int32_t& random, std::int32_t& row)
{
    Cell cells[kScatterCells];
    int found = 0;
    for (int attempt = 0; attempt < kScatterAttemptCap && found < kScatterCells; ++attempt) {
        const std::int32_t a = rand_table_scaled_rounded(table, random, kScatterSpan);
        const std::int32_t b = rand_table_scaled_rounded(table, random, kScatterSpan);
        // A draw of 20.0 gives cell 3 and x 15.0. Division truncates toward zero, so a draw of
        // 16.5 gives cell 0, not -1.
        const Cell cell{(a - kScatterHalf) / fixed::kOne, (b - kScatterHalf) / fixed::kOne};
        // The nine cells around the centre stay free, which keeps stacks out of the square from
        // -5.0 to 5.0 in x and z.
        if (cell.cx >= -1 && cell.cx <= 1 && cell.cz >= -1 && cell.cz <= 1) {
            continue;
        }
        bool seen = false;
        for (int i = 0; i < found && !seen; ++i) {
            seen = cells[i].cx == cell.cx && cells[i].cz == cell.cz;
        }
        if (!seen) {
            cells[found++] = cell;
        }
    }
    std::int32_t positions[kScatterCells][3];
    for (int i = 0; i < found; ++i) {
        positions[i][0] = cells[i].cx * kScatterStep;
        positions[i][1] = 0;
        positions[i][2] = -cells[i].cz * kScatterStep;
    }

    // With a draw of 47, n is 57 and m is 11: 57 cells get a crate, and the first 11 get a second
    // one on top, 5.0 higher.
    const std::int32_t n = rand_table_scaled(table, random, 70) + 10;
    const std::int32_t m = n / 5;
    const SelectorProps& props = stage.tables->selectors[stage.selector];
    // Row 8 supplies rotation, shape and the other fields of each crate; the loop replaces just
    // position, cell and model. The caller has to make sure the row exists.
    PropPlacement tmpl = props.placements[kScatterFixedRows];
    const std::int32_t base_model = stage.selector == kScatterSelectorA ? kScatterModelA : kScatterModelB;
    // Only the cells that were found are used when the attempts ran out.
    const std::int32_t passes[2] = {n < found ? n : found, m < found ? m : found};
    for (const std::int32_t count : passes) {
        for (std::int32_t i = 0; i < count; ++i) {
            for (int k = 0; k < 3; ++k) {
                tmpl.position[k] = positions[i][k];
            }
            tmpl.model = base_model + rand_table_scaled(table, random, 4);
            for (int k = 0; k < 3; ++k) {
                tmpl.cell[k] = tmpl.position[k] / kCellSize;
            }
            // With the pool full the crate is skipped, yet its draw is spent, the height rises and
            // row still counts it.
            if (StageProp* prop = stage_prop_alloc(stage)) {
                stage_prop_place(*prop, tmpl, props);
            }
            positions[i][1] += kScatterStep;
            ++row;
        }
    }
    return found;
}

void stage_events_init(StageState& stage, const StagePropTables* tables, const StageSetup& setup,
                       const RandTable& table, std::int32_t& random)
{
    std::memset(&stage, 0, sizeof stage);
    stage.weights_row = 6;
    for (StageProp& prop : stage.props) {
        prop.model = -1;
        prop.alternate_model = -1;
    }
    for (std::int32_t& gate : stage.gates) {
        // Gate lookups reject a negative index, so -1 stands for no door; zero would name the
        // first prop.
        gate = -1;
    }
    stage.shake_seat = -1;
    stage.craft.crates_aboard = 3;
    stage.craft.targetable = 1;
    for (SupplyCrate& crate : stage.crates) {
        crate.intact = 1;
    }
    stage.tables = tables;
    static_assert(sizeof(StageSetup) >= 13);
    // Overwrites 13 bytes of the block from selector on, so the fields there must keep the layout
    // of StageSetup. It comes after the clear, which would wipe it, and before the selector check
    // that reads it.
    std::memcpy(reinterpret_cast<unsigned char*>(&stage) + offsetof(StageState, selector), &setup, 13);

    // Leaves active at 0, so props are not ticked and gate commands are refused.
    if (tables == nullptr || stage.selector < 0 || stage.selector >= StagePropTables::kSelectors) {
        return;
    }
    stage_craft_start(stage, table, random);

    const SelectorProps& props = tables->selectors[stage.selector];
    const int rows = static_cast<int>(props.placements.size());
    std::int32_t r = 0;
    int gate_count = 0;
    if (stage.selector == kScatterSelectorA || stage.selector == kScatterSelectorB) {
        const int fixed_rows = rows < kScatterFixedRows ? rows : kScatterFixedRows;
        for (; r < fixed_rows; ++r) {
            place_row(stage, props.placements[static_cast<std::size_t>(r)], props, r, gate_count);
        }
        if (stage.no_scatter == 0 && rows > kScatterFixedRows) {
            stage_props_scatter(stage, table, random, r);
        }
    } else {
        // The cap of 100 stays below the 102 prop records, so no allocation fails and row and prop
        // numbers stay equal.
        const int placed = rows < kMaxPlacedRows ? rows : kMaxPlacedRows;
        for (; r < placed; ++r) {
            place_row(stage, props.placements[static_cast<std::size_t>(r)], props, r, gate_count);
        }
    }
    stage.active = 1;
}

void stage_events_tick(StageState& stage, const RandTable& table, std::int32_t& random, std::int32_t step,
                       const BattleCollisionGrid* grid)
{
    if (stage.active != 0) {
        for (std::int32_t i = 0; i < stage.prop_count && i < StageState::kProps; ++i) {
            stage_prop_tick(stage, stage.props[i]);
        }
    }
    stage_craft_tick(stage, table, random, grid);
    // Flash and shake run on even steps only, so a hit_ticks of 10 lasts 20 steps.
    if ((step & 1) != 0) {
        return;
    }
    if (stage.hit_ticks > 0) {
        StageEvent first{};
        first.kind = kEventHitFlash;
        first.e = rand_table_scaled_rounded(table, random, 3 * fixed::kOne);
        first.a = (rand_table_scaled_rounded(table, random, 30 * fixed::kOne) + fixed::kOne) / fixed::kOne;
        first.d = rand_table_scaled_rounded(table, random, 300 * fixed::kOne);
        first.b = 0;
        stage_event_push(stage, first);
        StageEvent second{};
        second.kind = kEventHitFlash;
        second.a = (rand_table_scaled_rounded(table, random, 3 * fixed::kOne) + fixed::kOne) / fixed::kOne;
        second.d = rand_table_scaled_rounded(table, random, 300 * fixed::kOne);
        second.b = 1;
        stage_event_push(stage, second);
        stage.hit_ticks -= 1;
    }
    if (stage.shake_ticks >= 1) {
        stage.shake_strength = rand_table_scaled_rounded(table, random, 6554);
        stage.shake_offset_a = rand_table_scaled_rounded(table, random, 52429);
        stage.shake_offset_b = rand_table_scaled_rounded(table, random, 52429);
        stage.shake_ticks -= 1;
    } else {
        // Clears the offsets of the last shaken step, which would otherwise stay in place after
        // the count reached 0.
        stage.shake_strength = 0;
        stage.shake_offset_a = 0;
        stage.shake_offset_b = 0;
    }
}
