#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace extract {

// The fixed part of a grid file: lattice, cell, counts, the two cell tables and the centre.
inline constexpr std::uint64_t kGridHeaderBytes = 20548;
inline constexpr std::uint64_t kGridTriangleBytes = 52;
inline constexpr std::size_t kGridSurfaceWords = 11;
// The surface-bit words in the executable, the same for every grid.
inline constexpr std::uint32_t kGridSurfaceBits = 0x2056F8;

// Appends n triangle rows read from the bytes at the offset: a line feed, "    (", the
// twelve floats (every z negated into the port frame, a zero z printed "0"), the type, ")".
// Bytes past the buffer read as 0.
void write_float_list(std::string& out, std::span<const std::uint8_t> bytes, std::uint64_t offset,
                      std::uint64_t n);
// Appends n int32 read from the bytes at the offset, 32 a line, each line indented by four
// spaces. Bytes past the buffer read as 0.
void write_index_runs(std::string& out, std::span<const std::uint8_t> bytes, std::uint64_t offset,
                      std::uint64_t n);

enum class GridRefusal {
    none,
    not_a_grid,  // shorter than the fixed part, or a lattice other than 32 x 4 x 32
    wrong_close, // the counts don't add up to the file's size
};

// What one grid file says, for its text and its manifest row.
struct CollisionGridText {
    std::string text;
    std::uint32_t triangles = 0;
    std::uint32_t floor_triangles = 0;
};

// The checks and the whole text of one grid asset; touches no file. On a refusal the
// output is left as it was.
GridRefusal collision_grid_text(std::span<const std::uint8_t> bytes, std::int32_t asset,
                                std::string_view label,
                                std::span<const std::uint32_t, kGridSurfaceWords> surface_bits,
                                CollisionGridText& out);

} // namespace extract
