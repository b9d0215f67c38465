/*
 * Checks how an object's vertices and indices are laid into one binary buffer and how JSON views
 * and accessors describe them. The layout tests build small objects, pass them through the vertex
 * stream writer, the index block writer and the index accessor writer, and compare bytes, texts
 * and returned numbers with values worked out by hand. The order counts, because an index accessor
 * names the view that the index block returned. The last tests take the number and list formatting
 * on its own.
 */
#include "extract/models/gltf_buffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "model_set_bytes.h"

namespace {

// Copies the four bytes out instead of casting the pointer, as a byte vector holds no float object
// to point at. The caller keeps at + 4 within the buffer.
float buffer_float_at(const extract::GltfBuffer& buffer, std::size_t at)
{
    float f;
    std::memcpy(&f, buffer.bytes.data() + at, 4);
    return f;
}

// Gives the bits rather than the value: -0 and 0 compare equal as floats, and only the pattern
// tells them apart.
std::uint32_t buffer_bits_at(const extract::GltfBuffer& buffer, std::size_t at)
{
    std::uint32_t v;
    std::memcpy(&v, buffer.bytes.data() + at, 4);
    return v;
}

// The sections share the object's one index view and differ in their triangle range; a section
// without triangles gets no accessor. Further calls on the same buffer append, which is what the
// padding test relies on.
void buffer_write_object(extract::GltfBuffer& buffer, const extract::ModelObject& object)
{
    extract::gltf_write_vertex_streams(buffer, object);
    const std::int32_t view = extract::gltf_write_index_block(buffer, object);
    for (const extract::ModelSection& s : object.sections) {
        if (s.triangle_count != 0) {
            extract::gltf_add_index_accessor(buffer, view, s.first_triangle, s.triangle_count);
        }
    }
}

} // namespace

// Two vertices take 2 x 12 bytes of positions, 2 x 12 of normals, 2 x 4 of colours and 2 x 8 of
// uv, so the blocks start at 0, 24, 48 and 56. Three 16-bit indices follow at 72 and end at 78.
TEST(GltfBuffer, TwoVerticesAndOneTriangleLayOut)
{
    extract::ModelObject object;
    object.vertices = {model_test::vertex(1, 2, 3), model_test::vertex(-4, 5, 0)};
    object.indices = {0, 1, 1};
    extract::GltfBuffer buffer;
    const extract::VertexAccessors a = extract::gltf_write_vertex_streams(buffer, object);
    // The vertex streams took views and accessors 0 to 3, so the index view and the index accessor
    // are both number 4.
    EXPECT_EQ(extract::gltf_write_index_block(buffer, object), 4);
    EXPECT_EQ(extract::gltf_add_index_accessor(buffer, 4, 0, 1), 4);
    EXPECT_EQ(a.position, 0);
    EXPECT_EQ(a.normal, 1);
    EXPECT_EQ(a.colour, 2);
    EXPECT_EQ(a.uv, 3);
    // Fatal on a mismatch, since the reads below index straight into these bytes.
    ASSERT_EQ(buffer.bytes.size(), 78u);
    const std::vector<std::string> views = {
        R"({"buffer":0,"byteOffset":0,"byteLength":24,"target":34962})",
        R"({"buffer":0,"byteOffset":24,"byteLength":24,"target":34962})",
        R"({"buffer":0,"byteOffset":48,"byteLength":8,"target":34962})",
        R"({"buffer":0,"byteOffset":56,"byteLength":16,"target":34962})",
        R"({"buffer":0,"byteOffset":72,"byteLength":6,"target":34963})",
    };
    EXPECT_EQ(buffer.views, views);
    const std::vector<std::string> accessors = {
        R"({"bufferView":0,"byteOffset":0,"componentType":5126,"count":2,"type":"VEC3","min":[-4,2,-3],"max":[1,5,-0]})",
        R"({"bufferView":1,"byteOffset":0,"componentType":5126,"count":2,"type":"VEC3"})",
        R"({"bufferView":2,"byteOffset":0,"componentType":5121,"count":2,"type":"VEC4","normalized":true})",
        R"({"bufferView":3,"byteOffset":0,"componentType":5126,"count":2,"type":"VEC2"})",
        R"({"bufferView":4,"byteOffset":0,"componentType":5123,"count":3,"type":"SCALAR"})",
    };
    EXPECT_EQ(buffer.accessors, accessors);
    EXPECT_EQ(buffer_float_at(buffer, 8), -3.0f);
    // Offset 20 is the second vertex's z: 12 bytes for the first position, then 8 for x and y.
    EXPECT_EQ(buffer_bits_at(buffer, 20), 0x80000000u) << "z of 0 is stored as -0";
    EXPECT_EQ(buffer_float_at(buffer, 24 + 8), -1.0f) << "normal z negated";
    // Colour B, G, R, A = 10, 20, 30, 40 comes out R, G, B, A.
    EXPECT_EQ(buffer.bytes[48], 30);
    EXPECT_EQ(buffer.bytes[49], 20);
    EXPECT_EQ(buffer.bytes[50], 10);
    EXPECT_EQ(buffer.bytes[51], 40);
    // Offset 64 is the uv block's start, 56, plus one 8-byte pair: the second vertex.
    EXPECT_EQ(buffer_float_at(buffer, 64), -4.0f) << "u as stored";
    // The low bytes of the little-endian 16-bit indices 0, 1 and 1.
    EXPECT_EQ(buffer.bytes[72], 0);
    EXPECT_EQ(buffer.bytes[74], 1);
    EXPECT_EQ(buffer.bytes[76], 1);
}

