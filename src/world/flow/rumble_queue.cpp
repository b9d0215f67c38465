/*
 * Edits a fixed array of rumble tickets and the four counters beside it in place, with removal
 * touching tickets alone and validation touching counters alone.
 */
#include "world/flow/rumble_queue.h"

#include <algorithm>

namespace {

constexpr std::int32_t kTickets = RumbleContext::Queue::kTickets;
constexpr RumbleTicket kEmptyTicket{-1, -1, 0, -1, -1};

bool id_queueable(std::int32_t id)
{
    return id >= 0 && id <= kMaxOpponentId;
}

} // namespace

void rumble_queue_clear(RumbleContext::Queue& queue)
{
    for (RumbleTicket& t : queue.tickets) {
        t = kEmptyTicket;
    }
    queue.drawable = 0;
    queue.count = 0;
    queue.out = 0;
    queue.ready = 0;
}

void rumble_queue_push(RumbleContext::Queue& queue, const RumbleTicket& ticket)
{
    // A negative count is refused along with a full queue, since count is the array index below.
    if (!id_queueable(ticket.opponent) || queue.count >= kTickets || queue.count < 0) {
        return;
    }
    queue.tickets[queue.count] = ticket;
    queue.drawable += 1;
    queue.ready = std::min(queue.count, queue.ready) + 1;
    queue.count += 1;
}

void rumble_queue_insert_ready(RumbleContext::Queue& queue, const RumbleTicket& ticket)
{
    if (!id_queueable(ticket.opponent)) {
        return;
    }
    if (queue.ready >= 0 && queue.ready < kTickets) {
        queue.tickets[queue.ready] = ticket;
    }
    queue.ready = std::min(std::min(queue.ready, queue.count) + 1, kTickets);
    queue.count = std::min(queue.count + 1, kTickets);
}

bool rumble_queue_validate(RumbleContext::Queue& queue)
{
    const RumbleContext::Queue before = queue;
    // count is clamped first because it caps ready and out, and ready then caps drawable. Count
    // 80, ready 75, out 5 and drawable 90 become 72, 72, 5 and 72, and the result is false.
    queue.count = std::clamp(queue.count, 0, kTickets);
    queue.ready = std::clamp(queue.ready, 0, queue.count);
    queue.out = std::clamp(queue.out, 0, queue.count);
    queue.drawable = std::clamp(queue.drawable, 0, queue.ready);
    return before.count == queue.count && before.ready == queue.ready && before.out == queue.out &&
           before.drawable == queue.drawable;
}

// The counters stay as they are and the last place keeps its old ticket: removing 1 from A, B, C
// leaves A, C, C. i must not be negative.
void rumble_queue_remove(RumbleContext::Queue& queue, std::int32_t i)
{
    const std::int32_t end = std::min(queue.count, kTickets);
    for (std::int32_t j = i + 1; j < end; ++j) {
        queue.tickets[j - 1] = queue.tickets[j];
    }
}
