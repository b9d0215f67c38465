/*
 * Reads one rumble form of a save into its context: the keyed numbers first, then the queue and
 * roster forms inside it. Queues and roster entries share the ticket reader, and an entrant also
 * passes through the build, pilot and start readers. Values are stored as they are read, so a
 * failure can leave a context partly filled and the caller must then discard it. Each index is
 * checked against the shared range table before it picks an array element.
 */
#include "save/save_rumble_reader.h"

#include <cstring>

#include "save/save_ranges.h"
#include "save/save_values.h"
#include "save/save_words.h"
#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"

namespace {

// Counts from the first element after the head: in (queue 2 ...), n = 0 reads the 2.
bool read_number_at(std::string& error, bsexp::SexpRef list, std::uint32_t n, std::int64_t& out)
{
    return bsexp::sexp_read_number(error, bsexp::sexp_nth_value(list, n), out);
}

// (key ID TUNE) into a part slot.
bool read_part(std::string& error, bsexp::SexpRef build, std::string_view key, BattleSlotEntry::Part& part)
{
    const bsexp::SexpRef list = bsexp::sexp_find_list(build, key);
    std::int64_t id = 0;
    std::int64_t tune = 0;
    // Both numbers are read before either is stored, so a part is never left with a new id and an
    // old tune.
    if (!read_number_at(error, list, 0, id) || !read_number_at(error, list, 1, tune))
        return false;
    part.id = static_cast<std::int16_t>(id);
    part.tune = static_cast<std::int8_t>(tune);
    return true;
}

// Sub-steps 1 to 4 of the build: any failure is the build's own message.
bool read_build_fields(std::string& error, bsexp::SexpRef build, BattleSlotEntry& e)
{
    return bsexp::sexp_read_keyed_number(error, build, "f_00", e.f_00) &&
           read_part(error, build, "body", e.body) && read_part(error, build, "leg", e.leg) &&
           read_part(error, build, "chip", e.chip) &&
           bsexp::sexp_read_keyed_number(error, build, "color", e.color) &&
           bsexp::sexp_read_keyed_number(error, build, "sticker", e.sticker) &&
           bsexp::sexp_read_keyed_numbers(error, build, "option", e.options, 10, -1, false);
}

bool read_build(std::string& error, bsexp::SexpRef build, BattleSlotEntry& e)
{
    static constexpr std::string_view kBadBuild = "bad roster (build)";
    // The step's message stands for its sub-readers': read them with a scratch text.
    std::string scratch;
    if (!read_build_fields(scratch, build, e))
        return save_fail(error, kBadBuild);
    // Five children are the head word and four weapon slots.
    const bsexp::SexpRef weapons = bsexp::sexp_find_list(build, "weapons");
    if (!bsexp::sexp_node_valid(weapons) || bsexp::sexp_child_count(weapons) != 5)
        return save_fail(error, kBadBuild);
    for (std::uint32_t w = 0; w < 4; ++w) {
        // A weapon slot is a bare pair such as (12 3) with no head word, so its numbers are
        // children 0 and 1 and not values after a head.
        const bsexp::SexpRef slot = bsexp::sexp_nth_value(weapons, w);
        std::int64_t id = 0;
        std::int64_t tune = 0;
        // A failing number inside a weapons child keeps its own message.
        if (!bsexp::sexp_read_number(error, bsexp::sexp_nth_child(slot, 0), id) ||
            !bsexp::sexp_read_number(error, bsexp::sexp_nth_child(slot, 1), tune))
            return false;
        e.weapons[w].id = static_cast<std::int16_t>(id);
        e.weapons[w].tune = static_cast<std::int8_t>(tune);
    }
    return true;
}

bool read_pilot(std::string& error, bsexp::SexpRef pilot, BattleSlotEntry& e)
{
    std::int64_t values[5] = {};
    // The chain stops at the first key that fails, and that key's message is the one reported. The
    // destruction numbers wait in values because they go to fields of three different types.
    if (!bsexp::sexp_read_keyed_number(error, pilot, "identity", e.pilot_identity) ||
        !bsexp::sexp_read_keyed_number(error, pilot, "gantrek-identity", e.pilot_gantrek_identity) ||
        !bsexp::sexp_read_keyed_number(error, pilot, "team", e.pilot_team) ||
        !bsexp::sexp_read_keyed_number(error, pilot, "f_06", e.pilot_f_06) ||
        !read_keyed_numbers64(error, pilot, "destruction-value", values, 5, 0, true) ||
        !bsexp::sexp_read_keyed_number(error, pilot, "reaction", e.reaction) ||
        !bsexp::sexp_read_keyed_number(error, pilot, "f_1a", e.f_1a))
        return false;
    // The World keeps the curve as floats, the text as integers.
    e.destruction_base = static_cast<float>(static_cast<std::int32_t>(values[0]));
    e.destruction_at_mid = static_cast<float>(static_cast<std::int32_t>(values[1]));
    e.destruction_at_max = static_cast<float>(static_cast<std::int32_t>(values[2]));
    // The writer puts this byte out as a signed number: 200 stands in the text as -56, and the
    // cast turns -56 back into 200.
    e.destruction_mid = static_cast<std::uint8_t>(values[3]);
    e.destruction_negative = static_cast<std::int8_t>(values[4]);
    return true;
}

bool read_start(std::string& error, bsexp::SexpRef start, BattleSlotEntry& e)
{
    static constexpr std::string_view kBadStart = "bad roster (start set x y z)";
    // The form is the head, the flag and three numbers, as in (start true 10 0 -5).
    if (bsexp::sexp_child_count(start) != 5)
        return save_fail(error, kBadStart);
    // The flag has to be one of the two words; a number such as 1 is refused.
    const bsexp::SexpRef flag = bsexp::sexp_nth_value(start, 0);
    const bool set = bsexp::sexp_symbol_equals(flag, "true");
    if (!set && !bsexp::sexp_symbol_equals(flag, "false"))
        return save_fail(error, kBadStart);
    // A bad coordinate is reported as a bad start form, so the number reader's own message goes
    // into a text that is dropped.
    std::string scratch;
    std::int64_t xyz[3] = {};
    for (std::uint32_t i = 0; i < 3; ++i) {
        if (!read_number_at(scratch, start, i + 1, xyz[i]))
            return save_fail(error, kBadStart);
    }
    // The entry is touched only now, when the flag and all three coordinates have been read.
    e.start_flag = set ? 1 : 0;
    for (int i = 0; i < 3; ++i)
        e.start[i] = static_cast<std::int32_t>(xyz[i]);
    return true;
}

} // namespace

