/*
 * Checks that the compiler lays out the saved records just as a Python model does. The test builds
 * one text from sizeof and offsetof, runs the model script through a pipe, and compares the two
 * texts whole. A record gives a line with its size, then a line for each field listed here, so the
 * order of the statements is part of what must match. A field that is moved, resized or listed in
 * another order has to change on both sides together.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <string>

#include "world/game_state/garages.h"
#include "world/game_state/pilot_profile.h"

namespace {

// Appends the label, the byte offset and the byte size, parted by single spaces: a 4-byte field at
// offset 8 labelled "X.y" gives "X.y 8 4". The label is passed apart from the field, so nothing
// ties the two together but the caller.
#define LAYOUT_LINE(out, record, name, field)                                                                \
    out += std::string(name) + " " + std::to_string(offsetof(record, field)) + " " +                         \
           std::to_string(sizeof(record::field)) + "\n"

// The World's records against a ctypes model of their field tables.
TEST(SavedLayout, TheRecordsMatchAModelOfTheirFieldTables)
{
    std::string want;
    want += "OwnedPart " + std::to_string(sizeof(OwnedPart)) + "\n";
    LAYOUT_LINE(want, OwnedPart, "OwnedPart.garage", garage);
    LAYOUT_LINE(want, OwnedPart, "OwnedPart.tune", tune);
    LAYOUT_LINE(want, OwnedPart, "OwnedPart.kind", kind);
    LAYOUT_LINE(want, OwnedPart, "OwnedPart.part", part);
    LAYOUT_LINE(want, OwnedPart, "OwnedPart.name", name);
    want += "GarageBuild " + std::to_string(sizeof(GarageBuild)) + "\n";
    LAYOUT_LINE(want, GarageBuild, "GarageBuild.body", body);
    LAYOUT_LINE(want, GarageBuild, "GarageBuild.leg", leg);
    LAYOUT_LINE(want, GarageBuild, "GarageBuild.arm", arm);
    LAYOUT_LINE(want, GarageBuild, "GarageBuild.back", back);
    LAYOUT_LINE(want, GarageBuild, "GarageBuild.chip", chip);
    LAYOUT_LINE(want, GarageBuild, "GarageBuild.option", option);
    LAYOUT_LINE(want, GarageBuild, "GarageBuild.name", name);
    LAYOUT_LINE(want, GarageBuild, "GarageBuild.color", color);
    LAYOUT_LINE(want, GarageBuild, "GarageBuild.sticker", sticker);
    want += "Garages " + std::to_string(sizeof(Garages)) + "\n";
    LAYOUT_LINE(want, Garages, "Garages.owned", owned);
    LAYOUT_LINE(want, Garages, "Garages.builds", builds);
    LAYOUT_LINE(want, Garages, "Garages.unlocked", unlocked);
    LAYOUT_LINE(want, Garages, "Garages.selected", selected);
    LAYOUT_LINE(want, Garages, "Garages.colors_owned", colors_owned);
    LAYOUT_LINE(want, Garages, "Garages.stickers_owned", stickers_owned);
    want += "PilotProfile " + std::to_string(sizeof(PilotProfile)) + "\n";
    LAYOUT_LINE(want, PilotProfile, "PilotProfile.pilot_name", pilot_name);
    LAYOUT_LINE(want, PilotProfile, "PilotProfile.total_earned", total_earned);
    LAYOUT_LINE(want, PilotProfile, "PilotProfile.best_payout", best_payout);
    LAYOUT_LINE(want, PilotProfile, "PilotProfile.battles", battles);
    LAYOUT_LINE(want, PilotProfile, "PilotProfile.wins", wins);
    LAYOUT_LINE(want, PilotProfile, "PilotProfile.kills", kills);
    LAYOUT_LINE(want, PilotProfile, "PilotProfile.drones_shot_down", drones_shot_down);
    LAYOUT_LINE(want, PilotProfile, "PilotProfile.play_time", play_time);
    LAYOUT_LINE(want, PilotProfile, "PilotProfile.longest_battle", longest_battle);
    LAYOUT_LINE(want, PilotProfile, "PilotProfile.shortest_battle", shortest_battle);
    LAYOUT_LINE(want, PilotProfile, "PilotProfile.saves", saves);
    LAYOUT_LINE(want, PilotProfile, "PilotProfile.enemy_weapons_destroyed", enemy_weapons_destroyed);
    LAYOUT_LINE(want, PilotProfile, "PilotProfile.weapons_destroyed", weapons_destroyed);
    LAYOUT_LINE(want, PilotProfile, "PilotProfile.play_clock", play_clock);
    // The music player's fields, which the model lists flat in the profile.
    const auto music_line = [&](const char* name, std::size_t at, std::size_t size) {
        // The offset within MusicState is added to that of the music member, giving the distance
        // from the start of the profile: with music at 100, a field at 8 inside it is listed at
        // 108.
        want += std::string(name) + " " + std::to_string(offsetof(PilotProfile, music) + at) + " " +
                std::to_string(size) + "\n";
    };
    music_line("PilotProfile.playlists", offsetof(MusicState, playlists), sizeof(MusicState::playlists));
    music_line("PilotProfile.music_random", offsetof(MusicState, random), sizeof(MusicState::random));
    music_line("PilotProfile.music_selected", offsetof(MusicState, selected), sizeof(MusicState::selected));
    music_line("PilotProfile.playlist_names", offsetof(MusicState, names), sizeof(MusicState::names));
    music_line("PilotProfile.sonic_amp_stock", offsetof(MusicState, sonic_amp_stock),
               sizeof(MusicState::sonic_amp_stock));
    LAYOUT_LINE(want, PilotProfile, "PilotProfile.camera_view", camera_view);
    LAYOUT_LINE(want, PilotProfile, "PilotProfile.buttons", buttons);

    const std::string command = std::string(QT_SYSTEM_PYTHON3) + " " + QT_SAVED_LAYOUT;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string got;
    char buffer[256];
    // A line longer than 255 characters arrives in pieces, which the appending joins again.
    // Reading goes on to the end of the output before pclose, so the script can't be cut off while
    // it still writes.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        got += buffer;
    // A script that fails stops the test here, so its exit status is reported instead of a
    // mismatch against partial output.
    ASSERT_EQ(pclose(pipe), 0);
    EXPECT_EQ(got, want);
}

#undef LAYOUT_LINE

} // namespace