TEST(GltfBuffer, OneVertexHasEqualBounds)
{
    extract::ModelObject object;
    object.vertices = {model_test::vertex(0.1f, -2, 1e30f)};
    extract::GltfBuffer buffer;
    extract::gltf_write_vertex_streams(buffer, object);
    EXPECT_NE(buffer.accessors[0].find(
                  R"("min":[0.100000001,-2,-1.00000002e+30],"max":[0.100000001,-2,-1.00000002e+30])"),
              std::string::npos)
        << buffer.accessors[0];
}

// JSON has no spelling for infinity or NaN, so the bounds in the text must differ from the bytes,
// which keep both.
TEST(GltfBuffer, InfinityAndNanBounds)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    extract::ModelObject object;
    object.vertices = {model_test::vertex(inf, nan, 2), model_test::vertex(1, nan, -inf)};
    extract::GltfBuffer buffer;
    extract::gltf_write_vertex_streams(buffer, object);
    // x reaches inf (written 0); y is NaN everywhere and keeps the start values; z: -2 and inf.
    EXPECT_NE(buffer.accessors[0].find(R"("min":[1,1.00000002e+30,-2],"max":[0,-1.00000002e+30,0])"),
              std::string::npos)
        << buffer.accessors[0];
    EXPECT_EQ(buffer_float_at(buffer, 0), inf) << "the stored bytes keep the value";
    EXPECT_EQ(buffer_float_at(buffer, 20), inf) << "with z's sign inverted";
}

TEST(GltfBuffer, ObjectsWithoutVerticesOrIndicesAddNothing)
{
    extract::ModelObject empty;
    extract::GltfBuffer buffer;
    const extract::VertexAccessors a = extract::gltf_write_vertex_streams(buffer, empty);
    EXPECT_EQ(a.position, -1);
    EXPECT_EQ(a.normal, -1);
    EXPECT_EQ(a.colour, -1);
    EXPECT_EQ(a.uv, -1);
    EXPECT_EQ(extract::gltf_write_index_block(buffer, empty), -1);
    EXPECT_TRUE(buffer.bytes.empty());
    EXPECT_TRUE(buffer.views.empty());
    EXPECT_TRUE(buffer.accessors.empty());
}