bool parse_ticket_role(std::string_view word, std::int32_t& role)
{
    // The place of a word in the table is the role's number, so reordering the table would change
    // the meaning of existing saves.
    for (std::size_t i = 0; i < 3; ++i) {
        if (word == kSaveTicketRoles[i]) {
            role = static_cast<std::int32_t>(i);
            return true;
        }
    }
    // The writer puts out a role outside 0 to 2 as a plain number, and this takes it back: 7 reads
    // as role 7.
    return save_whole_strtol(word, role);
}

bool read_rumble_ticket(std::string& error, bsexp::SexpRef form, RumbleTicket& ticket)
{
    if (!bsexp::sexp_symbol_equals(bsexp::sexp_first_child(form), "ticket"))
        return save_fail(error, "bad (ticket opponent role place)");
    std::int64_t opponent = 0;
    if (!read_number_at(error, form, 0, opponent))
        return false;
    ticket.opponent = static_cast<std::int32_t>(opponent);
    const bsexp::SexpRef role = bsexp::sexp_nth_value(form, 1);
    // The role must be a single word or number; a nested list or a missing element is refused
    // before its text is parsed.
    if (bsexp::sexp_is_list(role) || !bsexp::sexp_node_valid(role) ||
        !parse_ticket_role(bsexp::sexp_node_text(role), ticket.kind))
        return save_fail(error, "unknown word: " + std::string(bsexp::sexp_node_text(role)));
    // A ticket names either a tournament or a pool row, and -1 marks what it doesn't name. All
    // three are set first so that nothing from an earlier use of the ticket survives.
    ticket.pool_row = -1;
    ticket.column = -1;
    ticket.tournament = -1;
    // The tournament form wins: when it is there, a pool form beside it is not read and the row
    // and column stay -1.
    if (bsexp::sexp_node_valid(bsexp::sexp_find_list(form, "tournament")))
        return read_keyed_i32(error, form, "tournament", ticket.tournament);
    const bsexp::SexpRef pool = bsexp::sexp_find_list(form, "pool");
    std::int64_t row = 0;
    if (!read_number_at(error, pool, 0, row))
        return false;
    ticket.pool_row = static_cast<std::int32_t>(row);
    // (pool 4 2) has three children and carries a column; (pool 4) has two and leaves the column
    // at -1.
    if (bsexp::sexp_child_count(pool) >= 3) {
        std::int64_t column = 0;
        if (!read_number_at(error, pool, 1, column))
            return false;
        ticket.column = static_cast<std::int32_t>(column);
    }
    return true;
}

bool read_rumble_queue(std::string& error, bsexp::SexpRef form, RumbleQueue& queue)
{
    // Each row ties a key to a reference into the queue, so the loop below stores straight into
    // the queue's fields.
    const struct {
        std::string_view key;
        std::int32_t& counter;
    } counters[] = {
        {"drawable", queue.drawable}, {"count", queue.count}, {"out", queue.out}, {"ready", queue.ready}};
    // The draws hold their ticket indexes to the tickets themselves.
    for (const auto& c : counters) {
        if (!read_keyed_i32(error, form, c.key, c.counter))
            return false;
    }
    std::int32_t i = 0;
    // The walk starts at the queue's own index and also meets the keyed counters; only ticket
    // forms are taken, in the order of the text.
    for (bsexp::SexpRef e = bsexp::sexp_nth_value(form, 0); bsexp::sexp_node_valid(e);
         e = bsexp::sexp_next_sibling(e)) {
        if (!bsexp::sexp_symbol_equals(bsexp::sexp_first_child(e), "ticket"))
            continue;
        // The check comes before the subscript: with room for 72 tickets, a 73rd has i = 72 and is
        // refused before anything is written past the array.
        if (!check_index(error, i, kSaveTickets.bound, kSaveTickets.name) ||
            !read_rumble_ticket(error, e, queue.tickets[i]))
            return false;
        ++i;
    }
    // Tickets fill the slots from 0 without gaps, so the count must equal the number found. A
    // queue without ticket forms passes only with a count of 0.
    if (i != queue.count)
        return save_fail(error, "a queue's tickets don't match its count");
    return true;
}

