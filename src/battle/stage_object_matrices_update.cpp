/*
 * Rebuilds the scene's prop transforms from the stage's 16.16 values on each call, resizing the
 * list to match the prop count.
 */
#include "battle/stage_object_matrices_update.h"

#include <algorithm>

#include "battle/stage_objects.h"
#include "world/stage/stage_state.h"

namespace {

constexpr float kFixedToFloat = 1.0f / 65536.0f;

} // namespace

void stage_object_matrices_update(StageObjects& objects, const StageState& stage)
{
    // Keeps the loop inside the fixed props array.
    const int count = std::clamp(stage.prop_count, 0, int(StageState::kProps));
    objects.transforms.resize(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const StageProp& prop = stage.props[i];
        StageObjects::Matrix& m = objects.transforms[std::size_t(i)];
        m = {};
        for (int row = 0; row < 3; ++row) {
            // Rows and columns swap places in storage: row 1, column 2 lands at index 9, and the
            // position fills 12 to 14.
            for (int column = 0; column < 3; ++column)
                m[std::size_t(column * 4 + row)] = float(prop.rotation[row][column]) * kFixedToFloat;
            m[std::size_t(12 + row)] = float(prop.position[row]) * kFixedToFloat;
        }
        m[15] = 1.0f;
    }
}
