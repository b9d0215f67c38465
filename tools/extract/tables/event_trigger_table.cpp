/*
 * Checks the predicate names against the executable, then turns its array of 36-byte trigger
 * records into the event_triggers table. For each record, small readers bound to that record's
 * address fetch bytes as signed or unsigned, and the fields are added in the order they have in
 * the record. State numbers and the predicate slot are paired with names from the shared name
 * functions. The check and the table share only the executable image, so the check has no effect
 * on the rows.
 */
#include "extract/tables/event_trigger_table.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include <SDL3/SDL_log.h>

#include "extract/tables/float_format.h"
#include "extract/tables/state_predicate_names.h"
#include "extract/tables/table_file.h"
#include "extract/tables/table_values.h"

namespace extract {

namespace {

constexpr std::uint32_t kEventTriggerTable = 0x1d0e00;
constexpr std::uint32_t kEventTriggerSize = 36;
constexpr std::int32_t kEventTriggerCount = 110;
constexpr std::uint32_t kEventPredicateTable = 0x40e7a0;
// Valid slots are 0 to 74, which is why 75 in a trigger can stand for no predicate.
constexpr std::int32_t kEventPredicateSlots = 75;

// Two slots run the same code exactly when they have the same name; a pair that breaks
// that means the names no longer fit this executable.
void event_check_predicate_names(const XbeImage& xbe)
{
    for (std::int32_t n = 0; n < kEventPredicateSlots; ++n) {
        // Each slot holds a code address; equal addresses mean that the slots share one routine.
        const std::uint32_t code_n =
            xbe_read_u32(xbe, kEventPredicateTable + 4 * static_cast<std::uint32_t>(n));
        const std::string name_n = event_predicate_names(n);
        // Starting at n + 1 visits each pair once and never compares a slot with itself: 75 * 74 /
        // 2 = 2775 pairs.
        for (std::int32_t m = n + 1; m < kEventPredicateSlots; ++m) {
            const std::uint32_t code_m =
                xbe_read_u32(xbe, kEventPredicateTable + 4 * static_cast<std::uint32_t>(m));
            // Comparing the two truth values catches both kinds of mismatch: one address under two
            // names, and two addresses under one name. Slots that agree in both or differ in both
            // stay silent.
            if ((code_n == code_m) != (name_n == event_predicate_names(m)))
                SDL_Log("tables: predicate names %d and %d don't match the code", n, m);
        }
    }
}

// Keeps the number and its name together for the three state fields of a trigger, so both come
// from the same word.
std::string event_state_field(const char* key, std::int32_t state)
{
    return concat_name_number_label(key, state, app_state_name(state));
}

} // namespace

bool write_event_trigger_table(TablesContext& context)
{
    const XbeImage& xbe = context.xbe;
    event_check_predicate_names(xbe);

    TableFile table;
    table.name = "event_triggers";
    table.source = "event_policy_table (EventTrigger)";
    table.va = kEventTriggerTable;
    table.row_count = kEventTriggerCount;
    table.comments = {
        "trigger: leaving state src for state dst plays the conversation state instead of dst when "
        "every condition holds; rows are found by state",
        "prereq_first, prereq_last: the trigger rows (id) done before this one, both 0 for none; "
        "repeat: -1 replays, 1 once",
        "predicate: slot of the predicate table, 75 none; any tournament from 56, stage from 4, rule "
        "from 28, night from 2; stage is the selector / 2 and the predicate's argument",
        "enabled: 0 on rows only the help menu plays; background: location 0..5, 6 none; cast: the "
        "portrait actors, -1 an empty place",
        "music: row of tables/music_files.sexp, -1 none, 202 dynamic; volume: 0..1; the padding bytes "
        "at 0x15 and 0x1d are zero in every row",
    };

    for (std::int32_t k = 0; k < kEventTriggerCount; ++k) {
        // Record 1 starts at 0x1d0e00 + 36 = 0x1d0e24; the offsets used below count from this
        // address.
        const std::uint32_t record = kEventTriggerTable + kEventTriggerSize * static_cast<std::uint32_t>(k);
        // The cast to a signed byte must come before the widening: 0xff then gives -1, the value
        // that repeat and cast use, and not 255.
        const auto i8 = [&](std::uint32_t offset) {
            return static_cast<std::int64_t>(static_cast<std::int8_t>(xbe_read_u8(xbe, record + offset)));
        };
        const auto u8 = [&](std::uint32_t offset) {
            return static_cast<std::int64_t>(xbe_read_u8(xbe, record + offset));
        };
        TableRow row{"trigger", {}, ""};
        row.fields.push_back(concat_name_number("id", k));
        row.fields.push_back(event_state_field("state", xbe_read_i32(xbe, record + 0x00)));
        row.fields.push_back(event_state_field("src", xbe_read_i32(xbe, record + 0x04)));
        row.fields.push_back(event_state_field("dst", xbe_read_i32(xbe, record + 0x08)));
        row.fields.push_back(concat_name_number("prereq_first", i8(0x0c)));
        row.fields.push_back(concat_name_number("prereq_last", i8(0x0d)));
        row.fields.push_back(concat_name_number("repeat", i8(0x0e)));
        // Read unsigned, as an index into the predicate slots. The name function is called for 75
        // as well, so it has to accept the number one past the last slot.
        const std::int32_t predicate = xbe_read_u8(xbe, record + 0x0f);
        row.fields.push_back(
            concat_name_number_label("predicate", predicate, event_predicate_names(predicate)));
        row.fields.push_back(concat_name_number("tournament", u8(0x10)));
        row.fields.push_back(concat_name_number("stage", u8(0x11)));
        row.fields.push_back(concat_name_number("rule", u8(0x12)));
        row.fields.push_back(concat_name_number("night", u8(0x13)));
        row.fields.push_back(concat_name_number("enabled", u8(0x14)));
        // Offset 0x15 is passed over as padding, so background follows enabled at 0x16.
        row.fields.push_back(concat_name_number("background", i8(0x16)));
        // Six signed bytes fill 0x17 to 0x1c; the padding byte at 0x1d then brings music to an
        // even offset.
        row.fields.push_back(write_xbe_list_i8("cast", xbe, record + 0x17, 6));
        // The 16-bit word is made signed so that 0xffff comes out as -1, the mark for no music.
        row.fields.push_back(
            concat_name_number("music", static_cast<std::int16_t>(xbe_read_u16(xbe, record + 0x1e))));
        // The four bytes at 0x20 to 0x23 end the 36-byte record. The shortest text that reads back
        // to the same float is used, so 0.5 is written as 0.5.
        row.fields.push_back(
            concat_strings("volume", format_float_shortest(xbe_read_f32(xbe, record + 0x20))));
        table_add_row(table, row);
    }
    return write_table_file(context, table);
}

} // namespace extract