bool read_rumble_entrant(std::string& error, bsexp::SexpRef form, BattleSlotEntry& entry)
{
    const bsexp::SexpRef name = bsexp::sexp_value_by_key(form, "name", 0);
    const std::string_view text = bsexp::sexp_node_text(name);
    // The length limit leaves room for the terminating zero; a longer name is refused and not cut.
    if (!bsexp::sexp_node_valid(name) || bsexp::sexp_is_list(name) || text.size() > kSaveRosterNameBytes)
        return save_fail(error, "bad roster (name)");
    // Clearing the whole field supplies the terminator and removes the tail of a longer earlier
    // name.
    std::memset(entry.name, 0, sizeof entry.name);
    // An empty view may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!text.empty())
        std::memcpy(entry.name, text.data(), text.size());

    std::int32_t value = 0;
    std::int32_t queue = 0;
    if (!bsexp::sexp_read_keyed_number(error, form, "player", entry.player) ||
        !bsexp::sexp_read_keyed_number(error, form, "level", entry.level) ||
        !bsexp::sexp_read_keyed_number(error, form, "ai-profile", entry.ai_profile) ||
        !read_keyed_i32(error, form, "value", value) || !read_keyed_i32(error, form, "queue", queue))
        return false;
    entry.value = value;
    entry.queue = queue;
    // These forms are found by their heads, so their order in the text is free, but the order here
    // decides which error is reported when several are bad.
    return read_rumble_ticket(error, bsexp::sexp_find_list(form, "ticket"), entry.ticket) &&
           read_build(error, bsexp::sexp_find_list(form, "build"), entry) &&
           read_pilot(error, bsexp::sexp_find_list(form, "pilot"), entry) &&
           read_start(error, bsexp::sexp_find_list(form, "start"), entry);
}

bool read_rumble_section(std::string& error, bsexp::SexpRef form, RumbleContext* contexts,
                         std::int32_t& count)
{
    std::int64_t n = 0;
    if (!read_number_at(error, form, 0, n) || !check_index(error, n, kSaveContexts.bound, kSaveContexts.name))
        return false;
    // Counted as soon as the index holds; a failure further down makes the whole parse fail
    // anyway, so the early count does no harm.
    ++count;
    RumbleContext& context = contexts[n];
    if (!read_keyed_i32(error, form, "regular-quota", context.regular_quota) ||
        !read_keyed_i32(error, form, "entrants", context.entrants) ||
        !read_keyed_bool(error, form, "fixed-queued", context.fixed_queued))
        return false;
    const bsexp::SexpRef pool_queued = bsexp::sexp_find_list(form, "pool-queued");
    if (!bsexp::sexp_node_valid(pool_queued))
        return save_fail(error, "missing (pool-queued ...)");
    // The child count includes the head word, which is no value.
    const std::uint32_t values = bsexp::sexp_child_count(pool_queued) - 1;
    if (values != 8)
        return save_fail(error, "(pool-queued) has " + std::to_string(values) + " values");
    for (std::uint32_t i = 0; i < 8; ++i) {
        std::int64_t v = 0;
        if (!read_number_at(error, pool_queued, i, v))
            return false;
        // Stored as a plain 0 or 1: a 7 in the text becomes 1.
        context.pool_queued[i] = static_cast<std::uint32_t>(v) != 0 ? 1 : 0;
    }
    // A queue or roster entry that the form doesn't mention keeps what the caller's context
    // already held; nothing here resets it.
    for (bsexp::SexpRef e = bsexp::sexp_nth_value(form, 0); bsexp::sexp_node_valid(e);
         e = bsexp::sexp_next_sibling(e)) {
        const bsexp::SexpRef head = bsexp::sexp_first_child(e);
        std::int64_t index = 0;
        if (bsexp::sexp_symbol_equals(head, "queue")) {
            if (!read_number_at(error, e, 0, index) ||
                !check_index(error, index, kSaveQueues.bound, kSaveQueues.name) ||
                !read_rumble_queue(error, e, context.queues[index]))
                return false;
        } else if (bsexp::sexp_symbol_equals(head, "roster")) {
            if (!read_number_at(error, e, 0, index) ||
                !check_index(error, index, kSaveRosters.bound, kSaveRosters.name) ||
                !read_rumble_entrant(error, e, context.roster[index]))
                return false;
        }
    }
    return true;
}
