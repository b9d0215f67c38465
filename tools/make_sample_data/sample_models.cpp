/*
 * Builds a textured box as glTF JSON plus the binary buffer the JSON points into. box_model fills
 * one array per vertex attribute and one of indices, append packs them end to end, and the offsets
 * it returns become the JSON's buffer views. The buffer must therefore be complete before the JSON
 * is printed. Both parts go back to the caller in memory.
 */
#include "make_sample_data/sample_models.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Copies the raw bytes in the host's own order and returns where they begin. glTF buffers are
// little-endian, so the host has to be too.
template <typename T>
std::size_t append(std::string& bin, const std::vector<T>& values)
{
    const std::size_t at = bin.size();
    bin.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
    return at;
}

} // namespace

SampleModel box_model(std::int32_t asset, const float (&half)[3], const std::string& texture_uri,
                      const std::string& bin_name)
{
    std::vector<float> positions, normals, uvs;
    // Bits 0, 1 and 2 of the corner number pick the sign on x, y and z: corner 5 is (+x, -y, +z).
    // The index list relies on this numbering.
    for (int corner = 0; corner < 8; ++corner) {
        const float sx = (corner & 1) ? 1.0f : -1.0f;
        const float sy = (corner & 2) ? 1.0f : -1.0f;
        const float sz = (corner & 4) ? 1.0f : -1.0f;
        positions.insert(positions.end(), {sx * half[0], sy * half[1], sz * half[2]});
        // Faces share their corners, so a normal points along the corner's diagonal, scaled to
        // unit length.
        const float n = 1.0f / std::sqrt(3.0f);
        normals.insert(normals.end(), {sx * n, sy * n, sz * n});
        uvs.insert(uvs.end(), {(corner & 1) ? 1.0f : 0.0f, (corner & 2) ? 1.0f : 0.0f});
    }
    // Two triangles a face, counter-clockwise seen from outside, which glTF takes as the front.
    const std::vector<std::uint16_t> indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                                2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    SampleModel model;
    // The blocks take 96, 96, 64 and 72 bytes, so they start at 0, 96, 192 and 256. With the
    // 16-bit indices last, the floats stay 4-byte aligned.
    const std::size_t p = append(model.bin, positions);
    const std::size_t n = append(model.bin, normals);
    const std::size_t t = append(model.bin, uvs);
    const std::size_t i = append(model.bin, indices);
    char json[4096];
    // Arguments follow the placeholders strictly in order, and a view's length is the next block's
    // offset minus its own.
    std::snprintf(
        json, sizeof json,
        R"({"asset":{"version":"2.0","generator":"make_sample_data"},"extras":{"asset":%d,"first_slot":0},)"
        R"("scene":0,"scenes":[{"nodes":[0]}],)"
        R"("nodes":[{"name":"root","children":[1],"extras":{"slot":0,"centre":[0,%.9g,0]}},)"
        R"({"name":"box","mesh":0,"extras":{"first_section":0,"opaque_count":1,"euler":[0,0,0],)"
        R"("center":[0,0,0],"half":[%.9g,%.9g,%.9g]}}],)"
        R"("meshes":[{"primitives":[{"attributes":{"POSITION":0,"NORMAL":1,"TEXCOORD_0":2},"indices":3,)"
        R"("material":0}]}],)"
        R"("materials":[{"pbrMetallicRoughness":{"baseColorTexture":{"index":0}},)"
        R"("extras":{"flags":0,"layer":[0,0,0,0],"tex":[0,-1,-1,-1],"ambient":0,"power":0,)"
        R"("center":[0,0,0],"half":[%.9g,%.9g,%.9g]}}],)"
        R"("textures":[{"source":0}],"images":[{"uri":"%s"}],)"
        R"("buffers":[{"uri":"%s","byteLength":%zu}],"bufferViews":[)"
        R"({"buffer":0,"byteOffset":%zu,"byteLength":%zu},{"buffer":0,"byteOffset":%zu,"byteLength":%zu},)"
        R"({"buffer":0,"byteOffset":%zu,"byteLength":%zu},)"
        R"({"buffer":0,"byteOffset":%zu,"byteLength":%zu,"target":34963}],)"
        R"("accessors":[{"bufferView":0,"componentType":5126,"count":8,"type":"VEC3",)"
        R"("min":[%.9g,%.9g,%.9g],"max":[%.9g,%.9g,%.9g]},)"
        R"({"bufferView":1,"componentType":5126,"count":8,"type":"VEC3"},)"
        R"({"bufferView":2,"componentType":5126,"count":8,"type":"VEC2"},)"
        R"({"bufferView":3,"componentType":5123,"count":%zu,"type":"SCALAR"}]})",
        asset, double(half[1]), double(half[0]), double(half[1]), double(half[2]), double(half[0]),
        double(half[1]), double(half[2]), texture_uri.c_str(), bin_name.c_str(), model.bin.size(), p, n - p,
        n, t - n, t, i - t, i, model.bin.size() - i, double(-half[0]), double(-half[1]), double(-half[2]),
        double(half[0]), double(half[1]), double(half[2]), indices.size());
    model.gltf = json;
    return model;
}
