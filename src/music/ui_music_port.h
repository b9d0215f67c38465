#pragma once

#include "music/music_port.h"

struct Ui;

// The Ui's Audio as a MusicPort; silent when the Ui has none.
class UiMusicPort final : public MusicPort {
public:
    explicit UiMusicPort(Ui& ui) : ui_(ui) {}
    bool has_audio() const override;
    bool is_playing() const override;
    std::int32_t current_track() const override;
    void play(std::int32_t track, bool looped, float gain) override;
    std::int32_t cadence() const override;

private:
    Ui& ui_;
};
