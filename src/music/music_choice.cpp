/*
 * Decides which track starts next and starts it through the MusicPort, for fights, the menu, skips
 * and direct picks. In a fight, fight_music_step runs once per update: it waits out a silence,
 * then tries a tournament theme, a shuffle or repeat song, or a playlist slot. All state lives in
 * the Jukebox, and its slot arrays must be resolved from the playlists before a slot is drawn.
 * Automatic plays and skips share the history and the deck. The deck and the skips draw from
 * shuffle_seed, everything else from random_state, so skipping does not disturb the other
 * sequence.
 */
#include "music/music_choice.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>
#include <vector>

std::uint64_t steady_clock_nanoseconds()
{
    // The steady clock counts from an arbitrary start, so the value suits seeding but tells no
    // time of day.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

namespace {

constexpr float kDrawScale = 1.0f / 32768.0f;
constexpr std::int32_t kStockPool = 77;
constexpr std::int32_t kPatchSlots = 9;
constexpr std::int32_t kPatchSongs = 4;
constexpr std::int32_t kSilenceSeconds = 3;
constexpr std::int32_t kMenuGapSeconds = 5;

struct Theme {
    std::int32_t tournament;
    std::int32_t track;
};
constexpr std::array<Theme, 4> kThemes{{{49, 58}, {14, 190}, {31, 53}, {48, 63}}};

// Returns a reference so that the caller's draw advances the stored seed. Setting bit 1 keeps the
// fresh seed from being 1, the mark for "not seeded yet".
std::uint32_t& seeded_shuffle(Jukebox& jukebox)
{
    if (jukebox.shuffle_seed == 1)
        jukebox.shuffle_seed = static_cast<std::uint32_t>(jukebox.shuffle_clock()) | 2u;
    return jukebox.shuffle_seed;
}

// The result is at most 32767/32768, so multiplying by a small count n and truncating gives 0 to
// n-1.
float draw_fraction(std::uint32_t& state)
{
    return music_rand_next(state, 1.0f).value;
}

// Plays a song not looped and notes it, when it exists with a wave.
void play_song_noted(Jukebox& jukebox, MusicPort& port, std::int32_t index)
{
    // An index of -1 finds no song, so callers may pass on "nothing to play" unchecked. Ownership
    // is not tested here.
    const Song* song = song_by_index(jukebox, index);
    if (song == nullptr || song->wave < 0)
        return;
    port.play(song->wave, false, 1.0f);
    history_push(jukebox, index);
}

std::int32_t clamp_playlist(std::int32_t selected)
{
    return std::clamp(selected, 0, MusicState::kPlaylists - 1);
}

// Turns the selected playlist's song indices into waves. A missing or unowned song gets wave -1
// and counts as played; the wave test still keeps it out after the played marks are cleared. A
// selection out of range blanks all slots, so no slot can be drawn.
void resolve_slots(Jukebox& jukebox, SongStates flags, const MusicState& state)
{
    if (state.selected < 0 || state.selected >= MusicState::kPlaylists) {
        jukebox.slot_played.fill(1);
        jukebox.slot_wave.fill(-1);
        return;
    }
    const auto& list = state.playlists[static_cast<std::size_t>(state.selected)];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Song* song = owned_song_by_index(jukebox, flags, list[i]);
        jukebox.slot_wave[i] = song == nullptr ? -1 : song->wave;
        jukebox.slot_played[i] = song == nullptr ? 1 : 0;
    }
}

} // namespace

MusicDraw music_rand_next(std::uint32_t& state, float scale)
{
    // Unsigned arithmetic wraps at 2^32, which the generator relies on. From state 1 the new state
    // is 2745024, and its bits 16 to 30 give x = 41.
    state = state * 214013u + 2531011u;
    const auto x = static_cast<std::int32_t>((state >> 16) & 0x7fffu);
    return {x, static_cast<float>(x) * kDrawScale * scale};
}

std::int32_t music_rand_below(std::uint32_t& state, std::int32_t n)
{
    // Equal to trunc(x * 2^-15 * n) in single precision for every n used (at most 81).
    return (music_rand_next(state, 1.0f).x * n) >> 15;
}

