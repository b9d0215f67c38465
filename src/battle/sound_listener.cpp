/*
 * Hands out the address of one static constant listener, never null.
 */
#include "battle/sound_listener.h"

const SoundListener* fixed_vs_listener()
{
    static constexpr SoundListener kListener{{0.0f, 0.0f, 2.0f}};
    return &kListener;
}
