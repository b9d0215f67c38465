#pragma once

struct FxState;

// One update of the flying debris and casings.
void debris_update(FxState& fx);
