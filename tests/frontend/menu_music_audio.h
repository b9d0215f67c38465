#pragma once

#include <cstdint>
#include <memory>

#include "audio/audio.h"
#include "support/test_support.h"

namespace frontend_test {

// An Audio without a device whose music list points every track at one short WAV file, so
// that what the menus start through the Ui is read back from the engine's own streams: the
// track playing, whether it loops and how many starts there were.
class MenuMusicAudio {
public:
    MenuMusicAudio();
    ~MenuMusicAudio();
    MenuMusicAudio(const MenuMusicAudio&) = delete;
    MenuMusicAudio& operator=(const MenuMusicAudio&) = delete;

    Audio& audio() { return *audio_; }
    // -1 when none plays.
    std::int32_t track() const;
    bool looped() const;
    std::int32_t starts() const;

private:
    qt_test::TempDir dir_;
    std::unique_ptr<Audio> audio_ = std::make_unique<Audio>();
};

} // namespace frontend_test
