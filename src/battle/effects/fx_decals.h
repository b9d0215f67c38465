#pragma once

struct FxState;
struct World;

// Ground decals of the flagged fighters, then the ageing of every decal.
void decal_spawn(FxState& fx, const World& world);
