#pragma once

struct FxState;
struct World;

// One update of the fighters' lamp glows.
void lamp_glows_update(FxState& fx, const World& world);
