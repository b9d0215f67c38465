#pragma once

#include <cstdint>

#include "world/world.h"

// The developer command word of this step.
void world_apply_command_flags(World& world, std::uint32_t flags);
