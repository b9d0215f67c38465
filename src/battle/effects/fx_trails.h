#pragma once

struct FxState;

// Ages the finished trails, freeing each 30 updates after its end.
void fx_trails_age(FxState& fx);
