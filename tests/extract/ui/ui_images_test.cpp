/*
 * Checks the extraction of UI sprites by building a small disc in memory, running the extractor on
 * it and comparing what comes out. The first tests call the naming, slot table, portrait map and
 * art class functions directly. The later ones run write_ui_images as a whole: tables are poked
 * into the executable image, texture sets are added, the disc is opened, and then the index,
 * manifest, console text and PNG files are compared with literals. ImageRun holds the fullest such
 * disc and serves both the main test and the write failures.
 */
#include "extract/ui/ui_images.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/textures/read_texture_set.h"
#include "game_tables_fixture.h"
#include "setup/rgba_png.h"
#include "support/test_support.h"
#include "ui_family_disc.h"

namespace {

using uifamily_test::dxt1_set;
using uifamily_test::UiDisc;

// The records end where the rows begin: 28 records of 0x28 bytes take 0x460 bytes, and 0x1C42E8 +
// 0x460 = 0x1C4748. A record number of 28 or more would therefore overwrite the rows.
constexpr std::uint32_t kPortraitRecords = 0x1C42E8;
constexpr std::uint32_t kPortraitRows = 0x1C4748;

// Portrait record r: its asset and its nine row numbers.
void portrait_record(UiDisc& u, std::uint32_t r, std::int32_t asset, const std::vector<std::int32_t>& rows)
{
    // The stride of 0x28 is one 32-bit asset number followed by nine 32-bit row numbers.
    tables_test::poke_i32(u.disc.xbe, kPortraitRecords + 0x28 * r, asset);
    // Rows that aren't given become -1, which names nothing. Left at 0 they would name row 0.
    for (std::uint32_t k = 0; k < 9; ++k)
        tables_test::poke_i32(u.disc.xbe, kPortraitRecords + 0x28 * r + 4 + 4 * k,
                              k < rows.size() ? rows[k] : -1);
}

// Fills the five sprite ids at the start of a 0x1C-byte row and leaves the row's last eight bytes
// alone. Row 1 starts at 0x1C4748 + 0x1C = 0x1C4764.
void portrait_row(UiDisc& u, std::uint32_t row, const std::vector<std::int32_t>& sprites)
{
    // Missing sprites are padded with -1, because 0 is a real sprite id.
    for (std::uint32_t s = 0; s < 5; ++s)
        tables_test::poke_i32(u.disc.xbe, kPortraitRows + 0x1C * row + 4 * s,
                              s < sprites.size() ? sprites[s] : -1);
}

// Cuts the text at each newline and drops the newline itself: "a\nb\n" gives "a" and "b", with no
// empty line at the end, since start then equals the size.
std::vector<std::string> index_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Top-level forms of the index: every line that doesn't start with blanks or ";".
std::vector<std::string> index_forms(const std::string& text)
{
    std::vector<std::string> forms;
    for (const std::string& line : index_lines(text)) {
        if (line.starts_with(";"))
            continue;
        // An indented line continues the form before it, so the two are joined again with the
        // newline between them. A form can then be compared as one literal, line breaks included.
        // The first line that isn't a comment must start a form.
        if (line.starts_with("  "))
            forms.back() += "\n" + line;
        else
            forms.push_back(line);
    }
    return forms;
}

} // namespace

TEST(UiImages, TextureSetNames)
{
    struct Case {
        int binlink;
        const char* path;
        const char* name;
    };
    // A binlink index of 0 or more gives that binlink's name. With -1 the name comes from the
    // path: the part after the last backslash, cut at the dot, less one trailing "_tex" unless
    // nothing would be left. So "tex_tex_tex.x" loses one suffix and becomes "tex_tex", while
    // "_tex.xpr" keeps its "_tex".
    const Case cases[] = {
        {0, "", "cont"},
        {-1, "d:\\media\\ui\\menu_tex.xpr", "menu"},
        {-1, "d:\\media\\ui\\x_tex.xpr", "x"},
        {-1, "d:\\media\\ui\\_tex.xpr", "_tex"},
        {-1, "d:\\media\\ui\\a.b_tex", "a"},
        {-1, "d:\\media\\ui\\plain", "plain"},
        {-1, "d:\\media\\ui\\tex_tex_tex.x", "tex_tex"},
    };
    GameDisc disc;
    disc.binlinks[0] = "cont";
    for (const Case& c : cases) {
        AssetRecord record;
        record.binlink = c.binlink;
        record.path = c.path;
        disc.assets.push_back(record);
    }
    // The case number doubles as the asset number, so the assets must be added in the order of the
    // cases.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(extract::texture_set_name(disc, std::int32_t(i)), cases[i].name) << cases[i].path;
}

