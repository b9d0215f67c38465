/*
 * Fills and drives the MUSIC page and the playlist editor behind it. Row numbers carry the
 * meaning: the text, update and accept functions each branch on the same row, so a row that is
 * moved or added has to change in all three and in the row counts. Opening resets the picker and
 * syncs it to the playing song; closing returns to the SOUND page and brings back the menu's music
 * if a picked song had replaced it. Playlists are kept packed, songs first and -1 after them, and
 * the editor's slot logic depends on that.
 */
#include "frontend/pc_config/music_pages.h"

#include <algorithm>
#include <array>

#include "frontend/fight/fight_music.h"
#include "frontend/front_end.h"
#include "frontend/menu_input.h"
#include "frontend/pc_config/options_items.h"
#include "frontend/pc_config/options_services.h"
#include "frontend/state_id.h"
#include "music/music_choice.h"
#include "music/songs.h"
#include "music/ui_music_port.h"
#include "pc/settings/pc_settings.h"
#include "ui/widgets/ui_feedback.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kMusicPageRowCount = 4;
// The playlist and order rows come first, then the song slots, so rows 2 to 13 are slots 0 to 11.
constexpr std::int32_t kSongsPageRowCount = 14;
constexpr std::int32_t kFirstSongRow = 2;
constexpr std::int32_t kPlaylistNameShown = 8;

// Only the first n entries are owned songs; the rest stay 0, which must not be read as a song.
struct OwnedSongs {
    std::array<std::int32_t, kOwnedSongLimit> songs{};
    std::int32_t n = 0;
};

SongStates pages_song_flags(const FrontEnd& front_end)
{
    // Without a world there is no story to read the songs from, so value-initialised flags are
    // used.
    if (front_end.world == nullptr)
        return {};
    return SongStates(front_end.world->story.songs);
}

OwnedSongs pages_owned_list(const FrontEnd& front_end)
{
    OwnedSongs owned;
    owned.n = owned_songs(front_end.jukebox, pages_song_flags(front_end), owned.songs);
    return owned;
}

// Gives the place in the owned list, not the song index. A song that is not owned gives -1, which
// callers turn into a usable start position.
std::int32_t owned_position(const OwnedSongs& owned, std::int32_t song)
{
    for (std::int32_t i = 0; i < owned.n; ++i)
        if (owned.songs[static_cast<std::size_t>(i)] == song)
            return i;
    return -1;
}

// A true modulo: a negative left side still gives 0..m-1.
std::int32_t true_mod(std::int32_t value, std::int32_t m)
{
    // With value -1 and m 8, -1 % 8 is -1 and adding 8 gives 7. The last % brings a positive case
    // such as 3 + 8 back to 3.
    return ((value % m) + m) % m;
}

// The clamp keeps a stored selection outside the playlists from indexing past the arrays.
std::int32_t shown_playlist(const MusicState& view)
{
    return std::clamp(view.selected, 0, MusicState::kPlaylists - 1);
}

// Stops at the first -1, so the result is both the number of songs and the first free slot. A list
// of 5, 9, -1 gives 2. Songs behind a gap would not be counted.
std::int32_t filled_slot_count(const std::array<std::int32_t, MusicState::kSlots>& list)
{
    for (std::int32_t i = 0; i < MusicState::kSlots; ++i)
        if (list[static_cast<std::size_t>(i)] == -1)
            return i;
    return MusicState::kSlots;
}

OptionsItemText music_row_start()
{
    OptionsItemText text;
    text.icon = -1;
    text.arrows = true;
    text.dimmed = false;
    text.wide_value = true;
    return text;
}

// Any value other than shuffle and repeat reads as the playlist mode, here and in music_mode_help.
const char* music_mode_name(std::int32_t mode)
{
    switch (mode) {
    case kMusicModeShuffle:
        return "ALL SONGS SHUFFLE";
    case kMusicModeRepeat:
        return "ONE SONG REPEAT";
    default:
        return "PLAYLIST";
    }
}

const char* music_mode_help(std::int32_t mode)
{
    switch (mode) {
    case kMusicModeShuffle:
        return "The fights play every song you own, shuffled, none twice until all have played.";
    case kMusicModeRepeat:
        return "The fights play one song over and over: the one playing when this was set, or the one "
               "picked.";
    default:
        return "The fights play the playlist, as the original does.";
    }
}

