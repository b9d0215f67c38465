/*
 * Records a won ticket in the story by setting one flag to 1, picked by the ticket's kind after
 * its indices pass their range checks, so marking the same ticket twice changes nothing more.
 */
#include "world/game_state/story_ticket.h"
#include "world/game_state/ticket_kind.h"

namespace {

constexpr std::int32_t kTicketAlternate = 0;
constexpr std::int32_t kTicketPrimary = 1;

bool pool_row_valid(std::int32_t row)
{
    return row >= 0 && row < StoryProgress::kPoolRows;
}

} // namespace

void story_mark_ticket_beaten(StoryProgress& story, const RumbleTicket& ticket)
{
    switch (ticket.kind) {
    case kTicketAlternate:
        if (pool_row_valid(ticket.pool_row) && ticket.column >= 0 && ticket.column < kTicketAlternates) {
            // Cell 0 of a row belongs to the primary, so alternates sit one further on: column 0
            // sets cell 1 and column 7 sets cell 8.
            story.pool_states[ticket.pool_row][1 + ticket.column] = 1;
        }
        break;
    case kTicketPrimary:
        if (pool_row_valid(ticket.pool_row)) {
            story.pool_states[ticket.pool_row][0] = 1;
        }
        break;
    case kTicketFixed:
        if (ticket.tournament >= 0 && ticket.tournament < StoryProgress::kTournaments) {
            story.won_tournaments[ticket.tournament] = 1;
        }
        break;
    default:
        break;
    }
}