// Sets fill their slots in asset order; only kind-3 assets with exactly two slot values, a
// first slot up to 533 and a count above 0 take part, and only slots 0 to 533 are kept.
TEST(UiImages, SlotTableInAssetOrder)
{
    struct Row {
        std::uint32_t kind;
        std::vector<std::int32_t> values;
    };
    // Each row becomes the asset of the same number, and the values are the first slot and the
    // slot count. The row with 2147483647 slots has an end that doesn't fit 32 bits, so the fill
    // has to stop at the table's edge and not run through the count.
    const Row rows[] = {
        {3, {10, 3}},           // 0: slots 10-12
        {3, {11, 2}},           // 1: slots 11-12, after asset 0
        {0, {20, 1}},           // not a texture set
        {3, {21, 1, 0}},        // three values
        {3, {534, 1}},          // first slot past the table
        {3, {22, 0}},           // no slots
        {3, {533, 2147483647}}, // only slot 533 is kept, at once
        {3, {-2, 4}},           // slots 0 and 1, textures 2 and 3
    };
    GameDisc disc;
    for (const Row& row : rows) {
        AssetRecord record;
        record.kind = row.kind;
        record.values = row.values;
        disc.assets.push_back(record);
    }
    const extract::SlotTable table = extract::make_slot_table(disc);
    ASSERT_EQ(table.size(), 534u);
    // Turns a slot's textures into (asset, texture) pairs, kept in their stored order so that the
    // order is compared too.
    auto entries = [&](std::size_t slot) {
        std::vector<std::pair<int, int>> out;
        for (const extract::SlotTexture& t : table[slot])
            out.emplace_back(t.asset, t.texture);
        return out;
    };
    using Entries = std::vector<std::pair<int, int>>;
    EXPECT_EQ(entries(10), (Entries{{0, 0}}));
    // Both sets cover slot 11. Asset 0 starts at 10, so it gives texture 11 - 10 = 1; asset 1
    // starts at 11 and gives texture 0. The lower asset comes first, and that is the one a sprite
    // takes in the full run below.
    EXPECT_EQ(entries(11), (Entries{{0, 1}, {1, 0}}));
    EXPECT_EQ(entries(12), (Entries{{0, 2}, {1, 1}}));
    EXPECT_EQ(entries(13), Entries{});
    EXPECT_EQ(entries(20), Entries{});
    EXPECT_EQ(entries(21), Entries{});
    EXPECT_EQ(entries(22), Entries{});
    EXPECT_EQ(entries(533), (Entries{{6, 0}}));
    // The set starts at slot -2, so slot 0 gets texture 0 - (-2) = 2. Textures 0 and 1 would
    // belong to negative slots, which the table doesn't hold.
    EXPECT_EQ(entries(0), (Entries{{7, 2}}));
    EXPECT_EQ(entries(1), (Entries{{7, 3}}));
}

// The first record to name a sprite wins; rows past 179 or negative, and negative sprite
// ids, name nothing.
TEST(UiImages, PortraitMapFirstRecordWins)
{
    UiDisc u;
    // The -1 in the middle doesn't end the row: sprite 101 after it is still expected in the map.
    portrait_row(u, 0, {100, -1, 101});
    portrait_row(u, 179, {102});
    // Sprite 100 is named again here, through record 1. It stays with asset 40 because record 0
    // reached it first; only 103 is new.
    portrait_row(u, 5, {100, 103});
    portrait_record(u, 0, 40, {0, 180, -3});
    portrait_record(u, 1, 41, {5, 179});
    const auto map = extract::make_portrait_map(u.disc.xbe);
    const std::map<std::int32_t, std::int32_t> want = {{100, 40}, {101, 40}, {102, 41}, {103, 41}};
    // Every record's unset rows are 0 here: row 0 names 100 and 101 for records 2 to 27 too.
    EXPECT_EQ(map, want);
}