// Fills the stock by drawing without replacement from songs 0 to 76, then patches in a low song if
// no low position came up.
void roll_song_rotation(Jukebox& jukebox, MusicState& state)
{
    std::vector<std::int16_t> pool;
    for (std::int16_t i = 0; i < kStockPool; ++i)
        pool.push_back(i);
    bool low_drawn = false;
    for (std::int32_t k = 0; k < MusicState::kStock; ++k) {
        // The bound shrinks in step with the erase below, so i is a valid pool position.
        const std::int32_t i = music_rand_below(jukebox.random_state, kStockPool - k);
        low_drawn = low_drawn || i <= kPatchSongs;
        state.sonic_amp_stock[static_cast<std::size_t>(k)] = pool[static_cast<std::size_t>(i)];
        pool.erase(pool.begin() + i);
    }
    // A day's stock always offers one of the first songs.
    if (!low_drawn) {
        // Only positions above 4 were drawn, so songs 0 to 3 are still in the pool and the
        // patched-in song cannot repeat another stock entry.
        const std::int32_t slot = music_rand_below(jukebox.random_state, kPatchSlots);
        const std::int32_t value = music_rand_below(jukebox.random_state, kPatchSongs);
        state.sonic_amp_stock[static_cast<std::size_t>(slot)] = static_cast<std::int16_t>(value);
    }
}

// Resets the fight music without touching the stock. The discarded draw still advances
// random_state, so removing it would change every later draw from that generator.
void music_state_restart(Jukebox& jukebox, SongStates flags, const MusicState& state)
{
    jukebox.fight_countdown = 0;
    jukebox.current_slot = -1;
    jukebox.slot_played.fill(0);
    (void)music_rand_next(jukebox.random_state, 1.0f);
    resolve_slots(jukebox, flags, state);
}

void music_state_begin(Jukebox& jukebox, SongStates flags, MusicState& state)
{
    // The roll must come before the restart: both draw from random_state, and swapping them would
    // give another stock.
    roll_song_rotation(jukebox, state);
    music_state_restart(jukebox, flags, state);
}

// Unlike a restart, this leaves the countdown and the generator alone. With current_slot at -1,
// ordered play begins again at slot 0.
void playlist_resolve(Jukebox& jukebox, SongStates flags, const MusicState& state)
{
    jukebox.current_slot = -1;
    resolve_slots(jukebox, flags, state);
}

// Only picks; marking and playing are left to play_playlist_slot. An empty slot 0 counts as an
// empty playlist, in random order too.
std::int32_t next_playlist_slot(const Jukebox& jukebox, const MusicState& view, float r)
{
    if (jukebox.slot_wave[0] == -1)
        return -1;
    if (view.random != 0) {
        std::int32_t n = 0;
        for (int i = 0; i < Jukebox::kSlots; ++i)
            n += jukebox.slot_wave[static_cast<std::size_t>(i)] != -1 &&
                 jukebox.slot_played[static_cast<std::size_t>(i)] == 0;
        if (n == 0)
            return -1;
        // Takes the k-th unplayed slot. With slots 0, 2 and 3 left and r = 0.5, k is 1 and the
        // walk returns slot 2.
        std::int32_t k = static_cast<std::int32_t>(r * static_cast<float>(n));
        for (int i = 0; i < Jukebox::kSlots; ++i) {
            if (jukebox.slot_wave[static_cast<std::size_t>(i)] == -1 ||
                jukebox.slot_played[static_cast<std::size_t>(i)] != 0)
                continue;
            if (k-- == 0)
                return i;
        }
        return -1;
    }
    // Ordered play ignores the played marks. The first gap ends the list and leads back to slot 0,
    // which the test at the top has shown to be filled.
    const std::int32_t next = (jukebox.current_slot + 1) % Jukebox::kSlots;
    return jukebox.slot_wave[static_cast<std::size_t>(next)] == -1 ? 0 : next;
}

std::int32_t draw_playlist_slot(Jukebox& jukebox, const MusicState& view)
{
    // The draw is spent even in ordered play, so random_state advances equally in both orders.
    return next_playlist_slot(jukebox, view, draw_fraction(jukebox.random_state));
}

// slot must be a valid index; callers test for -1 first. The slot is marked played even without a
// wave, and the history receives the first song that has this wave.
void play_playlist_slot(Jukebox& jukebox, MusicPort& port, std::int32_t slot)
{
    const std::int32_t wave = jukebox.slot_wave[static_cast<std::size_t>(slot)];
    if (wave >= 0)
        port.play(wave, false, 1.0f);
    jukebox.slot_played[static_cast<std::size_t>(slot)] = 1;
    jukebox.current_slot = slot;
    if (const Song* song = song_by_wave(jukebox, wave))
        history_push(jukebox, song->id);
}

