/*
 * Generated s-expression texts and one-colour textures make up a small set of menu files, written
 * to a data folder, a core pack or both. add_menu_files is the main path: it writes the image
 * list, font, portraits and manifest, adds the textures the manifest names, and ends with
 * add_front_end_start_tables, which fills in the tables still lacking. Names in the manifest and
 * in the pack have to agree.
 */
#include "support/menu_files.h"

#include <algorithm>
#include <fstream>

#include "make_sample_data/sample_tables.h"
#include "packs/pack_format.h"
#include "support/test_support.h"

namespace qt_test {

namespace {

constexpr int kActors = 28;
constexpr int kPortraitSprites = 180;
constexpr int kGlyphs = 37; // the space, the ten digits and the letters, full width

// Writes the three-byte form only, so code must lie from 0x0800 to 0xFFFF, as all codes of
// font_text do: 0x3000 gives E3 80 80.
std::string utf8_of(std::uint32_t code)
{
    std::string out;
    out += char(0xE0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
    return out;
}

std::string font_text()
{
    std::string text = "(atlas (file \"font.png\") (size 504 36) (cell 18) (per-row 28) (asset 1684))\n";
    for (int glyph = 0; glyph < kGlyphs; ++glyph) {
        // Glyph 0 is U+3000, glyphs 1 to 10 are U+FF10 to U+FF19 and glyphs 11 to 36 are U+FF21 to
        // U+FF3A.
        const std::uint32_t code = glyph == 0    ? 0x3000
                                   : glyph <= 10 ? 0xFF10 + std::uint32_t(glyph - 1)
                                                 : 0xFF21 + std::uint32_t(glyph - 11);
        text += "(glyph " + std::to_string(glyph) + " \"" + utf8_of(code) + "\" (left " +
                std::to_string(glyph == 0 ? 0 : 1) + ") (advance " + std::to_string(glyph == 0 ? 9 : 16) +
                "))\n";
    }
    return text;
}

std::string portraits_text()
{
    // The counts 28 and 180 are spelled out in the text, so they must change together with kActors
    // and kPortraitSprites.
    std::string text = "(table portrait_actor_table (va 0x0) (layout PortraitActor) (count 28)";
    for (int i = 0; i < kActors; ++i)
        text += "\n  (row (texture -1))";
    text += ")\n(table portrait_sprite_table (va 0x0) (layout PortraitSprite) (count 180)";
    for (int i = 0; i < kPortraitSprites; ++i)
        text += "\n  (row (base -1) (overlay -1))";
    return text + ")\n";
}

} // namespace

std::vector<std::uint8_t> bc1_block_of(std::uint32_t rgb)
{
    // Each channel keeps its top bits: 0x808080 gives 16, 32 and 16, packed as 0x8410 and stored
    // low byte first as 10 84.
    const std::uint32_t r = (rgb >> 19) & 0x1F;
    const std::uint32_t g = (rgb >> 10) & 0x3F;
    const std::uint32_t b = (rgb >> 3) & 0x1F;
    const std::uint16_t colour = std::uint16_t((r << 11) | (g << 5) | b);
    // Both end colours the same and every index 0: the four-colour mode, one colour.
    return {std::uint8_t(colour),
            std::uint8_t(colour >> 8),
            std::uint8_t(colour),
            std::uint8_t(colour >> 8),
            0,
            0,
            0,
            0};
}

void add_plain_texture(PackBuilder& builder, const std::string& name, std::uint32_t rgb)
{
    PackBuilderEntry& entry = builder.add_entry(pack_kind_texture, kPackNoId, name, bc1_block_of(rgb));
    entry.record.kind_words[0] = kPackTextureBc1;
    entry.record.kind_words[1] = 4;
    entry.record.kind_words[2] = 4;
    entry.record.kind_words[3] = 1;
    entry.record.kind_words[4] = 0;
}

std::string menu_texture_name(std::int32_t set)
{
    return "textures/" + std::to_string(set) + "_menu/00.png";
}

void add_menu_files(PackBuilder& core, const std::filesystem::path& data)
{
    const std::string images = "(image (id 0) (file \"menu/plain.png\") (rect 0 0 4 4) (sheet 4 4))\n";
    write_file(data / "ui/images.sexp", images);
    core.add_entry(pack_kind_sexp, kPackNoId, "ui/images.sexp",
                   std::vector<std::uint8_t>(images.begin(), images.end()));
    add_plain_texture(core, "ui/images/menu/plain.png", 0x808080);
    write_file(data / "text/font.sexp", font_text());
    write_file(data / "ui/layouts/portraits.sexp", portraits_text());
    std::string manifest = "(manifest)\n";
    for (const MenuTextureSet& set : kMenuTextureSets) {
        const std::string name = std::to_string(set.set);
        // The dir and file named here must join to the path menu_texture_name gives. Set 1684 has
        // dir "textures/1684_menu" and slots "518 1".
        manifest += "(texture-set (asset " + name + ") (source \"test/menu.bin+0x0\") (dir \"textures/" +
                    name + "_menu\") (slots " + std::to_string(set.key) +
                    " 1)\n  (texture (index 0) (file \"00.png\")))\n";
        add_plain_texture(core, menu_texture_name(set.set), 0xFFFFFF);
    }
    write_file(data / "manifest.sexp", manifest);
    add_front_end_start_tables(core, data);
}

void add_front_end_start_tables(PackBuilder& core, const std::filesystem::path& data)
{
    for (const auto& [file, text] : front_end_start_tables()) {
        const std::string name = "tables/" + file;
        // A table the pack already holds is left alone, so a test can add its own before this
        // call.
        auto held = std::find_if(core.entries.begin(), core.entries.end(),
                                 [&](const PackBuilderEntry& entry) { return entry.name == name; });
        if (held == core.entries.end()) {
            core.add_entry(pack_kind_sexp, kPackNoId, name,
                           std::vector<std::uint8_t>(text.begin(), text.end()));
            // Adding an entry may move the others and leave held dangling, so it is taken again;
            // this counts on the new entry being last.
            held = core.entries.end() - 1;
        }
        // The schedule and roster are read from the data folder: the same text as the pack's.
        const std::filesystem::path copy = data / name;
        // The text comes from the held entry, not from the sample table, so a test's own table
        // reaches the folder too. A file already there is kept, even if it differs.
        if (!std::filesystem::exists(copy))
            write_file(copy, std::string(held->data.begin(), held->data.end()));
    }
}

} // namespace qt_test
