#pragma once

#include <cstdint>
#include <string_view>

#include "render/texture_slot.h"

struct Ui;

// Enters texture set `set` at consecutive keys from base_key (the set's own when negative);
// prints "ui: no texture set %d" for an unknown set and changes nothing.
void ui_use_texture_set(Ui& ui, std::int32_t set, std::int32_t base_key);
// The texture of a pack file, created on first use and cached by name, a failure too
// ("ui: no texture %s in its pack", once): {-1, 1, 1}. An empty name (a texture index
// without a picture file) gives {-1, 1, 1} quietly; a name that is only a folder (an
// image row with an empty file name) gives it with one line, "ui: picture name is empty (%s)".
TextureSlot ui_find_texture(Ui& ui, std::string_view name);
// The renderer texture of global texture `texture`; -1 outside the image list or without
// a renderer.
std::int32_t ui_texture_handle(Ui& ui, std::int32_t texture);
// Stores a slot at a key, growing the table with default slots.
void ui_set_texture_slot(Ui& ui, std::int32_t key, const TextureSlot& slot);
