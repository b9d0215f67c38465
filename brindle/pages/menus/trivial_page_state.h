#pragma once

// The page state of the menus that keep none of their own: one 32-bit word.
inline constexpr unsigned kTrivialPageStateSize = 4;
inline constexpr unsigned kTrivialPageStateAlign = 4;

// Stores 0 in the 4-byte state.
void zero_page_state_init(void* state);
// Nothing to release.
void noop_page_state_destroy(void* state);
