#pragma once

#include <cstdint>

#include "world/fighter/fighter_slot.h"
#include "world/flow/step_input.h"

// A fighter's eleven action masks from a seat's eight configured button indices.
void init_pad_button_map(const std::int32_t (&indices)[8], std::uint16_t (&map)[11]);

// One stick's raw value to a 16.16 axis: 1% dead zone, full travel 1.0.
enum class StickRounding { kHalfUp, kHalfDown };
std::int32_t stick_response(std::int32_t raw, StickRounding rounding);

// The seat pad of this step to the fighter's four axes and action bits, through its
// button map, control flags, jump state and double-flick detector. Frozen: all zero.
void fighter_pad_controls(FighterSlot& fighter, const SeatPad& pad, const SeatAdjust& adjust, bool freeze);
