#pragma once

#include <cstdint>

#include "audio/listener.h"
#include "audio/reverb_params.h"

struct SoundBank;

enum AudioCommandKind : std::uint8_t {
    kInstallBank = 0,
    kStartVoice = 1,
    kStopVoice = 2,
    kStopCue = 3,
    kStopAll = 4,
    kSetPitch = 5,
    kSetPlace = 6,
    kPauseVoices = 7,
    kSetEffectsVolume = 8,
    kSetMixLevels = 9,
    kSetListener = 10,
    kSetReverb = 11,
    kMusicStart = 12,
    kMusicFadeOut = 13,
    kMusicHalt = 14,
    kMusicGain = 15,
    kMusicHold = 16,
};

// One change to the mixer's state, copied by value through the command ring. Posters start
// from a default one, so the listener and reverb blocks always hold valid values.
struct AudioCommand {
    std::uint8_t kind = kStopAll;
    std::int32_t slot = 0;  // bank slot 0..7; the music stream 0..2 for kinds 12 to 16
    std::int32_t cue = 0;   // cue index in the bank
    std::int32_t voice = 0; // voice of the cue; -1 every voice (kind 6)
    std::int32_t value = 0; // loop flag, pitch, pause mode or volume step
    std::int32_t tag = 0;   // the voice's tag; the stream start's id
    float a[3] = {};        // a position, the mix levels, or a gain and a time
    SoundBank* bank = nullptr;
    Listener listener;
    ReverbParams reverb;
};
