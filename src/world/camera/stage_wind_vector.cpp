/*
 * Answers with the result of camera_shake_offset, passed through unchanged.
 */
#include "world/camera/stage_wind_vector.h"

#include "world/camera/fighter_camera_step.h"

fixed::Vec3 stage_wind_vector(const FighterSlot& fighter, const StageState& stage)
{
    return camera_shake_offset(fighter, &stage);
}
