#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "world/support/golden_stream.h"
#include "world/support/six_fighter_fight.h"
#include "world/support/world_stream_hash.h"
#include "world/weapons/combat_event.h"
#include "world/world.h"

namespace {

constexpr int kCopyStep = 200;

int live_shots(const World& world)
{
    int n = 0;
    for (const ShotRecord& s : world.combat.shots) {
        n += s.state != 0 ? 1 : 0;
    }
    return n;
}

// The whole World::step over the scripted fight; a copy taken mid-fight runs the rest
// on its own and must give the same per-step hashes.
TEST(WorldFight, SixFightersWithPilotsShotsPropsAndTheCraft)
{
    SixFighterFight fight;
    GoldenStream golden;
    std::unique_ptr<SixFighterFight> copy;
    std::vector<std::uint64_t> tail;
    int most_shots = 0;
    int hits = 0;
    bool craft_seen = false;
    for (int s = 0; s < SixFighterFight::kSteps; ++s) {
        fight.run_step(s);
        const World& w = fight.world();
        golden.add(w);
        most_shots = std::max(most_shots, live_shots(w));
        craft_seen = craft_seen || w.stage.craft.state != 0;
        for (std::int32_t e = 0; e < w.combat.event_count; ++e) {
            hits += w.combat.events[e].kind == CombatEvent::kHit ? 1 : 0;
        }
        if (s == kCopyStep) {
            copy = std::make_unique<SixFighterFight>(fight);
        } else if (s > kCopyStep) {
            tail.push_back(world_stream_hash(w));
        }
    }

    // What the fight is meant to hold: computer pilots, shots in flight, props, the craft.
    const World& w = fight.world();
    EXPECT_EQ(std::count_if(std::begin(w.fighters), std::end(w.fighters),
                            [](const FighterSlot& f) { return f.in_use != 0 && f.seat < 0; }),
              4);
    EXPECT_GT(most_shots, 0);
    EXPECT_GT(hits, 0);
    EXPECT_GT(w.stage.prop_count, 0);
    EXPECT_TRUE(craft_seen);

    std::vector<std::uint64_t> copied;
    for (int s = kCopyStep + 1; s < SixFighterFight::kSteps; ++s) {
        copy->run_step(s);
        copied.push_back(world_stream_hash(copy->world()));
    }
    EXPECT_EQ(copied, tail);

    EXPECT_TRUE(golden.matches(0xffdc4f51379ac488ull));
}

} // namespace
