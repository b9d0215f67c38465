#pragma once

#include <vector>

#include "brindle/api/brindle_handle.h"
#include "brindle/input/controller_info.h"

// The open gamepads by ascending device id.
std::vector<ControllerInfo> list_controllers(BrindleHandle* handle);
inline std::vector<ControllerInfo> list_controllers(BrindleHandle& handle)
{
    return list_controllers(&handle);
}
