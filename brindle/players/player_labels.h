#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "brindle/api/input_source.h"

struct BrindleContext;

// "Keyboard", "Mouse", or "Gamepad " and the device id.
std::string gamepad_label(const InputSource& source);
// "Player " and i + 1, then ": " and the name of the player's stored user profile.
std::string player_label(const BrindleContext& context, std::int32_t i);
// Two adjectives and a noun from three draws from 0 to 63; a second adjective equal to
// the first becomes the next one (63 and 63 give "Magic Brave ...").
std::string display_name_from_draws(std::uint32_t a, std::uint32_t b, std::uint32_t noun);
// A name from the process-wide generator, seeded once from the random device.
std::string random_display_name();
