/*
 * Starts effects for the simulation's stage events and keeps the craft's emitters and the props'
 * lamps in step with the World, which it only reads. fx_stage_event takes effects, overlays and
 * the craft's groups; fx_stage_event_late takes lamps and pickups, and each ignores the other's
 * kinds. craft_and_props_update then moves the craft emitters through the handles kept in
 * fx.craft, where kNoEmitter marks an empty place. The craft's points are worked out from fx
 * alone, so craft_matrix_refresh has to bring the World's craft in before they are asked for.
 */
#include "battle/effects/fx_stage_events.h"

#include <algorithm>

#include "battle/effects/emitter.h"
#include "battle/effects/emitter_handles.h"
#include "battle/effects/fx_craft_points.h"
#include "battle/effects/fx_effect_set_start.h"
#include "battle/effects/fx_lamps.h"
#include "battle/effects/fx_orientation.h"
#include "battle/effects/fx_random.h"
#include "battle/effects/fx_space.h"
#include "battle/effects/fx_state.h"
#include "battle/effects/screen_overlays.h"
#include "world/data/lock_target_part_row.h"
#include "world/fixed/fixed_point.h"
#include "world/stage/stage_props.h"
#include "world/stage/world_lock_target_part.h"
#include "world/world.h"

namespace {

constexpr std::uint8_t kStageEffect = 2;
constexpr std::uint8_t kStageOverlay = 3;
constexpr std::uint8_t kStageCraftFirst = 4;
constexpr std::uint8_t kStageCraftSecond = 5;
constexpr std::uint8_t kStageCraftThird = 6;
constexpr std::uint8_t kStageLamp = 7;
constexpr std::uint8_t kStagePickup = 8;

constexpr std::int32_t kEffectStopsTheCraft = 63;
constexpr std::int32_t kCraftGone = 7;
// The front-end state of the story's scripted last fight, whose craft has the families.
constexpr std::int32_t kFamiliesFight = 10;

constexpr std::int32_t kPickupSmall = 49;
constexpr std::int32_t kPickupMiddle = 50;
constexpr std::int32_t kPickupLarge = 51;
constexpr float kPickupRatePerLevel = 2400.0f;

constexpr std::uint8_t kPropBurning = 2;
constexpr std::uint8_t kPropBurningOut = 4;
constexpr std::uint32_t kPropLampColour = 0xFFFF8000u;

struct CraftFamily {
    int first;
    int count;
    std::int32_t sets[5];
};
// first and count cut family_emitters into ranges that must not overlap: 0 to 4, 5 to 9, 10 to 14
// and 15 to 16. The zeros in the last row lie past its count and are not read.
constexpr CraftFamily kCraftFamilies[CraftFamilyPlaces::kFamilies] = {
    {0, 5, {65, 65, 66, 67, 68}},
    {5, 5, {73, 73, 74, 75, 76}},
    {10, 5, {69, 69, 70, 71, 72}},
    {15, 2, {77, 78, 0, 0, 0}},
};

// The World's fields by the places the effects know them at.
std::int32_t stage_fight_kind(const World& world)
{
    return world.battle_state.front_end_state;
}

// The craft's second state word: the families start only while it is 0.
std::int32_t stage_craft_held(const World& world)
{
    return world.stage.craft.held_state;
}

Vec3f stage_event_point(const StageEvent& event)
{
    return fixed_to_draw_vec3(event.position[0], event.position[1], event.position[2]);
}

float stage_fixed(std::int32_t value)
{
    return fixed::to_float(value);
}

void craft_emitters_stop(FxState& fx, std::initializer_list<int> points)
{
    for (const int point : points)
        emitter_stop(fx.emitter_system, fx.craft.craft_emitters[point]);
}

// Without a row the codes and flags keep their last values. The copy takes its length from the
// row, so the arrays in fx.craft must be at least as long.
void craft_families_read(FxState& fx, const World& world)
{
    const LockTargetPartRow* row = world_lock_target_part(world);
    if (row == nullptr)
        return;
    std::copy(std::begin(row->codes), std::end(row->codes), fx.craft.family_codes);
    std::copy(std::begin(row->flags), std::end(row->flags), fx.craft.family_flags);
}

void craft_families_start(FxState& fx, const World& world, const EmitterSetStart& start)
{
    craft_families_read(fx, world);
    const CraftFamilyPlaces places = craft_family_points(fx);
    Mat4 turn;
    fx_orientation(turn, 0, places.direction);
    // The codes do not gate these: a family without a point starts on the one before it.
    for (int f = 0; f < CraftFamilyPlaces::kFamilies; ++f) {
        const CraftFamily& family = kCraftFamilies[f];
        for (int m = 0; m < family.count; ++m) {
            EmitterHandle& handle = fx.craft.family_emitters[family.first + m];
            // A place that still holds a handle is left alone, so a repeated event does not start
            // a second emitter there.
            if (handle != kNoEmitter)
                continue;
            const EmitterHandle h =
                start(fx.emitter_system, family.sets[m], places.positions[f], places.previous[f]);
            emitter_set_position(fx.emitter_system, h, places.positions[f]);
            emitter_set_previous_position(fx.emitter_system, h, places.previous[f]);
            emitter_set_matrix(fx.emitter_system, h, turn);
            handle = h;
        }
    }
}

// Runs in each update of the families' fight. The row is read first because the size flags, the
// gates and the flags by family below all come from it.
void craft_families_follow(FxState& fx, const World& world)
{
    FxCraft& craft = fx.craft;
    craft_families_read(fx, world);
    fx.emitter_system.size_flags[0] = craft.family_flags[0] != 0;
    fx.emitter_system.size_flags[1] = craft.family_flags[1] != 0;
    const CraftFamilyPlaces places = craft_family_points(fx);
    Mat4 turn;
    fx_orientation(turn, 0, places.direction);
    // Family 0 goes with flag 3 and family f with flag f - 1, which is why the last flag stands
    // first.
    const bool visible[CraftFamilyPlaces::kFamilies] = {
        craft.family_flags[3] != 0, craft.family_flags[0] != 0, craft.family_flags[1] != 0,
        craft.family_flags[2] != 0};
    for (int f = 0; f < CraftFamilyPlaces::kFamilies; ++f) {
        const CraftFamily& family = kCraftFamilies[f];
        // Family f is gated by code f - 1, and family 0 has no code. For f = 2, emitters 10 to 14
        // move while code 1 is not -1.
        const bool alive = f == 0 || craft.family_codes[f - 1] != -1;
        for (int m = 0; m < family.count; ++m) {
            EmitterHandle& handle = craft.family_emitters[family.first + m];
            // The order matters: emitter_follow moves the emitter, so it must not be reached for a
            // resting family, and the turn is set only when it succeeds.
            if (handle != kNoEmitter && alive &&
                emitter_follow(fx.emitter_system, handle, places.positions[f]))
                emitter_set_matrix(fx.emitter_system, handle, turn);
            // A resting family keeps its handles, but a slot another emitter has taken since
            // is not its own to hide.
            if (handle != kNoEmitter && emitter_get(fx.emitter_system, handle) == nullptr &&
                emitter_slot_active(fx.emitter_system, emitter_handle_slot(handle)))
                handle = kNoEmitter;
            if (handle != kNoEmitter)
                emitter_set_hidden(fx.emitter_system, emitter_handle_slot(handle), visible[f]);
        }
    }
}

// Three kinds share a set, and the level within it sets the emission rate: kind 5 gives set 50 at
// level 2, a rate of 4800. Kinds below 1 count as level 1 of the small set, and kinds above 9 keep
// raising the level of the large one.
void pickup_follower_start(FxState& fx, const StageEvent& event, const EmitterSetStart& start)
{
    const std::int32_t kind = event.b;
    std::int32_t set = kPickupSmall;
    std::int32_t level = std::max(kind, 1);
    if (kind > 6) {
        set = kPickupLarge;
        level = kind - 6;
    } else if (kind >= 4) {
        set = kPickupMiddle;
        level = kind - 3;
    }
    for (FxFollower& follower : fx.craft.followers) {
        // A follower is free once its handle no longer finds an emitter, so one that has ended
        // needs no clearing. When all are taken the pickup gets no effect.
        if (emitter_get(fx.emitter_system, follower.handle) != nullptr)
            continue;
        const Vec3f p = stage_event_point(event);
        // The same point serves as position and previous position, so the emitter starts without
        // any movement.
        const EmitterHandle h = start(fx.emitter_system, set, p, p);
        follower.handle = h;
        follower.fighter = event.a;
        // The start can fail to give a running emitter; the follower then goes back to kNoEmitter
        // and stays free.
        if (Emitter* emitter = emitter_get(fx.emitter_system, h))
            emitter->rate_override = float(level) * kPickupRatePerLevel;
        else
            follower.handle = kNoEmitter;
        return;
    }
}

// Adds a lamp for each burning prop, and for a prop burning out if it has the burnt flag.
void prop_lamps(FxState& fx, const World& world)
{
    const StageState& stage = world.stage;
    // The count comes from the World and is held within the array it indexes.
    const std::int32_t count = std::clamp(stage.prop_count, 0, StageState::kProps);
    for (std::int32_t i = 0; i < count; ++i) {
        const StageProp& prop = stage.props[i];
        float k = 0.0f;
        if (prop.state == kPropBurning)
            k = 6.0f;
        else if (prop.state == kPropBurningOut && (prop.flags & kPropBurnt) != 0)
            k = 4.0f;
        else
            continue;
        // The radius grows with the prop's timer and flickers by up to 2: a burning prop at timer
        // 180 gives 6 + 3 = 9 before the flicker. Each lit prop takes one draw from the shared
        // stream, so the number of lit props shifts the draws that follow.
        const float radius = 6.0f + k * float(prop.timer) / 360.0f + fx_rand_float(fx.random, 2.0f);
        fx_lamp_add(fx, fixed_to_draw_vec3(prop.position[0], prop.position[1], prop.position[2]),
                    kPropLampColour, radius);
    }
}

} // namespace

