/*
 * Parses the bytes of a model set into objects in one forward pass. read_model_set keeps pos at
 * the start of the current object and works out where its vertices, indices, sections and nodes
 * end, testing these ends against the file size before it allocates or copies. The first fault
 * sets error and returns an empty set, dropping the objects already read. Bytes after the last
 * object are ignored.
 */
#include "extract/models/model_set.h"

#include <cstring>

namespace extract {

namespace {

constexpr std::uint64_t kModelHeaderShort = 0x44; // an object without triangles
constexpr std::uint64_t kModelHeaderLong = 0x50;
constexpr std::uint64_t kModelVertexBytes = 36;
constexpr std::uint64_t kModelTriangleBytes = 6;
constexpr std::uint64_t kModelRecordBytes = 92; // a section or a node
constexpr std::uint32_t kModelCompactHeader = 0x2;

// A field past the end reads 0: a cut header still reaches the length test below.
std::uint32_t model_u32(std::span<const std::uint8_t> bytes, std::uint64_t at)
{
    if (at + 4 > bytes.size()) {
        return 0;
    }
    std::uint32_t v;
    // Copied because an offset need not be aligned for a direct 32-bit read; the value is taken in
    // the host's byte order.
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

float model_f32(std::span<const std::uint8_t> bytes, std::uint64_t at)
{
    const std::uint32_t bits = model_u32(bytes, at);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

void model_floats(std::span<const std::uint8_t> bytes, std::uint64_t at, float* out, int n)
{
    for (int i = 0; i < n; ++i) {
        out[i] = model_f32(bytes, at + 4 * static_cast<std::uint64_t>(i));
    }
}

// Expects the caller to have checked that the 92-byte record lies in the file. The last float ends
// at 0x5C, which is 92; the word at 0x24 is not kept.
ModelSection model_section_at(std::span<const std::uint8_t> bytes, std::uint64_t at)
{
    ModelSection s;
    s.flags = model_u32(bytes, at);
    for (int i = 0; i < 4; ++i) {
        s.layer[i] = model_u32(bytes, at + 0x04 + 4 * i);
        s.tex[i] = static_cast<std::int32_t>(model_u32(bytes, at + 0x14 + 4 * i));
    }
    s.ambient = model_u32(bytes, at + 0x28);
    s.word_2c = model_u32(bytes, at + 0x2C);
    s.triangle_count = model_u32(bytes, at + 0x30);
    s.word_34[0] = model_u32(bytes, at + 0x34);
    s.word_34[1] = model_u32(bytes, at + 0x38);
    s.first_triangle = model_u32(bytes, at + 0x3C);
    s.power = model_f32(bytes, at + 0x40);
    model_floats(bytes, at + 0x44, s.center, 3);
    model_floats(bytes, at + 0x50, s.half, 3);
    return s;
}

std::string model_fault(std::uint32_t object, const char* what)
{
    return "object " + std::to_string(object) + " " + what;
}

} // namespace

ModelSet read_model_set(std::span<const std::uint8_t> bytes, std::string& error)
{
    const std::uint64_t size = bytes.size();
    const std::uint32_t magic = model_u32(bytes, 0);
    if (size < 4 || (magic != kModelSetMagicPlain && magic != kModelSetMagicFilled)) {
        error = "not a model set";
        return {};
    }
    if (size < 8) {
        error = "the set runs past the file";
        return {};
    }
    const std::uint32_t object_count = model_u32(bytes, 4);
    ModelSet set;
    std::uint64_t pos = 8;
    // An object_count that is too large stops by itself: with pos at the end of the file the
    // fields read 0, header_end lies 0x44 past the end, and the vertex test fails.
    for (std::uint32_t n = 0; n < object_count; ++n) {
        const std::uint32_t flags = model_u32(bytes, pos);
        const std::uint64_t vertex_count = model_u32(bytes, pos + 0x04);
        const std::uint64_t triangle_count = model_u32(bytes, pos + 0x10);
        const std::uint64_t section_count = model_u32(bytes, pos + 0x14);
        const std::uint64_t node_count = model_u32(bytes, pos + 0x18);
        if (flags & kModelCompactHeader) {
            error = model_fault(n, "has the compact header no retail file uses");
            return {};
        }
        const std::uint64_t header_end = pos + (triangle_count != 0 ? kModelHeaderLong : kModelHeaderShort);
        const std::uint64_t vertices_end = header_end + kModelVertexBytes * vertex_count;
        if (vertices_end > size) {
            error = model_fault(n, "vertices run past the file");
            return {};
        }
        ModelObject object;
        object.flags = flags;
        model_floats(bytes, pos + 0x1C, object.centre, 3);
        // The counts are held in 64 bits, so the products can't wrap, and the test above limits
        // this allocation to what the file holds. The raw copy needs the vertex type to match the
        // 36-byte file layout.
        object.vertices.resize(vertex_count);
        if (vertex_count != 0) {
            std::memcpy(object.vertices.data(), bytes.data() + header_end, kModelVertexBytes * vertex_count);
        }
        std::uint64_t at = vertices_end;
        if (triangle_count != 0) {
            const std::uint64_t indices_end = at + kModelTriangleBytes * triangle_count;
            if (indices_end > size) {
                error = model_fault(n, "indices run past the file");
                return {};
            }
            object.indices.resize(3 * triangle_count);
            std::memcpy(object.indices.data(), bytes.data() + at, kModelTriangleBytes * triangle_count);
            at = indices_end;
            // Only the filled form pads its indices: 5 triangles take 30 bytes and skip 2 * (4 -
            // 1) = 6 more, so the sections start 36 bytes after the indices do.
            if (magic == kModelSetMagicFilled && triangle_count % 4 != 0) {
                at += 2 * (4 - triangle_count % 4);
            }
        }
        const std::uint64_t sections_end = at + kModelRecordBytes * section_count;
        const std::uint64_t nodes_end = sections_end + kModelRecordBytes * node_count;
        if (nodes_end > size) {
            error = model_fault(n, "tables run past the file");
            return {};
        }
        object.sections.reserve(section_count);
        for (std::uint64_t s = 0; s < section_count; ++s) {
            object.sections.push_back(model_section_at(bytes, at + kModelRecordBytes * s));
        }
        // Nodes are copied whole, so their type must match the 92-byte record. Their parent and
        // section numbers are not checked here; gltf_add_object bounds them itself.
        object.nodes.resize(node_count);
        if (node_count != 0) {
            std::memcpy(object.nodes.data(), bytes.data() + sections_end, kModelRecordBytes * node_count);
        }
        // With 24 vertices the highest index allowed is 23; an object with triangles but no
        // vertices fails here.
        for (const std::uint16_t index : object.indices) {
            if (index >= vertex_count) {
                error = model_fault(n, "has an index past its vertices");
                return {};
            }
        }
        for (const ModelSection& s : object.sections) {
            // Widened before the addition, as a 32-bit sum could wrap to a small number and pass.
            // With 6 indices, first 1 and count 1 give 6 and pass, while count 2 gives 9 and
            // fails.
            if ((static_cast<std::uint64_t>(s.first_triangle) + s.triangle_count) * 3 >
                object.indices.size()) {
                error = model_fault(n, "has a section past its indices");
                return {};
            }
        }
        set.objects.push_back(std::move(object));
        pos = nodes_end;
    }
    return set;
}

} // namespace extract
