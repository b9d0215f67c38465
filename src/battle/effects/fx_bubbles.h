#pragma once

struct FxState;
struct World;

// The shield bubbles' places of this step.
void bubbles_capture(FxState& fx, const World& world);

// One update of the shield bubbles.
void bubbles_update(FxState& fx, const World& world);

// The update with the developer switch given: set, a bubble does not need its shield value.
void bubbles_update_switched(FxState& fx, const World& world, bool dev_switch);
