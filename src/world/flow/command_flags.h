#pragma once

#include <cstdint>

#include "world/world.h"

// The developer commands a step's input carries; they act for the player fighter
// (the first fighter in use driven by seat 0).
constexpr std::uint32_t kCommandKnockOutOne = 0x01;
constexpr std::uint32_t kCommandKnockOutAll = 0x02;
constexpr std::uint32_t kCommandKnockOutSelf = 0x04;
constexpr std::uint32_t kCommandToExit = 0x08;
constexpr std::uint32_t kCommandProtect = 0x10;

// The developer command word of this step.
void world_apply_command_flags(World& world, std::uint32_t flags);
