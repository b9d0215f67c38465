/*
 * Writes rumble contexts as save text in the shape the rumble reader takes back. A context puts
 * out its keyed fields, then builds the text of each queue and roster entry and adds only those
 * that differ from an empty context's. Queues and roster entries share the ticket writer. Values
 * the reader would refuse, such as a ticket count or a name that is too long, are fitted to its
 * limits before they are written.
 */
#include "save/save_rumble_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "save/save_ranges.h"
#include "save/save_words.h"
#include "save/save_writer.h"
#include "sexp/sexp_quote.h"
#include "world/flow/rumble_entries.h"

namespace {

// A destruction value as the integer the roster reader gave it: truncated, held to the
// 32-bit range the text carries (no number for a NaN: 0).
std::int64_t destruction_integer(float value)
{
    // Must come before the clamp: a NaN passes through it unchanged, and converting one to an
    // integer is undefined.
    if (std::isnan(value))
        return 0;
    // A double holds both 32-bit limits exactly, while a float would round the upper one up to
    // 2147483648. So -2.7 gives -2 and 3e9 gives 2147483647.
    const double t = std::trunc(double(value));
    return std::int64_t(std::clamp(t, double(INT32_MIN), double(INT32_MAX)));
}

void append_part(std::string& out, std::string_view key, const BattleSlotEntry::Part& part)
{
    out += " (";
    out += key;
    out += ' ';
    save_append_int(out, part.id);
    out += ' ';
    save_append_int(out, part.tune);
    out += ')';
}

const RumbleContext& empty_context()
{
    // Built once, on the first call, and then shared. It takes its values from
    // reset_rumble_context, so a change to that reset also changes which queues and entries are
    // left out.
    static const RumbleContext context = [] {
        RumbleContext c{};
        reset_rumble_context(c);
        return c;
    }();
    return context;
}

} // namespace

void save_write_ticket(std::string& out, const RumbleTicket& ticket)
{
    out += "(ticket ";
    save_append_int(out, ticket.opponent);
    out += ' ';
    // A kind outside the table is written as a number, which also keeps the subscript within the
    // three words.
    if (ticket.kind >= 0 && ticket.kind < 3)
        out += kSaveTicketRoles[ticket.kind];
    else
        save_append_int(out, ticket.kind);
    // A negative tournament means the ticket comes from a pool. Opponent 5, kind 1, row 3 and
    // column -1 give (ticket 5 primary (pool 3)).
    if (ticket.tournament < 0) {
        out += " (pool ";
        save_append_int(out, ticket.pool_row);
        // A negative column is left out, and the reader sets -1 when it finds none.
        if (ticket.column >= 0) {
            out += ' ';
            save_append_int(out, ticket.column);
        }
        out += ')';
    } else {
        out += " (tournament ";
        save_append_int(out, ticket.tournament);
        out += ')';
    }
    out += ')';
}

std::string save_write_queue(const RumbleContext::Queue& queue, std::int32_t index)
{
    // The reader wants as many tickets as the count says: write the count it can meet.
    const auto count = static_cast<std::int32_t>(save_fit_value(
        "queue", "count", queue.count, std::clamp<std::int64_t>(queue.count, 0, kSaveTickets.bound)));
    std::string out = "\n  (queue ";
    save_append_int(out, index);
    save_append_int_field(out, "drawable", queue.drawable);
    save_append_int_field(out, "count", count);
    save_append_int_field(out, "out", queue.out);
    save_append_int_field(out, "ready", queue.ready);
    // Runs to the fitted count and not to queue.count: a count of 80 would otherwise read past the
    // 72 tickets.
    for (std::int32_t t = 0; t < count; ++t) {
        out += "\n    ";
        save_write_ticket(out, queue.tickets[t]);
    }
    out += ')';
    return out;
}

