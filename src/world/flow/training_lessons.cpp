/*
 * Runs training lessons 24 to 46 as a state machine on a fighter's slot, where battle_state names
 * the lesson and sub_phase its start, practice or done stage. training_lesson_update handles one
 * stage per call: it opens controls, asks for texts and picks the next lesson.
 * training_lesson_check compares the fighter with the values kept from the start of the step,
 * gathers progress in two accumulators and marks a met goal as done. A pending scene text holds
 * back unlocking, advancing and ending, which are tried again on the next call. Lessons 34, 41 and
 * 44 end the training.
 */
#include "world/flow/training_lessons.h"

#include <cstdint>
#include <cstdlib>

#include "world/camera/fighter_camera_step.h"
#include "world/fighter/fighter_input_bits.h"
#include "world/fighter/fighter_queries.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/int_ops.h"
#include "world/flow/battle_bookkeeping.h"
#include "world/flow/battle_phases.h"
#include "world/flow/fighter_isolation.h"
#include "world/stage/exit_zones.h"

namespace {

using fixed::kOne;

constexpr std::int32_t kSubStart = 0;
constexpr std::int32_t kSubPractice = 1;
constexpr std::int32_t kSubDone = 2;
constexpr std::int32_t kLessonView = 1;

// Control axes as the pad fills them.
constexpr int kAxisWalk = 0;
constexpr int kAxisTurn = 1;
constexpr int kAxisSide = 3;
// Bit k of an axis set stands for lock_axis[k], so kWalk | kTurn is 3. kEveryAxis also covers axis
// 2, which has no name here.
constexpr unsigned kWalk = 1u << kAxisWalk;
constexpr unsigned kTurn = 1u << kAxisTurn;
constexpr unsigned kSide = 1u << kAxisSide;
constexpr unsigned kEveryAxis = 0xF;

constexpr std::int32_t kCamoEngaged = 4;
constexpr std::int32_t kPartnerOffset = 30 * kOne;

// Goals, 16.16.
constexpr std::int32_t kWalkGoal = 15 * kOne;
constexpr std::int64_t kRadiansPerAngle = fixed::kAngleToRadians16; // 2 pi / 2^32 in 16.16, scaled by 2^40
// 2 pi in 16.16, cut to a whole number. The right goal is one unit nearer zero because its test is
// a strict less-than, so both directions need 411774.
constexpr std::int32_t kFullTurnLeft = 411774;
constexpr std::int32_t kFullTurnRight = -411773;
// 80 units in 16.16.
constexpr std::int32_t kRunGoal = 0x500000;
// Lessons 29 and 30 test this only against zero, as a mark that the fighter has been in the air.
constexpr std::int32_t kAirMark = 15 * kOne;
constexpr std::int32_t kHighJump = 8 * kOne;
constexpr std::int32_t kStepGoal = 2 * kOne;
// An eighth of a turn in 32-bit angle units; the right limit sits one unit closer to the centre.
constexpr std::int32_t kTorsoLeft = 0x20000000;
constexpr std::int32_t kTorsoRight = -0x1FFFFFFF;
constexpr std::int32_t kKnockoutGoal = 3;
constexpr std::int32_t kKnockoutGoalLast = 10;

bool standard_control(const FighterSlot& f)
{
    return (f.control_flags & 1) != 0;
}

// A lock_axis entry of 1 shuts its axis, while a set bit in lock_button_mask opens its button, so
// a mask of 0 shuts them all.
void lock_all(FighterSlot& f)
{
    for (std::uint8_t& axis : f.lock_axis) {
        axis = 1;
    }
    f.lock_button_mask = 0;
}

void freeze_computers(World& world)
{
    for (int i = 0; i < World::kFighters; ++i) {
        if (world.fighters[i].in_use != 0 && world.fighters[i].seat == -1) {
            fighter_freeze_pilot(world, i);
        }
    }
}

bool text_pending(const World& world)
{
    return world.battle_state.scene_text_pending != 0;
}

void request_text(World& world, int slot, std::int32_t cue)
{
    world_request_scene_text(world, slot, world.fighters[slot].control_flags & 1, cue);
}

// Once no text is on screen: the named axes and buttons open and practice starts.
bool unlock(World& world, int slot, unsigned axes, std::uint32_t mask)
{
    // Leaving before sub_phase changes keeps the lesson in its start stage, so lesson_start locks
    // everything and tries again on the next update.
    if (text_pending(world)) {
        return false;
    }
    FighterSlot& f = world.fighters[slot];
    BattleSlotState& s = world.battle_state.slots[slot];
    for (int k = 0; k < 4; ++k) {
        if ((axes & (1u << k)) != 0) {
            f.lock_axis[k] = 0;
        }
    }
    f.lock_button_mask = mask;
    // Progress left over from an earlier lesson would otherwise count towards this one's goal.
    s.lesson_accumulators[0] = 0;
    s.lesson_accumulators[1] = 0;
    s.sub_phase = kSubPractice;
    return true;
}

// While a text is pending nothing changes, sub_phase stays at done, and lesson_done repeats the
// call on the next update.
void advance_lesson(World& world, int slot, std::int32_t next, bool with_text = true)
{
    if (text_pending(world)) {
        return;
    }
    BattleSlotState& s = world.battle_state.slots[slot];
    s.battle_state = next;
    s.sub_phase = kSubStart;
    s.partner = 0;
    if (with_text) {
        request_text(world, slot, 0);
    }
}

void end_training(World& world)
{
    if (!text_pending(world)) {
        world.battle_phase = kPhaseOver;
    }
}

// Controls close at once, but the next lesson waits in lesson_done until no text is pending.
void complete(World& world, int slot)
{
    FighterSlot& f = world.fighters[slot];
    world.battle_state.slots[slot].sub_phase = kSubDone;
    lock_all(f);
    request_text(world, slot, 1);
}

// Bits 6 to 9 are the ones that vary: lesson 36 opens bit 6, 37 bit 7, 38 bit 8, 39 bit 9, and 40
// all four. Bits 10 to 13 stay locked throughout and the rest stay open.
std::uint32_t weapons_mask(std::int32_t lesson)
{
    switch (lesson) {
    case 36:
        return 0xFFFFC07F;
    case 37:
        return 0xFFFFC0BF;
    case 38:
        return 0xFFFFC13F;
    case 39:
        return 0xFFFFC23F;
    default:
        return 0xFFFFC3FF;
    }
}

// Each lesson keeps the earlier bits and adds to them: 1 is bit 0, 5 adds bit 2, 7 adds bit 1, and
// 55 adds bits 4 and 5. Bit 3 stays locked.
std::uint32_t walk_lesson_mask(std::int32_t lesson)
{
    switch (lesson) {
    case 28:
        return 1;
    case 29:
        return 5;
    case 30:
        return 7;
    default:
        return 55;
    }
}

// Runs on every update until sub_phase leaves kSubStart, so whatever is done here must bear
// repeating while a text is pending.
void lesson_start(World& world, int slot, std::int32_t lesson)
{
    FighterSlot& f = world.fighters[slot];
    BattleSlotState& s = world.battle_state.slots[slot];
    lock_all(f);
    switch (lesson) {
    case 24:
        camera_mode_init(f.camera, kLessonView);
        s.sub_phase = kSubPractice;
        break;
    case 25:
        unlock(world, slot, kWalk, 0);
        break;
    case 26:
    case 27:
        unlock(world, slot, kTurn, 0);
        break;
    case 28:
    case 29:
    case 30:
    case 31:
        unlock(world, slot, kWalk | kTurn, walk_lesson_mask(lesson));
        break;
    case 32:
    case 45:
    case 46:
        unlock(world, slot, kSide, 0);
        break;
    case 33:
        unlock(world, slot, 0, 0x4000);
        break;
    case 34:
        s.sub_phase = kSubPractice;
        break;
    case 35:
    case 42:
        camera_mode_init(f.camera, kLessonView);
        freeze_computers(world);
        s.sub_phase = kSubPractice;
        break;
    case 36:
    case 37:
    case 38:
    case 39:
    case 40: {
        freeze_computers(world);
        if (lesson != 36) {
            f.combat.ko_count = 0;
        }
        const std::int32_t ko = f.combat.ko_count;
        if (unlock(world, slot, kEveryAxis, weapons_mask(lesson))) {
            // The baseline that training_lesson_check subtracts from ko_count. In lessons 37 to 40
            // the count was just zeroed, so it is 0.
            s.partner = ko;
        }
        if (lesson == 36) {
            f.combat.ko_count = 0;
        }
        break;
    }
    case 41:
        freeze_computers(world);
        s.sub_phase = kSubPractice;
        break;
    case 43: {
        FighterSlot& target = world.fighters[1];
        if (target.in_use != 0) {
            // Fighter 1 goes 30 units along +z from the trainee, whichever way the trainee faces,
            // with a heading half a turn from the trainee's.
            target.position[0] = f.position[0];
            target.position[1] = f.position[1];
            target.position[2] = fixed::wrap_add(f.position[2], kPartnerOffset);
            target.heading = f.heading + fixed::kHalfTurn;
            target.combat.protect_timer = 0;
        }
        freeze_computers(world);
        // Set directly rather than through unlock: the axes stay shut, and practice starts even
        // with a text pending.
        f.lock_button_mask = kCamoButton;
        s.sub_phase = kSubPractice;
        break;
    }
    case 44:
        freeze_computers(world);
        camera_mode_init(f.camera, kLessonView);
        s.sub_phase = kSubPractice;
        break;
    default:
        break;
    }
}

void lesson_practice(World& world, int slot, std::int32_t lesson)
{
    FighterSlot& f = world.fighters[slot];
    BattleSlotState& s = world.battle_state.slots[slot];
    switch (lesson) {
    case 24:
        request_text(world, slot, 0);
        s.sub_phase = kSubDone;
        break;
    case 25:
        // The axis rule is written again on each practice update; whether the goal is met is
        // decided in training_lesson_check.
        f.axis_rule = 1;
        break;
    case 26:
        f.axis_rule = 2;
        break;
    case 27:
        f.axis_rule = 3;
        break;
    case 45:
        f.axis_rule = 4;
        break;
    case 46:
        f.axis_rule = 5;
        break;
    case 34:
        if (!text_pending(world)) {
            s.sub_phase = kSubDone;
        }
        break;
    case 35:
    case 42:
        freeze_computers(world);
        // The stage moves to done right after the request; the wait for the text to clear happens
        // in advance_lesson.
        request_text(world, slot, 0);
        s.sub_phase = kSubDone;
        break;
    case 41:
    case 44:
        freeze_computers(world);
        if (!text_pending(world)) {
            s.sub_phase = kSubDone;
        }
        break;
    default:
        break;
    }
}

// With control bit 0 set the order is 25, 45, 46, 26 to 31, then 34; with it clear, 25 to 34 in
// sequence. The other chains run 35 to 41 and 42 to 44.
void lesson_done(World& world, int slot, std::int32_t lesson)
{
    const bool standard = standard_control(world.fighters[slot]);
    if ((lesson >= 36 && lesson <= 40) || lesson == 43) {
        freeze_computers(world);
    }
    switch (lesson) {
    case 25:
        advance_lesson(world, slot, standard ? 45 : 26);
        break;
    case 31:
        advance_lesson(world, slot, standard ? 34 : 32);
        break;
    case 33:
        advance_lesson(world, slot, 34);
        break;
    case 34:
    case 41:
    case 44:
        end_training(world);
        break;
    case 42:
        advance_lesson(world, slot, 43, false);
        break;
    case 46:
        advance_lesson(world, slot, 26);
        break;
    default:
        advance_lesson(world, slot, lesson + 1);
        break;
    }
}

// The displacement of the step along the fighter's heading.
std::int64_t forward_step(const FighterSlot& f, std::int64_t dx, std::int64_t dz)
{
    // Heading 0 points along +z, so there a dz of 2 units gives 2 and a dz of -2 gives -2; callers
    // rely on the sign to tell forward from backward.
    return fixed::round16(dz * fixed::cos(f.heading)) + fixed::round16(dx * fixed::sin(f.heading));
}

// Rounded at 40 fractional bits, halves away from zero.
std::int64_t round40(std::int64_t v)
{
    // Working on the unsigned magnitude lets even the most negative value be negated. 2^39 gives 1
    // and -2^39 gives -1, so left and right turns round alike.
    const std::uint64_t m = ((v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v)) +
                             (std::uint64_t{1} << 39)) >>
                            40;
    return v >= 0 ? static_cast<std::int64_t>(m) : -static_cast<std::int64_t>(m);
}

