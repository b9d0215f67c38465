#pragma once

struct FxState;
struct World;

// The shield bubbles' places of this step.
void bubbles_capture(FxState& fx, const World& world);

// One update of the shield bubbles.
void bubbles_update(FxState& fx, const World& world);
