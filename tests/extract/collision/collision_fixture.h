/*
 * Makes collision grid files for tests and gets the expected results from a separate Python model.
 * A GridSpec is filled by hand and turned into file bytes, or the model writes a random grid from
 * a seed. Those bytes can go back to the model, which prints the text that a test can compare with
 * its own reading of the same bytes. Grids pass to and from the model through files in temporary
 * folders that last for one call.
 */
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "asset_disc.h"
#include "support/disc_fixture.h"
#include "support/test_support.h"

namespace collision_test {

struct GridTriangle {
    // In small_grid these are three points of three values, then a vector of length 1.
    float v[12];
    std::int32_t type;
};

// A grid file's contents; bytes() lays it out as the game stores it.
struct GridSpec {
    std::int32_t lattice[3] = {32, 4, 32};
    float cell[3] = {12.5f, 30.0f, -12.5f};
    float centre[3] = {-100.0f, 0.0f, 250.25f};
    std::vector<GridTriangle> triangles;
    // One entry per cell, 32 * 4 * 32. It is the position in refs where the cell's list starts, or
    // -1 for none. The file holds no count for cells or floor_cells, so their lengths have to stay
    // 4096 and 1024 or everything behind them moves.
    std::vector<std::int32_t> cells = std::vector<std::int32_t>(4096, -1);
    std::vector<std::int32_t> refs;
    std::vector<GridTriangle> floor_triangles;
    std::vector<std::int32_t> floor_cells = std::vector<std::int32_t>(1024, -1);
    std::vector<std::int32_t> floor_refs;

    std::vector<std::uint8_t> bytes() const
    {
        asset_disc_test::LeBytes out;
        for (const std::int32_t v : lattice)
            out.i32(v);
        for (const float v : cell)
            out.f32(v);
        // The counts come from the lists themselves, so they agree with the rows written further
        // down.
        out.u32(static_cast<std::uint32_t>(triangles.size()));
        out.u32(static_cast<std::uint32_t>(refs.size()));
        for (const std::int32_t v : cells)
            out.i32(v);
        out.u32(0xDEADBEEF);
        out.u32(0xFEEDFACE);
        out.u32(static_cast<std::uint32_t>(floor_triangles.size()));
        out.u32(static_cast<std::uint32_t>(floor_refs.size()));
        for (const std::int32_t v : floor_cells)
            out.i32(v);
        out.u32(0x01020304);
        out.u32(0x05060708);
        for (const float v : centre)
            out.f32(v);
        // A row is 52 bytes: twelve floats and the type. The fixed part before the rows is 20548
        // bytes, so small_grid gives 20732 in all.
        const auto rows = [&out](const std::vector<GridTriangle>& list) {
            for (const GridTriangle& t : list) {
                for (const float v : t.v)
                    out.f32(v);
                out.i32(t.type);
            }
        };
        rows(triangles);
        for (const std::int32_t v : refs)
            out.i32(v);
        rows(floor_triangles);
        for (const std::int32_t v : floor_refs)
            out.i32(v);
        return out.bytes;
    }
};

// Two triangles in two cells and one floor triangle; a -0 x and ±0 z among them.
inline GridSpec small_grid()
{
    GridSpec g;
    g.triangles.push_back({{1.5f, 2.0f, 3.0f, -0.0f, 5.0f, -0.0f, 7.0f, 8.0f, 0.0f, 0.0f, 1.0f, 0.0f}, 1003});
    g.triangles.push_back(
        {{0.1f, -2.5f, -3.25f, 4.0f, 1e-7f, 6.0f, -7.0f, 8.5f, 9.0f, 0.6f, 0.8f, -0.0f}, -4});
    // Cell 0 starts at refs[0] and lists triangles 0 and 1 up to the -1. Cell 735, which is layer
    // 5, row 2, column 31, starts at refs[3] and lists only triangle 1, so one triangle is shared
    // by two cells.
    g.cells[0] = 0;
    g.cells[(5 * 4 + 2) * 32 + 31] = 3;
    g.refs = {0, 1, -1, 1, -1};
    g.floor_triangles.push_back(
        {{-1.0f, 0.0f, -1.0f, 1.0f, 0.0f, -1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f}, 7});
    // The floor has no height, so 33 is row 1, column 1 of 32 by 32.
    g.floor_cells[33] = 0;
    g.floor_refs = {0, -1};
    return g;
}

// The model gets these in this order, so a comparison holds only if the other side uses the same
// words.
inline constexpr std::array<std::uint32_t, 11> kSurfaceWords = {
    0x0, 0x1, 0x80000000u, 0xffffffffu, 0x10, 0x2056, 7, 8, 9, 0xabc, 0x7fffffff};

// The model's text of the bytes for the asset and label: empty with status 3 when refused.
inline std::string model_grid_text(const std::vector<std::uint8_t>& bytes, int asset,
                                   const std::string& label, int& status)
{
    qt_test::TempDir dir;
    qt_test::write_file(dir / "grid.bin", std::string(bytes.begin(), bytes.end()));
    std::string words;
    // Written as unsigned decimals: 0x80000000 becomes 2147483648, not a negative number.
    for (const std::uint32_t w : kSurfaceWords)
        words += " " + std::to_string(w);
    // The arguments stand in single quotes for the shell, so a label may hold spaces but no single
    // quote.
    return disc_test::command_output(std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_COLLISION_MODEL +
                                         "' text '" + (dir / "grid.bin").string() + "' " +
                                         std::to_string(asset) + " '" + label + "'" + words,
                                     status);
}

// The model's random well-formed grid of the seed.
inline std::vector<std::uint8_t> model_random_grid(int seed)
{
    qt_test::TempDir dir;
    // Starts as a failure, so the check below can't pass on a status that was never set.
    int status = -1;
    disc_test::command_output(std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_COLLISION_MODEL + "' grid " +
                                  std::to_string(seed) + " '" + (dir / "grid.bin").string() + "'",
                              status);
    EXPECT_EQ(status, 0);
    // The file is read before the temporary folder goes out of scope.
    return disc_test::file_bytes(dir / "grid.bin");
}

} // namespace collision_test
