/*
 * Copies the three vectors into the audio state's listener and marks it queued; nothing is posted
 * to the command ring here.
 */
#include "audio/audio_placement.h"

#include <algorithm>

#include "audio/audio.h"

void audio_set_listener(Audio& audio, const float (&position)[3], const float (&forward)[3],
                        const float (&up)[3])
{
    std::copy(position, position + 3, audio.listener.position);
    std::copy(forward, forward + 3, audio.listener.forward);
    std::copy(up, up + 3, audio.listener.up);
    audio.listener.queued = true;
}
