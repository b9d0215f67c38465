/*
 * Turns the bytes of one collision grid into its text form. The entry point first checks the
 * lattice, then derives every section's offset from the four counts and demands that they end
 * exactly at the file's size. After that the sections are appended in a fixed order through two
 * row writers, which share bounds-checked little-endian readers and number printers. The caller's
 * result is assigned only at the end, once the whole text stands.
 */
#include "extract/collision/collision_grid_text.h"

#include <bit>
#include <charconv>
#include <cstdio>

namespace extract {

namespace {

constexpr std::int32_t kGridLattice[3] = {32, 4, 32};
constexpr std::uint64_t kGridCells = 32 * 4 * 32;
constexpr std::uint64_t kGridFloorCells = 32 * 32;
// The 4096 cell words fill bytes 32 to 16415, and the 1024 floor words bytes 16432 to 20527. The
// centre's three floats end at 20548, which is kGridHeaderBytes, so these offsets and that size
// must change together.
constexpr std::uint64_t kGridCellsAt = 32;
constexpr std::uint64_t kGridFloorCellsAt = 16432;
constexpr std::uint64_t kGridCentreAt = 20536;
constexpr std::uint64_t kGridRunLine = 32;
// Room for one float or int32 text: "%.9g" of a float needs at most 15 characters.
constexpr std::size_t kGridNumberRoom = 32;

std::uint32_t grid_u32(std::span<const std::uint8_t> bytes, std::uint64_t at)
{
    // The first test has to come before the subtraction, which is unsigned and would wrap for an
    // offset past the end. With 10 bytes and an offset of 8 only 2 remain, so the result is 0.
    if (at > bytes.size() || bytes.size() - at < 4)
        return 0;
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 | std::uint32_t(bytes[at + 2]) << 16 |
           std::uint32_t(bytes[at + 3]) << 24;
}

std::int32_t grid_i32(std::span<const std::uint8_t> bytes, std::uint64_t at)
{
    return std::bit_cast<std::int32_t>(grid_u32(bytes, at));
}

float grid_f32(std::span<const std::uint8_t> bytes, std::uint64_t at)
{
    return std::bit_cast<float>(grid_u32(bytes, at));
}

// "%.9g" of the float widened to double, straight onto the text.
void grid_append_float(std::string& out, float value)
{
    char text[kGridNumberRoom];
    // Nine significant digits are enough to read the same float back. to_chars ignores the locale
    // and writes no terminating zero, so the text is appended up to the returned pointer.
    const std::to_chars_result made =
        std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::general, 9);
    out.append(text, made.ptr);
}

void grid_append_int(std::string& out, std::int64_t value)
{
    char text[kGridNumberRoom];
    const std::to_chars_result made = std::to_chars(text, text + sizeof text, value);
    out.append(text, made.ptr);
}

// A z of the port frame: negated, a zero of either sign printed from +0.
float grid_port_z(float z)
{
    // -0.0f equals 0.0f, so both zeros take the first branch; plainly negating +0 would print
    // "-0".
    return z == 0.0f ? 0.0f : -z;
}

void grid_append_three(std::string& out, std::span<const std::uint8_t> bytes, std::uint64_t at)
{
    for (std::uint64_t k = 0; k < 3; ++k) {
        // The space goes before each value, so callers can append right after a bare head such as
        // "(cell".
        out += ' ';
        grid_append_float(out, grid_f32(bytes, at + 4 * k));
    }
}

} // namespace

void write_float_list(std::string& out, std::span<const std::uint8_t> bytes, std::uint64_t offset,
                      std::uint64_t n)
{
    for (std::uint64_t row = 0; row < n; ++row) {
        const std::uint64_t at = offset + row * kGridTriangleBytes;
        out += "\n    (";
        for (std::uint64_t k = 0; k < 12; ++k) {
            if (k != 0)
                out += ' ';
            const float value = grid_f32(bytes, at + 4 * k);
            // Remainder 2 picks floats 2, 5, 8 and 11: the z of the three vertices and of the
            // normal. The type follows the 48 bytes of floats and completes the 52-byte row.
            grid_append_float(out, k % 3 == 2 ? grid_port_z(value) : value);
        }
        out += ' ';
        grid_append_int(out, grid_i32(bytes, at + 48));
        out += ')';
    }
}

