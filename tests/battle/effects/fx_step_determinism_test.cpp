/*
 * Runs one scripted fight twice in step, with the effects following one copy and not the other,
 * and compares the hashes of both Worlds after every step. A difference means that the effects
 * changed the simulation. The first case leaves the tables empty and relies on the test spawner;
 * the second fills them so that the fight's own events start effects too. Counters gathered along
 * the way keep the test from passing on a fight in which nothing happened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "battle/effects/effects_updates.h"
#include "battle/effects/fx_reset.h"
#include "battle/effects/fx_state.h"
#include "world/hash/world_hash.h"
#include "world/support/six_fighter_fight.h"
#include "world/world.h"

namespace {

constexpr int kDeterminismSets = 128;
constexpr int kDeterminismKinds = 8;
constexpr int kDeterminismLooks = 40;

// Tables in which every effect-set id, sprite kind, impact look, shot look and foot landing
// a pass may ask for names something, so that every family starts effects.
void determinism_full_tables(EffectsTables& tables)
{
    ParticleRecord rec;
    rec.life = 2.0f;
    rec.mass = 1.0f;
    rec.scale = 1.0f;
    rec.speed = 2.0f;
    rec.speed_max = 10.0f;
    rec.spread_deg = 40.0f;
    rec.gravity[3] = 0.5f;
    rec.color[0] = rec.color[1] = rec.color[2] = rec.color[3] = 1.0f;
    rec.emitter_setup[9] = 90.0f;
    tables.particles.push_back(rec);
    tables.effects.push_back(EffectEntry{"all", {EffectEmitter{0x2, 0}}});
    // Each set names the one effect pushed above and a sprite kind that wraps: set 13 uses 13 % 8
    // = 5.
    for (int k = 0; k < kDeterminismSets; ++k)
        tables.effect_sets.push_back(EffectSet{{0}, {k % kDeterminismKinds}});
    for (int k = 0; k < kDeterminismKinds; ++k)
        tables.sprite_kinds.push_back(SpriteKind{1000 + k, 8, 1, false, false, 0});
    for (int k = 0; k < kDeterminismLooks; ++k) {
        tables.impact_fx.push_back(ImpactFx{1.0f, k % kDeterminismSets, true});
        ShotLook look;
        look.billboard = k % 2 == 0;
        look.model = 1100 + k;
        look.flame = true;
        tables.shot_looks.push_back(look);
    }
    for (auto& row : tables.foot_landings)
        std::fill(std::begin(row), std::end(row), 3);
    for (auto& row : tables.arc_delays)
        std::fill(std::begin(row), std::end(row), 2.0f);
}

struct DeterminismCase {
    const char* name;
    bool full_tables;
};

// The effects read the World and never write it: a scripted fight hashes the same, step by
// step, with the effects following it (the test spawner on too) and without. With full tables
// the fight's combat events, stage events and moving fighters reach passes that start
// effects of every family.
TEST(FxStepDeterminism, FightHashesTheSameWithEffectsOnAndOff)
{
    const DeterminismCase cases[] = {{"spawner on empty tables", false}, {"every effect family", true}};
    for (const DeterminismCase& c : cases) {
        SCOPED_TRACE(c.name);
        SixFighterFight with_fx;
        // Copied before the first step, so both fights start from the same state and differ only
        // in whether effects follow them.
        SixFighterFight without(with_fx);
        std::unique_ptr<FxState> fx = effects_state_create();
        if (c.full_tables)
            determinism_full_tables(fx->tables);
        fx_reset(*fx, 0, 0);
        // Set 5 every second update, at distance 8 and scale 1; passing the text in keeps the run
        // independent of the environment.
        fx->switches = fx_switches_parse("5,2,8,1", nullptr);
        // Refreshed from the fight before each step runs, since the update is given the World
        // before the step and the one after.
        std::unique_ptr<World> previous = std::make_unique<World>();
        std::int64_t combat_events = 0;
        std::int64_t stage_events = 0;
        std::int64_t moves = 0;
        std::size_t most_billboards = 0;
        int most_emitters = 0;
        int most_shots = 0;
        int most_sprites = 0;
        for (int s = 0; s < SixFighterFight::kSteps; ++s) {
            *previous = with_fx.world();
            with_fx.run_step(s);
            const World& w = with_fx.world();
            fx_step_update(*fx, *previous, w);
            without.run_step(s);
            // Both hashes are checked at each step and stop the test at the first mismatch, so the
            // message names the step where the fights part.
            ASSERT_EQ(hash_record_full(w), hash_record_full(without.world())) << "step " << s;
            ASSERT_EQ(hash_record(w), hash_record(without.world())) << "step " << s;
            // The count is clamped to the array's range so that a value outside it cannot distort
            // the total.
            combat_events += std::clamp(w.combat.event_count, 0, CombatBlock::kEvents);
            stage_events += std::clamp(w.stage.event_count, 0, StageState::kEvents);
            for (int i = 0; i < World::kFighters; ++i)
                moves += w.fighters[i].in_use != 0 &&
                         !std::equal(std::begin(w.fighters[i].position), std::end(w.fighters[i].position),
                                     std::begin(previous->fighters[i].position));
            int emitters = 0;
            for (const Emitter& emitter : fx->emitter_system.pool)
                emitters += emitter.active ? 1 : 0;
            // Peaks are kept because effects end again: the last step alone could show none.
            most_emitters = std::max(most_emitters, emitters);
            most_billboards = std::max(most_billboards, fx->emitter_system.billboards.size());
            most_shots = std::max(most_shots,
                                  int(std::count_if(std::begin(fx->shots), std::end(fx->shots),
                                                    [](const ShotModel& shot) { return shot.look >= 0; })));
            most_sprites = std::max(most_sprites,
                                    int(std::count_if(std::begin(fx->sprites), std::end(fx->sprites),
                                                      [](const FxSprite& sprite) { return sprite.active; })));
        }
        // Updates come on odd steps only, so this needs more than 200 steps.
        EXPECT_GT(fx->update_count, 100);
        EXPECT_GT(combat_events, 0);
        EXPECT_GT(stage_events, 0);
        EXPECT_GT(moves, 0);
        // The fight's events need table entries to start anything, so the peaks are checked only
        // for the full tables.
        if (c.full_tables) {
            EXPECT_GT(most_emitters, 1);
            EXPECT_GT(most_billboards, 0u);
            EXPECT_GT(most_shots, 0);
            EXPECT_GT(most_sprites, 0);
        }
    }
}

} // namespace
