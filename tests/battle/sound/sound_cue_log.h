#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio.h"

namespace sound_test {

// What the fight asked of the Audio, one entry per command it posted.
struct CueCall {
    enum Kind { kStart, kStopVoice, kStopCue, kPitch, kPlace, kListener, kReverb, kOther };
    Kind kind = kOther;
    int slot = 0;
    int cue = 0;
    int voice = 0;
    int flags = 0; // a start's: 1 looped, 2 placed (a 3D cue)
    int value = 0; // a pitch; a reverb's room level
    float at[3] = {};
    friend bool operator==(const CueCall&, const CueCall&) = default;
};

std::string to_string(const CueCall& call);

// An Audio without a device holding the three fight banks ("battle", "battle_old",
// "battle_player") of 64 cues with 4 voices each, every cue 3D but the ones the fight
// plays unplaced, and the reverb presets "city", "room", "room-2" and "aqualine" (room
// levels -100, -200, -300 and -400).
std::unique_ptr<Audio> recording_audio();
// The commands posted since the last take.
std::vector<CueCall> take_calls(Audio& audio);
// The starts among the calls.
std::vector<CueCall> starts(const std::vector<CueCall>& calls);
// Whether some call is a start of (slot, cue).
bool started(const std::vector<CueCall>& calls, int slot, int cue);
int count_of(const std::vector<CueCall>& calls, CueCall::Kind kind, int slot, int cue);
// The voices of (slot, cue) still playing on the game side.
int voices_playing(Audio& audio, int slot, int cue);
// Every looping voice still playing, as "slot/cue/voice".
std::vector<std::string> loops_playing(Audio& audio);

} // namespace sound_test
