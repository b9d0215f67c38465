#include "battle/scene/stage_objects.h"

#include <algorithm>

#include "world/stage/stage_state.h"

namespace {

constexpr float kObjectsFixedOne = 65536.0f;
constexpr std::uint32_t kPropHidden = 0x20;

} // namespace

// The props' places only; their turns, the supply craft, the crates and the sky craft
// come with the stage scene.
void stage_object_matrices_update(StageObjects& objects, const StageState& stage)
{
    const int count = std::clamp(stage.prop_count, 0, StageState::kProps);
    objects.props.resize(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const StageProp& prop = stage.props[i];
        PropDrawRecord& record = objects.props[std::size_t(i)];
        std::copy(std::begin(record.current), std::end(record.current), std::begin(record.previous));
        for (int axis = 0; axis < 3; ++axis)
            record.current[12 + axis] = float(prop.position[axis]) / kObjectsFixedOne;
        record.model = prop.model;
        record.visible = (prop.flags & kPropHidden) != 0 ? 0 : 1;
    }
}
