#pragma once

#include <cstdint>
#include <string>

#include "world/game_state/music_state.h"

class MusicPort;
struct FrontEnd;
struct Ui;

// The fight music in the front end: the step of a running fight, and the copy of the
// saved playlists that a fight's pause edits until the fight state is left.

// True while a fight of the battle, free play or test drive state runs.
bool front_end_fight_on(const FrontEnd& front_end);
// The tournament of the day's entry the story has selected; -1 without a game.
std::int32_t front_end_current_tournament(const FrontEnd& front_end);
// The fight-music setting resolved over the owned songs.
std::int32_t front_end_music_mode(const FrontEnd& front_end);
// One update of the fight music: after the silence, the day's tournament's theme when it
// has one, else the music mode's song; through the Ui's audio or a given port.
void front_end_fight_music_step(FrontEnd& front_end, Ui& ui);
void front_end_fight_music_step(FrontEnd& front_end, MusicPort& port);

// The record the fight music reads: the edit copy while it is in use, else the game's.
const MusicState& fight_music_playlists(const FrontEnd& front_end);
// The record a playlist edit changes; during a fight the edit copy, made on first use.
MusicState& editable_music_state(FrontEnd& front_end);
void resolve_viewed_playlist(FrontEnd& front_end);
// Copies the edited playlists, order and selection back; names and stock stay.
void music_playlists_commit(FrontEnd& front_end);
// Whether the music pages may drive the fight music; when not, why in reason.
bool fight_music_controllable(const FrontEnd& front_end, std::string& reason);

// A battle UI cue's sound: its code is a track of the music table, started at full gain
// through the Ui, looped when the cue's flag is non-zero.
void play_cue_ui_sound(Ui& ui, std::int32_t code, std::int32_t flag);
void play_cue_ui_sound(MusicPort& port, std::int32_t code, std::int32_t flag);

// The fight-music keys are the stand-turn pair (the Ui's extra buttons), which nothing
// reads in a fight or a replay: the plain left and right are the views and the replay's
// pictures there.
inline constexpr std::uint32_t kFightMusicKeyBack = 1u; // plays the last song again
inline constexpr std::uint32_t kFightMusicKeyNext = 2u; // skips to the next
// Whether the keys drive the music now: where the pause's music page would, and on the
// replay screen unless the day's tournament plays its own theme.
bool fight_music_keys_work(const FrontEnd& front_end);
// A fresh press of one key skips back or on, as the music page's NOW PLAYING does; both
// at once cancel out. Through the Ui, or a given port with the keys held now.
void fight_music_pause_input(FrontEnd& front_end, Ui& ui);
void fight_music_pause_input(FrontEnd& front_end, MusicPort& port, std::uint32_t keys_held);
