#pragma once

#include "world/camera/screen_point.h"
#include "world/camera/view_record.h"
#include "world/fixed/fixed_point.h"

// A world point through a view onto the screen; invalid in front of the near plane (0.1).
ScreenPoint view_project_point(const ViewRecord& view, const fixed::Vec3& p);
