/*
 * Lists menu sounds, plays them when there is an Audio, and stamps the last-action clock.
 */
#include "ui/ui_feedback.h"

#include "audio/audio_cue_calls.h"
#include "ui/ui.h"

void ui_play_sound(Ui& ui, std::int32_t bank, std::int32_t cue)
{
    if (bank < 0 || cue < 0)
        return;
    // Listed before the audio test, so a silent run still records the cue.
    ui.cues.push_back({bank, cue});
    if (ui.audio != nullptr)
        audio_play_cue(*ui.audio, bank, cue, 0, nullptr);
}

void ui_restart_pulse(Ui& ui)
{
    ui.last_action_clock = ui.clock;
}
