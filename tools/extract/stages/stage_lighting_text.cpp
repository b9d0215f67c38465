/*
 * Prints the lighting tables of the executable as text, one form per stage selector after three
 * lines of defaults. write_stage_lighting finds the selector's record through a table of
 * addresses, prints its fields by offset, adds values from tables indexed by the selector, and
 * leaves the lamps to lighting_append_lamps, which also closes the form. Vectors go through
 * format_lighting_vector, which flips the third component, so positions and directions come out in
 * the same frame.
 */
#include "extract/stages/stage_lighting_text.h"

#include <algorithm>
#include <cstdio>

#include <SDL3/SDL_log.h>

#include "extract/stages/stage_scene.h"
#include "extract/tables/float_format.h"
#include "sexp/sexp_quote.h"

namespace extract {

namespace {

constexpr std::uint32_t kLightingPointPosition = 0x280CE8;
constexpr std::uint32_t kLightingPointColour = 0x280CF4;
constexpr std::uint32_t kLightingPointRange = 0x280CF8;
constexpr std::uint32_t kLightingHeightScale = 0x280604;
constexpr std::uint32_t kLightingLampDefault = 0x280CFC;
constexpr std::uint32_t kLightingVariant = 0x4168BC;
// Holds the address of a record for each selector, not the records themselves.
constexpr std::uint32_t kLightingRecords = 0x2013E8;
constexpr std::uint32_t kLightingShadowColours = 0x201408;
constexpr std::uint32_t kLightingDirections = 0x201518;
constexpr std::uint32_t kLightingDofLevels = 0x203740;
constexpr std::uint32_t kLightingHeatWaves = 0x203760;
constexpr std::uint32_t kLightingLampRows = 0x281648;
// Bytes from one variant's record to the next; the last field read, a float at offset 80, ends
// exactly there.
constexpr std::uint32_t kLightingRecordSize = 84;
constexpr int kLightingZones = 5;

std::string lighting_hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", value);
    return text;
}

std::string lighting_float(const XbeImage& xbe, std::uint32_t address)
{
    return format_float_g9(xbe_read_f32(xbe, address));
}

std::string lighting_int(const XbeImage& xbe, std::uint32_t address)
{
    return std::to_string(xbe_read_i32(xbe, address));
}

// Appends the lamps of one selector from its 24-byte row: a count at offset 8, then the addresses
// of the zone ranges, the positions and the lamps. It must come last in a selector's form, because
// its closing line ends that form too.
void lighting_append_lamps(std::string& out, const XbeImage& xbe, int selector)
{
    const std::uint32_t row = kLightingLampRows + 24u * static_cast<std::uint32_t>(selector);
    const std::int32_t count = xbe_read_i32(xbe, row + 8);
    const std::uint32_t ranges = xbe_read_u32(xbe, row + 12);
    const std::uint32_t positions = xbe_read_u32(xbe, row + 16);
    const std::uint32_t lamps = xbe_read_u32(xbe, row + 20);
    out += "  (lamps (count " + std::to_string(count) + ")\n";
    out += "    (ranges";
    std::int32_t lamp_lines = count;
    for (std::uint32_t z = 0; z < kLightingZones; ++z) {
        // A zone takes 8 bytes, first lamp then end lamp: the end of zone 2 is at ranges + 20.
        const std::int32_t end = xbe_read_i32(xbe, ranges + 8 * z + 4);
        out += " (" + lighting_int(xbe, ranges + 8 * z) + " " + std::to_string(end) + ")";
        // A zone may reach past the stored count: with count 4 and a largest end of 6, six lamps
        // are written while the count still prints 4.
        lamp_lines = std::max(lamp_lines, end);
    }
    out += ")  ; first and end lamp by zone (the game's zone lookup on stages 2 and 3, else 0)\n";
    // Keeps a bad count or end from producing a huge file. The count and ranges already printed
    // stay as stored.
    if (lamp_lines > kStageListBound) {
        SDL_Log("stages: selector %d: %d lamps, 1001 written", selector, lamp_lines);
        lamp_lines = kStageListBound;
    }
    for (std::int32_t j = 0; j < lamp_lines; ++j) {
        const std::uint32_t lamp = lamps + 24u * static_cast<std::uint32_t>(j);
        // Positions lie in their own array of 12-byte entries, while direction and colour share a
        // 24-byte entry; j links the two. The colour is printed without a sign flip.
        out += "    (lamp (position " +
               format_lighting_vector(xbe, positions + 12u * static_cast<std::uint32_t>(j)) +
               ") (direction " + format_lighting_vector(xbe, lamp) + ") (colour " +
               lighting_float(xbe, lamp + 12) + " " + lighting_float(xbe, lamp + 16) + " " +
               lighting_float(xbe, lamp + 20) + "))\n";
    }
    // The first bracket closes the lamps, the second the lighting form opened in
    // write_stage_lighting.
    out += "  ))\n";
}

} // namespace

