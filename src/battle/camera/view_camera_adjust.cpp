/*
 * Changes a drawn camera according to the state of its fighter, and tells when that fighter's own
 * model is hidden or its view is in the cockpit. The camera functions pass the camera_eligible
 * gate and then use two steps: move_target, which shifts the target and recomputes yaw and pitch,
 * and roll_step, which reads those two angles. The world is only read. Offsets and roll are added
 * to what the pose already holds, so a second call on the same pose adds them again.
 */
#include "battle/camera/view_camera_adjust.h"

#include <algorithm>
#include <cmath>

#include "world/camera/stage_wind_vector.h"
#include "world/fixed/fixed_point.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kCockpitMode = 0;
constexpr std::int32_t kSwitchSteps = 40;
constexpr std::int32_t kHiddenAfter = 30;  // steps into the cockpit before the model goes
constexpr std::int32_t kShownAfter = 9;    // steps out of it before it comes back
constexpr std::int32_t kPhaseMotion = 2;   // the scripted-motion phase: the wind moves the camera
constexpr std::int32_t kStateScripted = 7; // a scripted state whose camera rolls
constexpr float kTiny = 1e-8f;

// The simulation's words read as it stores them (unsigned bits of signed 16.16 values).
std::int32_t word(std::uint32_t v)
{
    return static_cast<std::int32_t>(v);
}

// Null stands for no battle data, an index out of range, a slot not in use or a negative seat. It
// has to be asked first: slot_code and normal_play index the world with j unchecked.
const FighterSlot* seated_fighter(const World& world, int j)
{
    if (!world.battle_data || j < 0 || j >= World::kFighters)
        return nullptr;
    const FighterSlot& f = world.fighters[j];
    return f.in_use != 0 && f.seat >= 0 ? &f : nullptr;
}

std::int32_t slot_code(const World& world, int j)
{
    return world.battle_state.slots[j].battle_state;
}

bool normal_play(const World& world, int j)
{
    const BattleSlotState& s = world.battle_state.slots[j];
    return s.battle_state == 0 || (s.battle_state == kStateScripted && s.sub_phase == 0);
}

bool camera_eligible(const World& world, int j)
{
    return seated_fighter(world, j) != nullptr && normal_play(world, j);
}

void turn_towards_target(CameraPose& c)
{
    const float dx = c.target[0] - c.eye[0];
    const float dy = c.target[1] - c.eye[1];
    const float dz = c.target[2] - c.eye[2];
    c.yaw = std::atan2(dx, dz);
    c.pitch = std::atan2(dy, std::sqrt(dx * dx + dz * dz));
}

void cross(const float a[3], const float b[3], float out[3])
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

float dot(const float a[3], const float b[3])
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The fighter's camera up vector: the three words after its camera offset.
void camera_up(const FighterSlot& f, std::int32_t out[3])
{
    out[0] = word(f.camera.shake_a);
    out[1] = word(f.camera.shake_b);
    out[2] = word(f.camera.reserved_116);
}

// Compared exactly on the 16.16 words; an up of (0, 1, 0) needs no roll, so the float work is
// skipped.
bool up_is_plain(const std::int32_t u[3])
{
    return u[0] == 0 && u[1] == fixed::kOne && u[2] == 0;
}

// Rolls the camera so that its up leans as the fighter's camera up vector does.
void roll_step(CameraPose& c, const FighterSlot& fighter, float s)
{
    std::int32_t u16[3];
    camera_up(fighter, u16);
    if (up_is_plain(u16))
        return;
    const float u[3] = {fixed::to_float(u16[0]), fixed::to_float(u16[1]), fixed::to_float(u16[2])};
    // The unit view direction, by the same convention as turn_towards_target: yaw 0 and pitch 0
    // look along +z.
    const float f[3] = {std::sin(c.yaw) * std::cos(c.pitch), std::sin(c.pitch),
                        std::cos(c.yaw) * std::cos(c.pitch)};
    // A level vector at right angles to the view. Its squared length is the squared cosine of
    // pitch, so it vanishes when looking straight up or down, where roll has no level to be
    // measured from.
    const float r[3] = {-f[2], 0.0f, f[0]};
    if (dot(r, r) < kTiny)
        return;
    float fu[3];
    // (f x u) x f is u without its part along the view. It vanishes when u is zero or parallel to
    // the view, and then no roll can be read from it.
    cross(f, u, fu);
    float across[3];
    cross(fu, f, across);
    if (dot(across, across) < kTiny)
        return;
    float rf[3];
    cross(r, f, rf);
    // The angle of the leaning up from the level one, rf. Looking along +z, r is (-1, 0, 0) and rf
    // is (0, 1, 0), so an up of (-1, 1, 0) gives atan2(1, 1), an eighth of a turn.
    const float a = std::atan2(dot(r, across), dot(rf, across));
    // Strength is capped at 1 here so the roll does not pass the fighter's own lean; the target
    // offset has no such cap.
    c.roll += a * std::min(s, 1.0f);
}