std::string save_write_rumble_player(const BattleSlotEntry& entry, std::int32_t index)
{
    std::string out = "\n  (roster ";
    save_append_int(out, index);
    save_append_int_field(out, "player", entry.player);
    out += " (name ";
    // The field ends at its first zero byte, and at 39 bytes: never read past the field, and
    // write no name the reader refuses.
    const std::size_t bytes = strnlen(entry.name, sizeof entry.name);
    const auto kept = static_cast<std::size_t>(save_fit_value(
        "roster", "name bytes", std::int64_t(bytes), std::int64_t(std::min(bytes, kSaveRosterNameBytes))));
    bsexp::sexp_append_quoted(out, std::string_view(entry.name, kept));
    out += ')';
    save_append_int_field(out, "level", entry.level);
    save_append_int_field(out, "ai-profile", entry.ai_profile);
    save_append_int_field(out, "value", entry.value);
    save_append_int_field(out, "queue", entry.queue);
    out += "\n    ";
    save_write_ticket(out, entry.ticket);

    out += "\n    (build";
    save_append_int_field(out, "f_00", entry.f_00);
    append_part(out, "body", entry.body);
    append_part(out, "leg", entry.leg);
    out += " (weapons";
    // Weapons are bare pairs without a key, told apart by their place, so all four are written
    // even when some are unused.
    for (const BattleSlotEntry::Part& weapon : entry.weapons) {
        out += " (";
        save_append_int(out, weapon.id);
        out += ' ';
        save_append_int(out, weapon.tune);
        out += ')';
    }
    out += ')';
    append_part(out, "chip", entry.chip);
    save_append_int_field(out, "color", entry.color);
    save_append_int_field(out, "sticker", entry.sticker);
    save_append_ten_i16(out, "option", entry.options);

    out += ")\n    (pilot";
    save_append_int_field(out, "identity", entry.pilot_identity);
    save_append_int_field(out, "gantrek-identity", entry.pilot_gantrek_identity);
    save_append_int_field(out, "team", entry.pilot_team);
    save_append_int_field(out, "f_06", entry.pilot_f_06);
    out += " (destruction-value ";
    save_append_int(out, destruction_integer(entry.destruction_base));
    out += ' ';
    save_append_int(out, destruction_integer(entry.destruction_at_mid));
    out += ' ';
    save_append_int(out, destruction_integer(entry.destruction_at_max));
    out += ' ';
    // Written as signed, so 200 appears as -56; the reader's cast to an unsigned byte restores it.
    save_append_int(out, std::int8_t(entry.destruction_mid));
    out += ' ';
    save_append_int(out, entry.destruction_negative);
    out += ')';
    save_append_int_field(out, "reaction", entry.reaction);
    save_append_int_field(out, "f_1a", entry.f_1a);

    out += ")\n    (start";
    // A flag other than 0 is written as true and comes back as 1.
    out += entry.start_flag != 0 ? " true " : " false ";
    save_append_int(out, entry.start[0]);
    out += ' ';
    save_append_int(out, entry.start[1]);
    out += ' ';
    save_append_int(out, entry.start[2]);
    out += "))";
    return out;
}

void save_write_rumble(std::string& out, const RumbleContext& context, std::int32_t index)
{
    const RumbleContext& empty = empty_context();
    out += "(rumble ";
    save_append_int(out, index);
    save_append_int_field(out, "regular-quota", context.regular_quota);
    save_append_int_field(out, "entrants", context.entrants);
    save_append_truth_field(out, "fixed-queued", context.fixed_queued != 0);
    out += " (pool-queued";
    // Written in array order without indexes, so all eight values must be there for the reader to
    // place them.
    for (const std::uint8_t queued : context.pool_queued)
        out += queued != 0 ? " 1" : " 0";
    out += ')';
    for (std::int32_t i = 0; i < 3; ++i) {
        std::string text = save_write_queue(context.queues[i], i);
        // The texts are compared and not the structs, so only what a save carries can make a queue
        // differ: a leftover ticket beyond the count doesn't. Both texts are built with the same
        // index, or they would never match.
        if (text != save_write_queue(empty.queues[i], i))
            out += text;
    }
    for (std::int32_t j = 0; j < 6; ++j) {
        std::string text = save_write_rumble_player(context.roster[j], j);
        // For a roster entry too, bytes after the name's terminator make no difference, since they
        // never reach the text.
        if (text != save_write_rumble_player(empty.roster[j], j))
            out += text;
    }
    out += ")\n";
}