std::string format_lighting_vector(const XbeImage& xbe, std::uint32_t address)
{
    return lighting_float(xbe, address) + " " + lighting_float(xbe, address + 4) + " " +
           format_float_g9(-xbe_read_f32(xbe, address + 8));
}

std::string format_lighting_ints(const XbeImage& xbe, std::uint32_t address)
{
    return lighting_int(xbe, address) + " " + lighting_int(xbe, address + 4) + " " +
           lighting_int(xbe, address + 8);
}

std::string write_stage_lighting(const XbeImage& xbe)
{
    std::string out =
        ";; stage_lighting: per stage selector (stage * 2 + night) what the game's lighting set-up at\n"
        ";; battle entry and its lighting update set (records of D_002013E8), the depth of field and\n"
        ";; heat haze of the battle start and the stage's lamps (D_00281648). Directions and positions "
        "are in the port frame.\n"
        ";; fog kind is the record's: 0 none, 1 linear, 2 exp, 3 exp2 (as the game's fog set-up reads it).\n";
    out += "(point-light-default (position " + format_lighting_vector(xbe, kLightingPointPosition) +
           ") (colour " + lighting_hex(xbe_read_u32(xbe, kLightingPointColour)) + ") (range " +
           lighting_float(xbe, kLightingPointRange) + "))  ; 0x280CE8\n";
    out += "(point-height-scale " + lighting_float(xbe, kLightingHeightScale) + ")  ; D_00280604\n";
    out +=
        "(lamp-default (position " + format_lighting_vector(xbe, kLightingLampDefault) + "))  ; 0x280CFC\n";
    // Read once, as stored: a negative index moves the record back, in 32-bit arithmetic.
    const auto variant = static_cast<std::uint32_t>(xbe_read_i32(xbe, kLightingVariant));
    for (int s = 0; s < kStageSelectors; ++s) {
        const auto at = static_cast<std::uint32_t>(s);
        // Variant 1 gives the record 84 bytes past the stored address. Variant -1 multiplies out
        // to 0xFFFFFFAC, and the sum wraps round to 84 bytes before it.
        const std::uint32_t r = xbe_read_u32(xbe, kLightingRecords + 4 * at) + kLightingRecordSize * variant;
        // The record's first word is the address of its name, hence the two reads.
        out += "(lighting (selector " + std::to_string(s) + ") (record " + lighting_hex(r) + ") (name " +
               bsexp::sexp_quote_string(xbe_read_cstring(xbe, xbe_read_u32(xbe, r))) + ")\n";
        // The mask drops the top byte of the fog colour: 0xFF204060 prints as 0x204060. The light
        // colour below keeps all 32 bits.
        out += "  (fog (kind " + lighting_int(xbe, r + 20) + ") (colour " +
               lighting_hex(xbe_read_u32(xbe, r + 4) & 0xFFFFFFu) + ") (density " +
               lighting_float(xbe, r + 8) + ") (start " + lighting_float(xbe, r + 12) + ") (end " +
               lighting_float(xbe, r + 16) + "))\n";
        // The direction comes from a table by selector, 12 bytes a row, so the variant changes the
        // light's colour and strengths but not its direction.
        out += "  (light (direction " + format_lighting_vector(xbe, kLightingDirections + 12 * at) +
               ") (colour " + lighting_hex(xbe_read_u32(xbe, r + 24)) + ") (diffuse " +
               lighting_float(xbe, r + 28) + ") (ambient " + lighting_float(xbe, r + 32) +
               "))  ; D_00201518\n";
        out += "  (tint " + lighting_int(xbe, r + 36) + " " + lighting_int(xbe, r + 40) + " " +
               lighting_int(xbe, r + 44) + " " + lighting_int(xbe, r + 48) +
               ")  ; a r g b, the game's scene tint\n";
        out += "  (gamma (low " + format_lighting_ints(xbe, r + 52) + ") (high " +
               format_lighting_ints(xbe, r + 64) + "))  ; the game's gamma levels\n";
        out += "  (record-4c " + std::to_string(xbe_read_u8(xbe, r + 76)) + ") (record-50 " +
               lighting_float(xbe, r + 80) + ")  ; to D_004168AC and D_00416850, read by nothing ported\n";
        out += "  (shadow-colour " + lighting_hex(xbe_read_u32(xbe, kLightingShadowColours + 4 * at)) +
               ")  ; D_00201408, the game's shadow colour\n";
        // The heat-wave table has one byte per selector, so its index is not scaled by 4 as the
        // float table's is.
        out += "  (dof-level " + lighting_float(xbe, kLightingDofLevels + 4 * at) + ") (heat-wave " +
               std::to_string(xbe_read_u8(xbe, kLightingHeatWaves + at)) + ")  ; D_00203740, D_00203760\n";
        lighting_append_lamps(out, xbe, s);
    }
    return out;
}

} // namespace extract