void write_index_runs(std::string& out, std::span<const std::uint8_t> bytes, std::uint64_t offset,
                      std::uint64_t n)
{
    for (std::uint64_t k = 0; k < n; ++k) {
        if (k % kGridRunLine == 0)
            out += "\n    ";
        else
            out += ' ';
        grid_append_int(out, grid_i32(bytes, offset + 4 * k));
    }
}

GridRefusal collision_grid_text(std::span<const std::uint8_t> bytes, std::int32_t asset,
                                std::string_view label,
                                std::span<const std::uint32_t, kGridSurfaceWords> surface_bits,
                                CollisionGridText& out)
{
    // The size test comes first, so the counts read below are real file contents and not the
    // readers' 0 for missing bytes.
    if (bytes.size() < kGridHeaderBytes || grid_i32(bytes, 0) != kGridLattice[0] ||
        grid_i32(bytes, 4) != kGridLattice[1] || grid_i32(bytes, 8) != kGridLattice[2])
        return GridRefusal::not_a_grid;
    // Four counts of at most 2^32 each: their sizes add up well inside 64 bits.
    const std::uint64_t triangles = grid_u32(bytes, 24);
    const std::uint64_t refs = grid_u32(bytes, 28);
    const std::uint64_t floor_triangles = grid_u32(bytes, 16424);
    const std::uint64_t floor_refs = grid_u32(bytes, 16428);
    // The variable sections lie back to back after the fixed part. One triangle, two refs and no
    // floor data give refs at 20600 and both floor sections at 20608, which must then be the
    // file's size.
    const std::uint64_t refs_at = kGridHeaderBytes + kGridTriangleBytes * triangles;
    const std::uint64_t floor_at = refs_at + 4 * refs;
    const std::uint64_t floor_refs_at = floor_at + kGridTriangleBytes * floor_triangles;
    // Exact equality also bounds the counts by the bytes present, so the reservation and the loops
    // below can't be driven by a count larger than the file holds.
    if (floor_refs_at + 4 * floor_refs != bytes.size())
        return GridRefusal::wrong_close;

    std::string text;
    // About 8 characters an index and 12 a float.
    text.reserve(std::size_t(2048 + 8 * (kGridCells + kGridFloorCells + refs + floor_refs) +
                             160 * (triangles + floor_triangles) + label.size()));
    text += ";; collision grid ";
    grid_append_int(text, asset);
    text += " (";
    text += label;
    text += "), see tools/extract/collision\n(collision-grid (asset ";
    grid_append_int(text, asset);
    text += ")\n  (dims 32 4 32) (cell";
    grid_append_three(text, bytes, 12);
    text += ")\n  (centre-original";
    grid_append_three(text, bytes, kGridCentreAt);
    text += ")  ; the grid's own frame: z not negated\n  (surface-bits";
    for (const std::uint32_t word : surface_bits) {
        char hex[16];
        std::snprintf(hex, sizeof hex, " 0x%x", static_cast<unsigned>(word));
        text += hex;
    }
    text += ")  ; D_002056F8 by type % 1000\n  (triangles  ; v0 v1 v2 normal (port frame), type";
    write_float_list(text, bytes, kGridHeaderBytes, triangles);
    // The head line's comment would swallow a ")" on its own line.
    text += triangles == 0 ? "\n)\n" : ")\n";
    text += "  (cells  ; first ref of each [x][y][z] cell, -1 none";
    write_index_runs(text, bytes, kGridCellsAt, kGridCells);
    text += ")\n  (refs  ; triangle indices, each cell's run ended by -1";
    write_index_runs(text, bytes, refs_at, refs);
    text += refs == 0 ? "\n)\n" : ")\n";
    // This head carries no comment, so an empty list may close on the same line, unlike the
    // triangles and refs above.
    text += "  (floor-triangles";
    write_float_list(text, bytes, floor_at, floor_triangles);
    text += ")\n  (floor-cells  ; [x][z]";
    write_index_runs(text, bytes, kGridFloorCellsAt, kGridFloorCells);
    text += ")\n  (floor-refs";
    write_index_runs(text, bytes, floor_refs_at, floor_refs);
    text += "))\n";

    // Nothing above touches the output, which is what keeps it unchanged on a refusal. The casts
    // lose nothing, as both counts were read as 32-bit words.
    out.text = std::move(text);
    out.triangles = static_cast<std::uint32_t>(triangles);
    out.floor_triangles = static_cast<std::uint32_t>(floor_triangles);
    return GridRefusal::none;
}

} // namespace extract
