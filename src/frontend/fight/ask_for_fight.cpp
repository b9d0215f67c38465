#include "frontend/fight/ask_for_fight.h"

#include "frontend/front_end.h"

void ask_for_fight(FrontEnd& front_end, FightKind kind)
{
    FightRequest& request = front_end.fight_request;
    request.kind = kind;
    request.front_end_state = front_end.state;
    request.versus = front_end.vs;
    for (int seat = 0; seat < FightRequest::kSeats; ++seat) {
        request.seat_joined[std::size_t(seat)] = front_end.vs_joined[seat];
        request.seat_builds[std::size_t(seat)] = front_end.vs_builds[seat];
    }
    request.stage = front_end.vs_stage;
}
