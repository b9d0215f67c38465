/*
 * Puts the garages and the pilot profile into their new-game state by overwriting whatever they
 * held. Both resets fill with empty values first and then set the few entries that start
 * otherwise, so that order must stay.
 */
#include "world/game_state/game_state_reset.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::array<std::int16_t, PilotProfile::kNameCodes> kDefaultPilotName = {169, 200, 4,  177, 175,
                                                                                  157, -1,  -1, -1,  -1};
constexpr std::int32_t kFirstSong = 77;
// Bits 0, 1 and 2: 1 + 2 + 4 = 7.
constexpr std::uint32_t kFirstGarages = 7;

} // namespace

void reset_garages(Garages& garages)
{
    garages.owned.fill(empty_owned_part());
    garages.builds.fill(empty_garage_build());
    garages.unlocked = kFirstGarages;
    garages.selected = -1;
    garages.colors_owned.fill(0);
    garages.stickers_owned.fill(0);
    garages.colors_owned[0] = 1;
    // Must stay the sticker that empty_garage_build() puts on each build.
    garages.stickers_owned[GarageBuild::kStartSticker] = 1;
}

PlayerButtons default_player_buttons()
{
    return PlayerButtons{0, 0, 0, {5, 4, 1, 3, 7, 6, 0, 2}};
}

void reset_options(PilotProfile& profile)
{
    profile = PilotProfile{};
    profile.pilot_name = kDefaultPilotName;
    // Starts at the maximum because no fight could be shorter than a zero record.
    profile.shortest_battle = PilotProfile::kShortestFightDefault;
    for (auto& playlist : profile.music.playlists)
        playlist.fill(-1);
    profile.music.playlists[0][0] = kFirstSong;
    profile.music.random = 0;
    profile.music.selected = 0;
    // The cleared profile holds zeros, but an empty name needs -1.
    for (auto& name : profile.music.names)
        name.fill(-1);
    profile.music.sonic_amp_stock.fill(-1);
    profile.camera_view = 1;
    profile.buttons = default_player_buttons();
}
