#pragma once

namespace hud {

// The lengths, in steps, that the update counts and the drawing divides by.
inline constexpr float kFadeSteps = 30.0f;   // the fade bars sliding in or out
inline constexpr float kVsFadeSteps = 30.0f; // a versus view's fade row growing

} // namespace hud
