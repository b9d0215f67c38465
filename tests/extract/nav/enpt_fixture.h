#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "nav_disc.h"
#include "support/disc_fixture.h"
#include "support/test_support.h"

namespace enpt_test {

struct EnptNode {
    std::uint8_t id[2] = {0, 0};
    std::uint8_t kind = 3;
    std::vector<int> links; // node indices
    std::uint32_t segments = 0;
    std::vector<float> points; // 3 x (3 x segments + 1) values; missing ones are written as 0
};

// Where build() put each part, so a case can break one of them.
struct EnptLayout {
    std::vector<std::uint32_t> nodes;
    std::vector<std::uint32_t> splines;
};

// The header and offset table, the node records, then the splines, in index order.
inline std::vector<std::uint8_t> build_enpt(const std::vector<EnptNode>& nodes, EnptLayout* layout = nullptr)
{
    nav_disc_test::LeBytes out;
    for (const char c : std::string("ENPT"))
        out.u8(static_cast<std::uint8_t>(c));
    for (int k = 0; k < 7; ++k)
        out.u8(0xA0);
    out.u8(static_cast<std::uint8_t>(nodes.size()));
    std::vector<std::uint32_t> at;
    std::uint32_t next = 12 + 4 * static_cast<std::uint32_t>(nodes.size());
    for (const EnptNode& node : nodes) {
        at.push_back(next);
        next += 12 + 4 * static_cast<std::uint32_t>(node.links.size());
    }
    std::vector<std::uint32_t> splines;
    for (const EnptNode& node : nodes) {
        splines.push_back(next);
        next += 16 + 36 * node.segments;
    }
    for (const std::uint32_t a : at)
        out.u32(a);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        out.u8(nodes[i].id[0]);
        out.u8(nodes[i].id[1]);
        out.u8(nodes[i].kind);
        out.u8(static_cast<std::uint8_t>(nodes[i].links.size()));
        out.u32(0x55555555);
        out.u32(splines[i]);
        for (const int link : nodes[i].links)
            out.u32(at[static_cast<std::size_t>(link)]);
    }
    for (const EnptNode& node : nodes) {
        out.u32(node.segments);
        for (std::uint32_t k = 0; k < 3 * (3 * node.segments + 1); ++k)
            out.f32(k < node.points.size() ? node.points[k] : 0.0f);
    }
    if (layout != nullptr) {
        layout->nodes = at;
        layout->splines = splines;
    }
    return out.bytes;
}

// The Python model's node text for the bytes, or "ERROR <reason>".
inline std::string model_enpt_text(const std::vector<std::uint8_t>& bytes)
{
    qt_test::TempDir dir;
    qt_test::write_file(dir / "graph.bin", std::string(bytes.begin(), bytes.end()));
    int status = -1;
    const std::string out =
        disc_test::command_output(std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_NAV_MODEL + "' '" +
                                      (dir / "graph.bin").string() + "'",
                                  status);
    EXPECT_EQ(status, 0);
    return out;
}

} // namespace enpt_test
