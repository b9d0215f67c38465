/*
 * Copies the asking state, the versus seats and the stage into the front end's fight request,
 * overwriting those fields on each call.
 */
#include "frontend/fight/ask_for_fight.h"

#include "frontend/front_end.h"
#include "frontend/versus/vs_fight_machine.h"

void ask_for_fight(FrontEnd& front_end, FightKind kind)
{
    FightRequest& request = front_end.fight_request;
    const VsEntry& vs = front_end.vs;
    request.kind = kind;
    request.front_end_state = front_end.state;
    request.versus = vs.versus_active != 0;
    for (int seat = 0; seat < FightRequest::kSeats; ++seat) {
        const auto s = std::size_t(seat);
        request.seat_joined[s] = vs.joined[s] != 0;
        request.seat_builds[s] = vs.stock_loadout[s];
        request.seat_kept[s] = vs.saved_index[s];
    }
    // Cleared before the versus test, so a request outside versus carries no machines over from an
    // earlier one.
    request.kept_machines.clear();
    if (request.versus) {
        for (const VsSave& save : vs.saved_machines)
            request.kept_machines.push_back(vs_fight_machine(save));
    }
    request.stage = vs.area;
}
