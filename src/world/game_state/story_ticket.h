#pragma once

#include "world/flow/battle_slot_entry.h"
#include "world/game_state/story_progress.h"

// Marks the opponent of an entrant's ticket beaten in the story: a primary or an
// alternate of its pool row, or the won flag of a fixed opponent's tournament. Other
// kinds and out-of-range rows change nothing.
void story_mark_ticket_beaten(StoryProgress& story, const RumbleTicket& ticket);