// start serves the craft's cases alone; the plain effect goes through
// fx_start_effect_set_with_sprites, which is not given it.
void fx_stage_event(FxState& fx, const World& world, const StageEvent& event, const EmitterSetStart& start)
{
    switch (event.kind) {
    case kStageEffect: {
        if (event.a == kEffectStopsTheCraft)
            craft_emitters_stop(fx, {5, 2, 3, 4, 0, 1});
        const Vec3f p = stage_event_point(event);
        fx_start_effect_set_with_sprites(fx, event.a, p, p, 1.0f);
        break;
    }
    case kStageOverlay:
        overlay_queue_add(fx, event.a, std::uint32_t(event.b), stage_fixed(event.d), stage_fixed(event.e));
        break;
    case kStageCraftFirst:
        craft_matrix_refresh(fx, world);
        // The first kind stops points 2 to 4 and the second kind points 0 and 1, each before
        // starting its own group; the third stops none.
        craft_emitters_stop(fx, {2, 3, 4});
        craft_group_start(fx, 0, start);
        if (stage_fight_kind(world) == kFamiliesFight && stage_craft_held(world) == 0)
            craft_families_start(fx, world, start);
        break;
    case kStageCraftSecond:
        craft_matrix_refresh(fx, world);
        craft_emitters_stop(fx, {0, 1});
        craft_group_start(fx, 1, start);
        break;
    case kStageCraftThird:
        craft_matrix_refresh(fx, world);
        craft_group_start(fx, 2, start);
        break;
    default:
        break;
    }
}

