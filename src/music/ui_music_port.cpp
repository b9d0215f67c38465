/*
 * Forwards MusicPort calls to the Ui and its Audio; with a null audio, play does nothing and
 * is_playing is false, while current_track and cadence still ask the Ui.
 */
#include "music/ui_music_port.h"

#include "audio/music_streams.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"

bool UiMusicPort::has_audio() const
{
    return ui_.audio != nullptr;
}

bool UiMusicPort::is_playing() const
{
    return ui_.audio != nullptr && music_is_playing(*ui_.audio);
}

std::int32_t UiMusicPort::current_track() const
{
    return ui_playing_music(ui_);
}

void UiMusicPort::play(std::int32_t track, bool looped, float gain)
{
    if (ui_.audio != nullptr)
        music_play(*ui_.audio, track, looped, gain, 0.0f);
}

std::int32_t UiMusicPort::cadence() const
{
    return ui_.cadence;
}
