#pragma once

#include <cstdint>

struct Ui;

// Marks a texture set used by the current screen; variant -1 is the set's own place.
void ui_use_texture_set(Ui& ui, std::int32_t set, std::int32_t variant);
