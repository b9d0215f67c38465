#pragma once

#include <string>

struct Ui;

namespace hud {

struct HudState;

// Appends the identity, pilot, chip and reaction-profile tables to the HUD's identity
// lists, in that order; false with the first read's error that fails.
bool identity_tables_read(HudState& hud, Ui& ui, std::string& error);

} // namespace hud