void history_push(Jukebox& jukebox, std::int32_t song)
{
    if (song < 0 || song >= kOwnedSongLimit)
        return;
    // An immediate repeat is not stored, so a step back does not land on the same song again.
    if (jukebox.history_count > 0 &&
        jukebox.history[static_cast<std::size_t>(jukebox.history_count - 1)] == song)
        return;
    if (jukebox.history_count == Jukebox::kHistory) {
        // When full, the oldest entry is shifted out, which keeps the newest at history_count - 1.
        std::move(jukebox.history.begin() + 1, jukebox.history.end(), jukebox.history.begin());
        --jukebox.history_count;
    }
    jukebox.history[static_cast<std::size_t>(jukebox.history_count++)] = song;
}

bool tournament_has_theme(std::int32_t code)
{
    return std::any_of(kThemes.begin(), kThemes.end(),
                       [code](const Theme& t) { return t.tournament == code; });
}

bool play_tournament_theme(MusicPort& port, std::int32_t code)
{
    for (const Theme& theme : kThemes) {
        if (theme.tournament == code) {
            // The track goes straight to the port, so a theme enters neither the history nor the
            // slot state.
            port.play(theme.track, false, 1.0f);
            return true;
        }
    }
    return false;
}

// A setting outside the three modes means automatic: 13 owned songs give shuffle, 12 give the
// playlist.
std::int32_t resolve_music_mode(SongStates flags, std::int32_t setting)
{
    if (setting >= kMusicModePlaylist && setting <= kMusicModeRepeat)
        return setting;
    const std::size_t limit = std::min<std::size_t>(flags.size(), kOwnedSongLimit);
    const auto owned = std::count_if(flags.begin(), flags.begin() + static_cast<std::ptrdiff_t>(limit),
                                     [](std::uint8_t f) { return f != 0; });
    return owned > 12 ? kMusicModeShuffle : kMusicModePlaylist;
}

// fight_countdown drives this. While a track plays it falls to -1 and stays there; the first
// silent update then sets the silence, and the update that brings it to 0 starts a song. At a
// cadence of 60 the silence is 180, so the song starts 180 updates after it was set.
void fight_music_step(Jukebox& jukebox, MusicPort& port, SongStates flags, const MusicState& view,
                      std::int32_t tournament, std::int32_t mode)
{
    if (port.has_audio() && port.is_playing()) {
        if (jukebox.fight_countdown >= 0)
            --jukebox.fight_countdown;
        return;
    }
    if (jukebox.fight_countdown < 0) {
        jukebox.fight_countdown = kSilenceSeconds * port.cadence();
        return;
    }
    // A countdown already at 0, as after a restart, drops to -1 here, and the next silent update
    // sets a full silence.
    if (--jukebox.fight_countdown != 0)
        return;
    if (play_tournament_theme(port, tournament))
        return;
    if (mode == kMusicModeShuffle || mode == kMusicModeRepeat) {
        play_mode_song(jukebox, port, flags, view, mode);
        return;
    }
    std::int32_t slot = draw_playlist_slot(jukebox, view);
    // No slot left usually means all were played, so the marks are cleared for one more draw. A
    // second -1 means nothing is playable, and the next try follows another silence.
    if (slot < 0) {
        jukebox.slot_played.fill(0);
        slot = draw_playlist_slot(jukebox, view);
        if (slot < 0)
            return;
    }
    play_playlist_slot(jukebox, port, slot);
}

void play_mode_song(Jukebox& jukebox, MusicPort& port, SongStates flags, const MusicState& view,
                    std::int32_t mode)
{
    const std::int32_t song =
        mode == kMusicModeRepeat ? chosen_song(jukebox, flags, view) : next_shuffled_song(jukebox, flags);
    play_song_noted(jukebox, port, song);
}

// Keeps the current choice while it is still owned, else takes the first owned song of the
// selected playlist, else the lowest owned one, else -1. The fallback is stored, so later calls
// return the same song.
std::int32_t chosen_song(Jukebox& jukebox, SongStates flags, const MusicState& view)
{
    if (jukebox.chosen_song < kOwnedSongLimit &&
        owned_song_by_index(jukebox, flags, jukebox.chosen_song) != nullptr)
        return jukebox.chosen_song;
    for (const std::int32_t index : view.playlists[static_cast<std::size_t>(clamp_playlist(view.selected))]) {
        if (index >= 0 && index < kOwnedSongLimit && owned_song_by_index(jukebox, flags, index) != nullptr) {
            jukebox.chosen_song = index;
            return index;
        }
    }
    std::array<std::int32_t, kOwnedSongLimit> owned{};
    const std::int32_t n = owned_songs(jukebox, flags, owned);
    jukebox.chosen_song = n == 0 ? -1 : owned[0];
    return jukebox.chosen_song;
}

