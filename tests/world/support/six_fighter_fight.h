#pragma once

// A scripted six-fighter fight on the stage fixture: two seated fighters and four
// computer pilots with guns and lobbed shells, the stage's props and its supply craft,
// an entry walk, an exit zone and a knock-out replay. The World starts empty and the
// fight is set up at step 100; fighters 0..2 are re-armed after every fight step so
// that reach, boxes and durability see many angles.

#include <memory>

#include "world/data/battle_data.h"
#include "world/fixed/rand_table.h"
#include "world/stage/stage_prop_tables.h"
#include "world/world.h"

class SixFighterFight {
public:
    static constexpr int kSteps = 300;
    static constexpr int kSetUpStep = 100;
    static constexpr int kKnockOutStep = 180;

    SixFighterFight();
    // A copy at the same step that runs on by itself, on tables of its own.
    SixFighterFight(const SixFighterFight& other);
    SixFighterFight& operator=(const SixFighterFight&) = delete;

    // Step s of the script: its events, World::step with its input, the re-arming.
    void run_step(int s);

    World& world() { return *world_; }
    const RandTable& table() const { return table_; }

private:
    RandTable table_;
    std::unique_ptr<World> world_;
    std::shared_ptr<BattleData> data_;
    StagePropTables stage_tables_;
};
