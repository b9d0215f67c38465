/*
 * Makes collision grids and route graphs as raw little-endian bytes and files them under fixed
 * catalogue rows, then writes the tables in the executable that go with them. Each asset is built
 * whole in a byte buffer and handed to the disc, which gets grids by container and graphs by path.
 * Offsets inside a graph count from its first byte, so its layout is worked out before the links
 * are written. All random numbers come from one generator, so adding or moving a draw changes what
 * follows it.
 */
#include "make_test_disc/disc_stage_assets.h"

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr const char* kStageAssetsOwner = "stage-assets";
constexpr std::uint32_t kGridKind = 1;
constexpr std::uint32_t kRouteGraphKind = 10;
constexpr int kStageContainer = 6; // "stage"
constexpr std::uint32_t kSurfaceBits = 0x2056F8;
constexpr std::uint32_t kRouteGraphTable = 0x20614C;
constexpr std::uint32_t kGridLayers = 4;
constexpr std::uint32_t kGridSide = 32;
constexpr float kFloorHalf = 64.0f;

// A growing little-endian buffer: the short-named methods append, while put_u32 goes back to fill
// in a word whose value wasn't known when its place was written.
struct AssetBytes {
    std::vector<std::uint8_t> bytes;

    void u8(std::uint8_t v) { bytes.push_back(v); }
    void u32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    // Overwrites only; at + 3 must already lie inside the bytes.
    void put_u32(std::size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    }
};

// Draws a whole number of quarters and divides, so the results are exact in a float: -2 to 2 gives
// the 17 values from -2.0 to 2.0 in steps of 0.25.
float stage_assets_quarters(DiscRandom& random, int lo, int hi)
{
    return static_cast<float>(random.range(4 * lo, 4 * hi)) / 4.0f;
}

// The floor's two triangles at height y, in the grid's own frame.
void grid_floor(AssetBytes& out, float y, std::int32_t type)
{
    // The triangles share the diagonal from (-64, -64) to (64, 64) and together cover a square of
    // 128 by 128.
    const float corners[2][9] = {
        {-kFloorHalf, y, -kFloorHalf, kFloorHalf, y, -kFloorHalf, kFloorHalf, y, kFloorHalf},
        {-kFloorHalf, y, -kFloorHalf, kFloorHalf, y, kFloorHalf, -kFloorHalf, y, kFloorHalf},
    };
    for (const auto& triangle : corners) {
        for (const float v : triangle)
            out.f32(v);
        // The unit vector (0, 1, 0) is perpendicular to the floor at any y. With nine coordinates
        // before it and the type after it, a triangle takes 13 words, or 52 bytes.
        out.f32(0.0f);
        out.f32(1.0f);
        out.f32(0.0f);
        out.i32(type);
    }
}

// A 32 x 4 x 32 grid whose bottom layer of cells and whole floor lattice hold the floor.
std::vector<std::uint8_t> stage_grid(DiscRandom& random)
{
    const float y = stage_assets_quarters(random, -2, 2);
    // Thousands of 0 to 3 plus a number of 0 to 10, such as 2007.
    const auto type = static_cast<std::int32_t>(1000 * random.range(0, 3) + random.range(0, 10));
    AssetBytes out;
    for (const std::uint32_t dim : {kGridSide, kGridLayers, kGridSide})
        out.u32(dim);
    // Cells 4 wide over 32 columns give 128, twice kFloorHalf, so the floor and the grid have the
    // same width. Changing one of the three numbers means changing the others.
    out.f32(4.0f);
    out.f32(8.0f);
    out.f32(4.0f);
    out.u32(2); // triangles
    out.u32(3); // refs
    // The nesting matches the order of the dimensions above, with z running fastest. A bottom cell
    // holds 0, the place where the list of refs starts, and the cells above hold -1 for none.
    for (std::uint32_t x = 0; x < kGridSide; ++x)
        for (std::uint32_t layer = 0; layer < kGridLayers; ++layer)
            for (std::uint32_t z = 0; z < kGridSide; ++z)
                out.i32(layer == 0 ? 0 : -1);
    out.u32(0);
    out.u32(0);
    out.u32(2); // floor triangles
    out.u32(3); // floor refs
    // One entry for each x and z, 1024 in all, and every one names the same list at 0.
    for (std::uint32_t k = 0; k < kGridSide * kGridSide; ++k)
        out.i32(0);
    out.u32(0);
    out.u32(0);
    out.f32(0.0f);
    // 16 is half the height of four layers of 8.
    out.f32(y + 16.0f);
    out.f32(0.0f);
    grid_floor(out, y, type);
    // The list names triangles 0 and 1 and ends with -1, which is why the ref count above is 3 and
    // not 2.
    for (const std::int32_t ref : {0, 1, -1})
        out.i32(ref);
    // The floor part repeats the same two triangles and refs with the same y and type, so both
    // parts describe one surface. The finished grid is 5195 words, or 20780 bytes.
    grid_floor(out, y, type);
    for (const std::int32_t ref : {0, 1, -1})
        out.i32(ref);
    return out.bytes;
}

