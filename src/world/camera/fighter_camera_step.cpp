/*
 * Turns a fighter's button bits into a camera mode, then into the eye, target and shake of the
 * step. camera_mode_step settles mode, target_mode and transition; camera_update reads them to
 * evaluate one view, or two blended by transition, and stores the result in the fighter's camera.
 * Shake comes from the stage through camera_shake_offset, belongs to the cockpit view alone, and
 * moves the target but not the eye.
 */
#include "world/camera/fighter_camera_step.h"

#include "world/camera/camera_views.h"
#include "world/fixed/int_ops.h"
#include "world/stage/stage_state.h"
#include "world/weapons/camouflage.h"

namespace {

constexpr std::uint32_t kToCockpit = 0x400;
constexpr std::uint32_t kToChase = 0x800;
constexpr std::uint32_t kCycleForward = 0x1000;
constexpr std::uint32_t kCycleBack = 0x2000;
constexpr std::int32_t kBlendSteps = 39;
constexpr std::int32_t kBlendDivisor = 40;
constexpr std::int32_t kShakeCentre = 26214; // 0.4
constexpr std::int32_t kShakeFloor = 3277;   // 0.05
constexpr std::int32_t kShakeTop = 68813;    // 1.05

bool shake_present(const StageState* stage)
{
    // Raw zeros in all three mean no shake. Without this test they would pull by -0.4 on both
    // axes, since shake_vector subtracts the 0.4 centre.
    return stage != nullptr &&
           (stage->shake_strength != 0 || stage->shake_offset_a != 0 || stage->shake_offset_b != 0);
}

bool shake_applies(const FighterSlot& f, const StageState* stage)
{
    // Seat -1 feels any shake present; other seats feel only one aimed at them.
    return shake_present(stage) && (f.seat == -1 || f.seat == stage->shake_seat);
}

// Steps through modes 2 to 5 as a ring, so 5 goes forward to 2 and 2 goes back to 5; cockpit and
// chase enter it at 2 or 5. Setting both modes switches without a blend, and the forward bit wins
// over the back bit.
void cycle(FighterCamera& c, std::uint32_t buttons)
{
    std::int32_t next = -1;
    if ((buttons & kCycleForward) != 0) {
        next = c.mode >= kCameraLeft && c.mode < kCameraRail ? c.mode + 1 : kCameraLeft;
        if (c.mode == kCameraCockpit || c.mode == kCameraChase) {
            next = kCameraLeft;
        }
    } else if ((buttons & kCycleBack) != 0) {
        next = c.mode > kCameraLeft && c.mode <= kCameraRail ? c.mode - 1 : kCameraRail;
    }
    if (next >= 0) {
        c.mode = next;
        c.target_mode = next;
        c.rail_timer = 0;
    }
}

void blend_clock(FighterCamera& c)
{
    // The switch is made by the step that finds transition already 0, one step after the count
    // gets there.
    if (c.transition <= 0) {
        c.mode = c.target_mode;
    } else {
        c.transition -= 1;
    }
}

fixed::Vec3 shake_vector(const FighterSlot& f, const StageState& stage)
{
    const CameraAxes ax = camera_axes(f.camera);
    const std::int64_t a = std::int64_t{stage.shake_offset_a} - kShakeCentre;
    const std::int64_t b = std::int64_t{stage.shake_offset_b} - kShakeCentre;
    // Products are summed in 64 bits and rounded once per component; an offset of 65536 leaves
    // 39322, about 0.6, along its axis.
    return {fixed::round16_sat(a * ax.right.x + b * ax.up.x),
            fixed::round16_sat(a * ax.right.y + b * ax.up.y),
            fixed::round16_sat(a * ax.right.z + b * ax.up.z)};
}

void store_camera_vector(std::uint32_t (&out)[3], const fixed::Vec3& v)
{
    out[0] = static_cast<std::uint32_t>(v.x);
    out[1] = static_cast<std::uint32_t>(v.y);
    out[2] = static_cast<std::uint32_t>(v.z);
}

} // namespace

