#pragma once

#include <cstdint>

struct DrawSnapshot;

// GRAVELSTORM_DEV_HIDE, a developer switch for the end-to-end tests: a comma list of fighter
// slots (0-5) that the fight's drawing leaves out in every view, as if their records were not
// present. Only the drawing's own snapshot changes; the World, the steps, the HUD and the
// effects are untouched, so a capture with the switch differs from one without it only where
// the left-out fighters were drawn.

// The slots of such a list as bits (bit k for slot k); any item that is not a slot number
// 0-5 ends the list.
std::uint32_t fighter_draw_hide_mask(const char* text);
// The mask of GRAVELSTORM_DEV_HIDE, read once per run; 0 when it is not set.
std::uint32_t fighter_draw_hidden_slots();
// Clears the present flag of every record whose bit is set in mask.
void fighter_draw_hide(DrawSnapshot& snapshot, std::uint32_t mask);
