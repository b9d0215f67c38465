/*
 * Assembles a World through chained setters and hands it over in build, after which the builder
 * holds a fresh one. The setters write straight into the World under construction, and the
 * references they return point into that heap object, so they stay valid once build has passed on
 * its ownership.
 */
#include "world/support/world_builder.h"

#include <cassert>

WorldBuilder::WorldBuilder()
{
    reset();
}

void WorldBuilder::reset()
{
    world_ = std::make_unique<World>();
    data_ = std::make_shared<BattleData>();
    fight_ = true;
    // Nobody sits in a fighter slot until a test places one.
    for (FighterSlot& f : world_->fighters)
        f.seat = kComputerSeat;
}

WorldBuilder& WorldBuilder::without_fight()
{
    // Lasts until the next build, whose reset turns the fight on again. data() can still be filled
    // meanwhile, but that data is not attached.
    fight_ = false;
    return *this;
}

WorldBuilder& WorldBuilder::step(std::int64_t n)
{
    world_->step_count = n;
    return *this;
}

WorldBuilder& WorldBuilder::phase(std::int32_t battle_phase)
{
    world_->battle_phase = battle_phase;
    return *this;
}

FighterSlot& WorldBuilder::fighter(int slot, std::int32_t seat, const fixed::Vec3& position)
{
    assert(slot >= 0 && slot < World::kFighters);
    FighterSlot& f = world_->fighters[slot];
    f.in_use = 1;
    f.seat = seat;
    f.position[0] = position.x;
    f.position[1] = position.y;
    f.position[2] = position.z;
    return f;
}

BattleSlotState& WorldBuilder::slot_state(int slot)
{
    assert(slot >= 0 && slot < World::kFighters);
    return world_->battle_state.slots[slot];
}

CombatEvent& WorldBuilder::event(CombatEvent::Kind kind, std::int32_t slot)
{
    CombatBlock& c = world_->combat;
    assert(c.event_count >= 0 && c.event_count < CombatBlock::kEvents);
    CombatEvent& e = c.events[c.event_count++];
    // The entry is cleared before it is filled, so fields the test leaves alone hold their
    // defaults.
    e = CombatEvent{};
    e.kind = kind;
    // The step is copied now, so step() has to be called before the events are added.
    e.step = world_->step_count;
    e.slot = slot;
    return e;
}

ShotRecord& WorldBuilder::shot(int index)
{
    assert(index >= 0 && index < CombatBlock::kShots);
    return world_->combat.shots[index];
}

StageEvent& WorldBuilder::stage_event(std::uint8_t kind)
{
    StageState& s = world_->stage;
    assert(s.event_count >= 0 && s.event_count < StageState::kEvents);
    StageEvent& e = s.events[s.event_count++];
    e = StageEvent{};
    e.kind = kind;
    e.step = world_->step_count;
    return e;
}

std::unique_ptr<World> WorldBuilder::build()
{
    // Attaching comes before the move, which leaves world_ null until reset makes a new one.
    if (fight_)
        world_->battle_data = data_;
    std::unique_ptr<World> out = std::move(world_);
    reset();
    return out;
}
