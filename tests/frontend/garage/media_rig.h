/*
 * Drives the media player screen one update at a time for the tests. The constructor fills a world
 * and a jukebox and enters the screen; a test may still change the world before its first step.
 * Each step runs one update and returns the cues it raised, and the helpers that walk the menu are
 * built on it, so the tick advances for them too.
 */
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/garage/media_screen.h"
#include "pc/pads/pad_state.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui.h"
#include "world/world.h"

namespace media_test {

inline constexpr std::int32_t kGarageMenu = 13;
inline constexpr std::int32_t kNameEntry = 22;

// The media player on a recording Ui: 81 songs with tracks 100 and on, the first `owned`
// of them heard, eight empty unnamed playlists and playlist 0 for the fights.
struct MediaRig {
    Ui ui;
    FrontEnd front_end;
    std::unique_ptr<World> world = std::make_unique<World>();

    explicit MediaRig(std::int32_t owned = 20, std::int32_t cadence = 60)
    {
        ui_test::seed_texture_sizes(ui, 4000, 16.0f, 16.0f);
        ui.cadence = cadence;
        front_end.world = world.get();
        std::memset(world->story.songs, 0, sizeof world->story.songs);
        for (std::int32_t i = 0; i < owned; ++i)
            world->story.songs[std::size_t(i)] = 2;
        MusicState& music = world->profile.music;
        for (auto& list : music.playlists)
            list.fill(-1);
        for (auto& name : music.names)
            name.fill(-1);
        music.random = 0;
        music.selected = 0;
        for (std::int32_t i = 0; i < 81; ++i) {
            Song song;
            song.id = i;
            song.wave = 100 + i;
            song.title = "T" + std::to_string(i);
            song.artist = "A" + std::to_string(i);
            front_end.jukebox.songs.push_back(song);
        }
        enter(kGarageMenu);
    }
    // Builds a fresh screen, so whatever must survive a second entry has to sit in front_end or
    // the world, as the parked record of the rename trip does.
    void enter(std::int32_t from)
    {
        front_end.previous_state = from;
        front_end.exit_index = -1;
        front_end.screen = MediaScreen{};
        media_enter(front_end, ui);
    }
    MediaScreen& s() { return std::get<MediaScreen>(front_end.screen); }
    std::vector<int> step(std::uint16_t pressed = 0)
    {
        // Emptied before the update, so the returned cues and the draw list left behind belong to
        // this update alone.
        ui.cues.clear();
        ui.draw_list.clear();
        ui.pads[0].pressed = pressed;
        ui.pads[0].repeat = pressed;
        media_update(front_end, ui);
        ui.pads[0] = SeatPad{};
        ui.pointer.clicked = false;
        ui.pointer.wheel = 0;
        ui.pointer.moved = false;
        ++ui.tick;
        std::vector<int> cues;
        for (const UiCue& c : ui.cues)
            cues.push_back(c.cue);
        return cues;
    }
    // Gives up silently after 600 updates, and runs none if the step is already reached.
    void run_until(std::int32_t step_wanted)
    {
        for (int i = 0; i < 600 && s().step != step_wanted; ++i)
            step();
    }
    void to_menu() { run_until(kMediaMenu); }
    // Down the menu to an item, letting the marker settle after each move.
    void menu_to(std::int32_t item)
    {
        // Only Down is pressed and nothing bounds the loop, so item must be one the cursor reaches
        // that way.
        while (s().menu_cursor != item) {
            step(kPadDown);
            for (int i = 0; i < 12; ++i)
                step();
        }
    }
    void open_item(std::int32_t item)
    {
        to_menu();
        menu_to(item);
        step(kPadA);
    }
    // Into the catalogue of the shown playlist, past its opening.
    void to_catalogue()
    {
        open_item(1);
        run_until(kMediaEditSelect);
        step(kPadA);
        // Multiplying before dividing keeps the scaling close: cadence 60 waits for 69, cadence 30
        // for 34.
        for (int i = 0; i < 200 && s().catalogue_intro < 69 * ui.cadence / 60; ++i)
            step();
    }
    // The click lasts for one update: step drops clicked afterwards, while present and the
    // position stay.
    void click(float x, float y)
    {
        ui.pointer.present = true;
        ui.pointer.x = x;
        ui.pointer.y = y;
        ui.pointer.clicked = true;
    }
};

} // namespace media_test