// Takes one of three ways: when the fight music can be controlled, the jukebox plays the pick; in
// a fight where it cannot, the pick is refused; outside a fight, the wave goes straight to the
// port.
bool play_row_song(FrontEnd& front_end, Ui& ui, std::int32_t song_index)
{
    const Song* song = song_by_index(front_end.jukebox, song_index);
    // An unknown song or one with a negative wave has nothing to play, so accept reports that it
    // did not act.
    if (song == nullptr || song->wave < 0)
        return false;
    std::string reason;
    UiMusicPort port(ui);
    if (fight_music_controllable(front_end, reason)) {
        play_picked_song(front_end.jukebox, port, song_index);
        return true;
    }
    if (front_end_fight_on(front_end))
        return false;
    port.play(song->wave, true, 1.0f);
    // Tells close_music_pages that the menu's own music was replaced and must be started again.
    front_end.options.menu_pick_playing = true;
    return true;
}

} // namespace

void music_page_sync_cursor(FrontEnd& front_end, Ui& ui)
{
    OptionsScreenState& s = front_end.options;
    s.music_now_playing = playing_song(front_end.jukebox, UiMusicPort(ui));
    // A pick already made is kept, so the picker does not jump when the playing song changes; only
    // the now-playing value is refreshed.
    if (s.music_picker >= 0)
        return;
    if (s.music_now_playing >= 0 && s.music_now_playing < kOwnedSongLimit) {
        s.music_picker = s.music_now_playing;
        return;
    }
    // Nothing usable is playing, so the picker starts at the first owned song, or stays -1 when
    // none is owned, which the row shows as NO SONGS.
    const OwnedSongs owned = pages_owned_list(front_end);
    s.music_picker = owned.n == 0 ? -1 : owned.songs[0];
}

void close_music_pages(FrontEnd& front_end, Ui& ui)
{
    OptionsScreenState& s = front_end.options;
    s.music_only = false;
    s.music_return_to_sound = false;
    s.page = kPageSound;
    s.items_focus = true;
    // This value is the row of MUSIC on the SOUND page, so the cursor lands on the item the pages
    // belong to.
    s.cursor = options_music_page_count();
    s.scroll = 0;
    // Restarts the options screen's music only if a pick replaced it; otherwise the current music
    // goes on undisturbed.
    if (s.menu_pick_playing) {
        s.menu_pick_playing = false;
        front_end_play_state_music(front_end, ui, state_number(StateId::kOptions));
    }
    ui_restart_pulse(ui);
}

void open_music_pages(FrontEnd& front_end, Ui& ui, bool return_to_sound)
{
    OptionsScreenState& s = front_end.options;
    s.music_only = true;
    s.music_return_to_sound = return_to_sound;
    s.page = kPageMusic;
    s.items_focus = true;
    s.cursor = 0;
    s.scroll = 0;
    s.status.clear();
    // The sync below fills the picker only when it is negative, so without this reset the pick of
    // the last visit would stay.
    s.music_picker = -1;
    music_page_sync_cursor(front_end, ui);
    ui_restart_pulse(ui);
}

// Every page other than kPageMusic is treated as the playlist editor; options_page_row_limit
// decides the same way.
OptionsItemText music_page_dispatch(FrontEnd& front_end, Ui& ui, std::int32_t page, std::int32_t row)
{
    return page == kPageMusic ? music_page_row_text(front_end, ui, row)
                              : playlist_editor_row_text(front_end, row);
}

OptionsItemText music_page_row_text(FrontEnd& front_end, Ui& ui, std::int32_t row)
{
    (void)ui;
    const OptionsScreenState& s = front_end.options;
    const Jukebox& jukebox = front_end.jukebox;
    std::string reason;
    const bool controllable = fight_music_controllable(front_end, reason);
    const OwnedSongs owned = pages_owned_list(front_end);
    const std::int32_t mode = front_end_music_mode(front_end);
    OptionsItemText text = music_row_start();
    switch (row) {
    case 0:
        text.name = "NOW PLAYING";
        if (s.music_now_playing < 0)
            text.value = "NOTHING";
        text.font_value = song_title_text(jukebox, s.music_now_playing);
        text.arrows = controllable;
        text.dimmed = !controllable;
        text.help =
            (controllable ? std::string("Left goes BACK to the last song, right or A skips to the NEXT.")
                          : reason) +
            " " + song_credit_text(jukebox, s.music_now_playing);
        break;
    case 1:
        text.name = "PICK A SONG";
        if (s.music_picker == -1)
            text.value = "NO SONGS";
        text.font_value = song_title_text(jukebox, s.music_picker);
        text.arrows = owned.n > 1;
        // Dimmed only in a fight whose music cannot be controlled. Outside a fight the pick still
        // plays, as play_row_song does there.
        text.dimmed = front_end_fight_on(front_end) && !controllable;
        text.help = "Left and right go through the " + std::to_string(owned.n) +
                    " songs you own, A plays it. " + song_credit_text(jukebox, s.music_picker);
        break;
    case 2:
        text.name = "MODE";
        text.value = music_mode_name(mode);
        text.help = music_mode_help(mode);
        // A negative setting means no mode was chosen yet. music_page_update stores 0 to 2, so
        // this sentence goes away after the first change.
        if (front_end.pc_settings != nullptr && front_end.pc_settings->values.fight_music < 0)
            text.help += " Until set, all songs once you own more than 12, else the playlist.";
        break;
    default:
        text.name = "EDIT PLAYLIST";
        text.value = "OPEN";
        text.arrows = false;
        text.help = "Choose the playlist the fights play and its twelve songs.";
        break;
    }
    return text;
}

