#include <gtest/gtest.h>

#include <memory>

#include "battle/effects/effects_updates.h"
#include "battle/effects/fx_reset.h"
#include "battle/effects/fx_state.h"
#include "world/hash/world_hash.h"
#include "world/support/six_fighter_fight.h"
#include "world/world.h"

namespace {

// The effects read the World and never write it: a scripted fight hashes the same, step by
// step, with the effects following it (the test spawner on too) and without.
TEST(FxStepDeterminism, FightHashesTheSameWithEffectsOnAndOff)
{
    SixFighterFight with_fx;
    SixFighterFight without(with_fx);
    std::unique_ptr<FxState> fx = effects_state_create();
    fx_reset(*fx, 0, 0);
    fx->switches = fx_switches_parse("5,2,8,1", nullptr);
    std::unique_ptr<World> previous = std::make_unique<World>();
    for (int s = 0; s < SixFighterFight::kSteps; ++s) {
        *previous = with_fx.world();
        with_fx.run_step(s);
        fx_step_update(*fx, *previous, with_fx.world());
        without.run_step(s);
        ASSERT_EQ(hash_record_full(with_fx.world()), hash_record_full(without.world())) << "step " << s;
        ASSERT_EQ(hash_record(with_fx.world()), hash_record(without.world())) << "step " << s;
    }
    EXPECT_GT(fx->update_count, 100);
}

} // namespace
