#pragma once

#include <cstdint>

#include "world/flow/rumble_context.h"

// The ticket queue operations of a rumble context. A queue belongs to at most 72
// tickets; its present ones are tickets[0 .. ready - 1].

// Opponent ids a ticket may name.
constexpr std::int32_t kMaxOpponentId = 1186;

// Every ticket (-1, -1, 0, -1, -1), the counters 0.
void rumble_queue_clear(RumbleContext::Queue& queue);
// Appends a ticket; ignored for an id outside 0..1186 or a full queue.
void rumble_queue_push(RumbleContext::Queue& queue, const RumbleTicket& ticket);
// Puts a new ticket at the ready position; ignored for an id outside 0..1186.
// The counters stop at 72 so that a later draw stays inside the tickets.
void rumble_queue_insert_ready(RumbleContext::Queue& queue, const RumbleTicket& ticket);
// Brings counters read from outside (a save) into 0..72 with ready and out within
// count. False when anything had to change.
bool rumble_queue_validate(RumbleContext::Queue& queue);
// Takes ticket i out: the ones behind it move down one place.
void rumble_queue_remove(RumbleContext::Queue& queue, std::int32_t i);
