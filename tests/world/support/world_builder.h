#pragma once

// A World written field by field for the tests of what reads the simulation's records
// (the scene, the HUD, the effects): fighters, combat events, shot records and the stage
// block set by name, the BattleData of a fight attached unless a test takes it away.

#include <cstdint>
#include <memory>

#include "world/data/battle_data.h"
#include "world/fixed/fixed_point.h"
#include "world/world.h"

class WorldBuilder {
public:
    // An empty World in a fight: a fresh BattleData, no fighters, no events.
    WorldBuilder();

    // The fight's data, to fill before the World is built; none after without_fight.
    BattleData& data() { return *data_; }
    WorldBuilder& without_fight();

    WorldBuilder& step(std::int64_t n);
    WorldBuilder& phase(std::int32_t battle_phase);

    // Fighter slot 0..5 made present, at seat (-1 for a computer pilot) and position;
    // the record is returned for the test to write further fields by name.
    FighterSlot& fighter(int slot, std::int32_t seat, const fixed::Vec3& position);
    // The battle-state slot record of a fighter slot.
    BattleSlotState& slot_state(int slot);

    // A combat event of the step appended (its step stamped); at most the 128 a step
    // holds (a test error beyond).
    CombatEvent& event(CombatEvent::Kind kind, std::int32_t slot);
    // Shot record index 0..1023.
    ShotRecord& shot(int index);
    // A stage event of the step appended (its step stamped).
    StageEvent& stage_event(std::uint8_t kind);
    StageState& stage() { return world_->stage; }

    // The World as written; the builder starts afresh.
    std::unique_ptr<World> build();

private:
    void reset();

    std::unique_ptr<World> world_;
    std::shared_ptr<BattleData> data_;
    bool fight_ = true;
};