TEST(GltfBuffer, FloatBlocksAfterAnOddIndexBlockArePadded)
{
    // 3 triangles end 2 bytes past a multiple of 4; the next object's positions start on one.
    const extract::ModelObject odd = model_test::simple_object(3, 3);
    const extract::ModelObject even = model_test::simple_object(3, 2);
    extract::GltfBuffer buffer;
    buffer_write_object(buffer, odd);
    // One vertex takes 12 + 12 + 4 + 8 = 36 bytes and 3 triangles take 9 x 2 = 18, which makes
    // 126; the next float block has to wait until 128.
    ASSERT_EQ(buffer.bytes.size(), 36u * 3 + 18);
    buffer_write_object(buffer, even);
    buffer_write_object(buffer, odd);
    // An object here adds five views, four streams and one index block, so view 5 is the second
    // object's positions and view 10 the third's.
    EXPECT_EQ(buffer.views[5], R"({"buffer":0,"byteOffset":128,"byteLength":36,"target":34962})");
    EXPECT_EQ(buffer.bytes[126], 0);
    EXPECT_EQ(buffer.bytes[127], 0);
    // The even object's index block leaves the buffer on a multiple of 4: no padding.
    EXPECT_EQ(buffer.views[9], R"({"buffer":0,"byteOffset":236,"byteLength":12,"target":34963})");
    EXPECT_EQ(buffer.views[10], R"({"buffer":0,"byteOffset":248,"byteLength":36,"target":34962})");
    EXPECT_EQ(buffer.accessors[1],
              R"({"bufferView":1,"byteOffset":0,"componentType":5126,"count":3,"type":"VEC3"})");
}

// A triangle is three 2-byte indices: 5 triangles skip 30 bytes and 2 triangles count 6 indices.
// View 7 is written as given, though this buffer has no views.
TEST(GltfBuffer, IndexAccessorOffsetsCountInTriangles)
{
    extract::GltfBuffer buffer;
    EXPECT_EQ(extract::gltf_add_index_accessor(buffer, 7, 5, 2), 0);
    EXPECT_EQ(buffer.accessors[0],
              R"({"bufferView":7,"byteOffset":30,"componentType":5123,"count":6,"type":"SCALAR"})");
}

// Nine significant digits are enough to read the same float back, trailing zeros are dropped and
// the sign of -0 is kept. Infinity and NaN become 0 so that the JSON stays valid.
TEST(GltfBuffer, NumberTexts)
{
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {{0.1f, "0.100000001"},
                          {1.0f, "1"},
                          {1e30f, "1.00000002e+30"},
                          {-0.0f, "-0"},
                          {0.0f, "0"},
                          {-2.5f, "-2.5"},
                          {1e-7f, "1.00000001e-07"},
                          {123456789.0f, "123456792"},
                          {std::numeric_limits<float>::max(), "3.40282347e+38"},
                          {std::numeric_limits<float>::infinity(), "0"},
                          {-std::numeric_limits<float>::infinity(), "0"},
                          {std::numeric_limits<float>::quiet_NaN(), "0"}};
    for (const Case& c : cases) {
        EXPECT_EQ(extract::gltf_float_text(c.value), c.text) << c.text;
    }
    const float v[3] = {1.5f, -0.0f, 2.0f};
    EXPECT_EQ(extract::gltf_vec3_text(v), "[1.5,-0,2]");
}

// The line break goes before an item and the comma between two, so the result fits directly behind
// an opening bracket and an empty list adds nothing.
TEST(GltfBuffer, JoinPutsEveryItemOnALine)
{
    EXPECT_EQ(extract::gltf_join_items({}), "");
    EXPECT_EQ(extract::gltf_join_items({"{}"}), "\n{}");
    EXPECT_EQ(extract::gltf_join_items({"{\"a\":1}", "{}", "[]"}), "\n{\"a\":1},\n{},\n[]");
}
