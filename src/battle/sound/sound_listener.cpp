/*
 * Supplies listening positions for the fight's sounds: a constant one, one copied from the draw
 * snapshot, and one turned from camera angles into the direction vectors the audio call takes.
 */
#include "battle/sound/sound_listener.h"

#include <cmath>

#include "audio/audio_cue_calls.h"
#include "battle/scene/fight_view.h"

const SoundListener* fixed_vs_listener()
{
    static constexpr SoundListener kListener{{0.0f, 0.0f, 2.0f}};
    return &kListener;
}

void snapshot_listener(const FightView* view, int slot, float (&out)[3])
{
    // Stands in for a null view, so the code below needs no second path.
    static const DrawSnapshot kNoSnapshot;
    const DrawSnapshot& snapshot = view != nullptr ? view->current : kNoSnapshot;
    const bool fighter = slot >= 0 && slot < kDrawFighterCount && snapshot.fighters[slot].present != 0;
    const float* position = fighter ? snapshot.fighters[slot].position : snapshot.camera.eye;
    for (int i = 0; i < 3; ++i)
        out[i] = position[i];
}

void listener_from_camera_angles(Audio& audio, const float (&eye)[3], float yaw, float pitch)
{
    const float sy = std::sin(yaw);
    const float cy = std::cos(yaw);
    const float sp = std::sin(pitch);
    const float cp = std::cos(pitch);
    // Both vectors have unit length and are perpendicular. Yaw 0 and pitch 0 give forward (0, 0,
    // 1) and up (0, 1, 0).
    const float forward[3] = {sy * cp, sp, cy * cp};
    const float up[3] = {-sy * sp, cp, -cy * sp};
    audio_set_listener(audio, eye, forward, up);
}