OptionsItemText playlist_editor_row_text(FrontEnd& front_end, std::int32_t row)
{
    const MusicState& view = fight_music_playlists(front_end);
    const std::int32_t p = shown_playlist(view);
    const auto& list = view.playlists[static_cast<std::size_t>(p)];
    const std::int32_t f = filled_slot_count(list);
    OptionsItemText text = music_row_start();
    if (row == 0) {
        text.name = "PLAYLIST";
        std::vector<std::int16_t> codes;
        bool named = false;
        for (std::int32_t i = 0; i < kPlaylistNameShown; ++i) {
            const std::int16_t code = view.names[static_cast<std::size_t>(p)][static_cast<std::size_t>(i)];
            if (code < 0)
                break;
            // A name whose shown codes are all 0 counts as unnamed and falls back to its number,
            // so playlist 0 reads LIST 1.
            named = named || code > 0;
            codes.push_back(code);
        }
        if (named)
            text.font_codes = codes;
        else
            text.value = "LIST " + std::to_string(p + 1);
        text.help =
            "The playlist the fights play, one of the media player's eight. " + std::to_string(f) + " songs.";
        return text;
    }
    if (row == 1) {
        text.name = "ORDER";
        text.value = view.random != 0 ? "RANDOM" : "IN ORDER";
        text.help =
            "IN ORDER plays the list from the top. RANDOM plays its songs in any order, none twice until "
            "all have played.";
        return text;
    }
    // Row 2 is slot 0 and is labelled SONG 1, hence the two different offsets.
    const std::int32_t slot = row - kFirstSongRow;
    text.name = "SONG " + std::to_string(row - 1);
    // With three songs in the list, slots 0 to 2 show them, slot 3 is the EMPTY one that can be
    // filled, and slots from 4 on are dimmed. music_page_update refuses the same slots.
    if (slot < f) {
        const std::int32_t song = list[static_cast<std::size_t>(slot)];
        text.font_value = song_title_text(front_end.jukebox, song);
        text.help = "Left and right change the song, EMPTY takes it off. A plays it. " +
                    song_credit_text(front_end.jukebox, song);
    } else if (slot == f) {
        text.value = "EMPTY";
        text.help = "Left and right add one of the songs you own.";
    } else {
        text.arrows = false;
        text.dimmed = true;
        text.help = "The songs go in from the top.";
    }
    return text;
}

std::int32_t options_page_row_limit(std::int32_t page)
{
    return page == kPageMusic ? kMusicPageRowCount : kSongsPageRowCount;
}

