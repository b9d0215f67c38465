/*
 * Runs props as small state machines. A hit or gate command just writes a state, and the next
 * stage_prop_tick plays the effects, changes model and flags and moves on to a timed or resting
 * state. State 0 is the rest from which hits are accepted; state 11 is one the tick does not
 * leave. Placement must come first, as it sets the type that picks the reaction, the rest pose
 * that doors swing from and the triangles in world space. Sounds and effects leave as queued stage
 * events.
 */
#include "world/stage/stage_props.h"

#include "world/fixed/fixed_point.h"
#include "world/fixed/int_ops.h"
#include "world/stage/stage_event.h"
#include "world/stage/stage_events.h"
#include "world/stage/stage_gates.h"
#include "world/stage/stage_prop_tables.h"

namespace {

using fixed::round16;
using fixed::round16_sat;

constexpr std::int32_t kSoundBankProps = 1;
constexpr std::int32_t kSoundBankDoors = 3;
constexpr std::int32_t kCueBreak = 16;
constexpr std::int32_t kCueFire = 30;
constexpr std::int32_t kCueDoorA = 49;
constexpr std::int32_t kCueDoorB = 50;
constexpr std::int32_t kSoundPlaced = 2;
constexpr std::int32_t kSoundPlacedLooping = 3;
constexpr std::int32_t kEffectBreakFire = 14;
constexpr std::int32_t kEffectBreak = 13;
constexpr std::int32_t kEffectExplode = 15;
constexpr std::int32_t kEffectVanish = 58;
constexpr std::int32_t kBurnSteps = 360;
constexpr std::int32_t kSwingStep = 634;   // 0.0097 rad
// Sixty steps of 634 make 38040, a little over this, so the last step is clamped.
constexpr std::int32_t kSwingOpen = 38011; // 0.58 rad
constexpr std::int32_t kDoorPassableAfter = 39;
constexpr std::int32_t kDoorHeldSteps = 300;
constexpr std::int32_t kDoorClosingSteps = 59;
using fixed::kRadiansToAngle16;

std::int32_t r(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(round16(std::int64_t{a} * b));
}

void sound_at_home(StageState& stage, const StageProp& prop, std::uint8_t kind, std::int32_t bank,
                   std::int32_t cue, std::int32_t flags)
{
    stage_event_add(stage, kind, prop.home_position[0], prop.home_position[1], prop.home_position[2], bank,
                    cue, flags);
}

void effect_at(StageState& stage, const StageProp& prop, std::int32_t effect)
{
    stage_event_add(stage, kEventEffect, prop.position[0], prop.position[1], prop.position[2], effect, 0, 0);
}

// The caller has to move to a state that counts the timer down and stops the looping sound, 2 or
// 4.
void break_and_fire(StageState& stage, StageProp& prop)
{
    sound_at_home(stage, prop, kEventSoundStart, kSoundBankProps, kCueBreak, kSoundPlaced);
    sound_at_home(stage, prop, kEventSoundStart, kSoundBankProps, kCueFire, kSoundPlacedLooping);
    prop.timer = kBurnSteps;
}

void show_broken(StageProp& prop)
{
    if (prop.alternate_model != -1) {
        prop.model = prop.alternate_model;
    }
}

void rest_pose(StageProp& prop)
{
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 3; ++k) {
            prop.rotation[i][k] = prop.rest_rotation[i][k];
        }
        prop.position[i] = prop.rest_position[i];
    }
}

void door_open_request(StageState& stage, StageProp& prop)
{
    // In command-only stages the flags must equal the command bit exactly: a door that was merely
    // touched goes back to rest.
    if (stage.gates_by_command_only != 0 && prop.flags != kPropOpenedByCommand) {
        prop.state = 0;
        return;
    }
    constexpr std::uint32_t kCleared = kPropOpenedByCommand | kPropClosing | kPropTouched;
    prop.state = 8;
    prop.flags = (prop.flags & ~kCleared) | kPropOpening;
    StageProp* partner = stage_prop_partner(stage, prop);
    if (partner == nullptr) {
        return;
    }
    partner->state = 8;
    // Copying the timer keeps both leaves at the same point of the swing.
    partner->timer = prop.timer;
    partner->flags = (partner->flags & ~kCleared) | kPropOpening;
    sound_at_home(stage, *partner, kEventSoundStart, kSoundBankDoors, kCueDoorA, kSoundPlaced);
    sound_at_home(stage, *partner, kEventSoundStart, kSoundBankDoors, kCueDoorB, kSoundPlaced);
}

