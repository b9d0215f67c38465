#pragma once

#include "frontend/screen_head.h"

// The PC CONFIG state's per-screen record. The screen's own state lives in the front end's
// options record, since the screen also opens over a paused fight.
struct PcConfigScreen : ScreenHead {};
