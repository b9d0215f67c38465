/*
 * Passes menu sound and music requests to the audio calls when the Ui holds an Audio, and
 * otherwise skips them; cue requests are also logged in the Ui.
 */
#include "ui/ui_sound.h"

#include "audio/audio_cue_calls.h"
#include "audio/music_streams.h"
#include "ui/ui.h"

void ui_play_sound(Ui& ui, std::int32_t bank, std::int32_t cue)
{
    // A negative bank or cue means no sound: it is neither logged nor played.
    if (bank < 0 || cue < 0)
        return;
    // Noted even when silent, so a screen's sounds can be read back.
    ui.cues.push_back({bank, cue});
    if (ui.audio != nullptr)
        (void)audio_play_cue(*ui.audio, bank, cue, 0, nullptr);
}

void ui_play_music(Ui& ui, std::int32_t track, bool looped)
{
    if (ui.audio != nullptr)
        music_play(*ui.audio, track, looped, 1.0f, 0.0f);
}

void ui_stop_music(Ui& ui)
{
    if (ui.audio != nullptr)
        music_stop(*ui.audio, 0.0f);
}

std::int32_t ui_playing_music(const Ui& ui)
{
    return ui.audio == nullptr ? -1 : music_current_track(*ui.audio);
}
