#pragma once

// The binary half of a model file: the one buffer (the .bin), its bufferViews and accessors,
// and the number and list texts that the whole JSON document uses.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "extract/models/model_set.h"

namespace extract {

inline constexpr std::int32_t kGltfArrayBuffer = 34962;
inline constexpr std::int32_t kGltfElementArrayBuffer = 34963;
inline constexpr std::uint32_t kGltfFloat = 5126;
inline constexpr std::uint32_t kGltfUnsignedByte = 5121;
inline constexpr std::uint32_t kGltfUnsignedShort = 5123;

struct GltfBuffer {
    std::vector<std::uint8_t> bytes;    // the .bin file; only appended to
    std::vector<std::string> views;     // bufferView texts; the position is the index
    std::vector<std::string> accessors; // accessor texts; the position is the index
};

// Accessor indices of one object's vertex attributes; all -1 without vertices.
struct VertexAccessors {
    std::int32_t position = -1;
    std::int32_t normal = -1;
    std::int32_t colour = -1;
    std::int32_t uv = -1;
};

std::int32_t gltf_add_buffer_view(GltfBuffer& buffer, std::uint64_t offset, std::uint64_t length,
                                  std::int32_t target);
std::int32_t gltf_add_accessor(GltfBuffer& buffer, std::int32_t view, std::uint64_t offset,
                               std::uint32_t component_type, std::uint64_t count, std::string_view type,
                               bool normalized, std::string_view extra);

// The object's positions and normals (z negated), colours (as R, G, B, A) and texture
// coordinates, one block each, each starting on a multiple of 4 in the buffer.
VertexAccessors gltf_write_vertex_streams(GltfBuffer& buffer, const ModelObject& object);
// The object's indices as stored, with their view (no accessor); -1 without indices.
std::int32_t gltf_write_index_block(GltfBuffer& buffer, const ModelObject& object);
// The accessor of count triangles from first on an object's index view.
std::int32_t gltf_add_index_accessor(GltfBuffer& buffer, std::int32_t view, std::uint32_t first,
                                     std::uint32_t count);

// "%.9g" of the value widened to double, in any locale; infinities and NaN give "0".
std::string gltf_float_text(float x);
// "[x,y,z]".
std::string gltf_vec3_text(const float v[3]);
// The inside of a top-level JSON array: each item on a line of its own.
std::string gltf_join_items(const std::vector<std::string>& items);

// The float with its sign bit inverted: how the model frame negates z (0 becomes -0).
float gltf_flip_sign(float x);

} // namespace extract