void door_opening(StageState& stage, StageProp& prop)
{
    const std::int32_t t = prop.timer;
    // The marked door swings to the positive angle and its partner to the negative, so the leaves
    // turn in opposite directions.
    const std::int32_t open = prop.gate_mark == 1 ? kSwingOpen : -kSwingOpen;
    if (t <= kDoorFullSteps) {
        if (open > 0) {
            prop.swing_angle = prop.swing_angle + kSwingStep > open ? open : prop.swing_angle + kSwingStep;
        } else {
            prop.swing_angle = prop.swing_angle - kSwingStep < open ? open : prop.swing_angle - kSwingStep;
        }
        stage_prop_swing(prop);
        prop.timer = t + 1;
        // The door counts as open from timer 40, before the swing ends at 60.
        if (prop.timer > kDoorPassableAfter) {
            prop.flags |= kPropDoorOpen;
        }
    } else if (t < kDoorHeldSteps) {
        // Held open up to timer 300. Setting the full angle outright also corrects a door that
        // took up its swing midway.
        prop.timer = t + 1;
        prop.flags |= kPropDoorOpen;
        prop.swing_angle = open;
        stage_prop_swing(prop);
    } else {
        prop.state = 9;
        prop.timer = 0;
        prop.flags = (prop.flags & ~(kPropDoorOpen | kPropOpening)) | kPropClosing;
        sound_at_home(stage, prop, kEventSoundStart, kSoundBankDoors, kCueDoorA, kSoundPlaced);
    }
}

void door_closing(StageProp& prop)
{
    const std::int32_t t = prop.timer;
    // Steps 0 to 59 turn the door back; the call after them clears the flags and restores the
    // exact rest pose, so no rounding is left over.
    if (t > kDoorClosingSteps) {
        prop.state = 0;
        prop.flags = 0;
        rest_pose(prop);
        return;
    }
    if (prop.swing_angle > 0) {
        prop.swing_angle = prop.swing_angle > kSwingStep ? prop.swing_angle - kSwingStep : 0;
    } else if (prop.swing_angle < 0) {
        prop.swing_angle = prop.swing_angle < -kSwingStep ? prop.swing_angle + kSwingStep : 0;
    }
    stage_prop_swing(prop);
    prop.timer = t + 1;
}

} // namespace

std::uint8_t stage_prop_open_state(std::int32_t type)
{
    if (type == kPropTypeGate) {
        return 7;
    }
    return type == kPropTypeInert ? 11 : 0;
}

// Partners are neighbours in the array: a marked door at 5 pairs with 4, an unmarked one at 4 with
// 5. prop must be an element of stage.props, since its index comes from its address. A neighbour
// outside the used range gives null.
StageProp* stage_prop_partner(StageState& stage, const StageProp& prop)
{
    const std::ptrdiff_t index = &prop - stage.props;
    const std::ptrdiff_t other = prop.gate_mark == 1 ? index - 1 : index + 1;
    if (other < 0 || other >= stage.prop_count || other >= StageState::kProps) {
        return nullptr;
    }
    return &stage.props[other];
}

