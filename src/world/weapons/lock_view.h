#pragma once

#include "world/camera/view_frame.h"
#include "world/fighter/fighter_slot.h"
#include "world/fixed/fixed_point.h"

// The camera's up axis from its yaw and pitch.
fixed::Vec3 fighter_camera_up(const FighterSlot& fighter);
// The fighter's view: its camera's eye, target and up.
ViewFrame fighter_view_frame(const FighterSlot& fighter);
