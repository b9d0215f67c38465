#pragma once

struct Audio;
struct AudioCommand;
struct MixVoice;
struct SoundCue;

// Game thread: copies the command into the ring. A full ring is drained on this thread under
// the mixer mutex first, so no command is ever dropped.
void audio_post_command(Audio& audio, const AudioCommand& command);
// Applies every posted command in order; the caller holds mixer_mutex.
void audio_apply_commands(Audio& audio);
// Turns a sounding voice into a release tail; nothing for a voice that never sounded.
void audio_make_tail(Audio& audio, const SoundCue& cue, MixVoice& voice);
