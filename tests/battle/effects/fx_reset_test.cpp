/*
 * Checks which parts of an effects state a reset puts back and which it leaves alone. The main
 * test moves a state away from its start, copies it, resets it, and compares it with a fresh state
 * given the same reset plus the values known to survive. Because of that, a new field needs a
 * value in fx_reset_dirty, a line in fx_reset_keep if it survives, and a comparison in the test.
 * The other tests look at a newly created state, at the seeds and records a reset sets up, and at
 * the sprites an effect set starts after it.
 */
#include "battle/effects/fx_reset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "battle/effects/fx_effect_set_start.h"
#include "battle/effects/fx_state.h"
#include "battle/scene/scene_services.h"

namespace {

// Taking both arrays by reference lets one N stand for the two lengths, so arrays of different
// sizes do not compile and std::equal cannot run past the second.
template <typename T, std::size_t N>
bool fx_reset_same(const T (&a)[N], const T (&b)[N])
{
    return std::equal(std::begin(a), std::end(a), std::begin(b));
}

// Changes the position and one term of the rotation part, so the result differs from the identity
// in two places and a reset that cleared the position alone would show.
Mat4 fx_reset_moved(float x)
{
    Mat4 m = kFxIdentity;
    m[12] = x;
    m[1] = 0.5f;
    return m;
}

// What a long fight leaves: every part of the state away from its start.
void fx_reset_dirty(FxState& fx)
{
    fx.random.state = 77;
    EmitterSystem& system = fx.emitter_system;
    // Three records against the two in the tables of the main test: the size alone tells whether
    // the reset loaded them again.
    system.records.resize(3);
    system.spawn_cursor = 5;
    system.spawn_serial = 900;
    system.seed = 4;
    for (Emitter& e : system.pool) {
        e.active = true;
        e.state = 3;
        e.effect = 2;
        e.flags = 0x6;
        e.age = 5;
        e.record = 1;
        e.position = {1, 2, 3};
        e.matrix = fx_reset_moved(2);
        e.live = 4;
        e.serial = 7;
        e.random.state = 9;
        e.rate_override = 2.0f;
        // Particles are made active too, since a reset emitter keeps them as they are and the
        // comparison of the pools covers them.
        for (Particle& p : e.particles) {
            p.active = true;
            p.age = 3;
            p.record = 1;
            p.position = {4, 5, 6};
            p.cursors[2][1] = 7;
        }
    }
    system.billboards.resize(3);
    system.last_started = {1, 2};
    system.size_flags[0] = system.size_flags[1] = true;
    for (FxSprite& s : fx.sprites) {
        s.active = true;
        s.kind = 1;
        s.age = 3;
        s.matrix = fx_reset_moved(1);
        s.scale = 2.0f;
        s.seed = 5;
        s.visible = true;
    }
    fx.sprite_spin = 1.0f;
    for (FxMark& m : fx.marks)
        m = FxMark{1, fx_reset_moved(3)};
    fx.mark_next = 4;
    fx.mark_count = 5;
    fx.mark_angle = 0.5f;
    for (FxTrail& t : fx.trails) {
        t.active = true;
        t.points[4] = {1, 1, 1};
        t.count = 9;
        t.style = 2;
        t.colour = 0x123;
        t.params[0] = 0.1f;
        t.hold = 3;
        t.finished = true;
        t.owner = 2;
    }
    for (FxDecal& d : fx.decals)
        d = FxDecal{fx_reset_moved(4), 5, 3, 0.5f};
    for (auto& queue : fx.overlay_queues)
        for (OverlayEntry& o : queue)
            o = OverlayEntry{2.0f, 3, 1.0f};
    fx.flare.state = 1;
    fx.flare.level = 2;
    fx.flare.point[0] = 0.5f;
    fx.flare.distance = 3.0f;
    fx.flare.screen_point[1] = 0.25f;
    fx.flare.seen = true;
    for (FxLamp& lamp : fx.lamps)
        lamp = FxLamp{{1, 2, 3}, 0xff00ff00u, 4.0f, true};
    // The reset does not rewind this, so the main test expects 3 again.
    fx.lamp_next = 3;
    FxCraft& craft = fx.craft;
    for (EmitterHandle& h : craft.craft_emitters)
        h = 5;
    craft.craft_matrix = fx_reset_moved(5);
    craft.craft_previous_matrix = fx_reset_moved(6);
    craft.craft_state = 2;
    for (EmitterHandle& h : craft.family_emitters)
        h = 3;
    // Three different codes tell the slots apart: the first two survive a reset and the third goes
    // back to -1.
    craft.family_codes[0] = 0;
    craft.family_codes[1] = 1;
    craft.family_codes[2] = 2;
    craft.family_flags[3] = 1;
    for (FxFollower& f : craft.followers)
        f = FxFollower{4, 2, 1};
    // One entry in each inner array is enough, at varied indices, since the whole fighter is
    // compared afterwards.
    for (FighterFx& f : fx.fighters) {
        f.active = true;
        f.prev_state = 12;
        f.contact_bits = 3;
        f.point_prev[3] = {1, 2, 3};
        f.settle_timer = 4;
        f.skid_emitters[2] = 8;
        f.dust_timers[1] = 2;
        f.exhausts[4].stop_burst = 6;
        f.exhaust_timers[0] = 1;
        f.hover_emitters[3] = 2;
        f.muzzle_emitters[1] = 3;
        f.wrecked = true;
        f.break_state[2] = 4;
        // Here 0 is the disturbed value, because the reset value of a delay is 10.
        f.breaks[1].delays_b[3] = 0;
        f.breaks[3].arcs_a[0] = 9;
        f.glows[2].trail = 4;
        f.glows[1].matrix = fx_reset_moved(7);
        f.glows[0].active = true;
    }
    fx.models.resize(2);
    // Each of the four members is the opposite of its reset value, which is -1, -1, false, true.
    for (ShotTrailLink& link : fx.shot_trails)
        link = ShotTrailLink{3, 4, true, false};
    for (ShotModel& s : fx.shots)
        s = ShotModel{1, 2, 3, fx_reset_moved(8), 1.0f, 2.0f, 3};
    for (ShotModel& s : fx.shots_previous)
        s.beam_level = 5;
    for (FxShell& s : fx.debris)
        s = FxShell{fx_reset_moved(9), {1, 1, 1}, {2, 2, 2}, 30.0f};
    fx.debris_next = 5;
    for (bool& flag : fx.casing_flags)
        flag = true;
    for (FxBubble& b : fx.bubbles)
        b.opacity = 0.3f;
    fx.bubble_phase = 1.0f;
    fx.bubble_scroll = 0.5f;
    // A reset gives 1, so the wave is turned the other way here.
    fx.bubble_wave = -1.0f;
    fx.pending_stage_events.resize(2);
    fx.pending_combat_events.resize(3);
    fx.update_count = 1800;
    fx.steps_since_update = 1;
    // Differs from the 5 passed to the later reset, so the test can tell a new selector from a
    // leftover one.
    fx.stage_selector = 3;
    // From here on the values are ones that fx_reset_keep carries over, except screen_sprites,
    // which the reset empties.
    fx.view_mode = 2;
    fx.sun_direction = {0, 1, 0};
    fx.view_matrix = fx_reset_moved(10);
    fx.screen_scale = 1.5f;
    fx.view_extent[2] = 320.0f;
    fx.screen_sprites.resize(4);
    fx.lamp_fade = 0.5f;
    fx.screen_sprites_wide = 2;
    fx.overlay_seat = 1;
}

// A fresh state's reset, with the values the reset keeps taken from the state that fought.
void fx_reset_keep(FxState& want, const FxState& fought)
{
    for (int k = 0; k < EmitterSystem::kEmitters; ++k) {
        // The emitter is copied whole and three members are then put back, so age, position,
        // stream and particles are expected to survive. Clearing active is what frees the slot,
        // and the serial of -1 no longer matches the emitter's old one.
        Emitter e = fought.emitter_system.pool[k];
        e.active = false;
        e.serial = -1;
        e.flags = 0;
        want.emitter_system.pool[k] = e;
    }
    want.emitter_system.last_started = fought.emitter_system.last_started;
    std::copy(std::begin(fought.emitter_system.size_flags), std::end(fought.emitter_system.size_flags),
              want.emitter_system.size_flags);
    for (int k = 0; k < FxState::kSprites; ++k) {
        // A sprite is likewise freed by its active flag alone; its matrix, seed and visible flag
        // stay until the slot is used again.
        want.sprites[k] = fought.sprites[k];
        want.sprites[k].active = false;
    }
    // Marks keep their old contents, because the count of 0 is what says that none is in use.
    std::copy(std::begin(fought.marks), std::end(fought.marks), want.marks);
    want.lamp_next = fought.lamp_next;
    // Index 2 is not copied, so it keeps the -1 of the fresh reset.
    want.craft.family_codes[0] = fought.craft.family_codes[0];
    want.craft.family_codes[1] = fought.craft.family_codes[1];
    want.craft.craft_matrix = fought.craft.craft_matrix;
    want.craft.craft_previous_matrix = fought.craft.craft_previous_matrix;
    // What the set-up, the tick and the drawing write before they read it.
    want.view_mode = fought.view_mode;
    want.sun_direction = fought.sun_direction;
    want.view_matrix = fought.view_matrix;
    want.screen_scale = fought.screen_scale;
    std::copy(std::begin(fought.view_extent), std::end(fought.view_extent), want.view_extent);
    want.lamp_fade = fought.lamp_fade;
    want.screen_sprites_wide = fought.screen_sprites_wide;
    want.overlay_seat = fought.overlay_seat;
}

TEST(FxReset, AfterAFightItEqualsAFreshReset)
{
    const std::unique_ptr<FxState> fought = effects_state_create();
    // The records are loaded from the tables, so two of them, one with a life, give the comparison
    // something to find.
    fought->tables.particles.resize(2);
    fought->tables.particles[1].life = 3.0f;
    fx_reset(*fought, 0, 0);
    fx_reset_dirty(*fought);
    // The copy has to come before the second reset, since it is the one source of the values that
    // fx_reset_keep carries over.
    const std::unique_ptr<FxState> before = std::make_unique<FxState>(*fought);
    // A selector other than 0 shows that it is stored but does not reach the seeds.
    fx_reset(*fought, 5, 0);

    const std::unique_ptr<FxState> want = effects_state_create();
    // The tables must be in place before the reset, because that is when the records are taken
    // from them.
    want->tables = fought->tables;
    fx_reset(*want, 5, 0);
    // This follows the reset, which would otherwise clear the active flags and codes again and
    // hide what is being compared.
    fx_reset_keep(*want, *before);

    EXPECT_EQ(fought->random, want->random);
    const EmitterSystem& a = fought->emitter_system;
    const EmitterSystem& b = want->emitter_system;
    EXPECT_EQ(a.records, b.records);
    // Each state points at its own tables, so the address is checked against this state and not
    // against the expected one.
    EXPECT_EQ(a.tables, &fought->tables);
    EXPECT_EQ(a.spawn_cursor, 0);
    EXPECT_EQ(a.spawn_serial, 0); // serials start again from 0
    EXPECT_EQ(a.seed, 1u);        // whatever the selector
    EXPECT_TRUE(fx_reset_same(a.pool, b.pool));
    EXPECT_TRUE(a.billboards.empty());
    EXPECT_EQ(a.last_started, b.last_started);
    EXPECT_TRUE(fx_reset_same(a.size_flags, b.size_flags));
    EXPECT_TRUE(fx_reset_same(fought->sprites, want->sprites));
    EXPECT_EQ(fought->sprite_spin, 0.0f);
    EXPECT_TRUE(fx_reset_same(fought->marks, want->marks));
    EXPECT_EQ(fought->mark_next, 0);
    EXPECT_EQ(fought->mark_count, 0);
    EXPECT_EQ(fought->mark_angle, 0.0f);
    EXPECT_TRUE(fx_reset_same(fought->trails, want->trails));
    // Literal values stand beside the comparison, because two states reset by the same code would
    // agree even if that code set a wrong value.
    EXPECT_EQ(fought->trails[7].colour, -1);
    EXPECT_EQ(fought->trails[7].hold, 32);
    EXPECT_EQ(fought->trails[7].owner, -1);
    EXPECT_TRUE(fx_reset_same(fought->decals, want->decals));
    EXPECT_EQ(fought->decals[0].frame, -1);
    for (int q = 0; q < FxState::kOverlayQueues; ++q)
        EXPECT_TRUE(fx_reset_same(fought->overlay_queues[q], want->overlay_queues[q])) << q;
    EXPECT_EQ(fought->flare, want->flare);
    EXPECT_EQ(fought->flare.distance, 9.0f);
    EXPECT_EQ(fought->flare.screen_point[0], -1.0f);
    EXPECT_TRUE(fx_reset_same(fought->lamps, want->lamps));
    EXPECT_EQ(fought->lamps[5], (FxLamp{{0, -1000, 0}, 0, 0.01f, false}));
    // The 3 set by fx_reset_dirty is still there, although the lamps themselves went back to their
    // start.
    EXPECT_EQ(fought->lamp_next, 3);
    EXPECT_EQ(fought->craft, want->craft);
    EXPECT_EQ(fought->craft.family_codes[2], -1);
    EXPECT_TRUE(fx_reset_same(fought->fighters, want->fighters));
    EXPECT_EQ(fought->fighters[4].prev_state, -1);
    EXPECT_EQ(fought->fighters[4].settle_timer, -1);
    EXPECT_EQ(fought->fighters[4].dust_timers[5], -1);
    EXPECT_EQ(fought->fighters[4].exhausts[4].stop_burst, kNoEmitter);
    // The disturbed 0 has become 10 again, so this entry was written by the reset and not merely
    // left alone.
    EXPECT_EQ(fought->fighters[4].breaks[1].delays_b[3], 10);
    EXPECT_EQ(fought->fighters[4].glows[2].trail, -1);
    EXPECT_EQ(fought->fighters[4].glows[1].matrix, kFxIdentity);
    EXPECT_TRUE(fought->models.empty());
    EXPECT_TRUE(fx_reset_same(fought->shot_trails, want->shot_trails));
    EXPECT_EQ(fought->shot_trails[1023], (ShotTrailLink{-1, -1, false, true}));
    EXPECT_TRUE(fx_reset_same(fought->shots, want->shots));
    EXPECT_TRUE(fx_reset_same(fought->shots_previous, want->shots_previous));
    EXPECT_TRUE(fx_reset_same(fought->debris, want->debris));
    EXPECT_EQ(fought->debris_next, 0);
    EXPECT_TRUE(fx_reset_same(fought->casing_flags, want->casing_flags));
    EXPECT_TRUE(fx_reset_same(fought->bubbles, want->bubbles));
    EXPECT_EQ(fought->bubble_phase, 0.0f);
    EXPECT_EQ(fought->bubble_scroll, 0.0f);
    EXPECT_EQ(fought->bubble_wave, 1.0f);
    EXPECT_TRUE(fought->pending_stage_events.empty());
    EXPECT_TRUE(fought->pending_combat_events.empty());
    EXPECT_EQ(fought->update_count, 0);
    EXPECT_EQ(fought->steps_since_update, 0);
    EXPECT_EQ(fought->stage_selector, 5);
    EXPECT_TRUE(fought->screen_sprites.empty());
    EXPECT_EQ(fought->view_mode, want->view_mode);
    EXPECT_EQ(fought->sun_direction, want->sun_direction);
    EXPECT_EQ(fought->overlay_seat, want->overlay_seat);
}

TEST(FxReset, CreationValues)
{
    const std::unique_ptr<FxState> fx = effects_state_create();
    // Creation leaves the stream at 1, whereas a reset with seed 0 moves it to 0, so this has to
    // be read before any reset.
    EXPECT_EQ(fx->random.state, 1u);
    EXPECT_EQ(fx->emitter_system.seed, 1u);
    for (const Emitter& e : fx->emitter_system.pool) {
        // ASSERT ends the test at the first bad emitter; EXPECT would report each particle of each
        // slot.
        ASSERT_FALSE(e.active);
        ASSERT_EQ(e.effect, -1);
        ASSERT_EQ(e.record, -1);
        ASSERT_EQ(e.serial, -1);
        ASSERT_EQ(e.random.state, 1u);
        ASSERT_EQ(e.rate_override, -1.0f);
        ASSERT_EQ(e.matrix, kFxIdentity);
        for (const Particle& p : e.particles) {
            ASSERT_FALSE(p.active);
            ASSERT_EQ(p.record, -1);
            ASSERT_EQ(p.matrix, kFxIdentity);
        }
    }
    for (const EmitterHandle h : fx->craft.craft_emitters)
        EXPECT_EQ(h, kNoEmitter);
    for (const EmitterHandle h : fx->craft.family_emitters)
        EXPECT_EQ(h, kNoEmitter);
    EXPECT_EQ(fx->craft.family_codes[0], -1);
    EXPECT_EQ(fx->craft.family_codes[2], -1);
    EXPECT_EQ(fx->craft.craft_matrix, kFxIdentity);
    for (const ShotTrailLink& link : fx->shot_trails)
        EXPECT_EQ(link, (ShotTrailLink{-1, -1, false, true}));
    EXPECT_EQ(fx->shots[5].matrix, kFxIdentity);
    EXPECT_EQ(fx->lamp_next, 0);
    EXPECT_FALSE(fx->assets.loaded);
    // Mesh numbers start at -1, as 0 would be a valid index.
    EXPECT_EQ(fx->assets.quad_mesh, -1);
    EXPECT_EQ(fx->assets.trail_meshes[3][49], -1);
}

TEST(FxReset, SeedSelectorAndRecords)
{
    const std::unique_ptr<FxState> fx = effects_state_create();
    fx->tables.particles.resize(4);
    // A curve on one record makes the comparison of records cover more than default values.
    fx->tables.particles[2].scale_curve = {{0, 1}, {-1, 0}};
    fx_reset(*fx, 5, 0);
    EXPECT_EQ(fx->stage_selector, 5);
    // The stream takes the third argument as it is, while the emitter seed is worked out from it:
    // 0 * 625341585 + 1 = 1.
    EXPECT_EQ(fx->random.state, 0u);
    EXPECT_EQ(fx->emitter_system.seed, 1u);
    EXPECT_EQ(fx->emitter_system.records, fx->tables.particles);
    EXPECT_EQ(fx->emitter_system.tables, &fx->tables);
    // A seed other than the fights' 0, wrapping: 3 * 625341585 + 1 modulo 2^32.
    fx_reset(*fx, 0, 3);
    EXPECT_EQ(fx->random.state, 3u);
    // For seed 3 the 64-bit sum is 1876024756, which is below 2^32, so the remainder and the cast
    // leave it as it is.
    EXPECT_EQ(fx->emitter_system.seed, std::uint32_t((3ull * 625341585ull + 1ull) % 4294967296ull));
}

TEST(FxReset, EffectSetSprites)
{
    const std::unique_ptr<FxState> fx = effects_state_create();
    // Three kinds make 0 to 2 valid, and two sets make 0 and 1 valid, so the set 2 used below is
    // the first index past the end.
    fx->tables.sprite_kinds.resize(3);
    fx->tables.effect_sets.resize(2);
    // The two unknown kinds stand between the valid ones, which shows that a skipped entry uses up
    // no sprite slot and does not stop the rest of the list.
    fx->tables.effect_sets[1].sprites = {2, 9, -1, 1};
    fx_reset(*fx, 0, 0);

    EXPECT_EQ(fx_start_effect_set_with_sprites(*fx, -1, {1, 2, 3}, {0, 0, 0}, 2.0f), kNoEmitter);
    EXPECT_EQ(fx_start_effect_set_with_sprites(*fx, 2, {1, 2, 3}, {0, 0, 0}, 2.0f), kNoEmitter);
    for (const FxSprite& s : fx->sprites)
        ASSERT_FALSE(s.active);
    // The refused sets drew nothing, so the seeds below can be counted from state 0.
    EXPECT_EQ(fx->random.state, 0u);

    fx_start_effect_set_with_sprites(*fx, 1, {1, 2, 3}, {0, 0, 0}, 2.0f);
    // Kinds 9 and -1 are not in the tables: two sprites, each seeded by two draws of the
    // state's stream (38 and 7719 from state 0, then the next two).
    EXPECT_TRUE(fx->sprites[0].active);
    EXPECT_EQ(fx->sprites[0].kind, 2);
    // A draw has 15 bits, so the two fill separate parts of the seed: 38 * 32768 + 7719 = 1252903.
    EXPECT_EQ(fx->sprites[0].seed, (38u << 15) ^ 7719u);
    EXPECT_EQ(fx->sprites[0].scale, 2.0f);
    EXPECT_EQ(fx->sprites[0].colour, 0xFFFFFFFFu);
    // The matrix has the position but not the size: the 2.0 is kept in scale, and the rotation
    // part is still the identity.
    Mat4 at = kFxIdentity;
    at[12] = 1.0f;
    at[13] = 2.0f;
    at[14] = 3.0f;
    EXPECT_EQ(fx->sprites[0].matrix, at);
    // Both matrices start equal, so the first frame shows no movement from wherever the slot was
    // used before.
    EXPECT_EQ(fx->sprites[0].previous_matrix, at);
    EXPECT_TRUE(fx->sprites[1].active);
    EXPECT_EQ(fx->sprites[1].kind, 1);
    // Replays the state's stream from 0 and throws away the first two draws, which went to the
    // first sprite.
    FxRandom stream{0};
    fx_rand(stream);
    fx_rand(stream);
    // The draws go into named values because the operands of ^ may be evaluated in either order,
    // which could swap the high and low parts.
    const std::uint32_t a = std::uint32_t(fx_rand(stream));
    const std::uint32_t b = std::uint32_t(fx_rand(stream));
    EXPECT_EQ(fx->sprites[1].seed, (a << 15) ^ b);
    EXPECT_FALSE(fx->sprites[2].active);
}

} // namespace
