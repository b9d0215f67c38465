/*
 * Builds model sets as byte vectors, low byte first, so a test can hand a reader exact input
 * without a game file. set_bytes writes the magic and the object count, then put_object appends
 * each object as header, vertices, indices, sections and nodes. The magic decides whether fill
 * follows the indices. ObjectBytes can store a count that disagrees with its lists, which is how
 * broken sets are made, and simple_object gives a well-formed object to start from.
 */
#pragma once

// Made-up model sets in the disc layout, for the reader, writer and family tests.

#include <cstdint>
#include <cstring>
#include <vector>

#include "extract/models/model_set.h"

namespace model_test {

inline void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

inline void put_f32(std::vector<std::uint8_t>& out, float f)
{
    std::uint32_t v;
    std::memcpy(&v, &f, 4);
    put_u32(out, v);
}

// Copies the value's memory as it lies, so it fits only types whose layout equals the stored one,
// such as the 36-byte vertex.
template <typename T>
void put_raw(std::vector<std::uint8_t>& out, const T& value)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof value);
}

// One object as stored; the counts follow the lists unless set.
struct ObjectBytes {
    extract::ModelObject object;
    // A count of 0 or more replaces the list's size; 64 bits leave room for both -1 and
    // 0xFFFFFFFF.
    std::int64_t vertex_count = -1;
    std::int64_t triangle_count = -1;
    std::int64_t section_count = -1;
    std::int64_t node_count = -1;
};

inline void put_section(std::vector<std::uint8_t>& out, const extract::ModelSection& s)
{
    put_u32(out, s.flags);
    for (std::uint32_t v : s.layer) {
        put_u32(out, v);
    }
    for (std::int32_t v : s.tex) {
        put_u32(out, static_cast<std::uint32_t>(v));
    }
    put_u32(out, 0xDEADBEEF); // reserved, dropped by the reader
    put_u32(out, s.ambient);
    put_u32(out, s.word_2c);
    put_u32(out, s.triangle_count);
    put_u32(out, s.word_34[0]);
    put_u32(out, s.word_34[1]);
    put_u32(out, s.first_triangle);
    put_f32(out, s.power);
    for (float f : s.center) {
        put_f32(out, f);
    }
    for (float f : s.half) {
        put_f32(out, f);
    }
}

inline void put_object(std::vector<std::uint8_t>& out, std::uint32_t magic, const ObjectBytes& o)
{
    const extract::ModelObject& object = o.object;
    const auto count = [](std::int64_t set, std::size_t actual) {
        return static_cast<std::uint32_t>(set >= 0 ? set : static_cast<std::int64_t>(actual));
    };
    // Taken from the stored count, not the list, so an override also moves the header size and the
    // fill below.
    const std::uint32_t triangles = count(o.triangle_count, object.indices.size() / 3);
    put_u32(out, object.flags);
    put_u32(out, count(o.vertex_count, object.vertices.size()));
    put_u32(out, 0x11111111);
    put_u32(out, 0x22222222);
    put_u32(out, triangles);
    put_u32(out, count(o.section_count, object.sections.size()));
    put_u32(out, count(o.node_count, object.nodes.size()));
    for (float f : object.centre) {
        put_f32(out, f);
    }
    // End of the header: seven words, a 12-byte centre and 28 bytes make 0x44, or 0x50 when the
    // triangle count is not 0.
    out.insert(out.end(), 28 + (triangles != 0 ? 12 : 0), 0x5A);
    for (const extract::ModelVertex& v : object.vertices) {
        put_raw(out, v);
    }
    for (std::uint16_t i : object.indices) {
        out.push_back(static_cast<std::uint8_t>(i));
        out.push_back(static_cast<std::uint8_t>(i >> 8));
    }
    // Fill brings the indices to a multiple of 4 bytes: 5 triangles take 30 bytes and get 2 * (4 -
    // 1) = 6 more, while 4 triangles get none.
    if (magic == extract::kModelSetMagicFilled && triangles % 4 != 0) {
        out.insert(out.end(), 2 * (4 - triangles % 4), 0xEE);
    }
    for (const extract::ModelSection& s : object.sections) {
        put_section(out, s);
    }
    for (const extract::ModelNode& n : object.nodes) {
        put_raw(out, n);
    }
}

inline std::vector<std::uint8_t> set_bytes(std::uint32_t magic, const std::vector<ObjectBytes>& objects)
{
    std::vector<std::uint8_t> out;
    put_u32(out, magic);
    put_u32(out, static_cast<std::uint32_t>(objects.size()));
    for (const ObjectBytes& o : objects) {
        put_object(out, magic, o);
    }
    return out;
}

inline extract::ModelVertex vertex(float x, float y, float z)
{
    extract::ModelVertex v{};
    v.position[0] = x;
    v.position[1] = y;
    v.position[2] = z;
    v.normal[2] = 1.0f;
    v.colour[0] = 10;
    v.colour[1] = 20;
    v.colour[2] = 30;
    v.colour[3] = 40;
    v.uv[0] = x;
    v.uv[1] = y;
    return v;
}

// n vertices on a grid and t triangles over them, one section of all, one node drawing it.
inline extract::ModelObject simple_object(std::uint32_t n, std::uint32_t t)
{
    extract::ModelObject o;
    o.centre[0] = 1.0f;
    o.centre[1] = 2.0f;
    o.centre[2] = 0.0f;
    for (std::uint32_t i = 0; i < n; ++i) {
        // Seven to a row: vertex 8 lands at (1, 1, 0.5).
        o.vertices.push_back(vertex(static_cast<float>(i % 7), static_cast<float>(i / 7), 0.25f * (i % 3)));
    }
    for (std::uint32_t i = 0; i < 3 * t; ++i) {
        // Indices run round the vertices, so with 4 vertices the fifth is 0 again; the 1 avoids a
        // division by zero when n is 0.
        o.indices.push_back(static_cast<std::uint16_t>(i % (n == 0 ? 1 : n)));
    }
    extract::ModelSection s;
    s.triangle_count = t;
    s.tex[1] = s.tex[2] = s.tex[3] = -1;
    o.sections.push_back(s);
    extract::ModelNode node;
    node.section_count = 1;
    node.scale[0] = node.scale[1] = node.scale[2] = 1.0f;
    o.nodes.push_back(node);
    return o;
}

} // namespace model_test