std::int32_t step_owned_song(Jukebox& jukebox, SongStates flags, const MusicState& view,
                             std::int32_t direction)
{
    std::array<std::int32_t, kOwnedSongLimit> owned{};
    const std::int32_t n = owned_songs(jukebox, flags, owned);
    if (n == 0)
        return -1;
    const std::int32_t c = chosen_song(jukebox, flags, view);
    // Adding n keeps the sum from going negative: with n = 5, j = 0 and direction -1 the index is
    // 4, the last song.
    for (std::int32_t j = 0; j < n; ++j)
        if (owned[static_cast<std::size_t>(j)] == c)
            return owned[static_cast<std::size_t>((n + j + direction) % n)];
    // A choice outside the list is treated as standing at position 0.
    return owned[static_cast<std::size_t>((2 * n + direction) % n)];
}

// Deals from a shuffled deck so that each song comes once before a reshuffle. The deck is rebuilt
// when it runs out or when the number of owned songs differs from deck_owned.
std::int32_t next_shuffled_song(Jukebox& jukebox, SongStates flags)
{
    std::array<std::int32_t, kOwnedSongLimit> owned{};
    const std::int32_t n = owned_songs(jukebox, flags, owned);
    if (n == jukebox.deck_owned && jukebox.deck_next < jukebox.deck_count)
        return jukebox.deck[static_cast<std::size_t>(jukebox.deck_next++)];
    // A deck of one is spent as soon as it is dealt, so each call comes back here and returns the
    // same song.
    if (n <= 1) {
        jukebox.deck_count = n;
        jukebox.deck_next = 0;
        jukebox.deck_owned = n;
        if (n == 0)
            return -1;
        jukebox.deck[0] = owned[0];
        jukebox.deck_next = 1;
        return owned[0];
    }
    // Each pass fixes position i - 1 with a pick from the positions not yet fixed, itself
    // included.
    for (std::int32_t i = n; i >= 2; --i) {
        const std::int32_t j = music_rand_below(seeded_shuffle(jukebox), i);
        std::swap(owned[static_cast<std::size_t>(i - 1)], owned[static_cast<std::size_t>(j)]);
    }
    // A new deck never starts with the song just heard.
    if (jukebox.history_count > 0 &&
        owned[0] == jukebox.history[static_cast<std::size_t>(jukebox.history_count - 1)])
        std::swap(owned[0], owned[static_cast<std::size_t>(n - 1)]);
    // This assignment needs kOwnedMax and kOwnedSongLimit to be equal. Only the first n entries
    // count.
    jukebox.deck = owned;
    jukebox.deck_count = n;
    jukebox.deck_owned = n;
    jukebox.deck_next = 1;
    return owned[0];
}

// Repeat mode steps through the owned songs in both directions. In the other modes a step back
// follows the history, and a step forward deals from the deck or draws a slot.
void music_skip(Jukebox& jukebox, MusicPort& port, SongStates flags, const MusicState& view,
                std::int32_t mode, std::int32_t direction)
{
    if (mode == kMusicModeRepeat) {
        jukebox.chosen_song = step_owned_song(jukebox, flags, view, direction);
        play_song_noted(jukebox, port, jukebox.chosen_song);
    } else if (direction < 0) {
        const std::int32_t cur = playing_song(jukebox, port);
        std::int32_t pick = cur;
        if (jukebox.history_count > 1) {
            // The playing song is dropped first so that the one before it is on top. With history
            // 5, 9, 12 and 12 playing, one step back plays 9, the next plays 5, and further ones
            // replay 5.
            if (jukebox.history[static_cast<std::size_t>(jukebox.history_count - 1)] == cur)
                --jukebox.history_count;
            pick = jukebox.history[static_cast<std::size_t>(jukebox.history_count - 1)];
        } else if (jukebox.history_count == 1) {
            pick = jukebox.history[0];
        }
        if (pick < 0)
            pick = cur;
        const Song* song = song_by_index(jukebox, pick);
        if (song != nullptr && song->wave >= 0) {
            // Nothing is pushed, as a pick from the history is already its last entry.
            port.play(song->wave, false, 1.0f);
            // Moves current_slot along so that ordered play goes on from this song; if it is
            // listed twice, the later slot wins.
            for (std::int32_t i = Jukebox::kSlots - 1; i >= 0; --i) {
                if (jukebox.slot_wave[static_cast<std::size_t>(i)] == song->wave) {
                    jukebox.current_slot = i;
                    break;
                }
            }
        }
    } else if (mode == kMusicModeShuffle) {
        play_song_noted(jukebox, port, next_shuffled_song(jukebox, flags));
    } else {
        for (int attempt = 0; attempt < 2; ++attempt) {
            const std::int32_t slot =
                next_playlist_slot(jukebox, view, draw_fraction(seeded_shuffle(jukebox)));
            if (slot >= 0) {
                play_playlist_slot(jukebox, port, slot);
                break;
            }
            jukebox.slot_played.fill(0);
        }
    }
    // Cancels a silence under way; a full one follows once the track has ended.
    jukebox.fight_countdown = -1;
}

