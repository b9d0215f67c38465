#pragma once

struct FxState;
struct World;

// The follow-up pass: shot trails, item followers, casings, muzzle and wreck emitters.
void fx_follow_update(FxState& fx, const World& world);