void stage_prop_place(StageProp& prop, const PropPlacement& p, const SelectorProps& props)
{
    const std::int32_t sx = fixed::sin(p.rotation[0]);
    const std::int32_t cx = fixed::cos(p.rotation[0]);
    const std::int32_t sy = fixed::sin(p.rotation[1]);
    const std::int32_t cy = fixed::cos(p.rotation[1]);
    const std::int32_t sz = fixed::sin(p.rotation[2]);
    const std::int32_t cz = fixed::cos(p.rotation[2]);
    const std::int64_t sysx = r(sy, sx);
    const std::int64_t sycx = r(sy, cx);
    const std::int32_t rows[3][3] = {
        {r(cz, cy), r(sz, cy), -sy},
        {static_cast<std::int32_t>(round16(cz * sysx - std::int64_t{cx} * sz)),
         static_cast<std::int32_t>(round16(sz * sysx + std::int64_t{cz} * cx)), r(cy, sx)},
        {static_cast<std::int32_t>(round16(std::int64_t{sx} * sz + cz * sycx)),
         static_cast<std::int32_t>(round16(sz * sycx - std::int64_t{cz} * sx)), r(cy, cx)},
    };
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 3; ++k) {
            prop.rest_rotation[i][k] = rows[i][k];
            prop.rotation[i][k] = rows[i][k];
        }
        prop.rest_position[i] = p.position[i];
        prop.position[i] = p.position[i];
        prop.cell[i] = p.cell[i];
        prop.home_position[i] = p.position[i];
    }
    prop.model = p.model;
    prop.alternate_model = p.alternate_model;
    prop.gate_mark = p.gate != -1 ? 1 : 0;

    const auto shape = static_cast<std::size_t>(p.shape);
    if (p.shape < 0) {
        prop.type = kPropTypeInert;
    } else {
        prop.type = shape < props.types.size() ? props.types[shape] : kPropTypeInert;
    }
    if (p.shape < 0 || shape >= props.shapes.size()) {
        return;
    }
    const PropShape& source = props.shapes[shape];
    for (int t = 0; t < PropShape::kTriangles; ++t) {
        std::int32_t(&tri)[4][3] = prop.triangles[t];
        for (int v = 0; v < 3; ++v) {
            const std::int64_t x = source.triangles[t][v][0];
            const std::int64_t y = source.triangles[t][v][1];
            const std::int64_t z = source.triangles[t][v][2];
            for (int k = 0; k < 3; ++k) {
                // The vertex is taken as a row vector, so rows[0] is where the local x axis
                // points. Unrotated at x 10.0, a vertex at 1.0 lands at 11.0. The products are
                // summed in 64 bits and rounded once per coordinate.
                tri[v][k] = fixed::wrap_add(p.position[k],
                                            round16_sat(rows[0][k] * x + rows[1][k] * y + rows[2][k] * z));
            }
        }
        // The normal is the cross product of v2 - v0 and v1 - v0; swapping two vertices in the
        // source would turn it round.
        std::int64_t a[3];
        std::int64_t b[3];
        for (int k = 0; k < 3; ++k) {
            a[k] = fixed::wrap_sub(tri[2][k], tri[0][k]);
            b[k] = fixed::wrap_sub(tri[1][k], tri[0][k]);
        }
        const fixed::Vec3 n =
            fixed::normalise(a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]);
        tri[3][0] = n.x;
        tri[3][1] = n.y;
        tri[3][2] = n.z;
    }
}

// Turns the live rotation from the rest pose each time, so rounding does not build up over a
// swing. The triangles are not touched: they stay where the shut door was placed.
void stage_prop_swing(StageProp& prop)
{
    const std::int64_t a = prop.swing_angle;
    // Rounds the magnitude and puts the sign back afterwards, so both leaves turn by equal
    // amounts. Rounding the signed value would take 1.5 to 2 but -1.5 to -1.
    const std::int64_t m = ((a < 0 ? -a : a) * kRadiansToAngle16 + 0x8000) >> 16;
    const auto b = static_cast<std::uint32_t>(a < 0 ? -m : m);
    const std::int64_t s = fixed::sin(b);
    const std::int64_t c = fixed::cos(b);
    for (int k = 0; k < 3; ++k) {
        const std::int64_t r0 = prop.rest_rotation[0][k];
        const std::int64_t r2 = prop.rest_rotation[2][k];
        prop.rotation[0][k] = round16_sat(c * r0 + s * r2);
        prop.rotation[1][k] = prop.rest_rotation[1][k];
        prop.rotation[2][k] = round16_sat(c * r2 - s * r0);
        prop.position[k] = prop.rest_position[k];
    }
}

