/*
 * Runs a fighter's camouflage as a timed state machine: engage, fade in, hold, disengage or break,
 * fade out, recharge. camo_init prepares it, camo_step advances it, camo_hit_reset forces the
 * broken branch and camo_events turns the current state into sound cues. Times are fixed-point
 * ticks, and one step takes off kOne. The states named First last until the next camo_step, so
 * running camo_events once after each camo_step gives each cue once.
 */
#include "world/weapons/camouflage.h"

#include <limits>

#include "world/fighter/fighter_input_bits.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/int_ops.h"
#include "world/stage/stage_event_list.h"
#include "world/world.h"

namespace {

// Lies outside State, so camo_step returns at once and the switches on the state fall to their
// defaults.
constexpr std::int32_t kNoDevice = 11;
using fixed::kOne;
constexpr std::int32_t kPhaseTicks = 60 * kOne;
constexpr std::int32_t kFadeTicks = 20 * kOne;
constexpr std::int32_t kBeginnerDelay = 120 * kOne;
constexpr std::uint64_t kEngagedEvent = 0x400000000ull;
constexpr std::uint64_t kQuarterLeftEvent = 0x10000ull;
constexpr std::int32_t kEndingDataState = 10;
constexpr std::uint8_t kSoundCueEvent = 0;
constexpr std::int32_t kSoundBank = 3;
constexpr std::int32_t kCueEngage = 12;
constexpr std::int32_t kCueDisengage = 16;
constexpr std::int32_t kCueBroken = 13;

enum State : std::int32_t {
    kReady = 0,
    kEngageFirst = 1,
    kEngaging = 2,
    kFadingIn = 3,
    kCamouflaged = 4,
    kDisengageFirst = 5,
    kDisengaging = 6,
    kBrokenFirst = 7,
    kBroken = 8,
    kFadingOut = 9,
    kRecharging = 10,
};

// Stops at exactly 0, so a fraction of a tick left by the rescaling in camo_hit_reset cannot turn
// the timer negative.
void camo_count_down(std::int32_t& timer)
{
    if (timer > 0) {
        timer = timer > kOne ? timer - kOne : 0;
    }
}

} // namespace

// Counts from the first engaging step through the hold; once disengaging starts, at state 5, the
// answer is false.
bool fighter_camouflaged(const FighterSlot& fighter)
{
    return fighter.camo.camo_state >= 1 && fighter.camo.camo_state <= 4;
}

void camo_init(FighterCamo& camo, std::int32_t frames, std::int16_t recharge)
{
    camo.camo_state = frames <= 0 ? kNoDevice : 0;
    // The zero delay lets a beginner's first automatic start happen without a wait. beginner is
    // cleared as well, so it has to be set after this call.
    camo.camo_timer = 0;
    camo.camo_time_left = 0;
    camo.camo_cooldown = 0;
    camo.camo_capacity = fixed::wrap_shl16(frames);
    camo.camo_recharge = fixed::wrap_shl16(recharge);
    camo.beginner = 0;
    camo.camo_auto_delay = 0;
    camo.camo_lock_hit = kDefaultLockHit;
}

// With a recharge of 300 ticks, a capacity of 600 and 150 left, the result is 300 * 450 / 600 =
// 225 ticks.
std::int32_t camo_cooldown_for(std::int32_t recharge, std::int32_t capacity, std::int32_t time_left)
{
    const std::int64_t product =
        static_cast<std::int64_t>(recharge) * (static_cast<std::int64_t>(capacity) - time_left);
    if (capacity == 0) {
        // No capacity: the longest cool-down of the product's sign, also for a product of 0.
        return product < 0 ? std::numeric_limits<std::int32_t>::min()
                           : std::numeric_limits<std::int32_t>::max();
    }
    return fixed::div_round(product, capacity);
}

