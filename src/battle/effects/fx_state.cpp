/*
 * Builds the effects state on the heap with every member at its default.
 */
#include "battle/effects/fx_state.h"

std::unique_ptr<FxState> effects_state_create()
{
    return std::make_unique<FxState>();
}