std::int32_t add_sat(std::int32_t a, std::int64_t b)
{
    // The sum stops at the 32-bit limits; a wrap would flip the sign and undo a goal already
    // reached.
    return fixed::saturate32(std::int64_t{a} + b);
}

} // namespace

void training_lesson_update(World& world, int slot)
{
    const BattleSlotState& s = world.battle_state.slots[slot];
    const std::int32_t lesson = s.battle_state;
    // sub_phase is read once, so a stage set during this call runs on the next one.
    switch (s.sub_phase) {
    case kSubStart:
        lesson_start(world, slot, lesson);
        break;
    case kSubPractice:
        lesson_practice(world, slot, lesson);
        break;
    case kSubDone:
        lesson_done(world, slot, lesson);
        break;
    default:
        break;
    }
}

void training_lesson_check(World& world, int slot, const FighterStepStart& kept)
{
    FighterSlot& f = world.fighters[slot];
    BattleSlotState& s = world.battle_state.slots[slot];
    // Only a step that began and ended in practice of the same lesson is measured; one during
    // which the stage changed is left out.
    if (world.battle_state.active == 0 || kept.battle_state != s.battle_state ||
        kept.sub_phase != kSubPractice || s.sub_phase != kSubPractice) {
        return;
    }
    const std::int64_t dx = std::int64_t{f.position[0]} - kept.position[0];
    const std::int64_t dz = std::int64_t{f.position[2]} - kept.position[2];
    std::int32_t& a = s.lesson_accumulators[0];
    std::int32_t& b = s.lesson_accumulators[1];
    bool done = false;
    switch (s.battle_state) {
    case 25:
        if (f.move_state < 2) {
            const std::int64_t u = forward_step(f, dx, dz);
            // Forward distance gathers in a and backward distance in b without cancelling: 16
            // units ahead and 10 back still leaves b short of 15.
            if (u >= 0) {
                a = add_sat(a, u);
            } else {
                b = add_sat(b, -u);
            }
        }
        done = a > kWalkGoal && b > kWalkGoal;
        break;
    case 26:
    case 27:
        if (f.move_state == 12) {
            // The signed difference survives the heading's wrap: 0xFFFFFFF0 to 0x10 is +32.
            // Turning back subtracts from b, so the goal is a net full turn.
            const std::int32_t turn = static_cast<std::int32_t>(f.heading - kept.heading);
            b = add_sat(b, round40(std::int64_t{turn} * kRadiansPerAngle));
        }
        done = s.battle_state == 26 ? b >= kFullTurnLeft : b < kFullTurnRight;
        break;
    case 28:
        if (f.move_state == 2 || f.move_state == 3) {
            // The absolute value makes movement in either direction count towards the 80 units.
            a = add_sat(a, std::llabs(forward_step(f, dx, dz)));
        }
        done = a >= kRunGoal;
        break;
    case 29:
        // The lesson ends not in the air but on the first later step where the fighter is grounded
        // or has left move_state 4.
        if (f.grounded == 0 && f.move_state == 4) {
            a = kAirMark;
        } else {
            done = a != 0;
        }
        break;
    case 30:
        // b keeps the greatest step-start height. After a peak of 6 units, landing clears a and
        // the lesson goes on; a later peak of 9 completes it on landing.
        if (kept.position[1] > b) {
            b = kept.position[1];
        }
        if (f.grounded == 0) {
            a = kAirMark;
        } else if (a != 0 && b > kHighJump) {
            done = true;
        } else {
            a = 0;
        }
        break;
    case 31:
        if (f.previous_motion == 13 || f.previous_motion == 15) {
            // This counts simulation steps, not separate motions: two steps with previous_motion
            // 13 or 15 are enough to fill a.
            a = add_sat(a, kOne);
        } else if (f.previous_motion == 14 || f.previous_motion == 16) {
            b = add_sat(b, kOne);
        }
        done = a >= kStepGoal && b >= kStepGoal;
        break;
    case 32: {
        const std::int32_t yaw = static_cast<std::int32_t>(f.torso_yaw);
        // Each side has to be reached once, in either order; the accumulators serve as flags here.
        if (yaw >= kTorsoLeft) {
            a = kOne;
        } else if (yaw <= kTorsoRight) {
            b = kOne;
        }
        done = a != 0 && b != 0;
        break;
    }
    case 33:
        done = f.torso_yaw == 0;
        break;
    case 36:
    case 37:
    case 38:
    case 39:
    case 40: {
        fighter_refill_weapons(world, slot);
        for (int i = 0; i < World::kFighters; ++i) {
            if (world.fighters[i].in_use != 0 && world.fighters[i].seat == -1) {
                world.battle_state.slots[i].no_pilot = 0;
            }
        }
        // From a baseline of 0, lessons 36 to 39 finish at 3 knockouts and lesson 40 at 10.
        const std::int64_t scored = std::int64_t{f.combat.ko_count} - s.partner;
        done = scored >= (s.battle_state == 40 ? kKnockoutGoalLast : kKnockoutGoal);
        break;
    }
    case 43:
        freeze_computers(world);
        // Once the press has been seen, every button is locked while the lesson waits for the camo
        // state to reach kCamoEngaged.
        if ((f.buttons & kCamoButton) != 0) {
            f.lock_button_mask = 0;
        }
        done = fighter_camo_state(world, slot) == kCamoEngaged;
        break;
    case 45:
    case 46:
        // Squares of 16.16 values carry 32 fraction bits, so their integer root is 16.16 again: 3
        // units by 4 adds 5, whatever the direction.
        a = add_sat(a,
                    static_cast<std::int64_t>(fixed::isqrt(static_cast<std::uint64_t>(dx * dx + dz * dz))));
        done = a >= kWalkGoal;
        break;
    default:
        break;
    }
    // complete sets sub_phase to done, so the test at the top keeps later steps from completing
    // the same lesson twice.
    if (done) {
        complete(world, slot);
    }
}