// Slots 445/446, above 533, 475/477 and 515 name their class; others count the opaque
// texels' colours against 2999 (under 100,000 texels) or 199.
TEST(UiImages, ArtClasses)
{
    // Builds RGBA texels whose colours cycle through the given number of values, so texel i has
    // colour i % colours spread over the three colour bytes. The first texels get alpha 127 and
    // the rest 128, the two sides of the limit for counting as opaque.
    auto picture = [](std::size_t texels, std::size_t colours, std::size_t clear) {
        std::vector<std::uint8_t> rgba(texels * 4);
        for (std::size_t i = 0; i < texels; ++i) {
            const std::size_t c = i % colours;
            rgba[4 * i] = std::uint8_t(c >> 16);
            rgba[4 * i + 1] = std::uint8_t(c >> 8);
            rgba[4 * i + 2] = std::uint8_t(c);
            rgba[4 * i + 3] = i < clear ? 127 : 128;
        }
        return rgba;
    };
    struct Case {
        std::int32_t slot;
        std::size_t texels;
        std::size_t colours;
        std::size_t clear; // the first texels, at alpha 127, don't count
        const char* art;
    };
    // The size limit goes by opaque texels, not by all of them. With 200 colours, 100000 opaque
    // texels are held against 199 and give "render". Making one texel clear leaves 99999, which
    // are held against 2999, and the same colours give "flat". The row with 100001 texels and one
    // clear is back at 100000 and gives "render". In the last row nothing is opaque, so no colour
    // counts.
    const Case cases[] = {
        {445, 4, 4, 0, "portrait"},     {446, 4, 4, 0, "portrait"},     {534, 4, 4, 0, "portrait"},
        {600, 4, 4, 0, "portrait"},     {475, 4, 4, 0, "jacket"},       {477, 4, 4, 0, "jacket"},
        {515, 4, 4, 0, "paint"},        {476, 4, 4, 0, "flat"},         {0, 99999, 2999, 0, "flat"},
        {0, 99999, 3000, 0, "render"},  {0, 100000, 199, 0, "flat"},    {0, 100000, 200, 0, "render"},
        {0, 100001, 200, 1, "render"},  {0, 100000, 200, 1, "flat"},    {0, 100000, 2999, 1, "flat"},
        {533, 3000, 3000, 0, "render"}, {-1, 3000, 3000, 3000, "flat"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(extract::ui_image_art(c.slot, picture(c.texels, c.colours, c.clear)), c.art)
            << c.slot << " " << c.texels << " " << c.colours << " " << c.clear;
    }
}

namespace {

// A disc with three overlapping texture sets, a portrait set, an unreadable set and the
// slots of named art; registry rows for every way a row resolves or doesn't.
struct ImageRun {
    UiDisc u;
    // Asset numbers as add_asset returns them. The expected index text spells them out as 0 to 6,
    // so the order of the calls below matters.
    int set_a = 0, set_b = 0, faces = 0, broken = 0, named = 0, jacket = 0, paint = 0;
    extract::UiAssetUses uses;

    ImageRun()
    {
        u.disc.binlinks[0] = "tex";
        u.disc.binlinks[1] = "more";
        // Slots 10 and 11. The next set covers 11 and 12, so slot 11 lies in both and shows which
        // set is preferred.
        set_a = u.add_asset(3, {10, 2}, dxt1_set({{8, 8}, {8, 8}}, 1), 0);
        set_b = u.add_asset(3, {11, 2}, dxt1_set({{8, 8}, {8, 8}}, 2), 1);
        // Slots from 534 up count into the faces set: slot 600 needs texture 600 - 534 = 66, hence
        // 67 textures.
        std::vector<std::pair<int, int>> face_sizes(67, {4, 4});
        // The first face is wider than the others so that a 6 x 4 crop starting at x 1 fits inside
        // it.
        face_sizes[0] = {8, 4};
        // Without slot values the set fills no slot and can be reached only through the portrait
        // records. Its name and folder come from the path, since it has no binlink.
        faces = u.add_asset(3, {}, dxt1_set(face_sizes, 3), -1, "d:\\media\\face\\face_tex.xpr");
        // These 40 bytes don't form a readable set, but its slot 20 is still filled. That makes a
        // row fail for a missing texture and not for want of a set.
        broken = u.add_asset(3, {20, 1}, std::vector<std::uint8_t>(40, 7), 0);
        named = u.add_asset(3, {445, 1}, dxt1_set({{4, 4}}, 4), 0);
        jacket = u.add_asset(3, {475, 1}, dxt1_set({{4, 4}}, 5), 0);
        paint = u.add_asset(3, {515, 1}, dxt1_set({{4, 4}}, 6), 0);
        // Halves round up, not to the nearest even number: 0.5 becomes 1 and 1.5 becomes 2, a 1 x
        // 1 sprite. Rounding to even would start at 0 and give 2 x 2.
        u.registry_row(0, 10, 0.5f, 0.5f, 1.5f, 1.5f, 8, 8); // to 1, 1, 2, 2
        u.registry_row(1, 11, 0, 0, 4, 4, 8, 8);             // set A, lower than B
        u.registry_row(2, 12, 2, 2, 20, 20, 8, 8);           // set B, clipped to 6 x 6
        u.registry_row(3, 10, 10, 10, 12, 12, 8, 8);         // wholly outside
        u.registry_row(5, 20, 0, 0, 1, 1, 1, 1);             // set can't be read
        u.registry_row(6, 30, 0, 0, 1, 1, 1, 1);             // no set
        u.registry_row(7, 534, 1, 0, 7, 4, 8, 4);            // portrait of the faces
        u.registry_row(8, 535, 0, 0, 1, 1, 1, 1);            // no record names it
        u.registry_row(9, 445, 0, 0, 4, 4, 4, 4);
        u.registry_row(10, 475, 0, 0, 4, 4, 4, 4);
        u.registry_row(11, 515, 0, 0, 4, 4, 4, 4);
        u.registry_row(12, 600, 0, 0, 4, 4, 4, 4);               // faces texture 66
        // Rounding comes with a clamp to the sheet: -1.5 ends at 0, -0.4 rounds to 0, 2.5 goes up
        // to 3 and 2.49 down to 2.
        u.registry_row(13, 11, -1.5f, -0.4f, 2.5f, 2.49f, 8, 8); // to 0, 0, 3, 2
        // Row 4 keeps a zero sheet record: an empty rectangle.
        tables_test::poke_i32(u.disc.xbe, 0x276598 + 8 * 4 + 4, 10);
        // Portrait rows name sprites by registry id, so these are registry rows 7 and 12, not
        // slots.
        portrait_row(u, 1, {7, 12});
        portrait_row(u, 2, {12});
        // Sprite 12 is named by record 0 for the faces and by the other 27 records for set B. The
        // first record must win. Writing all 28 also leaves no record pointing at the zeroed row
        // 0.
        for (std::uint32_t r = 0; r < 28; ++r)
            portrait_record(u, r, r == 0 ? faces : set_b, {r == 0 ? 1 : 2});
        // The repeated pair must show up once in the index, and screen A is listed once though two
        // different uses name it.
        uses.sprite_uses[1] = {{"A", "x"}, {"A", "x"}, {"A", "y"}};
        // The empty first part of a loader is printed as "-" in the index.
        uses.set_loaders[set_a] = {{"", "boot"}, {"title", "title_update"}};
        u.open();
    }
};

} // namespace

TEST(UiImages, EveryRowResolvedOrGivenItsReason)
{
    ImageRun run;
    FamilyManifest manifest;
    const auto result = uifamily_test::ui_run(
        [&] { return extract::write_ui_images(run.u.disc, run.u.context, run.uses, manifest); });
    ASSERT_TRUE(result.result) << result.err;
    const std::filesystem::path images = run.u.dir / "data/ui/images";
    const std::string index = qt_test::read_file(images.parent_path() / "images.sexp");
    const std::vector<std::string> forms = index_forms(index);
    // One form for each of the 3763 registry rows, then one for each set that gave at least one
    // image. That is six of the seven assets, as the unreadable one gives none. No standard
    // picture is on this disc, so none adds a form.
    ASSERT_EQ(forms.size(), 3763u + 6u);
    // The rectangle is printed as stored, while the size is that of the crop after rounding and
    // clipping.
    EXPECT_EQ(forms[0], "(image (id 0) (slot 10) (rect 0.5 0.5 1.5 1.5) (sheet 8 8)\n"
                        "  (file \"tex/0.png\") (size 1 1) (set \"tex\") (asset 0) (texture 0) (art flat))");
    EXPECT_EQ(forms[1], "(image (id 1) (slot 11) (rect 0 0 4 4) (sheet 8 8)\n"
                        "  (file \"tex/1.png\") (size 4 4) (set \"tex\") (asset 0) (texture 1) (art flat)\n"
                        "  (screens A) (used-by (A x) (A y)))");
    EXPECT_EQ(forms[2],
              "(image (id 2) (slot 12) (rect 2 2 20 20) (sheet 8 8)\n"
              "  (file \"more/2.png\") (size 6 6) (set \"more\") (asset 1) (texture 1) (art flat))");
    EXPECT_EQ(forms[3],
              "(image (id 3) (slot 10) (rect 10 10 12 12) (sheet 8 8) (unresolved \"empty rectangle\"))");
    // Slot 10 does have a set, so the reason given is the empty rectangle and not a missing set.
    EXPECT_EQ(forms[4],
              "(image (id 4) (slot 10) (rect 0 0 0 0) (sheet 0 0) (unresolved \"empty rectangle\"))");
    EXPECT_EQ(
        forms[5],
        "(image (id 5) (slot 20) (rect 0 0 1 1) (sheet 1 1) (unresolved \"texture missing from its set\"))");
    EXPECT_EQ(
        forms[6],
        "(image (id 6) (slot 30) (rect 0 0 1 1) (sheet 1 1) (unresolved \"no actor's portrait names it\"))");
    // Sprites found through a portrait record go to a folder under "portraits", named after the
    // set.
    EXPECT_EQ(forms[7],
              "(image (id 7) (slot 534) (rect 1 0 7 4) (sheet 8 4)\n"
              "  (file \"portraits/face/7.png\") (size 6 4) (set \"face\") (asset 2) (texture 0) (art "
              "portrait))");
    EXPECT_EQ(
        forms[8],
        "(image (id 8) (slot 535) (rect 0 0 1 1) (sheet 1 1) (unresolved \"no actor's portrait names it\"))");
    EXPECT_EQ(forms[9],
              "(image (id 9) (slot 445) (rect 0 0 4 4) (sheet 4 4)\n"
              "  (file \"tex/9.png\") (size 4 4) (set \"tex\") (asset 4) (texture 0) (art portrait))");
    EXPECT_EQ(forms[10],
              "(image (id 10) (slot 475) (rect 0 0 4 4) (sheet 4 4)\n"
              "  (file \"tex/10.png\") (size 4 4) (set \"tex\") (asset 5) (texture 0) (art jacket))");
    EXPECT_EQ(forms[11],
              "(image (id 11) (slot 515) (rect 0 0 4 4) (sheet 4 4)\n"
              "  (file \"tex/11.png\") (size 4 4) (set \"tex\") (asset 6) (texture 0) (art paint))");
    EXPECT_EQ(forms[12],
              "(image (id 12) (slot 600) (rect 0 0 4 4) (sheet 4 4)\n"
              "  (file \"portraits/face/12.png\") (size 4 4) (set \"face\") (asset 2) (texture 66) (art "
              "portrait))");
    // Nine significant digits are enough to get the same float back, which is why -0.4f appears as
    // -0.400000006.
    EXPECT_EQ(forms[13],
              "(image (id 13) (slot 11) (rect -1.5 -0.400000006 2.5 2.49000001) (sheet 8 8)\n"
              "  (file \"tex/13.png\") (size 3 2) (set \"tex\") (asset 0) (texture 1) (art flat))");
    // The untouched rows point at slot 0, which no set here fills. They get the portrait reason
    // even though slot 0 is far below the portrait slots. ASSERT stops at the first mismatch, so
    // one fault doesn't print thousands of failures.
    for (std::size_t id = 14; id < 3763; ++id)
        ASSERT_EQ(forms[id],
                  "(image (id " + std::to_string(id) +
                      ") (slot 0) (rect 0 0 0 0) (sheet 0 0) (unresolved \"no actor's portrait names "
                      "it\"))");
    // The ids are the lowest and highest sprite taken from the set, not a full range: its three
    // images are 0, 1 and 13.
    EXPECT_EQ(forms[3763],
              "(image-set (asset 0) (set \"tex\") (source \"tex+0x0\") (slots 10 2) (images 3) (ids 0 13)\n"
              "  (loaded-by (- boot) (title title_update)))");
    EXPECT_EQ(forms[3764],
              "(image-set (asset 1) (set \"more\") (source \"more+0x0\") (slots 11 2) (images 1) (ids 2 2))");
    // A set without slot values is listed with first slot -1 and count 0.
    EXPECT_EQ(forms[3765],
              "(image-set (asset 2) (set \"face\") (source \"media/face/face_tex.xpr\") (slots -1 0) "
              "(images 2) (ids 7 12))");
    // The number after "0x" is left open for these sets; only the asset, the name and the order
    // are pinned.
    EXPECT_TRUE(forms[3766].starts_with("(image-set (asset 4) (set \"tex\") (source \"tex+0x"));
    EXPECT_TRUE(forms[3768].starts_with("(image-set (asset 6) "));

    // Entries 3 to 5 are copied from the actual manifest when they exist, so their text isn't
    // checked. The comparison still pins the number of entries, the first three and the closing
    // line. The size tests keep a short manifest from being read past its end.
    const std::vector<std::string> want_manifest = {
        "(ui-image-set (asset 0) (source \"tex+0x0\") (images 3))",
        "(ui-image-set (asset 1) (source \"more+0x0\") (images 1))",
        "(ui-image-set (asset 2) (source \"media/face/face_tex.xpr\") (images 2))",
        manifest.entries.size() > 3 ? manifest.entries[3] : "",
        manifest.entries.size() > 4 ? manifest.entries[4] : "",
        manifest.entries.size() > 5 ? manifest.entries[5] : "",
        "(ui-images (index \"ui/images.sexp\") (sprites 9) (unresolved 3754))",
    };
    EXPECT_EQ(manifest.entries, want_manifest);
    // The nine resolved rows are 0, 1, 2, 7 and 9 to 13, and 3763 - 9 = 3754.
    EXPECT_EQ(result.out, "ui: 9 sprite images from 6 texture sets, 3754 registry rows unresolved\n");
    // The eight standard pictures are missing from this disc: reported, and the run goes on.
    std::size_t unread = 0;
    // The search resumes one character after each hit, so each message is counted once.
    for (std::size_t at = result.err.find("ui: can't read Media/systemdata/"); at != std::string::npos;
         at = result.err.find("ui: can't read Media/systemdata/", at + 1))
        ++unread;
    EXPECT_EQ(unread, 8u) << result.err;
    EXPECT_FALSE(std::filesystem::exists(images / "standard/bump_light.png"));

    // Each sprite is Pillow's crop of its decoded sheet.
    struct Crop {
        int asset;
        int texture;
        const char* file;
        int left, top, right, bottom;
    };
    // Right and bottom are exclusive: sprite 7 spans x 1 to 7 and y 0 to 4, which is its 6 x 4
    // size. The numbers are the rectangles after rounding and clipping.
    const Crop crops[] = {
        {0, 0, "tex/0.png", 1, 1, 2, 2},
        {0, 1, "tex/1.png", 0, 0, 4, 4},
        {1, 1, "more/2.png", 2, 2, 8, 8},
        {2, 0, "portraits/face/7.png", 1, 0, 7, 4},
        {2, 66, "portraits/face/12.png", 0, 0, 4, 4},
        {0, 1, "tex/13.png", 0, 0, 3, 2},
        {4, 0, "tex/9.png", 0, 0, 4, 4},
    };
    for (const Crop& c : crops) {
        SCOPED_TRACE(c.file);
        std::string error;
        // Decodes the set again from the bytes that were put on the disc, so the whole sheet is at
        // hand for the comparison.
        const auto pictures = extract::read_texture_set(run.u.stored[std::size_t(c.asset)], error);
        ASSERT_GT(pictures.size(), std::size_t(c.texture)) << error;
        const extract::TexturePicture& sheet = pictures[std::size_t(c.texture)];
        const std::filesystem::path sheet_png = run.u.dir / "sheet.png";
        ASSERT_TRUE(write_rgba_png(sheet_png.string(), sheet.width, sheet.height, sheet.rgba.data()));
        // The paths are in single quotes so that the shell takes each as one argument. The script
        // gets the sheet, the extracted sprite and the crop box, and its exit status 0 is the
        // pass.
        const std::string command = std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_UI_IMAGES_CROP + "' '" +
                                    sheet_png.string() + "' '" + (images / c.file).string() + "' " +
                                    std::to_string(c.left) + " " + std::to_string(c.top) + " " +
                                    std::to_string(c.right) + " " + std::to_string(c.bottom);
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
}

// A row's slot below 0 is still a slot below 534: a set whose slots start below it fills it.
TEST(UiImages, NegativeSlotTakesTheSetThatFillsIt)
{
    UiDisc u;
    u.disc.binlinks[0] = "tex";
    // The texture is the slot less the set's first slot: slot -1 gives -1 + 2 = 1 and slot 1 gives
    // 3. The table from make_slot_table starts at slot 0, so slot -1 has to be found without it.
    u.add_asset(3, {-2, 4}, dxt1_set({{4, 4}, {4, 4}, {4, 4}, {4, 4}}, 1), 0); // slots -2 to 1
    u.registry_row(0, -1, 0, 0, 4, 4, 4, 4);                                   // slot -1: texture 1
    u.registry_row(1, -3, 0, 0, 4, 4, 4, 4);                                   // below the set's first slot
    u.registry_row(2, 1, 0, 0, 4, 4, 4, 4);                                    // slot 1: texture 3
    u.open();
    FamilyManifest manifest;
    const extract::UiAssetUses uses;
    const auto result =
        uifamily_test::ui_run([&] { return extract::write_ui_images(u.disc, u.context, uses, manifest, 3); });
    ASSERT_TRUE(result.result) << result.err;
    const std::vector<std::string> forms = index_forms(qt_test::read_file(u.dir / "data/ui/images.sexp"));
    // Guards the three lookups below; a shorter index ends the test here.
    ASSERT_GE(forms.size(), 3u);
    EXPECT_EQ(forms[0], "(image (id 0) (slot -1) (rect 0 0 4 4) (sheet 4 4)\n"
                        "  (file \"tex/0.png\") (size 4 4) (set \"tex\") (asset 0) (texture 1) (art flat))");
    EXPECT_EQ(
        forms[1],
        "(image (id 1) (slot -3) (rect 0 0 4 4) (sheet 4 4) (unresolved \"no actor's portrait names it\"))");
    EXPECT_EQ(forms[2], "(image (id 2) (slot 1) (rect 0 0 4 4) (sheet 4 4)\n"
                        "  (file \"tex/2.png\") (size 4 4) (set \"tex\") (asset 0) (texture 3) (art flat))");
    EXPECT_TRUE(std::filesystem::exists(u.dir / "data/ui/images/tex/0.png"));
}

// Nothing resolves: every row unresolved, no set line, the standard pictures still listed.
TEST(UiImages, NothingResolvedStillWritesTheWholeIndex)
{
    UiDisc u;
    // A picture of one texel, as the size in its index line below confirms.
    const std::vector<std::uint8_t> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0x20, 9, 8, 7};
    // Only a standard picture that could be read gets an index form, so this single file brings
    // the total to 3763 + 1.
    u.add_file("Media/systemdata/muteki01.tga", tga);
    u.open();
    FamilyManifest manifest;
    const extract::UiAssetUses uses;
    const auto result =
        uifamily_test::ui_run([&] { return extract::write_ui_images(u.disc, u.context, uses, manifest); });
    ASSERT_TRUE(result.result) << result.err;
    const std::string index = qt_test::read_file(u.dir / "data/ui/images.sexp");
    const std::vector<std::string> forms = index_forms(index);
    ASSERT_EQ(forms.size(), 3764u);
    for (std::size_t id = 0; id < 3763; ++id)
        EXPECT_TRUE(forms[id].ends_with("(unresolved \"no actor's portrait names it\"))")) << forms[id];
    EXPECT_EQ(forms[3763],
              "(standard-image (file \"standard/muteki01.png\") (source "
              "\"Media/systemdata/muteki01.tga\") (size 1 1) (use \"shaders_init: the shield bubble "
              "(rainbow shader, material 25)\"))");
    // Checked on the raw text, because index_forms drops the comment lines.
    EXPECT_TRUE(index.starts_with(";; Every 2D image the game draws"));
    EXPECT_EQ(manifest.entries, std::vector<std::string>{
                                    "(ui-images (index \"ui/images.sexp\") (sprites 0) (unresolved 3763))"});
    EXPECT_EQ(result.out, "ui: 0 sprite images from 0 texture sets, 3763 registry rows unresolved\n");
    // No folder is left behind for a set that gave no sprite.
    EXPECT_FALSE(std::filesystem::exists(u.dir / "data/ui/images/tex"));
}

// A sprite or the index that can't be written ends the run false, with its message and no
// index manifest line.
TEST(UiImages, UnwritableSpriteOrIndex)
{
    {
        ImageRun run;
        // The set's folder is a file: the first sprite can't be written.
        qt_test::write_file(run.u.dir / "data/ui/images/tex", "");
        FamilyManifest manifest;
        const auto result = uifamily_test::ui_run(
            [&] { return extract::write_ui_images(run.u.disc, run.u.context, run.uses, manifest); });
        EXPECT_FALSE(result.result);
        // The message is compared whole, so the missing standard pictures must not have been
        // reported yet: the run ends at the first sprite that fails.
        EXPECT_EQ(result.err, "ui: can't write images/tex/0.png\n");
        EXPECT_TRUE(manifest.entries.empty());
        EXPECT_FALSE(std::filesystem::exists(run.u.dir / "data/ui/images.sexp"));
        EXPECT_EQ(result.out, "");
    }
    {
        ImageRun run;
        std::filesystem::create_directories(run.u.dir / "data/ui");
        // On Linux /dev/full can be opened, but writing to it fails for lack of space. This
        // reaches the failed write and not a failed open.
        std::filesystem::create_symlink("/dev/full", run.u.dir / "data/ui/images.sexp");
        FamilyManifest manifest;
        const auto result = uifamily_test::ui_run(
            [&] { return extract::write_ui_images(run.u.disc, run.u.context, run.uses, manifest); });
        EXPECT_FALSE(result.result);
        // Only the end is compared, because the reports of the missing standard pictures come
        // before it.
        EXPECT_TRUE(result.err.ends_with("ui: can't write ui/images.sexp\n")) << result.err;
        // Set lines are added before the index is written, so they remain when it fails.
        ASSERT_EQ(manifest.entries.size(), 6u); // the set lines only
        EXPECT_EQ(result.out, "");
    }
}
