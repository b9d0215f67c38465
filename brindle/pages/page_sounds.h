/*
 * Gives the menu sounds shared names, so that a caller passes a constant to the single function
 * that plays them.
 */
#pragma once

#include <string>

struct BrindleContext;

inline constexpr const char* kPageSoundCant = "base:ui_cant";
inline constexpr const char* kPageSoundLeft = "base:ui_left";
inline constexpr const char* kPageSoundRight = "base:ui_right";
inline constexpr const char* kPageSoundConfirm = "base:ui_confirm";
inline constexpr const char* kPageSoundCursorMove = "base:ui_cursor_move";

// Once, at full volume.
void play_page_sound(BrindleContext& ctx, const char* name);
