/*
 * Packs model geometry into one binary buffer and builds the JSON text that describes it in glTF
 * terms. Vertex streams and index blocks append bytes and register a buffer view for each block;
 * accessors then refer to views by index. The byte, view and accessor lists in GltfBuffer only
 * grow, so an index handed out stays valid. Positions and normals have their z negated on the way
 * in. The text helpers at the end turn floats into JSON numbers and join the collected items.
 */
#include "extract/models/gltf_buffer.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "extract/tables/float_format.h"

namespace extract {

namespace {

// Low starts at this value and high at its negative, so the first vertex replaces both as long as
// its coordinates lie within this range.
constexpr float kGltfBoundStart = 1e30f;
constexpr std::uint64_t kGltfVertexBytes = 36; // the four blocks of one vertex

template <typename T>
void gltf_append(std::vector<std::uint8_t>& bytes, const T* values, std::size_t count)
{
    const std::size_t at = bytes.size();
    bytes.resize(at + count * sizeof(T));
    // An empty vector may have a null data pointer, which memcpy must not be given even for 0
    // bytes.
    if (count != 0) {
        std::memcpy(bytes.data() + at, values, count * sizeof(T));
    }
}

// Float blocks must start on a multiple of their component size; an index block of an odd
// triangle count leaves the buffer 2 bytes short of one.
void gltf_pad_to_four(std::vector<std::uint8_t>& bytes)
{
    bytes.resize((bytes.size() + 3) / 4 * 4, 0);
}

} // namespace

// Toggles the top bit alone, so every other bit is kept: 0 becomes -0, and a NaN stays a NaN.
float gltf_flip_sign(float x)
{
    std::uint32_t bits;
    std::memcpy(&bits, &x, 4);
    bits ^= 0x80000000u;
    std::memcpy(&x, &bits, 4);
    return x;
}

std::int32_t gltf_add_buffer_view(GltfBuffer& buffer, std::uint64_t offset, std::uint64_t length,
                                  std::int32_t target)
{
    buffer.views.push_back("{\"buffer\":0,\"byteOffset\":" + std::to_string(offset) + ",\"byteLength\":" +
                           std::to_string(length) + ",\"target\":" + std::to_string(target) + "}");
    // The new view's index in the list, which is how accessors name it.
    return static_cast<std::int32_t>(buffer.views.size() - 1);
}

// The offset counts from the start of the view. The extra text is pasted in before the closing
// brace, so it must be empty or begin with a comma.
std::int32_t gltf_add_accessor(GltfBuffer& buffer, std::int32_t view, std::uint64_t offset,
                               std::uint32_t component_type, std::uint64_t count, std::string_view type,
                               bool normalized, std::string_view extra)
{
    std::string text = "{\"bufferView\":" + std::to_string(view) +
                       ",\"byteOffset\":" + std::to_string(offset) +
                       ",\"componentType\":" + std::to_string(component_type) +
                       ",\"count\":" + std::to_string(count) + ",\"type\":\"";
    text += type;
    text += '"';
    // Left out when false, which is the glTF default.
    if (normalized) {
        text += ",\"normalized\":true";
    }
    text += extra;
    text += '}';
    buffer.accessors.push_back(std::move(text));
    return static_cast<std::int32_t>(buffer.accessors.size() - 1);
}

VertexAccessors gltf_write_vertex_streams(GltfBuffer& buffer, const ModelObject& object)
{
    const std::size_t n = object.vertices.size();
    VertexAccessors out;
    // An object without vertices adds no bytes, views or accessors and gets the default-made
    // result.
    if (n == 0) {
        return out;
    }
    // The four blocks are filled in place, one pass over the vertices. Each block's size is
    // a multiple of 4, so padding before the first keeps all four on a multiple of 4.
    gltf_pad_to_four(buffer.bytes);
    const std::uint64_t base = buffer.bytes.size();
    // With a base of 100 and 10 vertices the blocks start at 100, 220, 340 and 380, and the buffer
    // ends at 460.
    const std::uint64_t block_offsets[4] = {base, base + 12 * n, base + 24 * n, base + 28 * n};
    buffer.bytes.resize(base + kGltfVertexBytes * n);
    // The pointers are taken after the resize, which can move the storage; nothing may grow the
    // buffer while they are in use.
    std::uint8_t* positions = buffer.bytes.data() + block_offsets[0];
    std::uint8_t* normals = buffer.bytes.data() + block_offsets[1];
    std::uint8_t* colours = buffer.bytes.data() + block_offsets[2];
    std::uint8_t* uvs = buffer.bytes.data() + block_offsets[3];
    float low[3] = {kGltfBoundStart, kGltfBoundStart, kGltfBoundStart};
    float high[3] = {-kGltfBoundStart, -kGltfBoundStart, -kGltfBoundStart};
    for (std::size_t i = 0; i < n; ++i) {
        const ModelVertex& v = object.vertices[i];
        const float p[3] = {v.position[0], v.position[1], gltf_flip_sign(v.position[2])};
        for (int c = 0; c < 3; ++c) {
            // Taken from the flipped position, since the bounds must match the stored data. fminf
            // and fmaxf pass over a NaN and keep the other value.
            low[c] = std::fminf(low[c], p[c]);
            high[c] = std::fmaxf(high[c], p[c]);
        }
        const float normal[3] = {v.normal[0], v.normal[1], gltf_flip_sign(v.normal[2])};
        // Swaps the first and third bytes: 10 20 30 255 is stored as 30 20 10 255.
        const std::uint8_t rgba[4] = {v.colour[2], v.colour[1], v.colour[0], v.colour[3]};
        std::memcpy(positions + 12 * i, p, 12);
        std::memcpy(normals + 12 * i, normal, 12);
        std::memcpy(colours + 4 * i, rgba, 4);
        std::memcpy(uvs + 8 * i, v.uv, 8);
    }
    const std::uint64_t block_sizes[4] = {12 * n, 12 * n, 4 * n, 8 * n};
    std::int32_t views[4];
    for (int b = 0; b < 4; ++b) {
        views[b] = gltf_add_buffer_view(buffer, block_offsets[b], block_sizes[b], kGltfArrayBuffer);
    }
    // Only positions get bounds, as glTF requires them there.
    const std::string bounds = ",\"min\":" + gltf_vec3_text(low) + ",\"max\":" + gltf_vec3_text(high);
    out.position = gltf_add_accessor(buffer, views[0], 0, kGltfFloat, n, "VEC3", false, bounds);
    out.normal = gltf_add_accessor(buffer, views[1], 0, kGltfFloat, n, "VEC3", false, "");
    // Normalized, so that a byte of 255 is read as 1.0.
    out.colour = gltf_add_accessor(buffer, views[2], 0, kGltfUnsignedByte, n, "VEC4", true, "");
    out.uv = gltf_add_accessor(buffer, views[3], 0, kGltfFloat, n, "VEC2", false, "");
    return out;
}

std::int32_t gltf_write_index_block(GltfBuffer& buffer, const ModelObject& object)
{
    if (object.indices.empty()) {
        // No view was made, so the caller must not add index accessors for this object.
        return -1;
    }
    const std::uint64_t offset = buffer.bytes.size();
    gltf_append(buffer.bytes, object.indices.data(), object.indices.size());
    return gltf_add_buffer_view(buffer, offset, 2 * static_cast<std::uint64_t>(object.indices.size()),
                                kGltfElementArrayBuffer);
}

// Both first and count are in triangles of three 2-byte indices: first 4 and count 10 give byte
// offset 24 and 30 indices. Several accessors can thus share one view.
std::int32_t gltf_add_index_accessor(GltfBuffer& buffer, std::int32_t view, std::uint32_t first,
                                     std::uint32_t count)
{
    return gltf_add_accessor(buffer, view, static_cast<std::uint32_t>(6u * first), kGltfUnsignedShort,
                             static_cast<std::uint32_t>(3u * count), "SCALAR", false, "");
}

std::string gltf_float_text(float x)
{
    // JSON has no infinity or NaN. The test is negated because comparisons with NaN are false, so
    // NaN takes this branch too.
    if (!(std::fabs(x) <= std::numeric_limits<float>::max())) {
        return "0";
    }
    return format_float_g9(x);
}

std::string gltf_vec3_text(const float v[3])
{
    return "[" + gltf_float_text(v[0]) + "," + gltf_float_text(v[1]) + "," + gltf_float_text(v[2]) + "]";
}

std::string gltf_join_items(const std::vector<std::string>& items)
{
    std::string out;
    std::size_t size = 0;
    for (const std::string& item : items) {
        // Two more characters per item cover the longest separator, so the string doesn't have to
        // grow while joining.
        size += item.size() + 2;
    }
    out.reserve(size);
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += i == 0 ? "\n" : ",\n";
        out += items[i];
    }
    return out;
}

} // namespace extract
