// libFuzzer target for the table value texts: parses the input as default.xbe, fills the
// Shift-JIS map from its first bytes, then writes curves, lists and strings at addresses its
// sections and its last bytes name. Every text is valid UTF-8, every finite float text
// reads back to its bits, and the replacements are counted. One of the part and roster table
// writers (the input's last byte but one picks it, or none: a writer is most of a run) writes
// from the same image into a folder of the run's own, and every file it writes is written.

#include <unistd.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <vector>

#include "extract/tables/float_format.h"
#include "extract/tables/part_frame_tables.h"
#include "extract/tables/part_option_tables.h"
#include "extract/tables/part_weapon_table.h"
#include "extract/tables/rumble_tables.h"
#include "extract/tables/table_strings.h"
#include "extract/tables/table_values.h"
#include "fuzz_check.h"
#include "fuzz_support.h"
#include "setup/game_disc.h"
#include "setup/xbe_image.h"

namespace {

// Strict UTF-8: shortest forms, no surrogates, nothing past U+10FFFF.
bool table_texts_valid_utf8(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<std::uint8_t>(text[i]);
        std::size_t length = 0;
        std::uint32_t point = 0;
        if (b < 0x80) {
            i += 1;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            length = 2, point = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3, point = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4, point = b & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<std::uint8_t>(text[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            point = point << 6 | (c & 0x3F);
        }
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < least[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::uint32_t table_texts_u32(const std::uint8_t* data, std::size_t size, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < 4 && at + k < size; ++k)
        value |= static_cast<std::uint32_t>(data[at + k]) << (8 * k);
    return value;
}

// The writers print a line per unknown code; the fuzzer's own output stays readable.
int table_texts_quiet_fd = -1;
int table_texts_saved_fd = -1;
// The table writers' folder, made once for the run.
std::string table_texts_dir;
using TableTextsWriter = bool (*)(extract::TablesContext& context);
// The part step's eight writers in its order, then the roster step's six.
constexpr TableTextsWriter table_texts_writers[] = {
    extract::write_body_table,
    extract::write_leg_table,
    extract::write_chip_table,
    [](extract::TablesContext& c) {
        return extract::write_weapon_table(c, "arm_weapons", "sv_arm_table (WeaponRecord)", 0x1BAE48, 76);
    },
    [](extract::TablesContext& c) {
        return extract::write_weapon_table(c, "back_weapons", "sv_back_table (WeaponRecord)", 0x1BE9A8, 69);
    },
    extract::write_option_table,
    [](extract::TablesContext& c) {
        return extract::write_paint_table(c, "colors", "color", "sv_color_table (PaintRecord)", 0x1C31F8, 57);
    },
    [](extract::TablesContext& c) {
        return extract::write_paint_table(c, "stickers", "sticker", "sv_sticker_table (PaintRecord)",
                                          0x1C34A8, 206);
    },
    extract::write_gantrek_loadouts_table,
    extract::write_opponent_entries_table,
    extract::write_pilot_records_table,
    extract::write_identity_tables,
    extract::write_team_names_table,
    extract::write_reaction_profiles_table,
};
constexpr std::size_t table_texts_writer_count = sizeof table_texts_writers / sizeof table_texts_writers[0];
constexpr std::size_t table_texts_part_writers = 8;
// The files each writer writes over an image with no sections: eight and seven, as the steps.
std::int32_t table_texts_files[table_texts_writer_count] = {};

// The roster arrays' span: the loadouts up to the end of the team names.
constexpr std::uint64_t table_texts_roster_start = 0x19F920;
constexpr std::uint64_t table_texts_roster_end = 0x20C1F0 + 84 * 4;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    table_texts_quiet_fd = open("/dev/null", O_WRONLY);
    table_texts_saved_fd = dup(2);
    table_texts_dir = qt_fuzz::scratch_folder();
    std::int32_t parts = 0;
    std::int32_t roster = 0;
    const int saved = dup(2);
    if (table_texts_quiet_fd >= 0)
        dup2(table_texts_quiet_fd, 2);
    for (std::size_t k = 0; k < table_texts_writer_count; ++k) {
        GameDisc empty;
        FamilyManifest manifest;
        extract::TablesContext tables{empty, empty.xbe, table_texts_dir, manifest, {}, 0, 0};
        CHECK(table_texts_writers[k](tables));
        table_texts_files[k] = tables.files_written;
        (k < table_texts_part_writers ? parts : roster) += tables.files_written;
    }
    dup2(saved, 2);
    close(saved);
    CHECK(parts == 8 && roster == 7);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    GameDisc disc;
    std::string error;
    xbe_parse(disc.xbe, std::vector<std::uint8_t>(data, data + size), "default.xbe", error);
    FamilyManifest manifest;
    extract::TablesContext context{disc, disc.xbe, "/nonexistent/tables", manifest, {}, 0, 0};
    for (std::size_t at = 0; at + 4 <= size && at < 64; at += 4)
        context.cp932_map[static_cast<std::uint16_t>(data[at] << 8 | data[at + 1])] =
            static_cast<std::uint32_t>(data[at + 2] | data[at + 3] << 8) | (data[at] & 1u) << 16;

    std::vector<std::uint32_t> addresses = {0};
    for (const XbeSection& section : disc.xbe.sections)
        addresses.insert(addresses.end(),
                         {section.virtual_address, section.virtual_address + section.virtual_size - 3,
                          section.virtual_address + section.raw_size - 1});
    for (std::size_t k = 1; k <= 4 && 4 * k <= size; ++k)
        addresses.push_back(table_texts_u32(data, size, size - 4 * k));
    const std::int32_t count = size > 0 ? static_cast<std::int8_t>(data[size - 1]) : 0;

    if (table_texts_quiet_fd >= 0)
        dup2(table_texts_quiet_fd, 2);
    std::int32_t replaced = context.no_unicode_count;
    const std::string raw(reinterpret_cast<const char*>(data), size < 512 ? size : 512);
    const std::string whole = extract::sjis_to_utf8(context, raw);
    CHECK(table_texts_valid_utf8(whole));
    CHECK(context.no_unicode_count >= replaced &&
          context.no_unicode_count - replaced <= std::int32_t(raw.size()));
    for (const std::uint32_t address : addresses) {
        for (const std::string& text :
             {extract::xbe_curve_f32(disc.xbe, address), extract::xbe_curve_i32(disc.xbe, address),
              extract::xbe_curve_i16(disc.xbe, address),
              extract::write_xbe_list_u8("u", disc.xbe, address, count),
              extract::write_xbe_list_i8("i", disc.xbe, address, count),
              extract::write_xbe_list_i16("s", disc.xbe, address, count),
              extract::write_xbe_list_i32("w", disc.xbe, address, count),
              extract::write_xbe_list_float("f", disc.xbe, address, count)}) {
            CHECK(text.front() == '(' && text.back() == ')');
            CHECK(table_texts_valid_utf8(text));
        }
        const std::string field = extract::xbe_string_field(context, address);
        CHECK(table_texts_valid_utf8(field));
        CHECK(address == 0 ? field == "nil" : field.front() == '"' && field.back() == '"');
        const std::string fixed = extract::xbe_fixed_string_field(context, address, count);
        CHECK(table_texts_valid_utf8(fixed) && fixed.front() == '"');
        CHECK(count > 0 || fixed == "\"\"");
        // A finite float's text reads back to its very bits.
        const float value = xbe_read_f32(disc.xbe, address);
        const std::string text = extract::format_float_shortest(value);
        if (std::isfinite(value)) {
            float back = 0.0f;
            const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), back);
            CHECK(read.ec == std::errc() &&
                  std::bit_cast<std::uint32_t>(back) == std::bit_cast<std::uint32_t>(value));
        }
    }
    // At most one table writer a run, picked by the input's last byte but one (ten of 24 values
    // pick none, so most of the runs go to the texts above); a roster writer only over an
    // image that holds a roster array (elsewhere its thousands of rows all read 0).
    const std::size_t pick = size > 1 ? data[size - 2] % 24 : 0;
    bool holds_roster = false;
    for (const XbeSection& section : disc.xbe.sections)
        holds_roster = holds_roster || (section.virtual_address < table_texts_roster_end &&
                                        std::uint64_t{section.virtual_address} + section.virtual_size >
                                            table_texts_roster_start);
    if (!table_texts_dir.empty() && pick < table_texts_writer_count &&
        (pick < table_texts_part_writers || holds_roster)) {
        FamilyManifest table_manifest;
        extract::TablesContext tables{disc, disc.xbe, table_texts_dir, table_manifest, context.cp932_map,
                                      0,    0};
        CHECK(table_texts_writers[pick](tables));
        CHECK(tables.files_written == table_texts_files[pick] &&
              table_manifest.entries.size() == std::size_t(table_texts_files[pick]));
    }
    if (table_texts_saved_fd >= 0)
        dup2(table_texts_saved_fd, 2);
    return 0;
}