// A ring of three to five nodes, each linked to the next and the one before, with one or
// two segments of quarter-unit points each.
std::vector<std::uint8_t> stage_route_graph(DiscRandom& random)
{
    const auto nodes = static_cast<std::uint32_t>(random.range(3, 5));
    std::vector<std::uint32_t> segments;
    for (std::uint32_t i = 0; i < nodes; ++i)
        segments.push_back(static_cast<std::uint32_t>(random.range(1, 2)));
    AssetBytes out;
    // Going through a std::string leaves out the literal's closing zero, which would push
    // everything after it one byte along.
    for (const char c : std::string("ENPT"))
        out.u8(static_cast<std::uint8_t>(c));
    for (int k = 0; k < 7; ++k)
        out.u8(0);
    out.u8(static_cast<std::uint8_t>(nodes));
    std::vector<std::uint32_t> node_at;
    // The header is 12 bytes (four letters, seven zeros and the count), followed by one offset a
    // node. A node takes 12 bytes plus two links, so three nodes sit at 24, 44 and 64 and the
    // first spline at 84. These sums must match what the loops below write.
    std::uint32_t next = 12 + 4 * nodes;
    for (std::uint32_t i = 0; i < nodes; ++i) {
        node_at.push_back(next);
        next += 12 + 4 * 2;
    }
    for (const std::uint32_t at : node_at)
        out.u32(at);
    std::vector<std::size_t> spline_words;
    for (std::uint32_t i = 0; i < nodes; ++i) {
        out.u8(static_cast<std::uint8_t>(random.range(0, 255)));
        out.u8(static_cast<std::uint8_t>(i));
        out.u8(static_cast<std::uint8_t>(random.range(0, 3)));
        // The number of links, the same 2 that the node size above allows for.
        out.u8(2);
        out.u32(0);
        // The spline's offset isn't known yet, so the position of this zero word is kept and
        // filled in by the last loop.
        spline_words.push_back(out.bytes.size());
        out.u32(0);
        out.u32(node_at[(i + 1) % nodes]);
        // Adding nodes before taking 1 away keeps the unsigned sum from wrapping below zero: node
        // 0 of 3 gets (0 + 3 - 1) % 3, which is node 2.
        out.u32(node_at[(i + nodes - 1) % nodes]);
    }
    for (std::uint32_t i = 0; i < nodes; ++i) {
        out.put_u32(spline_words[i], static_cast<std::uint32_t>(out.bytes.size()));
        out.u32(segments[i]);
        // Neighbouring segments share an end point, so one segment has 4 points (12 floats) and
        // two have 7 (21 floats).
        for (std::uint32_t k = 0; k < 3 * (3 * segments[i] + 1); ++k)
            out.f32(stage_assets_quarters(random, -60, 60));
    }
    return out.bytes;
}

} // namespace

bool add_stage_assets_content(TestDisc& disc, DiscRandom& random)
{
    for (const int row : kTestDiscGridRows) {
        TestAsset grid;
        grid.kind = kGridKind;
        grid.bytes = stage_grid(random);
        grid.binlink = kStageContainer;
        grid.values = {0, 0, 0};
        if (!disc.place_asset(kStageAssetsOwner, row, std::move(grid)))
            return false;
    }
    // The 16 random bits move up by 0, 8 or 16 in turn: word 5 has 5 % 3 = 2 and moves by 16, the
    // furthest, which still fits in 32 bits.
    for (std::uint32_t k = 0; k < 11; ++k) {
        if (!disc.xbe().poke_u32(kStageAssetsOwner, kSurfaceBits + 4 * k,
                                 static_cast<std::uint32_t>(random.range(0, 0xFFFF)) << (k % 3 * 8)))
            return false;
    }
    // Rows and names are matched by position, so the two arrays must stay in the same order.
    for (std::size_t g = 0; g < kTestDiscRouteGraphRows.size(); ++g) {
        TestAsset graph;
        graph.kind = kRouteGraphKind;
        graph.path = std::string("d:\\media\\nav\\") + kTestDiscRouteGraphNames[g] + ".enp";
        graph.bytes = stage_route_graph(random);
        graph.values = {0, 0, 0};
        if (!disc.place_asset(kStageAssetsOwner, kTestDiscRouteGraphRows[g], std::move(graph)))
            return false;
    }
    // Integer division makes two selectors share a row: selector 5 takes entry 2, row 1689.
    // Selector 7 takes entry 3, the last there is.
    for (std::uint32_t s = 0; s < 8; ++s) {
        if (!disc.xbe().poke_u32(kStageAssetsOwner, kRouteGraphTable + 4 * s,
                                 static_cast<std::uint32_t>(kTestDiscRouteGraphRows[s / 2])))
            return false;
    }
    return true;
}