// The form the pass table holds, with the default start function filled in.
void fx_stage_event(FxState& fx, const World& world, const StageEvent& event)
{
    fx_stage_event(fx, world, event, emitter_set_start_default());
}

// The event's fields change meaning with its kind: a is a lamp's colour bits in one case and the
// follower's fighter in the other, and d is the lamp's radius in 16.16.
void fx_stage_event_late(FxState& fx, const StageEvent& event, const EmitterSetStart& start)
{
    switch (event.kind) {
    case kStageLamp:
        fx_lamp_add(fx, stage_event_point(event), std::uint32_t(event.a), stage_fixed(event.d));
        break;
    case kStagePickup:
        pickup_follower_start(fx, event, start);
        break;
    default:
        break;
    }
}

void fx_stage_event_late(FxState& fx, const StageEvent& event)
{
    fx_stage_event_late(fx, event, emitter_set_start_default());
}

void craft_and_props_update(FxState& fx, const World& world)
{
    FxCraft& craft = fx.craft;
    const std::int32_t state = world.stage.craft.state;
    // craft_state still holds the state of the last update here, so the kill runs once, on the
    // change to gone. Storing the new state any earlier would keep it from running at all. The
    // family emitters are not part of it.
    if (state == kCraftGone && craft.craft_state != kCraftGone) {
        // Forced: a slot reused since only loses an effect for the eye.
        for (EmitterHandle& handle : craft.craft_emitters) {
            emitter_kill(fx.emitter_system, handle, true);
            handle = kNoEmitter;
        }
    }
    craft.craft_state = state;
    craft_matrix_refresh(fx, world);
    for (int r = 0; r < FxCraft::kCraftPoints; ++r) {
        EmitterHandle& handle = craft.craft_emitters[r];
        if (handle == kNoEmitter)
            continue;
        const CraftPointPlace place = craft_point(fx, r);
        // A handle that cannot be followed is passed over but kept, and tried again in the next
        // update.
        if (!emitter_follow(fx.emitter_system, handle, place.position))
            continue;
        Mat4 turn;
        emitter_set_matrix(fx.emitter_system, handle, fx_orientation(turn, 0, place.direction));
    }
    if (stage_fight_kind(world) == kFamiliesFight)
        craft_families_follow(fx, world);
    // Saved after the points are done; any earlier, the two matrices would be equal while the
    // places are worked out.
    craft.craft_previous_matrix = craft.craft_matrix;
    prop_lamps(fx, world);
}