void play_picked_song(Jukebox& jukebox, MusicPort& port, std::int32_t song)
{
    jukebox.chosen_song = song;
    // Moves the picked song to the front of the undealt part and counts it as dealt, so this deck
    // will not bring it again. With deck_next 3 and the song at 7, the two swap and deck_next
    // becomes 4.
    for (std::int32_t i = jukebox.deck_next; i < jukebox.deck_count; ++i) {
        if (jukebox.deck[static_cast<std::size_t>(i)] == song) {
            std::swap(jukebox.deck[static_cast<std::size_t>(i)],
                      jukebox.deck[static_cast<std::size_t>(jukebox.deck_next)]);
            ++jukebox.deck_next;
            break;
        }
    }
    play_song_noted(jukebox, port, song);
    jukebox.fight_countdown = -1;
}

void choose_playing_song(Jukebox& jukebox, const MusicPort& port, std::int32_t mode)
{
    const std::int32_t playing = playing_song(jukebox, port);
    if (mode == kMusicModeRepeat && playing >= 0 && playing < kOwnedSongLimit)
        jukebox.chosen_song = playing;
}

// Draws 16 different songs from the whole table, owned or not. A countdown of 0 lets the next
// select_song step start one at once.
void reset_song_order(Jukebox& jukebox)
{
    jukebox.menu_order_ready = 1;
    jukebox.menu_countdown = 0;
    jukebox.menu_played.fill(0);
    std::vector<std::int32_t> pool;
    for (std::int32_t i = 0; i < kSongCount; ++i)
        pool.push_back(i);
    for (std::int32_t k = 0; k < Jukebox::kMenuSongs; ++k) {
        const std::int32_t i = music_rand_below(jukebox.random_state, kSongCount - k);
        jukebox.menu_order[static_cast<std::size_t>(k)] = pool[static_cast<std::size_t>(i)];
        pool.erase(pool.begin() + i);
    }
}

// Acts once per change of key, so repeated calls with the same key do not advance the countdown.
// menu_countdown is 0 when a song is due, positive during the gap, -1 just after a start and lower
// once the track has been seen playing.
void select_song(Jukebox& jukebox, MusicPort& port, std::int32_t key, float gain)
{
    if (key == jukebox.jukebox_key)
        return;
    jukebox.jukebox_key = key;
    if (jukebox.menu_order_ready == 0)
        reset_song_order(jukebox);
    if (port.has_audio() && port.is_playing()) {
        // At 0 the code goes on and replaces whatever track is playing.
        if (jukebox.menu_countdown != 0) {
            --jukebox.menu_countdown;
            return;
        }
    } else if (jukebox.menu_countdown > 0) {
        --jukebox.menu_countdown;
        return;
    } else if (jukebox.menu_countdown == -1) {
        // The last song has not been seen playing yet, so no gap is started; without audio it
        // stays this way.
        return;
    } else if (jukebox.menu_countdown < -1) {
        jukebox.menu_countdown = kMenuGapSeconds * port.cadence();
        return;
    }
    const float r = draw_fraction(jukebox.random_state);
    std::int32_t n = 0;
    for (const std::uint8_t played : jukebox.menu_played)
        n += played == 0;
    if (n == 0) {
        jukebox.menu_played.fill(0);
        n = Jukebox::kMenuSongs;
    }
    // r is below 1, so k is below n and the walk stops at an unplayed entry with h in range.
    std::int32_t k = static_cast<std::int32_t>(r * static_cast<float>(n));
    std::int32_t h = 0;
    for (; h < Jukebox::kMenuSongs; ++h) {
        if (jukebox.menu_played[static_cast<std::size_t>(h)] != 0)
            continue;
        if (k-- == 0)
            break;
    }
    const Song* song = song_by_index(jukebox, jukebox.menu_order[static_cast<std::size_t>(h)]);
    if (song == nullptr && !jukebox.songs.empty())
        song = &jukebox.songs[0];
    if (song != nullptr && port.has_audio())
        port.play(song->wave, false, gain);
    jukebox.menu_played[static_cast<std::size_t>(h)] = 1;
    // The countdown is 0 on every path to this point, so it becomes -1.
    --jukebox.menu_countdown;
}
