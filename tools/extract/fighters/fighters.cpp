/*
 * Builds the fighter assets table as one string and writes it to a single file.
 * fighter_assets_text emits the sections in a fixed order: flat id lists, per-leg-class tables,
 * attachments and weapon blocks read from assets, part records, then builds. Most of it is driven
 * by constant tables of addresses, counts and strides into the executable image. extract_fighters
 * runs it, writes the result and adds the manifest entry, in that order.
 */
#include "extract/fighters/fighters.h"

#include <cstdio>
#include <cstring>

#include <SDL3/SDL_log.h>

#include "extract/families.h"
#include "extract/fighters/weapon_blocks.h"
#include "extract/tables/float_format.h"
#include "extract/text/iconv_utf8.h"
#include "setup/asset_source.h"
#include "setup/extract_write.h"
#include "sexp/sexp_quote.h"

namespace extract {

namespace {

constexpr const char* kFighterAssetsFile = "tables/fighter_assets.sexp";
// Bounds each loop over leg classes below, so those tables must all hold this many rows.
constexpr std::uint32_t kLegClasses = 21;
// A row of the motion timing table is 37 slots of 16 bytes, which is the 592 used as its stride.
constexpr std::uint32_t kMotionSlots = 37;
constexpr std::uint32_t kPaintColours = 0x39;
constexpr std::uint32_t kAttachmentRecords = 14;
constexpr std::uint32_t kAttachmentRecordSize = 28;
// An asset shorter than this gets no records at all, so a partial one is never read past its end.
constexpr std::size_t kAttachmentAssetSize = kAttachmentRecords * kAttachmentRecordSize; // 392

enum class ValueText { decimal, hex };

// One flat run of 4-byte words. The form and the note both go into the file, so editing either
// changes the output.
struct ValueList {
    const char* form;
    std::uint32_t address;
    std::uint32_t count;
    ValueText text;
    const char* note;
};

// In the order the file holds them.
constexpr ValueList kValueLists[] = {
    {"body-models", 0x25AB88, 7, ValueText::decimal, "body_model_assets, by body class"},
    {"body-sticker-models", 0x25ABA4, 7, ValueText::decimal, "body_sticker_model_assets"},
    {"leg-models", 0x25ABC0, 21, ValueText::decimal, "leg_model_assets, by leg class"},
    {"arm-a-models", 0x25ACA0, 34, ValueText::decimal, "arm_a_model_assets, by arm class"},
    {"arm-b-models", 0x25AC18, 34, ValueText::decimal, "arm_b_model_assets"},
    {"back-a-models", 0x25AE38, 37, ValueText::decimal, "back_model_assets_mount2.., by back class"},
    {"back-b-models", 0x25AED0, 37, ValueText::decimal, "back_model_assets_mount3.."},
    {"arm-a-blocks", 0x25AD28, 34, ValueText::decimal, "arm_a_wfb_assets weapon blocks"},
    {"arm-b-blocks", 0x25ADB0, 34, ValueText::decimal, "arm_b_wfb_assets"},
    {"back-a-blocks", 0x25AF68, 37, ValueText::decimal, "back_wfb_assets_mount2, by back class"},
    {"back-b-blocks", 0x25B000, 37, ValueText::decimal, "back_wfb_assets_mount3"},
    {"leg-graphs", 0x2415D0, 21, ValueText::hex, "sv_leg_graph_roots, by leg class"},
    {"arm-a-graphs", 0x2416B0, 34, ValueText::hex, "sv_arm_a_graph_roots, by arm class"},
    {"arm-b-graphs", 0x241628, 34, ValueText::hex, "sv_arm_b_graph_roots"},
    {"leg-motions", 0x259218, 21, ValueText::decimal, "sv_leg_root_curve_table, 37 slots"},
    {"body-motions", 0x2591F8, 7, ValueText::decimal, "body_motion_assets, 7 slots"},
    {"arm-a-motions", 0x2590A8, 42, ValueText::decimal,
     "arm_a_motion_assets [leg class][arm motion class], 37 slots"},
    {"arm-b-motions", 0x259150, 42, ValueText::decimal, "arm_b_motion_assets"},
    {"arm-motion-class", 0x22F2B0, 34, ValueText::decimal, "sv_arm_motion_class_table"},
};

// The line holds the form's opening bracket, its comment and the newline; the closing bracket is
// written by fighter_assets_text.
struct PartRecords {
    const char* line;
    std::uint32_t address;
    std::uint32_t rows;
    std::uint32_t stride;
};

// Rows count records, not classes: there are 43 leg records against 21 leg classes. The class is
// the signed word at +8.
constexpr PartRecords kClassRecords[] = {
    {"(leg-classes  ; sv_leg_table +0x08 geometry\n", 0x1B5F88, 43, 192},
    {"(arm-classes  ; sv_arm_table +0x08 geometry\n", 0x1BAE48, 76, 200},
    {"(back-classes  ; sv_back_table +0x08 geometry, -1 none\n", 0x1BE9A8, 69, 200},
};
// Kept apart from the others because a body record stores its class as one byte at +4.
constexpr PartRecords kBodyRecords = {"(body-classes  ; sv_body_table +0x04, by body record\n", 0x1B5B88, 16,
                                      64};

constexpr std::uint32_t kPaintTable = 0x25AAE0;
constexpr std::uint32_t kMotionTiming = 0x22F3E0;
constexpr std::uint32_t kLegRadius = 0x22F338;
constexpr std::uint32_t kLegRootMotion = 0x232470;
constexpr std::uint32_t kLegAttachments = 0x259270;
constexpr std::uint32_t kBuilds = 0x19F920;
constexpr std::uint32_t kBuildRows = 1190;
constexpr std::uint32_t kBuildStride = 60;

std::string fighter_float(float value)
{
    return format_float_g9(value);
}

// For signed 16-bit fields: stored 0xFFFF becomes -1.
std::string fighter_i16(const XbeImage& xbe, std::uint32_t address)
{
    return std::to_string(static_cast<std::int16_t>(xbe_read_u16(xbe, address)));
}

// "  (i a b)" rows of two floats per leg class, 8 bytes apart.
void append_float_pairs(const XbeImage& xbe, std::uint32_t address, std::string& out)
{
    for (std::uint32_t i = 0; i < kLegClasses; ++i) {
        // Class 2, for example, takes its floats from address + 16 and address + 20.
        out += "  (" + std::to_string(i) + " " + fighter_float(xbe_read_f32(xbe, address + 8 * i)) + " " +
               fighter_float(xbe_read_f32(xbe, address + 8 * i + 4)) + ")\n";
    }
}

void append_attachments(const GameDisc& disc, std::string& out)
{
    out +=
        "(leg-attachments  ; sv_leg_attachment_table: (leg n asset (a.x a.y a.z selector b.x b.y b.z) x 14), "
        "port frame\n";
    for (std::uint32_t i = 0; i < kLegClasses; ++i) {
        const std::int32_t asset = xbe_read_i32(disc.xbe, kLegAttachments + 4 * i);
        out += "  (leg " + std::to_string(i) + " " + std::to_string(asset);
        const std::vector<std::uint8_t> bytes = read_asset_source(disc, asset);
        // With too few bytes the row still appears, holding only the leg number and the asset id,
        // so rows stay aligned with leg classes.
        if (bytes.size() >= kAttachmentAssetSize) {
            for (std::uint32_t r = 0; r < kAttachmentRecords; ++r) {
                const std::uint8_t* at = bytes.data() + kAttachmentRecordSize * r;
                // Indexed by word position in the record. Word 3 is the integer selector, so f[3]
                // is never set and must not be read.
                float f[7];
                std::int32_t selector = 0;
                // Copying the bytes avoids any demand on the alignment of the asset data.
                std::memcpy(f, at, 12);
                std::memcpy(&selector, at + 12, 4);
                std::memcpy(f + 4, at + 16, 12);
                out += "\n    (" + fighter_float(f[0]) + " " + fighter_float(f[1]) + " " +
                       fighter_float(f[2]) + " " + std::to_string(selector) + " " + fighter_float(f[4]) +
                       " " + fighter_float(f[5]) + " " + fighter_float(f[6]) + ")";
            }
        }
        out += ")\n";
    }
    out += ")\n";
}

void append_part_rows(const XbeImage& xbe, const PartRecords& records, bool body, std::string& out)
{
    for (std::uint32_t r = 0; r < records.rows; ++r) {
        const std::uint32_t at = records.address + records.stride * r;
        // The flag has to match the record layout, since the class differs in both offset and
        // width. The name's address is the first word in either case.
        const long long part_class = body ? xbe_read_u8(xbe, at + 4) : xbe_read_i32(xbe, at + 8);
        out += "  (" + std::to_string(r) + " " + std::to_string(part_class) + " " +
               xbe_quoted_name(xbe, xbe_read_u32(xbe, at)) + ")\n";
    }
}

} // namespace

// The text is converted before it is quoted: in CP932 the second byte of a character can be 0x5C,
// the backslash, which quoting raw bytes would mistake for one.
std::string xbe_quoted_name(const XbeImage& xbe, std::uint32_t address)
{
    if (address == 0) {
        return "\"\"";
    }
    return bsexp::sexp_quote_string(cp932_to_utf8(xbe_read_cstring(xbe, address)));
}

// The leading blank of each value lets the result follow a form's name directly. A count of 0
// gives an empty string.
std::string xbe_i32_values(const XbeImage& xbe, std::uint32_t address, std::uint32_t count)
{
    std::string out;
    for (std::uint32_t i = 0; i < count; ++i) {
        out += " " + std::to_string(xbe_read_i32(xbe, address + 4 * i));
    }
    return out;
}

std::string xbe_hex_values(const XbeImage& xbe, std::uint32_t address, std::uint32_t count)
{
    std::string out;
    // Room for the blank, "0x", eight digits and the ending null: 12 characters at most.
    char text[16];
    for (std::uint32_t i = 0; i < count; ++i) {
        std::snprintf(text, sizeof text, " 0x%x", xbe_read_u32(xbe, address + 4 * i));
        out += text;
    }
    return out;
}

std::string fighter_assets_text(const GameDisc& disc)
{
    const XbeImage& xbe = disc.xbe;
    std::string out =
        ";; fighter_assets: the asset ids and tables a fighter is assembled from (the fighter\n"
        ";; loader's and the fighter assembler's tables). Weapon slots: 0 arm A, 1 arm B, 2 back A, "
        "3 back B.\n";
    for (const ValueList& list : kValueLists) {
        out += "(";
        out += list.form;
        out += list.text == ValueText::hex ? xbe_hex_values(xbe, list.address, list.count)
                                           : xbe_i32_values(xbe, list.address, list.count);
        // The note runs as a comment to the end of the line, so the newline after it is needed:
        // without it the next form would be part of the comment.
        out += ")  ; ";
        out += list.note;
        out += "\n";
    }

    out += "(part-paints  ; part_color_assets: ids by colour (under 0x39), by leg class\n";
    for (std::uint32_t i = 0; i < kLegClasses; ++i) {
        // Entries are 8 bytes apart and the first word is the address of the id list. For address
        // 0 the leg's row is written without ids.
        const std::uint32_t paints = xbe_read_u32(xbe, kPaintTable + 8 * i);
        out += "  (leg " + std::to_string(i);
        if (paints != 0) {
            // The colour is the position in the list, 0 to 56, so every id is written, whatever
            // its value.
            out += xbe_i32_values(xbe, paints, kPaintColours);
        }
        out += ")\n";
    }
    out += ")\n";

    out += "(motion-timing  ; sv_motion_timing_records [leg class][slot]: enabled phase-a phase-b phase-end, "
           "ticks\n";
    for (std::uint32_t i = 0; i < kLegClasses; ++i) {
        out += "  (leg " + std::to_string(i);
        for (std::uint32_t j = 0; j < kMotionSlots; ++j) {
            // Slot 2 of leg class 1 lies 592 + 32 = 624 bytes into the table. The 592 is a literal
            // and has to follow any change to kMotionSlots.
            const std::uint32_t at = kMotionTiming + 592 * i + 16 * j;
            out += "\n    (" + std::to_string(xbe_read_i32(xbe, at)) + " " +
                   fighter_float(xbe_read_f32(xbe, at + 4)) + " " + fighter_float(xbe_read_f32(xbe, at + 8)) +
                   " " + fighter_float(xbe_read_f32(xbe, at + 12)) + ")";
        }
        out += ")\n";
    }
    out += ")\n";

    out += "(leg-radius  ; sv_leg_radius_table [leg class]: two floats, the game's fighter set-up reads the "
           "second\n";
    append_float_pairs(xbe, kLegRadius, out);
    // One string closes leg-radius and opens leg-root-motion.
    out += ")\n(leg-root-motion  ; sv_geometry_response_table [leg class]: walk run, 0 none\n";
    append_float_pairs(xbe, kLegRootMotion, out);
    out += ")\n";

    append_attachments(disc, out);
    // The ids are passed in here, while write_weapon_blocks collects its own from the same image,
    // so both forms cover the same blocks in the same order.
    out += write_weapon_muzzles(disc, collect_weapon_block_ids(xbe));
    out += write_weapon_blocks(disc);

    out += kBodyRecords.line;
    append_part_rows(xbe, kBodyRecords, true, out);
    for (const PartRecords& records : kClassRecords) {
        // Closes the form before it: body-classes on the first pass, then leg-classes and
        // arm-classes. The bracket after the loop closes back-classes.
        out += ")\n";
        out += records.line;
        append_part_rows(xbe, records, false, out);
    }
    out += ")\n";

    out += "(builds  ; rumble_gantrek_loadouts: (row body leg (weapons a b c d) colour sticker name)\n";
    for (std::uint32_t r = 0; r < kBuildRows; ++r) {
        // Row 2 starts at 0x19F920 + 120 = 0x19F998.
        const std::uint32_t at = kBuilds + kBuildStride * r;
        // The four weapon fields are 4 bytes apart, from +10 to +22, and are written in weapon
        // slot order. The name is stored as an address at +56, so a build with address 0 there
        // gets an empty quoted name.
        out += "  (" + std::to_string(r) + " " + fighter_i16(xbe, at + 2) + " " + fighter_i16(xbe, at + 6) +
               " (weapons " + fighter_i16(xbe, at + 10) + " " + fighter_i16(xbe, at + 14) + " " +
               fighter_i16(xbe, at + 18) + " " + fighter_i16(xbe, at + 22) + ") " +
               fighter_i16(xbe, at + 30) + " " + fighter_i16(xbe, at + 32) + " " +
               xbe_quoted_name(xbe, xbe_read_u32(xbe, at + 56)) + ")\n";
    }
    out += ")\n";
    return out;
}

// The whole text exists before the file is touched, and the manifest gains its entry only once the
// write has succeeded.
bool extract_fighters(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest)
{
    const std::string text = fighter_assets_text(disc);
    std::string error;
    // Any result other than written counts as a failure of the family.
    if (write_extract_file(context.out_dir, kFighterAssetsFile, text, error) != ExtractWrite::written) {
        SDL_Log("fighters: can't write %s", kFighterAssetsFile);
        return false;
    }
    manifest.entries.push_back(
        "(table (name fighter-assets) (file " + bsexp::sexp_quote_string(kFighterAssetsFile) +
        ") (xbe body_model_assets 0x25ab88 leg_model_assets 0x25abc0 part_color_assets "
        "0x25aae0 rumble_gantrek_loadouts 0x19f920))");
    std::printf("fighters: written\n");
    return true;
}

} // namespace extract