void move_target(CameraPose& c, const std::int32_t offset[3], float s)
{
    for (int i = 0; i < 3; ++i)
        c.target[i] += fixed::to_float(offset[i]) * s;
    turn_towards_target(c);
}

} // namespace

void camera_follow_update(CameraPose& camera, const World& world, int j, float s)
{
    // Written as !(s > 0) so that a strength that is not a number is refused as well.
    if (!camera_eligible(world, j) || !(s > 0.0f) || camera.has_target == 0)
        return;
    const FighterSlot& f = world.fighters[j];
    const std::int32_t offset[3] = {word(f.camera.shake[0]), word(f.camera.shake[1]),
                                    word(f.camera.shake[2])};
    // With no offset the pose keeps its stored yaw and pitch instead of having them recomputed.
    // The move comes before the roll because roll_step works from the new angles.
    if (offset[0] != 0 || offset[1] != 0 || offset[2] != 0)
        move_target(camera, offset, s);
    if (slot_code(world, j) == kStateScripted)
        roll_step(camera, f, s);
}

void camera_motion_follow(CameraPose& camera, const World& world, int j, float s)
{
    if (!camera_eligible(world, j) || !(s > 0.0f) || camera.has_target == 0 ||
        world.battle_phase != kPhaseMotion)
        return;
    const fixed::Vec3 w = stage_wind_vector(world.fighters[j], world.stage);
    const std::int32_t offset[3] = {w.x, w.y, w.z};
    if (w.x != 0 || w.y != 0 || w.z != 0)
        move_target(camera, offset, s);
}

void camera_cockpit_sway(CameraPose& camera, const World& world, int j, float s)
{
    // has_target is not asked for, since the roll uses only yaw and pitch and leaves the target
    // alone.
    if (!camera_eligible(world, j) || slot_code(world, j) != kStateScripted || !(s > 0.0f))
        return;
    roll_step(camera, world.fighters[j], s);
}

bool fighter_hidden_in_view(const World& world, int j, std::int32_t e)
{
    const FighterSlot* f = seated_fighter(world, j);
    if (f == nullptr || world.battle_phase == 3 || world.battle_phase == 5 || !normal_play(world, j))
        return false;
    if (world.battle_phase == kPhaseMotion)
        return e == 0;
    const std::int32_t m = f->camera.mode;
    const std::int32_t p = f->camera.target_mode; // the previous view mode
    const std::int32_t t = f->camera.transition;
    // Going in, the model still shows at step 30 and is gone at 31; going out, it is hidden at
    // step 9 and back at 10.
    if (m == kCockpitMode && t > kHiddenAfter)
        return true;
    return p == kCockpitMode && t <= kShownAfter;
}

bool fighter_in_cockpit_view(const World& world, int j)
{
    const FighterSlot* f = seated_fighter(world, j);
    if (f == nullptr || world.battle_phase == kPhaseMotion || !normal_play(world, j))
        return false;
    return f->camera.mode == kCockpitMode || f->camera.target_mode == kCockpitMode;
}

float fighter_cockpit_blend(const World& world, int j)
{
    if (!fighter_in_cockpit_view(world, j))
        return 0.0f;
    const FighterSlot& f = world.fighters[j];
    // At step 10 of 40 this is 0.25, so the blend is 0.25 going in and 0.75 going out. The result
    // stays within 0..1 as long as transition stays within 0..40.
    const float progress = static_cast<float>(f.camera.transition) / static_cast<float>(kSwitchSteps);
    const bool in = f.camera.mode == kCockpitMode;
    const bool was_in = f.camera.target_mode == kCockpitMode;
    if (in && was_in)
        return 1.0f;
    return in ? progress : 1.0f - progress;
}
