#pragma once

#include <cstdint>
#include <memory>

#include "world/data/battle_data.h"
#include "world/fixed/fixed_point.h"
#include "world/world.h"

namespace sound_test {

// The fixed-point kit's one, so files that also name fixed::kOne can share a batch.
using fixed::kOne;

// A fight's World before and after a step, with battle data and every fighter absent.
struct WorldPair {
    std::shared_ptr<BattleData> data = std::make_shared<BattleData>();
    std::unique_ptr<World> before = std::make_unique<World>();
    std::unique_ptr<World> after = std::make_unique<World>();

    WorldPair();
    // The after World becomes the before World of the next step, its events cleared.
    void next_step();
    FighterSlot& fighter(int slot) { return after->fighters[slot]; }
    // The fighter present in both Worlds, seat -1 for a computer pilot, at (x, 0, 0).
    FighterSlot& place(int slot, std::int32_t seat, std::int32_t x = 0);
    void add_event(std::uint8_t kind, int slot, std::int32_t value, std::int32_t x = 0);
};

// A fighter model of loadout id: a root whose one child is a contact node with track 0 in
// every motion's clip; the track has contact bit 11 and a key on every whole frame 0..300.
void add_contact_model(BattleData& data, std::int32_t loadout_id);
// Moves the fighter's motion time from frame - 0.5 to frame + 0.5: a contact key crossed.
void cross_key(FighterSlot& fighter, std::int32_t frame);

} // namespace sound_test
