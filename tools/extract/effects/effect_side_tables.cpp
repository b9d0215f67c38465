/*
 * Prints fixed tables of the executable image as text forms, all appended to one caller-owned
 * string. Each table function finds a row at base plus id times row size and reads its fields at
 * fixed offsets through small integer, float and hex helpers. The public function calls them one
 * after another, and that call order is the section order of the output. Apart from the growing
 * string they share no state.
 */
#include "extract/effects/effect_side_tables.h"

#include <cstdio>

#include "extract/tables/float_format.h"

namespace extract {

namespace {

std::string side_hex(std::uint32_t value)
{
    // The longest text is "0xffffffff", 10 characters and the ending zero, so 16 bytes hold any
    // value.
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", value);
    return text;
}

std::string side_int(const XbeImage& xbe, std::uint32_t address)
{
    return std::to_string(xbe_read_i32(xbe, address));
}

std::string side_float(const XbeImage& xbe, std::uint32_t address)
{
    return format_float_g9(xbe_read_f32(xbe, address));
}

// A row is 32 bytes, but the fields printed end at 0x18; the last 8 bytes are stepped over and not
// written. The flags are printed in hex, the other fields as signed decimals.
void append_sprite_kinds(std::string& out, const XbeImage& xbe)
{
    for (int k = 0; k < kSpriteKindRows; ++k) {
        const std::uint32_t row = kSpriteKindsAddress + static_cast<std::uint32_t>(k) * kSpriteKindRowSize;
        out += "(sprite-kind (id " + std::to_string(k) + ") (model " + side_int(xbe, row) + ") (frames " +
               side_int(xbe, row + 0x4) + ") (step " + side_int(xbe, row + 0x8) + ") (scale_from_kind " +
               side_int(xbe, row + 0xC) + ") (no_billboard " + side_int(xbe, row + 0x10) + ") (flags " +
               side_hex(xbe_read_u32(xbe, row + 0x14)) + "))\n";
    }
}

// The twelve rows of 16 bytes end at 0x22E430, exactly where the flare pieces begin, so a larger
// row count here would print pieces as cells.
void append_flare_cells(std::string& out, const XbeImage& xbe)
{
    for (int k = 0; k < kFlareCellRows; ++k) {
        const std::uint32_t row = kFlareCellsAddress + static_cast<std::uint32_t>(k) * kFlareRowSize;
        out += "(flare-cell (id " + std::to_string(k) + ") (rect " + side_float(xbe, row) + " " +
               side_float(xbe, row + 0x4) + " " + side_float(xbe, row + 0x8) + " " +
               side_float(xbe, row + 0xC) + "))\n";
    }
}

void append_flare_pieces(std::string& out, const XbeImage& xbe)
{
    for (int k = 0; k < kFlarePieceRows; ++k) {
        const std::uint32_t row = kFlarePiecesAddress + static_cast<std::uint32_t>(k) * kFlareRowSize;
        const std::int32_t cell = xbe_read_i32(xbe, row);
        // Tested before anything is appended, so the end row itself leaves no line. If no row
        // holds -1, the loop stops after 32 rows.
        if (cell == -1)
            break;
        out += "(flare-piece (id " + std::to_string(k) + ") (cell " + std::to_string(cell) + ") (along " +
               side_float(xbe, row + 0x4) + ") (scale " + side_float(xbe, row + 0x8) + ") (color " +
               side_hex(xbe_read_u32(xbe, row + 0xC)) + "))\n";
    }
}

// The mark is a single byte at 0x8. The three bytes after it aren't printed, so reading a whole
// word there could mix them into the value.
void append_impact_fx(std::string& out, const XbeImage& xbe)
{
    for (int k = 0; k < kImpactFxRows; ++k) {
        const std::uint32_t row = kImpactFxAddress + static_cast<std::uint32_t>(k) * kImpactFxRowSize;
        out += "(impact-fx (id " + std::to_string(k) + ") (scale " + side_float(xbe, row) + ") (effect_set " +
               side_int(xbe, row + 0x4) + ") (mark " + std::to_string(xbe_read_u8(xbe, row + 0x8)) + "))\n";
    }
}

// The three set numbers fill the 12-byte row. They are printed signed, so a -1 comes out as -1 and
// not as a large number.
void append_foot_landings(std::string& out, const XbeImage& xbe)
{
    for (int k = 0; k < kFootLandingRows; ++k) {
        const std::uint32_t row = kFootLandingsAddress + static_cast<std::uint32_t>(k) * kFootLandingRowSize;
        out += "(foot-landing (id " + std::to_string(k) + ") (sets " + side_int(xbe, row) + " " +
               side_int(xbe, row + 0x4) + " " + side_int(xbe, row + 0x8) + "))\n";
    }
}

// The words at 0x4 and 0x8 are passed over: the model comes from 0xC, not from the word after the
// billboard. The last flame scale at 0x28 ends the 44-byte row.
void append_shot_looks(std::string& out, const XbeImage& xbe)
{
    for (int k = 0; k < kShotLookRows; ++k) {
        const std::uint32_t row = kShotLooksAddress + static_cast<std::uint32_t>(k) * kShotLookRowSize;
        out += "(shot-look (id " + std::to_string(k) + ") (billboard " + side_int(xbe, row) + ") (model " +
               side_int(xbe, row + 0xC) + ") (quad " + side_int(xbe, row + 0x10) + ") (flame " +
               side_int(xbe, row + 0x14) + ") (scale " + side_float(xbe, row + 0x18) + ") (flame_z " +
               side_float(xbe, row + 0x1C) + ") (flame_scale " + side_float(xbe, row + 0x20) + " " +
               side_float(xbe, row + 0x24) + " " + side_float(xbe, row + 0x28) + "))\n";
    }
}

// "(head v ...)" of count values of 4 bytes from the address.
void append_value_line(std::string& out, const char* head, std::uint32_t address, int count, bool floats,
                       const XbeImage& xbe)
{
    out += '(';
    out += head;
    for (int n = 0; n < count; ++n) {
        const std::uint32_t at = address + 4 * static_cast<std::uint32_t>(n);
        out += ' ';
        // The words carry no type of their own, so the caller must pass the right flag: 0x3F800000
        // prints as 1 when read as a float, but as 1065353216 when read as an integer.
        out += floats ? side_float(xbe, at) : side_int(xbe, at);
    }
    out += ")\n";
}

} // namespace

void append_effect_side_tables(std::string& out, const XbeImage& xbe)
{
    append_sprite_kinds(out, xbe);
    append_flare_cells(out, xbe);
    append_flare_pieces(out, xbe);
    append_impact_fx(out, xbe);
    append_foot_landings(out, xbe);
    append_shot_looks(out, xbe);
    // The fourteen model words end at 0x242C34, where the columns start. Both lines are flat
    // lists, so a reader has to split them into rows itself.
    append_value_line(out, "lamp-glow-models", kLampGlowModelsAddress, kLampGlowModels, false, xbe);
    append_value_line(out, "lamp-glow-columns", kLampGlowColumnsAddress, kLampGlowColumns, false, xbe);
    append_value_line(out, "arc-delays", kArcDelaysAddress, kArcDelays, true, xbe);
}

} // namespace extract
