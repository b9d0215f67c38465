#pragma once

struct FxState;
struct World;

// One update of the part breaks.
void break_fx_update(FxState& fx, const World& world);