void camera_mode_init(FighterCamera& c, std::int32_t mode)
{
    c.mode = mode;
    c.target_mode = mode;
    c.transition = 0;
}

// Cockpit requests need allow, chase requests do not, and both wait for transition 0. A new blend
// returns before blend_clock so that its first update sees the full 39. Cycling is held back while
// the fighter is camouflaged or a blend is pending.
void camera_mode_step(FighterSlot& f, bool allow)
{
    FighterCamera& c = f.camera;
    const std::uint32_t buttons = f.buttons;
    bool asked_current = false;
    if ((buttons & kToCockpit) != 0) {
        if (allow && c.transition == 0) {
            if (c.mode != kCameraCockpit) {
                c.target_mode = kCameraCockpit;
                c.transition = kBlendSteps;
                return;
            }
            asked_current = true;
        }
    } else if ((buttons & kToChase) != 0) {
        if (c.transition == 0) {
            if (c.mode != kCameraChase) {
                c.target_mode = kCameraChase;
                c.transition = kBlendSteps;
                return;
            }
            asked_current = true;
        }
    }
    if (asked_current) {
        if (fighter_camouflaged(f) || c.target_mode != c.mode) {
            c.mode = c.target_mode;
            return;
        }
        cycle(c, buttons);
    } else if (!fighter_camouflaged(f) && c.target_mode == c.mode) {
        cycle(c, buttons);
    }
    blend_clock(c);
}

fixed::Vec3 camera_shake_offset(const FighterSlot& f, const StageState* stage)
{
    if (!shake_applies(f, stage)) {
        return {};
    }
    return shake_vector(f, *stage);
}

CameraAim camera_update(FighterSlot& f, const BattleData& data, const StageState* stage)
{
    const fixed::Vec3 shake0 = camera_shake_offset(f, stage);
    FighterCamera& c = f.camera;
    CameraView view;
    fixed::Vec3 shake = shake0;
    if (f.seat == -1) {
        view = camera_view_eval(f, data, stage, kCameraCockpit);
    } else {
        view = camera_view_eval(f, data, stage, c.mode);
        if (c.mode != kCameraCockpit) {
            shake = {};
        }
        if (c.target_mode != c.mode) {
            const CameraView next = camera_view_eval(f, data, stage, c.target_mode);
            const fixed::Vec3 next_shake = c.target_mode == kCameraCockpit ? shake0 : fixed::Vec3{};
            // The weight is the old view's share, transition / 40 rounded: 39 gives 63898 (about
            // 0.975), and 0 gives the new view alone.
            const std::int64_t scaled = std::int64_t{c.transition} * fixed::kOne;
            const std::int32_t w =
                static_cast<std::int32_t>(scaled >= 0 ? (scaled + kBlendDivisor / 2) / kBlendDivisor
                                                      : -((kBlendDivisor / 2 - scaled) / kBlendDivisor));
            view.eye = point_blend(view.eye, next.eye, w);
            view.target = point_blend(view.target, next.target, w);
            shake = point_blend(shake, next_shake, w);
        }
    }
    const fixed::Vec3 target{fixed::wrap_add(view.target.x, shake.x), fixed::wrap_add(view.target.y, shake.y),
                             fixed::wrap_add(view.target.z, shake.z)};
    store_camera_vector(c.eye, view.eye);
    store_camera_vector(c.target, target);
    store_camera_vector(c.shake, shake);
    c.reserved_116 = 0;
    c.shake_a = 0;
    c.shake_b = static_cast<std::uint32_t>(fixed::kOne);
    // The two values add up to 65536: a strength of 36045 (0.55) gives 32768 each. The test
    // follows mode, so a blend into the cockpit keeps 0 and 1.0 until it ends.
    if (f.seat != -1 && c.mode == kCameraCockpit && shake_present(stage) && f.seat == stage->shake_seat) {
        c.shake_a = static_cast<std::uint32_t>(stage->shake_strength - kShakeFloor);
        c.shake_b = static_cast<std::uint32_t>(kShakeTop - stage->shake_strength);
    }
    return {target, shake};
}
