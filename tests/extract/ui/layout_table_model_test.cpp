// The table forms of a synthetic catalogue over seeded random executables, byte for byte
// against an independent Python model of the writer.
#include "extract/ui/layout_table_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "game_tables_fixture.h"
#include "support/disc_fixture.h"
#include "support/test_support.h"

namespace {

using namespace tables_test;

// The model's command line below repeats this base as the hex text 10000, so the two must change
// together.
constexpr std::uint32_t kModelImageBase = 0x10000;
constexpr std::uint32_t kModelStrings = 0x300000;
// Lies 16 bytes below the texts, inside the image but at no named place.
constexpr std::uint32_t kModelMappedUnnamed = 0x2FFFF0;
constexpr std::uint32_t kModelUnmapped = 0x500000;

// Owns the texts of one catalogue row, so the same data can feed both the C++ catalogue and the
// model's text file.
struct ModelRow {
    std::string screens, name;
    std::uint32_t address;
    std::string type;
    std::int32_t count;
    std::string dims, readers, symbol;
};

// Fourteen rows of fourteen different types. Each type name must exist in the layout types, since
// the lookups use at(), which throws otherwise. Tables start 0x1000 apart, so one has to stay
// within 4096 bytes to keep clear of the next.
std::vector<ModelRow> model_rows()
{
    return {
        {"title pause", "D_00190000", 0x190000, "SpriteSlot", 4, "", "a_draw b_draw", "D_00190000"},
        {"title", "numbers", 0x191000, "int", 20, "", "", ""},
        {"title", "scales", 0x192000, "float", 5, "", "", ""},
        {"options", "names", 0x193000, "string", 6, "", "", ""},
        {"options", "links", 0x194000, "pointer", 9, "", "", ""},
        {"save", "boxes", 0x195000, "MsgBox", 2, "", "boxes_draw", ""},
        {"save", "caption", 0x196000, "char[40]", 1, "", "", ""},
        {"hud battle vs_mode", "grid", 0x197000, "HudElemRow", 6, "2 3", "", ""},
        {"hud", "digits", 0x198000, "NumberFontEntry", 3, "", "", ""},
        {"hud", "refs", 0x199000, "Words_pi", 3, "", "", ""},
        {"club", "items", 0x19A000, "PepperTalkItem", 2, "", "", ""},
        {"club", "halves", 0x19B000, "unsigned short", 3, "", "", ""},
        {"club", "shorts", 0x19C000, "short", 2, "", "", ""},
        {"club", "words", 0x19D000, "unsigned int", 2, "", "", ""},
    };
}

// Random bytes under every table, then texts and pointers from the pools the naming rules
// tell apart.
XbeImage model_image(const std::vector<ModelRow>& rows,
                     const std::map<std::string, extract::LayoutType>& types, std::mt19937& random)
{
    XbeImage xbe = game_tables_xbe();
    xbe.base_address = kModelImageBase;
    std::vector<std::uint32_t> strings;
    // Eight texts of 0 to 11 characters, 0x20 apart, so even the longest fits with its ending
    // zero.
    for (std::uint32_t k = 0; k < 8; ++k) {
        std::string text;
        const std::size_t length = random() % 12;
        for (std::size_t c = 0; c < length; ++c) {
            // Of 100 draws, 3 give a tab, 3 a quote and 2 a backslash, the characters a writer has
            // to escape; the rest give printable ASCII from space to '~'.
            const std::uint32_t r = random() % 100;
            text += r < 3 ? '\t' : r < 6 ? '"' : r < 8 ? '\\' : char(' ' + random() % 95);
        }
        poke_string(xbe, kModelStrings + 0x20 * k, text);
        strings.push_back(kModelStrings + 0x20 * k);
    }
    // Null, an address below the image base, a mapped one without a name, an unmapped one and the
    // largest value: the pointers that lead to no table.
    std::vector<std::uint32_t> pointers = {0, 0x1234, kModelMappedUnnamed, kModelUnmapped, 0xFFFFFFFF};
    for (const ModelRow& row : rows) {
        const std::uint32_t bytes = std::uint32_t(types.at(row.type).size * row.count);
        // For each table its start, two places 4 and 0x1c bytes on, and the first byte past its
        // end, where a range check that is off by one would show. With 4-byte ints, the 20 of
        // numbers end at 0x191050.
        pointers.insert(pointers.end(),
                        {row.address, row.address + 4, row.address + 0x1c, row.address + bytes});
    }
    pointers.insert(pointers.end(), strings.begin(), strings.end());
    // Text fields draw from a narrower pool than pointers: an address that holds no text or the
    // start of one of the eight texts, never a table's random bytes.
    std::vector<std::uint32_t> string_values = {0, 0x1234, kModelUnmapped};
    string_values.insert(string_values.end(), strings.begin(), strings.end());

    for (const ModelRow& row : rows) {
        const extract::LayoutType& type = types.at(row.type);
        // The random fill comes before the fields are set; the other way round it would wipe out
        // the chosen pointers and texts.
        for (std::uint32_t at = 0; at < std::uint32_t(type.size * row.count); ++at)
            poke_u8(xbe, row.address + at, std::uint8_t(random()));
        for (std::int32_t i = 0; i < row.count; ++i) {
            const std::uint32_t start = row.address + std::uint32_t(i * type.size);
            for (const extract::LayoutField& field : type.fields) {
                // Pointer and text elements are 4 bytes apart. Fields of other letters keep their
                // random bytes here.
                for (std::int32_t k = 0; k < field.count; ++k) {
                    const std::uint32_t at = start + std::uint32_t(field.offset + 4 * k);
                    if (field.letter == 'p')
                        poke_u32(xbe, at, pointers[random() % pointers.size()]);
                    else if (field.letter == 's')
                        poke_u32(xbe, at, string_values[random() % string_values.size()]);
                }
                // Characters run from '0' to 'z', so none but the last can be zero. About half of
                // the fields end in a zero and the others fill their whole length: in a 40-byte
                // field, byte 39 decides whether the text is terminated.
                if (field.letter == 'c') {
                    for (std::int32_t k = 0; k < field.count; ++k)
                        poke_u8(xbe, start + std::uint32_t(field.offset + k),
                                k + 1 == field.count && random() % 2 ? 0 : std::uint8_t('0' + random() % 75));
                }
            }
        }
    }
    return xbe;
}

TEST(LayoutTableModel, FormsMatchThePythonModelOverRandomImages)
{
    const auto types = extract::layout_types_by_name();
    const std::vector<ModelRow> rows = model_rows();
    std::vector<extract::LayoutCatalogueRow> catalogue;
    // The rows are constant and outlive the catalogue, so the c_str() pointers passed here stay
    // valid throughout the test.
    for (const ModelRow& row : rows)
        catalogue.push_back({row.screens.c_str(), row.name.c_str(), row.address, row.type.c_str(), row.count,
                             row.dims.c_str(), "menu", "readers", row.readers.c_str(), row.symbol.c_str()});
    // Only six of the fourteen tables are named here, so pointers into both named and unnamed ones
    // occur. The addresses are in rising order.
    const std::vector<extract::LayoutAddressName> names = {{0x190000, "D_00190000"}, {0x191000, "numbers"},
                                                           {0x193000, "names"},      {0x196000, "caption"},
                                                           {0x199000, "refs"},       {0x19A000, "items"}};
    const extract::LayoutLabels labels = extract::make_layout_labels(catalogue, names, types);

    qt_test::TempDir dir;
    std::string catalogue_text;
    for (const ModelRow& row : rows) {
        char address[16];
        std::snprintf(address, sizeof address, "%x", row.address);
        // The same ten fields in the same order as the catalogue above, including the fixed menu
        // and readers. A change to one side needs the same change here, or the model describes
        // other tables. Addresses are hex without a prefix.
        catalogue_text += row.screens + "|" + row.name + "|" + address + "|" + row.type + "|" +
                          std::to_string(row.count) + "|" + row.dims + "|menu|readers|" + row.readers + "|" +
                          row.symbol + "\n";
    }
    qt_test::write_file(dir / "catalogue.txt", catalogue_text);
    std::string names_text;
    for (const extract::LayoutAddressName& name : names) {
        char address[16];
        std::snprintf(address, sizeof address, "%x", name.address);
        names_text += std::string(address) + " " + name.name + "\n";
    }
    qt_test::write_file(dir / "names.txt", names_text);

    // One generator runs through all six rounds, so each gets a new image and the whole series
    // repeats on every run. Repeating a later round means running those before it.
    std::mt19937 random(125);
    for (int round = 0; round < 6; ++round) {
        const XbeImage xbe = model_image(rows, types, random);
        qt_test::write_file(dir / "image.bin", std::string(xbe.bytes.begin(), xbe.bytes.end()));
        // Made anew in each round, so nothing gathered from one image carries over to the next.
        extract::UiSjisMap map;
        extract::UiAssetUses uses;
        std::string ours;
        // Joined in catalogue order, because the model prints all the tables in one output.
        for (const extract::LayoutCatalogueRow& row : catalogue)
            ours += extract::write_layout_table(xbe, labels, map, row, types.at(row.type), uses);
        char section[16];
        std::snprintf(section, sizeof section, "%x", kGameTablesBase);
        int status = 0;
        const std::string model = disc_test::command_output(
            std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_LAYOUT_TABLE_MODEL + "' '" + QT_LAYOUT_TYPES +
                "' '" + (dir / "image.bin").string() + "' 10000 " + section + " '" +
                (dir / "catalogue.txt").string() + "' '" + (dir / "names.txt").string() + "'",
            status);
        // Checked before the texts are compared, so a script that failed is reported with its
        // output and not as a difference in the tables.
        ASSERT_EQ(status, 0) << "round " << round << model;
        EXPECT_EQ(ours, model) << "round " << round;
    }
}

} // namespace
