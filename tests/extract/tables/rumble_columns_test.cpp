/*
 * Checks the short texts built from roster records: part fields with a signed row and tune, and
 * the note that joins a pilot's two names. The part tests go from plain values to a slot read from
 * an image. The note test fills the pilot and identity records first, because the image then moves
 * into the run that the calls read.
 */
#include "extract/tables/rumble_columns.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "game_tables_fixture.h"

namespace {

using namespace tables_test;

TEST(RumbleColumns, BuildPartFieldSignedRowAndTune)
{
    EXPECT_EQ(extract::build_part_field("body", static_cast<std::int16_t>(0xFFFF), 0), "(body -1 0)");
    // As a signed byte, 0x9D is 157 - 256 = -99.
    EXPECT_EQ(extract::build_part_field("leg", 12, static_cast<std::int8_t>(0x9D)), "(leg 12 -99)");
    EXPECT_EQ(extract::build_part_field("chip", 0, 0x63), "(chip 0 99)");
    EXPECT_EQ(extract::build_part_field("arm_a", -32768, -128), "(arm_a -32768 -128)");
}

TEST(RumbleColumns, BuildPartSlotLeavesItsFourthByteUnread)
{
    XbeImage xbe = game_tables_xbe();
    // The row is the first two bytes, -1, and the tune the third, -99. The last byte is 0x7F so
    // that reading it would change the text.
    const std::uint8_t slot[4] = {0xFF, 0xFF, 0x9D, 0x7F};
    poke_bytes(xbe, kGameTablesStrings, slot, 4);
    EXPECT_EQ(extract::rumble_build_part(xbe, "back_a", kGameTablesStrings), "(back_a -1 -99)");
}

TEST(RumbleColumns, PilotNamesNote)
{
    const std::uint32_t pilots = extract::kRumblePilotRecords;
    const std::uint32_t identities = extract::kRumbleIdentities;
    XbeImage xbe = game_tables_xbe();
    poke_string(xbe, kGameTablesStrings, "Ann");
    poke_string(xbe, kGameTablesStrings + 8, "Bolt");
    poke_string(xbe, kGameTablesStrings + 16, "Last");
    poke_u32(xbe, identities, kGameTablesStrings);
    poke_u32(xbe, identities + 16, kGameTablesStrings + 8);
    // identity 2 keeps the name address 0
    poke_u32(xbe, identities + 16 * 989, kGameTablesStrings + 16);
    // The record past the last identity would give a name if the range were not checked.
    poke_u32(xbe, identities + 16 * 990, kGameTablesStrings);

    struct Case {
        std::uint32_t pilot;
        std::uint16_t identity;
        std::uint16_t gantrek_identity;
        const char* note;
    };
    // A missing name leaves its side blank but keeps the slash, and two missing names give an
    // empty note. Identity 990 is the first one out of range.
    const Case cases[] = {
        {0, 0, 1, "Ann / Bolt"},    {1, 0, 990, "Ann / "},   {2, 0xFFFF, 1, " / Bolt"},
        {3, 990, 1000, ""},         {4, 0xFFFF, 0xFFFB, ""}, {5, 2, 1, " / Bolt"},
        {6, 0, 2, "Ann / "},        {7, 2, 2, ""},           {8, 989, 0x8000, "Last / "},
        {1059, 1, 0, "Bolt / Ann"}, {1060, 0, 1, ""},        {0xFFFFFFFF, 0, 1, ""},
    };
    for (const Case& c : cases) {
        const std::uint32_t record = pilots + 28 * c.pilot;
        // Pilot 0xFFFFFFFF wraps to 28 bytes before the table. The check keeps the pokes inside
        // the image.
        if (record >= kGameTablesBase && record + 4 <= kGameTablesEnd) {
            poke_u16(xbe, record, c.identity);
            poke_u16(xbe, record + 2, c.gantrek_identity);
        }
    }
    TablesRun run(std::move(xbe));
    for (const Case& c : cases)
        EXPECT_EQ(extract::pilot_names_note(run.context, c.pilot), c.note) << c.pilot;
}

} // namespace