// Works on the rows as music_page_row_text and playlist_editor_row_text show them. A false result
// means the press changed nothing, for example on a row without a left or right action.
bool music_page_update(FrontEnd& front_end, Ui& ui, std::int32_t page, std::int32_t row,
                       std::int32_t direction)
{
    OptionsScreenState& s = front_end.options;
    Jukebox& jukebox = front_end.jukebox;
    const OwnedSongs owned = pages_owned_list(front_end);
    UiMusicPort port(ui);
    if (page == kPageMusic) {
        std::string reason;
        switch (row) {
        case 0:
            if (!fight_music_controllable(front_end, reason))
                return false;
            music_skip(jukebox, port, pages_song_flags(front_end), fight_music_playlists(front_end),
                       front_end_music_mode(front_end), direction);
            return true;
        case 1: {
            if (owned.n < 2)
                return false;
            // A picked song that is not in the owned list counts as position 0, so the step still
            // starts from a valid place.
            const std::int32_t pos = std::max(owned_position(owned, s.music_picker), 0);
            s.music_picker =
                owned.songs[static_cast<std::size_t>(true_mod(pos + direction + owned.n, owned.n))];
            return true;
        }
        case 2: {
            if (front_end.pc_settings == nullptr)
                return false;
            // Wraps over the three modes: left from mode 0 gives -1 + 0 + 3 = 2, and right from
            // mode 2 gives 6, which wraps to 0.
            const std::int32_t mode = true_mod(direction + front_end_music_mode(front_end) + 3, 3);
            front_end.pc_settings->values.fight_music = mode;
            options_services().save(*front_end.pc_settings);
            choose_playing_song(jukebox, port, mode);
            return true;
        }
        default:
            return false;
        }
    }
    // Edits are made on the editable state, while the text and accept functions read the lists
    // through fight_music_playlists.
    MusicState& state = editable_music_state(front_end);
    if (row == 0) {
        state.selected = true_mod(direction + state.selected + 8, MusicState::kPlaylists);
    } else if (row == 1) {
        state.random = state.random != 0 ? 0 : 1;
    } else {
        const std::int32_t slot = row - kFirstSongRow;
        auto& list = state.playlists[static_cast<std::size_t>(shown_playlist(state))];
        const std::int32_t f = filled_slot_count(list);
        // Refusing slots past the first free one keeps the list free of gaps. In a full list f
        // equals kSlots, so there is no free slot to offer.
        if (slot < 0 || slot > f || slot >= MusicState::kSlots)
            return false;
        if (slot < f) {
            // The choices form a ring of owned.n + 1 places: 0 is EMPTY and 1 to n are the owned
            // songs. With five songs, right from the last one gives 6, which wraps to 0 and
            // removes it. A song that is not owned counts as 0, so right gives the first owned
            // song and left the last.
            const std::int32_t k = 1 + owned_position(owned, list[static_cast<std::size_t>(slot)]);
            const std::int32_t c = true_mod(k + direction + owned.n + 1, owned.n + 1);
            if (c > 0) {
                list[static_cast<std::size_t>(slot)] = owned.songs[static_cast<std::size_t>(c - 1)];
            } else {
                // Closes the gap and frees the last slot: removing slot 1 from 7, 3, 9, -1 leaves
                // 7, 9, -1, -1. Overwriting the slot with -1 alone would hide the songs after it
                // from filled_slot_count.
                std::move(list.begin() + slot + 1, list.end(), list.begin() + slot);
                list.back() = -1;
            }
        } else {
            // The free slot starts at EMPTY, so right adds the first owned song and left the last.
            // With no songs owned the ring has one place and the result is 0, so nothing is added.
            const std::int32_t c = true_mod(direction + owned.n + 1, owned.n + 1);
            if (c == 0)
                return false;
            list[static_cast<std::size_t>(slot)] = owned.songs[static_cast<std::size_t>(c - 1)];
        }
    }
    // Reached only after an edit was made; refused edits have returned before it.
    resolve_viewed_playlist(front_end);
    return true;
}

bool music_page_accept(FrontEnd& front_end, Ui& ui, std::int32_t page, std::int32_t row)
{
    OptionsScreenState& s = front_end.options;
    if (page == kPageMusic) {
        std::string reason;
        switch (row) {
        case 0: {
            if (!fight_music_controllable(front_end, reason))
                return false;
            UiMusicPort port(ui);
            music_skip(front_end.jukebox, port, pages_song_flags(front_end), fight_music_playlists(front_end),
                       front_end_music_mode(front_end), +1);
            return true;
        }
        case 1:
            return play_row_song(front_end, ui, s.music_picker);
        // Opens the editor with the cursor on the first song row, below the playlist and order
        // rows.
        case 3:
            s.page = kPageSongs;
            s.cursor = kFirstSongRow;
            s.scroll = 0;
            return true;
        default:
            return false;
        }
    }
    // The playlist and order rows change by left and right only.
    if (row < kFirstSongRow)
        return false;
    const MusicState& view = fight_music_playlists(front_end);
    const auto& list = view.playlists[static_cast<std::size_t>(shown_playlist(view))];
    const std::int32_t slot = row - kFirstSongRow;
    // The free slot and those below it hold -1, not a song.
    if (slot >= filled_slot_count(list))
        return false;
    return play_row_song(front_end, ui, list[static_cast<std::size_t>(slot)]);
}

std::string music_page_help_text(FrontEnd& front_end, std::int32_t page)
{
    // Tested before the fight, so the editor keeps its own help during a fight too.
    if (page == kPageSongs)
        return "Edit the media player's playlists: the one the fights play, its order and songs.";
    if (front_end_fight_on(front_end))
        return "The fight's music: the song playing, a song of your choice, and how the next one is chosen.";
    return "The fights' music: how the songs are chosen, and the playlists.";
}