void stage_prop_tick(StageState& stage, StageProp& prop)
{
    switch (prop.state) {
    // Burns once: state 2 counts 360 steps, stops the fire sound and hands over to 11.
    case 1:
        effect_at(stage, prop, kEffectBreakFire);
        show_broken(prop);
        prop.flags = (prop.flags & ~kPropHitPending) | kPropBurnt;
        break_and_fire(stage, prop);
        prop.state = 2;
        break;
    case 2:
        prop.timer -= 1;
        if (prop.timer == 0) {
            sound_at_home(stage, prop, kEventSoundStop, kSoundBankProps, kCueFire, 0);
            prop.state = 11;
        }
        break;
    // Takes two hits. The first sets the burnt flag, and state 4 returns the prop to 0 after 360
    // steps; the second finds the flag, explodes and clears it, which sends state 4 to 11 on the
    // next tick.
    case 3:
        if ((prop.flags & kPropBurnt) != 0) {
            effect_at(stage, prop, kEffectExplode);
            prop.timer = 0;
            prop.flags = (prop.flags & ~(kPropBurnt | kPropDestroyed | kPropUnhittable)) | kPropDestroyed |
                         kPropUnhittable;
        } else {
            effect_at(stage, prop, kEffectBreak);
            show_broken(prop);
            prop.flags |= kPropBurnt;
            break_and_fire(stage, prop);
        }
        prop.state = 4;
        prop.flags &= ~kPropHitPending;
        break;
    case 4:
        prop.timer -= 1;
        // After an explosion the timer starts at 0 and drops to -1, so the test has to be <= 0.
        if (prop.timer <= 0) {
            if ((prop.flags & kPropBurnt) != 0) {
                sound_at_home(stage, prop, kEventSoundStop, kSoundBankProps, kCueFire, 0);
                prop.state = 0;
            } else {
                prop.state = 11;
            }
        }
        break;
    case 5:
        effect_at(stage, prop, kEffectExplode);
        prop.state = 0;
        // State 0 alone would let a blast hit it again; the unhittable flag stops that.
        prop.flags = (prop.flags & ~(kPropDestroyed | kPropUnhittable | kPropHitPending)) | kPropDestroyed |
                     kPropUnhittable;
        sound_at_home(stage, prop, kEventSoundStart, kSoundBankProps, kCueBreak, kSoundPlaced);
        break;
    case 6:
        effect_at(stage, prop, kEffectVanish);
        prop.state = 0;
        prop.flags = (prop.flags & ~(kPropDestroyed | kPropUnhittable | kPropHitPending)) | kPropDestroyed |
                     kPropUnhittable;
        break;
    case 7:
        door_open_request(stage, prop);
        break;
    case 8:
        door_opening(stage, prop);
        break;
    case 9:
        door_closing(prop);
        break;
    case 10:
        effect_at(stage, prop, kEffectBreak);
        show_broken(prop);
        prop.state = 4;
        // Unhittable from the first hit, so after burning it returns to 0 but blasts pass it over.
        prop.flags =
            (prop.flags & ~(kPropBurnt | kPropUnhittable | kPropHitPending)) | kPropBurnt | kPropUnhittable;
        break_and_fire(stage, prop);
        break;
    case 11:
        prop.timer = 0;
        break;
    default:
        break;
    }
}

// Marks the hit for the next tick to act on and returns the score. Only a prop in state 0 reacts,
// so further shots at a burning one bring nothing.
std::int32_t stage_prop_shot(StageState& stage, std::int32_t index, bool& broke)
{
    broke = false;
    if (index < 0 || index >= stage.prop_count || index >= StageState::kProps) {
        return 0;
    }
    StageProp& prop = stage.props[index];
    if (prop.state != 0) {
        return 0;
    }
    prop.flags |= kPropHitPending;
    if (prop.type >= 0 && prop.type <= 8) {
        prop.state = kPropHitTable[prop.type];
        // Types 5, gate and inert take the shot without counting as broken.
        broke = prop.type != 5 && prop.type != kPropTypeGate && prop.type != kPropTypeInert;
    } else {
        broke = true;
    }
    // Type 8 reads a hit state above but pays no score. For the others a table value of 50 pays
    // 500.
    if (prop.type >= 0 && prop.type <= 7 && stage.tables != nullptr) {
        return fixed::wrap_mul(stage.tables->prop_scores[prop.type], 10u);
    }
    return 0;
}

void stage_prop_blast(StageState& stage, std::int32_t index)
{
    if (index < 0 || index >= stage.prop_count || index >= StageState::kProps) {
        return;
    }
    StageProp& prop = stage.props[index];
    // A blast checks the unhittable flag as well as the state, and it gives no score.
    if ((prop.flags & kPropUnhittable) != 0 || prop.state != 0) {
        return;
    }
    prop.flags |= kPropHitPending;
    if (prop.type >= 0 && prop.type <= 8) {
        prop.state = kPropHitTable[prop.type];
    }
}
