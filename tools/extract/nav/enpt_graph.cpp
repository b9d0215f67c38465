/*
 * Reads a binary graph of nodes, links and splines and returns it as text. The node offsets are
 * indexed first, so that links, stored as offsets, can be written as node numbers. Each node, its
 * spline's count and then the whole spline are checked against the file's length before they are
 * written. An error returns an empty string, never part of a graph.
 */
#include "extract/nav/enpt_graph.h"

#include <bit>
#include <charconv>
#include <unordered_map>

namespace extract {

namespace {

constexpr std::uint32_t kEnptMagic = 0x54504E45; // "ENPT"
constexpr std::uint64_t kEnptHeaderBytes = 12;
// The count is a single byte, the last of the 12-byte header, so a graph has at most 255 nodes.
constexpr std::uint64_t kEnptNodeCountAt = 11;
constexpr std::uint64_t kEnptNodeBytes = 12;
constexpr std::uint64_t kEnptSplineAt = 8;
// The count word, the start point and then three points a segment.
constexpr std::uint64_t kEnptSplineBytes = 16;
constexpr std::uint64_t kEnptSegmentBytes = 36;

// Every read is bounded: a value not wholly in the file reads as 0.
struct EnptBytes {
    std::span<const std::uint8_t> bytes;

    std::uint8_t u8(std::uint64_t at) const { return at < bytes.size() ? bytes[at] : 0; }
    std::uint32_t u32(std::uint64_t at) const
    {
        // Comparing the bytes left avoids adding to the offset, and the first test keeps that
        // subtraction from going below zero.
        if (at > bytes.size() || bytes.size() - at < 4)
            return 0;
        return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
               std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
    }
    float f32(std::uint64_t at) const { return std::bit_cast<float>(u32(at)); }
    // Offsets and counts are at most 2^32 each, so these sums never wrap in 64 bits.
    bool fits(std::uint64_t end) const { return end <= bytes.size(); }
};

void enpt_append_uint(std::string& out, std::uint64_t value)
{
    // Room for the 20 digits of the largest 64-bit value.
    char text[24];
    out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

void enpt_append_float(std::string& out, float value)
{
    char text[32];
    out.append(text, std::to_chars(text, text + sizeof text, static_cast<double>(value),
                                   std::chars_format::general, 9)
                         .ptr);
}

// x, y and -z, a zero z of either sign printed "0".
void enpt_append_point(std::string& out, const EnptBytes& in, std::uint64_t at)
{
    enpt_append_float(out, in.f32(at));
    out += ' ';
    enpt_append_float(out, in.f32(at + 4));
    out += ' ';
    const float z = in.f32(at + 8);
    // Negating a plain zero would give minus zero, which prints as "-0".
    enpt_append_float(out, z == 0.0f ? 0.0f : -z);
}

std::string enpt_node_error(std::uint32_t node, const char* what)
{
    return "node " + std::to_string(node) + what;
}

} // namespace

std::uint32_t enpt_node_count(std::span<const std::uint8_t> bytes)
{
    // Doesn't look at the magic; a buffer under 12 bytes counts as no nodes.
    return EnptBytes{bytes}.u8(kEnptNodeCountAt);
}

std::string read_enpt_graph(std::span<const std::uint8_t> bytes, std::string& error)
{
    const EnptBytes in{bytes};
    if (bytes.size() < kEnptHeaderBytes || in.u32(0) != kEnptMagic) {
        error = "no ENPT magic";
        return {};
    }
    const std::uint32_t nodes = in.u8(kEnptNodeCountAt);
    // A repeated offset names the later node.
    std::unordered_map<std::uint32_t, std::uint32_t> index_of;
    // Filled for every node before any is written, because a link may point to a later node.
    for (std::uint32_t i = 0; i < nodes; ++i)
        index_of[in.u32(kEnptHeaderBytes + 4 * std::uint64_t{i})] = i;

    std::string text;
    for (std::uint32_t i = 0; i < nodes; ++i) {
        const std::uint64_t node = in.u32(kEnptHeaderBytes + 4 * std::uint64_t{i});
        // Read before the node is known to fit: past the end it gives 0, and the check below then
        // fails on the node's own 12 bytes.
        const std::uint64_t links = in.u8(node + 3);
        if (!in.fits(node + kEnptNodeBytes + 4 * links)) {
            error = enpt_node_error(i, " runs past the file");
            return {};
        }
        const std::uint64_t spline = in.u32(node + kEnptSplineAt);
        // The count word must lie in the file before it is used to size the spline.
        if (!in.fits(spline + 4)) {
            error = enpt_node_error(i, " runs past the file");
            return {};
        }
        const std::uint64_t segments = in.u32(spline);
        // Two segments take 16 + 72 = 88 bytes: the count word and seven points of 12 bytes.
        if (!in.fits(spline + kEnptSplineBytes + kEnptSegmentBytes * segments)) {
            error = enpt_node_error(i, "'s spline runs past the file");
            return {};
        }
        text += "\n  (node (index ";
        enpt_append_uint(text, i);
        text += ") (id ";
        enpt_append_uint(text, in.u8(node));
        text += ' ';
        enpt_append_uint(text, in.u8(node + 1));
        text += ") (kind ";
        enpt_append_uint(text, in.u8(node + 2));
        text += ")\n    (links";
        for (std::uint64_t l = 0; l < links; ++l) {
            // The link has to match the start of a listed node exactly; an offset elsewhere in the
            // file refuses the whole graph.
            const auto found = index_of.find(in.u32(node + kEnptNodeBytes + 4 * l));
            if (found == index_of.end()) {
                error = enpt_node_error(i, " links to no node");
                return {};
            }
            text += ' ';
            enpt_append_uint(text, found->second);
        }
        text += ")\n    (segments ";
        enpt_append_uint(text, segments);
        text += ")\n    (points";
        // There are 3 * segments + 1 points, so a spline of no segments still has its start point.
        // Points 0, 3, 6 and so on start a new line, which leaves the last one alone on its line.
        for (std::uint64_t k = 0; k <= 3 * segments; ++k) {
            text += k % 3 == 0 ? "\n      " : "  ";
            enpt_append_point(text, in, spline + 4 + 12 * k);
        }
        text += "))";
    }
    // A graph of no nodes also returns an empty string, so error is cleared to tell it from a
    // refusal. With nodes present the text isn't empty, and error is left as the caller passed it.
    if (nodes == 0)
        error.clear();
    return text;
}

} // namespace extract
