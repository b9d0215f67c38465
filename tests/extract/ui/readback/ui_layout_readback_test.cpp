/*
 * Pokes tables and a timeline into a made-up executable, writes them as text and loads that text
 * through packs with the game's own readers, then compares the result with the poked values.
 * layout_read_back does the whole trip for layout tables: labels, forms, pack, reader. One test
 * uses a table of each main kind, one uses random int tables, and the last builds a timeline out
 * of linked records and calls the timeline writer and reader directly.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "extract/ui/layout_table_text.h"
#include "extract/ui/ui_timelines_text.h"
#include "game_tables_fixture.h"
#include "ui/layouts/ui_layout_reader.h"
#include "ui/support/ui_test_packs.h"
#include "ui/timelines/timeline.h"
#include "ui/timelines/ui_timelines.h"

namespace {

using namespace tables_test;

constexpr std::uint32_t kLayoutReadbackBase = 0x10000;

XbeImage layout_readback_xbe()
{
    XbeImage xbe = game_tables_xbe();
    xbe.base_address = kLayoutReadbackBase;
    return xbe;
}

extract::LayoutCatalogueRow layout_readback_row(const char* name, std::uint32_t address, const char* type,
                                                std::int32_t count)
{
    return {"menu", name, address, type, count, "", "menu", "readers", "", ""};
}

// The forms of the rows, one layout file, read back through the game's layout reader.
std::vector<LayoutTable> layout_read_back(const XbeImage& xbe,
                                          const std::vector<extract::LayoutCatalogueRow>& rows,
                                          const std::vector<extract::LayoutAddressName>& names)
{
    const auto types = extract::layout_types_by_name();
    // Built from all the rows at once, so that a pointer in one table can be named after another
    // table in the same file.
    const extract::LayoutLabels labels = extract::make_layout_labels(rows, names, types);
    extract::UiSjisMap map;
    extract::UiAssetUses uses;
    std::string text = ";; menu\n";
    for (const extract::LayoutCatalogueRow& row : rows)
        text += extract::write_layout_table(xbe, labels, map, row, types.at(row.type), uses);
    ui_test::LayoutPacks packs({{"menu", text}});
    // The reader turns the lines of text layers into glyph codes, so the font must be filled
    // before ui_read_layout runs. With these three glyphs, "AB" becomes 1 2.
    packs.ui().font.glyphs = {{'A', 1}, {'B', 2}, {'C', 3}};
    std::vector<LayoutTable> tables;
    ui_read_layout(packs.ui(), "menu", tables);
    return tables;
}

TEST(UiLayoutReadback, SpritesValuesStringsTextLayersAndWordsAsPoked)
{
    XbeImage xbe = layout_readback_xbe();
    const std::int32_t sprites[] = {5, -1, 7};
    for (std::uint32_t i = 0; i < 3; ++i) {
        const std::uint32_t at = 0x190000 + 28 * i;
        poke_i32(xbe, at, sprites[i]);
        // The x values -0.25, 1.25 and 2.75 are exact in binary; 0.1f below is not and tests the
        // printed digits.
        poke_f32(xbe, at + 4, 1.5f * float(i) - 0.25f);
        poke_f32(xbe, at + 8, 480.0f);
        poke_i32(xbe, at + 12, int(i) + 2);
        // The top bit is set, so the color only survives if it is written and read as unsigned.
        poke_u32(xbe, at + 16, 0x80FF4000u + i);
        poke_f32(xbe, at + 20, 0.1f);
        poke_u32(xbe, at + 24, 0x4008u);
    }
    // Seventeen values are one more than fits a line, and the first seven are negative: 6 * 6 - 40
    // = -4, but 7 * 7 - 40 = 9.
    for (std::uint32_t i = 0; i < 17; ++i)
        poke_i32(xbe, 0x191000 + 4 * i, int(i * i) - 40);
    poke_string(xbe, 0x300000, "AB");
    poke_string(xbe, 0x300010, "");
    poke_u32(xbe, 0x192000, 0x300000);
    poke_u32(xbe, 0x192004, 0); // a null string prints 0
    poke_u32(xbe, 0x192008, 0x300010);
    const char* lines[] = {"A", "B", "", "AB", "CA", "C"};
    for (std::uint32_t k = 0; k < 6; ++k) {
        poke_string(xbe, 0x300100 + 0x10 * k, lines[k]);
        poke_u32(xbe, 0x193000 + 4 * k, 0x300100 + 0x10 * k);
    }
    poke_i32(xbe, 0x193000 + 24, 40);  // x
    poke_i32(xbe, 0x193000 + 28, -8);  // y
    poke_u32(xbe, 0x194000, 0x191008); // Words_pi: two values into the int table
    poke_i32(xbe, 0x194004, -3);
    poke_u32(xbe, 0x194008, 0x190000);
    poke_i32(xbe, 0x19400C, 9);
    // The tables come back in this order, and the checks below index them by it.
    const std::vector<extract::LayoutCatalogueRow> rows = {
        layout_readback_row("D_00190000", 0x190000, "SpriteSlot", 3),
        layout_readback_row("D_00191000", 0x191000, "int", 17),
        layout_readback_row("names", 0x192000, "string", 3),
        layout_readback_row("boxes", 0x193000, "MsgBox", 1),
        layout_readback_row("refs", 0x194000, "Words_pi", 2)};
    // Only the two D_ tables are given address names, and they are the ones the refs rows point
    // at.
    const std::vector<LayoutTable> tables =
        layout_read_back(xbe, rows, {{0x190000, "D_00190000"}, {0x191000, "D_00191000"}});

    ASSERT_EQ(tables.size(), 5u);
    EXPECT_EQ(tables[0].name, "D_00190000");
    EXPECT_EQ(tables[0].va, 0x190000u);
    EXPECT_EQ(tables[0].count, 3);
    ASSERT_EQ(tables[0].sprites.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const LayoutSprite& s = tables[0].sprites[i];
        EXPECT_EQ(s.sprite, sprites[i]) << i;
        EXPECT_EQ(s.x, 1.5f * float(i) - 0.25f) << i;
        EXPECT_EQ(s.y, 480.0f);
        EXPECT_EQ(s.blend, int(i) + 2);
        EXPECT_EQ(s.color, 0x80FF4000u + i);
        EXPECT_EQ(s.z, 0.1f) << "nine digits hold a float exactly";
        EXPECT_EQ(s.flags, 0x4008u);
    }
    ASSERT_EQ(tables[1].values.size(), 17u) << "the break after 16 values reads on";
    for (std::size_t i = 0; i < 17; ++i)
        EXPECT_EQ(tables[1].values[i], double(int(i * i) - 40)) << i;
    EXPECT_EQ(tables[2].strings, (std::vector<std::string>{"AB", "", ""})) << "a null string is written 0";
    ASSERT_EQ(tables[3].text_layers.size(), 1u);
    const TextLayer& box = tables[3].text_layers[0];
    using Codes = std::vector<std::uint16_t>;
    // The codes follow the glyph list set in layout_read_back: "CA" gives 3 then 1, and the empty
    // third line keeps its place as an empty list.
    const Codes expected[] = {{1}, {2}, {}, {1, 2}, {3, 1}, {3}};
    for (std::size_t k = 0; k < 6; ++k)
        EXPECT_EQ(box.lines[k], expected[k]) << k;
    EXPECT_EQ(box.x, 40);
    EXPECT_EQ(box.y, -8);
    // A pointer into a D_ table reads as the table's address: the offset is dropped.
    EXPECT_EQ(tables[4].values, (std::vector<double>{0x191000, -3, 0x190000, 9}));
}

TEST(UiLayoutReadback, RandomIntTablesReadBackValueForValue)
{
    // The fixed seed makes each run use the same tables, so a failing round can be repeated.
    std::mt19937 random(20261217);
    for (int round = 0; round < 20; ++round) {
        XbeImage xbe = layout_readback_xbe();
        // Counts run from 1 to 40, so the rounds can fall on both sides of the 16-value line break
        // and never ask for an empty table.
        const std::int32_t count = std::int32_t(random() % 40) + 1;
        std::vector<double> poked;
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t value = std::int32_t(random());
            poke_i32(xbe, 0x190000 + 4 * std::uint32_t(i), value);
            // A double holds each 32-bit integer exactly, so the comparison below needs no
            // tolerance.
            poked.push_back(value);
        }
        const std::vector<LayoutTable> tables =
            layout_read_back(xbe, {layout_readback_row("v", 0x190000, "int", count)}, {});
        ASSERT_EQ(tables.size(), 1u);
        EXPECT_EQ(tables[0].values, poked) << count;
    }
}

// Both timelines of a poked executable, read back through a pack by the game's reader.
TEST(UiLayoutReadback, TimelinesThroughTheGamesReader)
{
    XbeImage xbe = layout_readback_xbe();
    // The records form a chain of pointers: the timeline leads to the frame array at 0x202000,
    // frame 0 to its commands at 0x203000, and these to the place at 0x204000 and the background
    // at 0x205000.
    const std::uint32_t timeline = 0x200000;
    const std::uint32_t parts = 0x201000;
    poke_i32(xbe, timeline, 2);               // define count
    poke_u16(xbe, timeline + 0x0A, 30);       // fps
    poke_i32(xbe, timeline + 0x0C, 2);        // frames
    poke_u32(xbe, timeline + 0x14, 0x202000); // frame array
    // A frame takes 8 bytes, a 16-bit command count and a pointer at offset 4, so frame 1 starts
    // at 0x202008.
    poke_u16(xbe, 0x202000, 2);
    poke_u32(xbe, 0x202004, 0x203000);
    poke_u16(xbe, 0x202008, 0); // an empty frame
    poke_i32(xbe, 0x203000, 1); // a place command
    poke_u32(xbe, 0x203004, 0x204000);
    poke_i32(xbe, 0x203008, 7); // a background
    poke_u32(xbe, 0x20300C, 0x205000);
    // The word is stored low byte first, and the reader's color takes the bytes in memory order,
    // which gives 0x804020ff.
    poke_u32(xbe, 0x205000, 0xff204080); // bytes 80 40 20 ff
    poke_i32(xbe, 0x204004, 3);          // depth
    poke_u8(xbe, 0x204008, 1);
    // The matrix is four floats from offset 0x0C. Only the first and last are poked, so it reads
    // back as 1 0 0 1.
    poke_f32(xbe, 0x20400C, 1.0f);
    poke_f32(xbe, 0x204018, 1.0f);
    // The position is stored as integers but comes back as floats.
    poke_i32(xbe, 0x20401C, 320);
    poke_i32(xbe, 0x204020, -12);
    for (std::uint32_t k = 0; k < 4; ++k)
        poke_f32(xbe, 0x204024 + 4 * k, 0.5f);
    poke_i32(xbe, parts + 8, 3); // part 0's depth

    std::string text;
    std::string error;
    // The writer reports failure through its result and fills error, which the assertion prints.
    ASSERT_TRUE(extract::write_timeline(xbe, "meter", timeline, parts, {}, text, error)) << error;
    // The name in this path must match the "meter" that is passed to the reader below.
    ui_test::TestPack core{"core", {{"ui/timelines/meter.sexp", text}}, {}};
    ui_test::UiPacks packs({core});
    packs.index_entries({core});
    ASSERT_TRUE(packs.opened()) << packs.error();
    ui_read_timelines(packs.ui(), "meter");
    const Timeline* read = ui_timeline(packs.ui(), "meter");
    // Fatal, because the lines below dereference the pointer; the written text is printed to show
    // what the reader was given.
    ASSERT_NE(read, nullptr) << text;
    ASSERT_EQ(read->frames.size(), 2u) << text;
    EXPECT_EQ(read->fps, 30);
    const TimelineFrame& first = read->frames[0];
    EXPECT_EQ(first.command_count, 2) << text;
    EXPECT_TRUE(first.has_background);
    EXPECT_EQ(first.background, 0x804020ffu);
    ASSERT_EQ(first.places.size(), 1u) << text;
    const TimelinePlace& place = first.places[0];
    EXPECT_EQ(place.depth, 3);
    EXPECT_EQ(place.move, 1);
    EXPECT_EQ(place.matrix, (std::array<float, 4>{1, 0, 0, 1}));
    EXPECT_EQ(place.x, 320.0f);
    EXPECT_EQ(place.y, -12.0f);
    EXPECT_EQ(place.color, (std::array<float, 4>{0.5f, 0.5f, 0.5f, 0.5f}));
    // A frame without commands is kept and not skipped, so frame numbers stay the same as in the
    // executable.
    EXPECT_EQ(read->frames[1].command_count, 0);
    // The parts give seven entries although only part 0 was poked.
    ASSERT_EQ(read->depths.size(), 7u) << text;
    EXPECT_EQ(read->depths[0], 3);
    EXPECT_EQ(read->sprites, std::vector<std::int32_t>(7, -1)) << "no registry row names a part";
}

} // namespace
