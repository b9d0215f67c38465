/*
 * Copies the simulation's fixed-point stage state into float draw state once per tick. Props,
 * craft and crates each move their current values to the previous ones before taking the new ones,
 * so that drawing can blend between the two. Where an object has just appeared or an angle has
 * wrapped, the previous value is adjusted to keep the blend from sweeping across the stage or
 * turning backwards.
 */
#include "battle/scene/stage_objects.h"

#include <algorithm>
#include <cstring>

#include "model/scene_matrices.h"
#include "world/fixed/fixed_frame.h"
#include "world/fixed/fixed_point.h"
#include "world/stage/stage_state.h"

namespace {

constexpr std::uint32_t kPropHidden = 0x20;
constexpr std::int32_t kCrateWaitBit = 0x4;
constexpr float kObjectsTwoPi = 6.2831855f;
constexpr float kCraftLightStep = 0.07f;
constexpr float kCraftLightFloor = -2.5f;
constexpr float kCraftLightWrap = 3.5f;

Mat4 objects_frame_matrix(const std::int32_t (&rotation)[3][3], const std::int32_t (&origin)[3])
{
    FixedFrame frame;
    std::memcpy(frame.x_axis, rotation[0], sizeof frame.x_axis);
    std::memcpy(frame.y_axis, rotation[1], sizeof frame.y_axis);
    std::memcpy(frame.z_axis, rotation[2], sizeof frame.z_axis);
    std::memcpy(frame.origin, origin, sizeof frame.origin);
    Mat4 out;
    mat4_from_fixed(out, frame);
    return out;
}

// No craft drawn and no light moving in these event states.
bool craft_light_still(std::int32_t state)
{
    return state == 0 || state == 4 || state == 6 || state == 7;
}

void objects_props_update(StageObjects& objects, const StageState& stage)
{
    // The clamp keeps the loop inside stage.props. Record i belongs to prop i, so the records that
    // survive a resize keep their last transform.
    const int count = std::clamp(stage.prop_count, 0, StageState::kProps);
    objects.props.resize(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const StageProp& prop = stage.props[i];
        PropDrawRecord& record = objects.props[std::size_t(i)];
        std::copy(std::begin(record.current), std::end(record.current), std::begin(record.previous));
        const Mat4 m = objects_frame_matrix(prop.rotation, prop.position);
        std::copy(m.begin(), m.end(), std::begin(record.current));
        record.model = prop.model;
        record.visible = (prop.flags & kPropHidden) != 0 ? 0 : 1;
    }
}

void objects_craft_update(StageObjects& objects, const StageState& stage)
{
    const SupplyCraft& craft = stage.craft;
    objects.craft_previous = objects.craft_current;
    objects.craft_current = objects_frame_matrix(craft.rotation, craft.frame_position);
    const std::int32_t s = craft.state;
    // Last tick's state, read before the end of this function overwrites it.
    const std::int32_t p = objects.craft_state;
    // A craft that comes back is drawn at its new place without a blend.
    if (s != p && (p == 0 || p == 6))
        objects.craft_previous = objects.craft_current;
    objects.hatch_previous = objects.hatch;
    objects.hatch = fixed::to_float(craft.hatch_angle);
    // If the angle goes from 6.2 to 0.1, the previous value becomes about -0.083, and the blend
    // covers 0.183 forward instead of 6.1 back.
    objects.rotor_previous = objects.rotor;
    objects.rotor = fixed::to_float(craft.flight_angle);
    // The rotor turns forward through the wrap.
    if (objects.rotor_previous > objects.rotor)
        objects.rotor_previous -= kObjectsTwoPi;
    // Storing 0 while the craft is suppressed makes its return count as a reappearance above, so
    // it is placed without a blend.
    objects.craft_state = stage.no_craft != 0 ? 0 : s;
}

void objects_crates_update(StageObjects& objects, const StageState& stage)
{
    // The craft's crates-aboard count is the stage block's crate count.
    const std::int32_t count = stage.craft.crates_aboard;
    for (int k = 0; k < StageObjects::kCrates; ++k) {
        const SupplyCrate& crate = stage.crates[k];
        // The wait bit alone does not make a crate active: state 4 masks to 0, state 5 to 1.
        const bool active = (crate.state & ~kCrateWaitBit) != 0 && count >= k;
        float now[3];
        for (int a = 0; a < 3; ++a)
            now[a] = fixed::to_float(crate.position[a]);
        // crate_active still holds last tick's value here. A crate that was inactive starts with
        // previous equal to current and so does not slide in from an old position.
        for (int a = 0; a < 3; ++a) {
            objects.crate_previous[k][a] =
                objects.crate_active[k] != 0 ? objects.crate_current[k][a] : now[a];
            objects.crate_current[k][a] = now[a];
        }
        objects.crate_active[k] = active ? 1 : 0;
        objects.crate_kind[k] = crate.kind;
        objects.crate_blink[k] = fixed::to_float(crate.spin);
    }
}

} // namespace

// A second call within the same tick would make the previous transforms equal the current ones and
// lose the blend.
void stage_object_matrices_update(StageObjects& objects, const StageState& stage)
{
    objects_props_update(objects, stage);
    objects_craft_update(objects, stage);
    objects_crates_update(objects, stage);
    if (objects.night != 0 && !craft_light_still(stage.craft.state)) {
        // The phase runs down and jumps back up by 3.5, a cycle of about 50 ticks: from -2.45 it
        // steps to -2.52, which wraps to 0.98.
        objects.craft_light -= kCraftLightStep;
        if (objects.craft_light < kCraftLightFloor)
            objects.craft_light += kCraftLightWrap;
    }
    // The set-up's no-scatter byte is the block's quiet flag.
    if (stage.no_scatter == 0 && objects.tables != nullptr)
        sky_craft_tick(objects.sky_craft, *objects.tables);
}