void camo_step(World& world, FighterSlot& fighter)
{
    FighterCamo& c = fighter.camo;
    if (c.camo_state == kNoDevice) {
        return;
    }
    if (c.camo_state == kEngageFirst) {
        c.camo_state = kEngaging;
    } else if (c.camo_state == kDisengageFirst) {
        c.camo_state = kDisengaging;
    } else if (c.camo_state == kBrokenFirst) {
        c.camo_state = kBroken;
    }

    // An index outside the fighters reads slot 0, which keeps the array access in range.
    const int index = fighter.index >= 0 && fighter.index < World::kFighters ? fighter.index : 0;
    const bool auto_start = c.beginner != 0 && world.battle_state.slots[index].battle_state == 0;
    if (fighter.combat.alive != 0 && ((fighter.buttons & kCamoButton) != 0 || auto_start)) {
        if (c.camo_state == kReady) {
            // The delay runs down in the ready state, one tick per step in which a start is
            // requested; the step after it reaches 0 engages.
            if (c.beginner != 0 && c.camo_auto_delay > 0) {
                c.camo_auto_delay -= kOne;
            } else {
                fighter.tick_events |= kEngagedEvent;
                c.camo_state = kEngageFirst;
                c.camo_timer = kPhaseTicks;
                // Time is spent from here on, so the 60 engaging and 20 fade-in ticks come out of
                // the capacity: 600 ticks leave 520 when the hold begins.
                c.camo_time_left = c.camo_capacity;
            }
        } else if (c.camo_state == kCamouflaged) {
            // For a beginner the request does not switch the camouflage off; it rearms the
            // 120-tick wait before the next start.
            if (c.beginner != 0) {
                c.camo_auto_delay = kBeginnerDelay;
            } else {
                c.camo_state = kDisengageFirst;
                c.camo_timer = kPhaseTicks;
            }
        }
    }

    // Counting comes before the switch, so a timer set in the switch keeps its full length until
    // the next step, while one set by the request above loses its first tick now.
    camo_count_down(c.camo_timer);
    camo_count_down(c.camo_time_left);
    camo_count_down(c.camo_cooldown);

    switch (c.camo_state) {
    case kEngageFirst:
    case kEngaging:
        if (c.camo_timer <= 0) {
            c.camo_state = kFadingIn;
            c.camo_timer = kFadeTicks;
        }
        break;
    case kFadingIn:
        if (c.camo_timer <= 0) {
            c.camo_state = kCamouflaged;
            c.camo_timer = 0;
        }
        break;
    case kCamouflaged: {
        const std::int64_t quarter = 4 * static_cast<std::int64_t>(c.camo_time_left);
        // True in a single step, as the time left falls by one tick per step: with 600 ticks it
        // holds at 150 (600 <= 600 < 604) but not at 151 or 149. With 240 ticks the hold ends at
        // 61, before the mark at 60, and no event is raised.
        if (quarter <= c.camo_capacity && c.camo_capacity < quarter + 4 * static_cast<std::int64_t>(kOne)) {
            fighter.tick_events |= kQuarterLeftEvent;
        }
        // Leaves room for the 60-tick disengaging phase. An odd number of ticks ends it with 0
        // left, an even one with 1.
        const std::int32_t end = (c.camo_capacity & kOne) != 0 ? 60 * kOne : 61 * kOne;
        if (c.camo_time_left <= end) {
            c.camo_state = kDisengageFirst;
            c.camo_timer = kPhaseTicks;
        }
        break;
    }
    case kDisengageFirst:
    case kDisengaging:
    case kBrokenFirst:
    case kBroken:
        if (c.camo_timer <= 0) {
            c.camo_state = kFadingOut;
            c.camo_timer = kFadeTicks;
            // Must read camo_time_left before it is cleared below. The cool-down starts together
            // with the fade-out, so those 20 ticks already count towards it.
            c.camo_cooldown = camo_cooldown_for(c.camo_recharge, c.camo_capacity, c.camo_time_left);
            c.camo_time_left = 0;
        }
        break;
    case kFadingOut:
        if (c.camo_timer <= 0) {
            c.camo_state = kRecharging;
            c.camo_timer = 0;
        }
        break;
    case kRecharging:
        if (c.camo_cooldown <= 0) {
            c.camo_state = kReady;
            c.camo_cooldown = 0;
        }
        break;
    default:
        break;
    }
}

// A hit with 30 of 60 ticks left gives a broken phase of 10. States that are already broken,
// fading out, recharging or ready return false and keep their timers.
bool camo_hit_reset(FighterCamo& camo)
{
    switch (camo.camo_state) {
    case kEngageFirst:
    case kEngaging:
    case kDisengageFirst:
    case kDisengaging:
        camo.camo_state = kBrokenFirst;
        // The rest of a 60-tick phase rescaled to the 20 ticks of a broken one.
        camo.camo_timer =
            fixed::div_round(static_cast<std::int64_t>(camo.camo_timer) * kFadeTicks, kPhaseTicks);
        return true;
    case kFadingIn:
    case kCamouflaged:
        camo.camo_state = kBrokenFirst;
        camo.camo_timer = kFadeTicks;
        return true;
    default:
        return false;
    }
}

void camo_events(World& world, FighterSlot& fighter)
{
    if (fighter.seat == -1 || world.battle_state.front_end_state == kEndingDataState ||
        fighter.combat.durability <= 0) {
        return;
    }
    const fixed::Vec3 at{fighter.position[0], fighter.position[1], fighter.position[2]};
    switch (fighter.camo.camo_state) {
    case kEngageFirst:
        stage_event_add(world.stage, kSoundCueEvent, at, kSoundBank, kCueEngage, 0);
        break;
    case kDisengageFirst:
        stage_event_add(world.stage, kSoundCueEvent, at, kSoundBank, kCueDisengage, 0);
        break;
    case kBrokenFirst:
        stage_event_add(world.stage, kSoundCueEvent, at, kSoundBank, kCueBroken, 0);
        stage_event_add(world.stage, kSoundCueEvent, at, kSoundBank, kCueBroken, 0);
        break;
    default:
        break;
    }
}
