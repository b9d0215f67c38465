/*
 * Sets up the two Worlds that sound tests compare, and edits them as a fight step would. Fighters
 * are placed in both Worlds, while events and later changes go to the after World, and next_step
 * then makes that the new before World.
 */
#include "battle/sound/sound_test_worlds.h"

namespace sound_test {

WorldPair::WorldPair()
{
    after->battle_data = data;
    before->battle_data = data;
    after->step_count = 1;
}

void WorldPair::next_step()
{
    *before = *after;
    // The copy comes first, so the before World keeps the finished step's events. Resetting the
    // count is enough, since add_event clears an entry before filling it.
    after->step_count += 1;
    after->combat.event_count = 0;
}

FighterSlot& WorldPair::place(int slot, std::int32_t seat, std::int32_t x)
{
    for (World* w : {before.get(), after.get()}) {
        FighterSlot& f = w->fighters[slot];
        f.in_use = 1;
        f.index = slot;
        f.seat = seat;
        f.position[0] = x;
        f.combat.alive = 1;
        f.combat.durability = 1000;
        f.combat.max_durability = 1000;
        f.move_state = 11;
    }
    return after->fighters[slot];
}

void WorldPair::add_event(std::uint8_t kind, int slot, std::int32_t value, std::int32_t x)
{
    // The event array's capacity isn't checked.
    CombatEvent& e = after->combat.events[after->combat.event_count++];
    e = CombatEvent{};
    e.kind = kind;
    e.slot = slot;
    e.value = value;
    e.position[0] = x;
    e.position[1] = 2 * kOne;
    e.position[2] = 3 * kOne;
}

void add_contact_model(BattleData& data, std::int32_t loadout_id)
{
    // Children are indices into the shared node list: a first model takes nodes 0 and 1, a second
    // one 2 and 3.
    const std::int32_t root = std::int32_t(data.skeleton_nodes.size());
    SkeletonNode r;
    r.children = {root + 1};
    SkeletonNode contact;
    contact.flags = 0x20000;
    contact.track = 0;
    data.skeleton_nodes.push_back(r);
    data.skeleton_nodes.push_back(contact);
    FighterModel model;
    model.id = loadout_id;
    model.part_roots[0] = root;
    FixedTrack track;
    track.flags = 0x800;
    for (std::uint16_t k = 0; k <= 300; ++k)
        track.extra_keys[0].push_back(k);
    model.clip_maps[0].clips.push_back({track});
    model.clip_maps[0].slot_clips.assign(32, 0);
    data.fighter_models.push_back(model);
}

void cross_key(FighterSlot& fighter, std::int32_t frame)
{
    // Frame 10 gives 9.5 to 10.5. Frame must be at least 1, as a negative time would wrap.
    fighter.previous_motion_time = std::uint32_t(frame * kOne - kOne / 2);
    fighter.motion_time = std::uint32_t(frame * kOne + kOne / 2);
}

} // namespace sound_test
