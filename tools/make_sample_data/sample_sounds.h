#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SampleWriter;

// The fight bank of the seat-driven fighters: its cue count, and the one cue with a tone,
// the muzzle cue of the sample cannon (an ordinary weapon on a player's arm).
inline constexpr int kSampleFightBankCues = 50;
inline constexpr int kSampleShotCue = 44;

// The samples of a mono 16-bit sine tone.
std::vector<std::int16_t> tone_samples(std::int32_t rate, std::int32_t frames, double frequency,
                                       double amplitude);

// A mono 16-bit PCM WAV file of those samples.
std::string tone_wav(std::int32_t rate, const std::vector<std::int16_t>& samples);

// The level clause the audio family writes after a sound's entry: "(silent)", or the
// peak and RMS levels in dB of full scale ("%.2f") and, when any, the count of
// full-scale samples.
std::string level_clause(const std::vector<std::int16_t>& samples);

// The menu bank "sys" (slot 0): a tone of its own pitch for each cue the menus play, the
// others silent. Pitches rise by kSampleMenuToneStep from kSampleMenuToneBase in the list's
// order, so a recording tells the cues apart.
inline constexpr int kSampleMenuBankCues = 50;
inline constexpr int kSampleMenuCues[] = {3, 4, 5, 8, 13, 14, 23, 24, 25, 26, 27, 28, 42, 43, 44};
inline constexpr double kSampleMenuToneBase = 500.0;
inline constexpr double kSampleMenuToneStep = 70.0;
// The title's music: one looped low tone.
inline constexpr int kSampleTitleTrack = 1;
inline constexpr double kSampleTitleTone = 220.0;

// The banks the front end loads beside the fighters' ("sys", "battle", "battle_old"), the
// music table with the title's track, and a movie table whose files are absent (a movie
// that cannot start is over at once).
void write_sample_menu_sounds(SampleWriter& out);
