/*
 * Connects the jukebox to the front end by gathering the owned songs, the playlists, the day's
 * tournament and the music mode, and passing them to the shared music functions. Playlist edits
 * made during a fight go to a copy in the jukebox, which stays in force from the first
 * editable_music_state call until music_playlists_commit writes it back. While it is in force,
 * fight_music_playlists returns that copy too, so playback follows the edits. The Ui overloads
 * wrap the Ui in a UiMusicPort and hand over to the MusicPort versions, where the work is done.
 */
#include "frontend/fight/fight_music.h"

#include "frontend/front_end.h"
#include "frontend/state_id.h"
#include "music/music_choice.h"
#include "music/ui_music_port.h"
#include "pc/settings/pc_settings.h"
#include "ui/ui.h"
#include "world/flow/rumble_entries.h"
#include "world/world.h"

namespace {

// Stands in for the game's record when there is no game, so a view always exists.
MusicState& no_game_music()
{
    // One record shared by every caller, so without a game an edit made outside a fight lands here
    // and lasts as long as the program runs.
    static MusicState music{};
    return music;
}

SongStates fight_song_flags(const FrontEnd& front_end)
{
    if (front_end.world == nullptr)
        return {};
    return SongStates(front_end.world->story.songs);
}

} // namespace

bool front_end_fight_on(const FrontEnd& front_end)
{
    return front_end.state == state_number(StateId::kBattle) ||
           front_end.state == state_number(StateId::kFreePlay) ||
           front_end.state == state_number(StateId::kTestDrive);
}

std::int32_t front_end_current_tournament(const FrontEnd& front_end)
{
    if (front_end.world == nullptr)
        return -1;
    const StoryProgress& story = front_end.world->story;
    const std::int32_t slot = slot_pair_index(story.area_selected);
    // A slot outside 0..3 reads the first entry instead of running past the line-up.
    return story.lineup[slot >= 0 && slot < 4 ? slot : 0];
}

std::int32_t front_end_music_mode(const FrontEnd& front_end)
{
    // A setting of -1 tells resolve_music_mode that there are no PC settings to read.
    const std::int32_t setting =
        front_end.pc_settings == nullptr ? -1 : front_end.pc_settings->values.fight_music;
    return resolve_music_mode(fight_song_flags(front_end), setting);
}

void front_end_fight_music_step(FrontEnd& front_end, Ui& ui)
{
    UiMusicPort port(ui);
    front_end_fight_music_step(front_end, port);
}

void front_end_fight_music_step(FrontEnd& front_end, MusicPort& port)
{
    fight_music_step(front_end.jukebox, port, fight_song_flags(front_end), fight_music_playlists(front_end),
                     front_end_current_tournament(front_end), front_end_music_mode(front_end));
}

const MusicState& fight_music_playlists(const FrontEnd& front_end)
{
    if (front_end.jukebox.edit_active != 0)
        return front_end.jukebox.edit_copy;
    return front_end.world == nullptr ? no_game_music() : front_end.world->profile.music;
}

MusicState& editable_music_state(FrontEnd& front_end)
{
    Jukebox& jukebox = front_end.jukebox;
    // The copy is taken on the first call of a fight; later calls must skip this, or they would
    // overwrite the edits already made with the saved record.
    if (front_end_fight_on(front_end) && jukebox.edit_active == 0) {
        jukebox.edit_copy = front_end.world == nullptr ? no_game_music() : front_end.world->profile.music;
        jukebox.edit_active = 1;
    }
    // Tests the flag, not the state, so an uncommitted copy is still the one edited after the
    // fight state has changed.
    if (jukebox.edit_active != 0)
        return jukebox.edit_copy;
    return front_end.world == nullptr ? no_game_music() : front_end.world->profile.music;
}

void resolve_viewed_playlist(FrontEnd& front_end)
{
    playlist_resolve(front_end.jukebox, fight_song_flags(front_end), fight_music_playlists(front_end));
}

void music_playlists_commit(FrontEnd& front_end)
{
    Jukebox& jukebox = front_end.jukebox;
    if (jukebox.edit_active == 0)
        return;
    // Cleared before the world check, so without a game the copy is dropped and the next fight
    // starts from a fresh one.
    jukebox.edit_active = 0;
    if (front_end.world == nullptr)
        return;
    MusicState& saved = front_end.world->profile.music;
    saved.playlists = jukebox.edit_copy.playlists;
    saved.random = jukebox.edit_copy.random;
    saved.selected = jukebox.edit_copy.selected;
}

bool fight_music_controllable(const FrontEnd& front_end, std::string& reason)
{
    // The tests run from the broadest to the narrowest, and reason holds the text of the first
    // that fails; on success it is emptied so that no old text remains.
    if (!front_end_fight_on(front_end)) {
        reason = "In a fight's pause left plays the last song again and right skips to the next.";
        return false;
    }
    if (front_end.state != state_number(StateId::kBattle)) {
        reason = "The test drive and free play keep their own track.";
        return false;
    }
    if (tournament_has_theme(front_end_current_tournament(front_end))) {
        reason = "This tournament plays its own theme.";
        return false;
    }
    reason.clear();
    return true;
}

void play_cue_ui_sound(Ui& ui, std::int32_t code, std::int32_t flag)
{
    UiMusicPort port(ui);
    play_cue_ui_sound(port, code, flag);
}

void play_cue_ui_sound(MusicPort& port, std::int32_t code, std::int32_t flag)
{
    // An unknown track plays nothing and leaves the music as it was.
    port.play(code, flag != 0, 1.0f);
}

bool fight_music_keys_work(const FrontEnd& front_end)
{
    // The replay state does not count as a fight in front_end_fight_on, so
    // fight_music_controllable would refuse it; it is answered here by the theme test alone.
    if (front_end.state == state_number(StateId::kReplay))
        return !tournament_has_theme(front_end_current_tournament(front_end));
    std::string reason;
    return fight_music_controllable(front_end, reason);
}

void fight_music_pause_input(FrontEnd& front_end, Ui& ui)
{
    UiMusicPort port(ui);
    fight_music_pause_input(front_end, port, ui.extra_buttons);
}

void fight_music_pause_input(FrontEnd& front_end, MusicPort& port, std::uint32_t keys_held)
{
    const std::uint32_t keys = keys_held & (kFightMusicKeyBack | kFightMusicKeyNext);
    // Keys held now but not at the last call: with back held before and both held now, 3 & ~1
    // leaves 2, a press of next.
    const std::uint32_t fresh = keys & ~front_end.music_keys_seen;
    // Stored before the early return, so a key pressed while the keys do not work is not taken for
    // a fresh press once they do.
    front_end.music_keys_seen = keys;
    const std::int32_t direction =
        ((fresh & kFightMusicKeyNext) != 0 ? 1 : 0) - ((fresh & kFightMusicKeyBack) != 0 ? 1 : 0);
    if (direction == 0 || !fight_music_keys_work(front_end))
        return;
    music_skip(front_end.jukebox, port, fight_song_flags(front_end), fight_music_playlists(front_end),
               front_end_music_mode(front_end), direction);
}
