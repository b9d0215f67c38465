#pragma once

#include <cstdint>

struct BattleHud;

// Starts the HUD's start countdown at value updates.
void hud_set_layout_mode(BattleHud& hud, std::int32_t value);
