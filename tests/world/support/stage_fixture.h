#pragma once

#include <cstdint>
#include <memory>

#include "world/fixed/rand_table.h"
#include "world/stage/stage_prop_tables.h"
#include "world/stage/stage_setup.h"
#include "world/stage/stage_state.h"

// A 2 x 2 x 2 box around the origin whose face normals point outwards.
PropShape stage_fixture_box();

// Small stage props tables: selector 0 holds a box (row 0, type 0) and a pair of gate
// doors (rows 1 and 2, type 6, row 2 marked); route 0 has three segments and is route
// choice 0 of selector 0; one weights row; selector 6 holds twelve rows (a scatter table).
StagePropTables stage_fixture_tables();

// A random table for the draws: by default every value is its own index, so a draw's
// value tells which entry it took.
struct FixtureRandTable {
    RandTable table;
    explicit FixtureRandTable(std::int32_t constant = -1);
};

struct World;

// world_stream_hash of the World with the stage's tables pointer left out: the pointer
// differs run to run, and the hash of the day folds in every byte. The pointer is put
// back before it returns.
std::uint64_t stage_world_hash(World& world);

// A stage block set up from tables with the setup's flags, on the heap (it is large).
std::unique_ptr<StageState> stage_fixture_state(const StagePropTables& tables, const StageSetup& setup,
                                                const RandTable& table, std::int32_t& random);
