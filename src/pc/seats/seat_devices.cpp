/*
 * Brings the framework's local players into line with the seat table in a fixed order: input
 * ownership, player refresh, pad list, player count, binds profiles, then input sources. What a
 * player should have is worked out from the freshly rebuilt pad list, so a seat whose pad has gone
 * wants no source but keeps its device key. Only differences between wanted and current sources
 * are toggled.
 */
#include "pc/seats/seat_devices.h"

#include <algorithm>
#include <vector>

#include "brindle/api/local_player.h"
#include "pc/seats/framework_players.h"
#include "pc/seats/seat_table.h"

namespace {

constexpr InputSource kKeyboardSource{kInputSourceKeyboard, 0};
constexpr InputSource kMouseSource{kInputSourceMouse, 0};

void wanted_sources(const SeatTable& table, int player, std::vector<InputSource>& out)
{
    out.clear();
    if (table.seat_mode == 0) {
        out.push_back(kKeyboardSource);
        out.push_back(kMouseSource);
        for (const std::int32_t id : table.connected_pads)
            out.push_back({kInputSourceGamepad, id});
        return;
    }
    const Seat& seat = table.seats[player];
    if (seat.in_use == 0 || !seat_device_live(table, seat.device))
        return;
    if (seat.device.kind == kDeviceKeyboard) {
        out.push_back(kKeyboardSource);
        out.push_back(kMouseSource);
    } else {
        out.push_back({kInputSourceGamepad, seat.device.id});
    }
}

bool seat_listed(const std::vector<InputSource>& list, InputSource source)
{
    return std::find(list.begin(), list.end(), source) != list.end();
}

} // namespace

void seat_devices_refresh(SeatTable& table, BrindleHandle& framework)
{
    // Before the refresh, so that it hands no source to a free seat.
    framework_set_seats_own_inputs(framework, table.seat_mode != 0);
    framework_refresh_players(framework);
    table.connected_pads.clear();
    framework_controller_ids(framework, table.connected_pads);
    const std::int32_t wanted_count = table.seat_mode != 0 ? kSeatCount : 1;

    // Both ids are copied out before a player is added, so nothing reads this pointer once the
    // player list may have changed.
    const LocalPlayer* first = framework_player(framework, 0);
    const std::int32_t binds = first != nullptr ? first->binds_profile_id : -1;
    const std::int32_t input_settings = first != nullptr ? first->input_settings_profile_id : -1;
    while (framework_player_count(framework) < wanted_count) {
        const std::int32_t before = framework_player_count(framework);
        const std::int32_t added = framework_add_player(framework);
        // An index below the old count means nothing was appended; leaving here keeps the loop
        // from running on without progress.
        if (added < before)
            break;
        framework_set_binds_profile(framework, added, binds);
        framework_set_input_settings(framework, added, input_settings);
    }
    // Players go from the end, so those that stay keep the index that ties them to their seat.
    while (framework_player_count(framework) > wanted_count) {
        if (!framework_remove_player(framework, framework_player_count(framework) - 1))
            break;
    }

    // Kept across calls so that a refresh in steady state allocates nothing.
    thread_local std::vector<InputSource> wanted;
    thread_local std::vector<InputSource> current;
    // The profiles go first: setting one refreshes the framework's players, which in
    // single-player mode hands the keyboard to a player left without a source.
    for (std::int32_t i = 0; i < wanted_count && i < framework_player_count(framework); ++i) {
        // Profile ids are one above the player index: player index 2 uses profile 3 if it exists,
        // else profile 1.
        const std::int32_t own = framework_has_binds_profile(framework, i + 1) ? i + 1 : 1;
        if (framework_player(framework, i)->binds_profile_id != own)
            framework_set_binds_profile(framework, i, own);
    }
    for (std::int32_t i = 0; i < wanted_count && i < framework_player_count(framework); ++i) {
        wanted_sources(table, i, wanted);
        // A copy, so that both loops compare against the sources held before the first toggle.
        // With keyboard and mouse current and one pad wanted, that makes three toggles.
        current = framework_player(framework, i)->inputs;
        for (const InputSource& source : current) {
            if (!seat_listed(wanted, source))
                framework_toggle_input(framework, i, source);
        }
        for (const InputSource& source : wanted) {
            if (!seat_listed(current, source))
                framework_toggle_input(framework, i, source);
        }
    }
}
