#pragma once

#include <cstdint>
#include <string>

#include "world/flow/rumble_context.h"

// Queues and roster entries equal to empty ones are left out of the text.

// One rumble form for context `index`, ending with a line feed.
void save_write_rumble(std::string& out, const RumbleContext& context, std::int32_t index);
// The text of one queue form: at most 72 tickets, with the count clamped to 0..72.
std::string save_write_queue(const RumbleContext::Queue& queue, std::int32_t index);
// The text of one roster form.
std::string save_write_rumble_player(const BattleSlotEntry& entry, std::int32_t index);
// One ticket form.
void save_write_ticket(std::string& out, const RumbleTicket& ticket);
