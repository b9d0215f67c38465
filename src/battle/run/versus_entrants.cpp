/*
 * Turns the four seats of the versus entry screen into a packed list of entrants, each with a
 * build number and button values. Seats that did not enter leave no gap: with seats 1 and 3
 * entered, entrant 0 is seat 1 and entrant 1 is seat 3.
 */
#include "battle/run/versus_entrants.h"

#include <algorithm>

#include "world/fighter/fighter_reset.h"

namespace {

constexpr std::int32_t kDefaultButtons[kVsButtonValues] = {0, 0, 0, 5, 4, 1, 3, 7, 6, 0, 2};

} // namespace

VsEntrants vs_entrants_build(const VsSeatEntry (&seats)[4], const std::vector<VsSavedMachine>& saved,
                             std::int32_t stock_count)
{
    VsEntrants out;
    for (std::int32_t seat = 0; seat < 4; ++seat) {
        const VsSeatEntry& entry = seats[seat];
        if (!entry.entered)
            continue;
        VsEntrant entrant;
        entrant.seat = seat;
        const std::int32_t choice = entry.saved_choice;
        // A choice that is negative, past the list or not in use falls back to the stock machine
        // and default buttons.
        if (choice >= 0 && choice < std::int32_t(saved.size()) && saved[std::size_t(choice)].in_use) {
            const VsSavedMachine& machine = saved[std::size_t(choice)];
            // Numbered before the push, so the number matches the record's place: with a
            // stock_count of 40, the first two saved machines get 40 and 41.
            entrant.build = stock_count + std::int32_t(out.saved_builds.size());
            std::copy(machine.buttons, machine.buttons + kVsButtonValues, entrant.buttons);
            FighterBuildRecord record{};
            fighter_build_record_init(record, machine.build_row);
            out.saved_builds.push_back(record);
        } else {
            entrant.build = entry.stock_build;
            std::copy(kDefaultButtons, kDefaultButtons + kVsButtonValues, entrant.buttons);
        }
        out.entrants.push_back(entrant);
    }
    return out;
}
