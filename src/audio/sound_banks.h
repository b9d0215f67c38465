#pragma once

#include <string>
#include <utility>

struct Audio;
struct SoundBank;
struct SoundCue;

// The bank slots on the game thread. A bank index file is audio/se/<name>.sexp below the
// data folder; its cue rows name WAV files relative to the data folder.

// Loads bank name into slot 0..7 and posts its install. True at once when a bank of that
// name sits in any slot; false for a bad or occupied slot or a bank that can't be read.
bool audio_load_bank_slot(Audio& audio, int slot, const std::string& name, float gain);
// Empties the slot; the mixer hands the bank back to be freed.
void audio_unload_bank_slot(Audio& audio, int slot);
// A muted bank's cues are refused.
void audio_mute_bank_slot(Audio& audio, int slot, bool muted);
bool audio_cue_is_3d(Audio& audio, int slot, int cue);
// The cue, or null for a bad slot, an empty one or a cue past the bank's end.
SoundCue* audio_get_cue(Audio& audio, int slot, int cue);
// The first cue of that name over the slots in order: {slot, cue}, {-1, -1} when none.
std::pair<int, int> audio_find_cue(Audio& audio, const std::string& name);
// Reads the bank index file into bank; "audio: no bank %s" when it can't be read.
bool audio_load_bank(Audio& audio, const std::string& name, SoundBank& bank);
