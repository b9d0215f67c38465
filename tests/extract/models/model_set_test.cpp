/*
 * Checks read_model_set against sets built in memory. One test walks a table of named cases, each
 * with its bytes, the expected error and the expected object count; many cases sit just inside or
 * just outside a limit. The other stores chosen values in an object, reads it back in both kinds
 * and compares. The table relies on two reader rules: a refused set comes back with no objects,
 * and a set that was read leaves the error string as it was.
 */
#include "extract/models/model_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model_set_bytes.h"

namespace {

using extract::kModelSetMagicFilled;
using extract::kModelSetMagicPlain;
using model_test::ObjectBytes;

// name is only printed when a check fails. A refused set expects 0 objects, but so does a valid
// empty one, so message is what tells them apart.
struct ReaderCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* message; // "" for a set read
    std::size_t objects;
};

// Cuts drop bytes off the end, then appends add bytes of 0x77. drop must not exceed the size,
// since the subtraction is unsigned.
std::vector<std::uint8_t> with_tail(std::vector<std::uint8_t> bytes, std::size_t drop, std::size_t add)
{
    bytes.resize(bytes.size() - drop);
    bytes.insert(bytes.end(), add, 0x77);
    return bytes;
}

ObjectBytes plain(std::uint32_t n, std::uint32_t t)
{
    return ObjectBytes{model_test::simple_object(n, t)};
}

// Works on a copy, so a case can damage one detail of an otherwise valid object. The plain
// function pointer means the lambdas passed can't capture.
ObjectBytes changed(ObjectBytes o, void (*change)(ObjectBytes&))
{
    change(o);
    return o;
}

std::vector<ReaderCase> reader_cases()
{
    std::vector<ReaderCase> cases;
    cases.push_back({"3 bytes", {0x02, 0x01, 0x00}, "not a model set", 0});
    // The magic is judged before the length: 7 bytes hold it but not the full count, so a known
    // word gives the length error and an unknown one, in the next case, the magic error.
    cases.push_back(
        {"7 bytes of the filled kind", {0x02, 0x01, 0x00, 0x80, 1, 0, 0}, "the set runs past the file", 0});
    cases.push_back({"7 bytes of another word", {0x03, 0x01, 0x00, 0x80, 1, 0, 0}, "not a model set", 0});
    cases.push_back({"wrong magic", model_test::set_bytes(0x80000103, {plain(3, 1)}), "not a model set", 0});
    cases.push_back({"no objects", model_test::set_bytes(kModelSetMagicPlain, {}), "", 0});
    for (const std::uint32_t magic : {kModelSetMagicPlain, kModelSetMagicFilled}) {
        // 0x44 header: no triangles.
        cases.push_back(
            {"no triangles",
             model_test::set_bytes(
                 magic,
                 {changed(plain(4, 0), [](ObjectBytes& o) { o.object.sections[0].triangle_count = 0; })}),
             "", 1});
        // The second object proves where the first one ends. In the filled kind 5 triangles carry
        // 6 bytes of fill and 4 carry none, so a wrong skip would start object 1 at the wrong
        // byte.
        cases.push_back({"5 triangles", model_test::set_bytes(magic, {plain(4, 5), plain(3, 1)}), "", 2});
        cases.push_back({"4 triangles", model_test::set_bytes(magic, {plain(4, 4), plain(3, 1)}), "", 2});
        cases.push_back(
            {"trailing bytes", with_tail(model_test::set_bytes(magic, {plain(3, 2)}), 0, 13), "", 1});
        cases.push_back({"a node cut short", with_tail(model_test::set_bytes(magic, {plain(3, 2)}), 1, 0),
                         "object 0 tables run past the file", 0});
    }
    // The same 5-triangle object read as the other kind sees its fill as the sections.
    cases.push_back({"5 triangles without their fill",
                     [] {
                         // A plain set has no fill, but the new low byte of the magic makes the
                         // reader skip 6 bytes after the 30 bytes of indices. The tables then end
                         // 6 bytes past the file.
                         auto b = model_test::set_bytes(kModelSetMagicPlain, {plain(4, 5)});
                         b[0] = 0x02;
                         return b;
                     }(),
                     "object 0 tables run past the file", 0});
    cases.push_back(
        {"compact header",
         model_test::set_bytes(kModelSetMagicPlain,
                               {changed(plain(3, 1), [](ObjectBytes& o) { o.object.flags = 0x3; })}),
         "object 0 has the compact header no retail file uses", 0});
    // The object count is 0, so no header is looked for and the 0x20 bytes are only a tail.
    cases.push_back(
        {"header cut short", with_tail(model_test::set_bytes(kModelSetMagicPlain, {}), 0, 0x20), "", 0});
    cases.push_back({"header cut short in a counted object",
                     [] {
                         auto b = model_test::set_bytes(kModelSetMagicPlain, {});
                         // The low byte of the count becomes 1, and 0x40 bytes follow where the
                         // shortest header needs 0x44.
                         b[4] = 1;
                         b.insert(b.end(), 0x40, 0);
                         return b;
                     }(),
                     "object 0 vertices run past the file", 0});
    cases.push_back({"vertices past the end",
                     model_test::set_bytes(kModelSetMagicPlain, {changed(plain(3, 0),
                                                                         [](ObjectBytes& o) {
                                                                             // With sections and nodes gone the vertices end the
                                                                             // file; otherwise the bytes of those tables could
                                                                             // pass for the missing fourth vertex.
                                                                             o.object.sections.clear();
                                                                             o.object.nodes.clear();
                                                                             o.vertex_count = 4;
                                                                         })}),
                     "object 0 vertices run past the file", 0});
    cases.push_back({"indices past the end",
                     model_test::set_bytes(kModelSetMagicPlain, {changed(plain(3, 1),
                                                                         [](ObjectBytes& o) {
                                                                             o.object.sections.clear();
                                                                             o.object.nodes.clear();
                                                                             // Two triangles need 12 bytes of indices and only 6
                                                                             // are stored.
                                                                             o.triangle_count = 2;
                                                                         })}),
                     "object 0 indices run past the file", 0});
    // Three vertices allow indices 0 to 2, so 3 is the first bad value and 2, in the next case, is
    // the last good one.
    cases.push_back(
        {"an index at the vertex count",
         model_test::set_bytes(kModelSetMagicPlain,
                               {changed(plain(3, 1), [](ObjectBytes& o) { o.object.indices[2] = 3; })}),
         "object 0 has an index past its vertices", 0});
    cases.push_back(
        {"an index one below it",
         model_test::set_bytes(kModelSetMagicPlain,
                               {changed(plain(3, 1), [](ObjectBytes& o) { o.object.indices[2] = 2; })}),
         "", 1});
    // The object has 4 triangles: 1 + 3 = 4 just fits, while 1 + 4 = 5 in the next case does not.
    cases.push_back(
        {"a section ending at the last triangle",
         model_test::set_bytes(kModelSetMagicPlain, {changed(plain(3, 4),
                                                             [](ObjectBytes& o) {
                                                                 o.object.sections[0].first_triangle = 1;
                                                                 o.object.sections[0].triangle_count = 3;
                                                             })}),
         "", 1});
    cases.push_back(
        {"a section one triangle past it",
         model_test::set_bytes(kModelSetMagicPlain, {changed(plain(3, 4),
                                                             [](ObjectBytes& o) {
                                                                 o.object.sections[0].first_triangle = 1;
                                                                 o.object.sections[0].triangle_count = 4;
                                                             })}),
         "object 0 has a section past its indices", 0});
    cases.push_back({"a section whose sum would wrap 32 bits",
                     model_test::set_bytes(kModelSetMagicPlain,
                                           {changed(plain(3, 4),
                                                    [](ObjectBytes& o) {
                                                        // In 32 bits 0xFFFFFFFF + 2 is 1, which would look
                                                        // well inside the 4 triangles, so the check has to
                                                        // hold without wrapping.
                                                        o.object.sections[0].first_triangle = 0xFFFFFFFF;
                                                        o.object.sections[0].triangle_count = 2;
                                                    })}),
                     "object 0 has a section past its indices", 0});
    // Two good objects come first, yet the expected count is 0: one bad object refuses the whole
    // set. The message counts objects from 0.
    cases.push_back(
        {"a fault in object 2",
         model_test::set_bytes(kModelSetMagicFilled,
                               {plain(3, 1), plain(4, 2),
                                changed(plain(3, 1), [](ObjectBytes& o) { o.object.indices[0] = 9; })}),
         "object 2 has an index past its vertices", 0});
    // In this case and the next three the count has to be held against the bytes left before
    // anything is sized by it: 0xFFFFFFFF vertices of 36 bytes would be about 154 GB.
    cases.push_back(
        {"huge section count",
         model_test::set_bytes(kModelSetMagicPlain,
                               {changed(plain(3, 1), [](ObjectBytes& o) { o.section_count = 0xFFFFFFFF; })}),
         "object 0 tables run past the file", 0});
    cases.push_back(
        {"huge node count",
         model_test::set_bytes(kModelSetMagicPlain,
                               {changed(plain(3, 1), [](ObjectBytes& o) { o.node_count = 0xFFFFFFFF; })}),
         "object 0 tables run past the file", 0});
    cases.push_back(
        {"huge vertex count",
         model_test::set_bytes(kModelSetMagicPlain,
                               {changed(plain(3, 1), [](ObjectBytes& o) { o.vertex_count = 0xFFFFFFFF; })}),
         "object 0 vertices run past the file", 0});
    cases.push_back(
        {"huge triangle count",
         model_test::set_bytes(kModelSetMagicPlain,
                               {changed(plain(3, 1), [](ObjectBytes& o) { o.triangle_count = 0xFFFFFFFF; })}),
         "object 0 indices run past the file", 0});
    return cases;
}

} // namespace

TEST(ReadModelSet, RefusesOrReadsEachCase)
{
    for (const ReaderCase& c : reader_cases()) {
        // The marker text shows that a successful read doesn't write to error; a cleared string
        // would fail too.
        std::string error = "untouched";
        const extract::ModelSet set = extract::read_model_set(c.bytes, error);
        EXPECT_EQ(set.objects.size(), c.objects) << c.name;
        EXPECT_EQ(error, *c.message ? std::string(c.message) : std::string("untouched")) << c.name;
    }
}

TEST(ReadModelSet, KeepsEveryStoredField)
{
    extract::ModelObject object = model_test::simple_object(4, 5);
    object.flags = 0x1234;
    object.centre[2] = -7.5f;
    // s refers into object, so these edits reach the stored bytes; it stays valid because sections
    // doesn't grow afterwards.
    extract::ModelSection& s = object.sections[0];
    s.flags = 0x4900;
    s.layer[0] = 0x54;
    s.layer[3] = 9;
    s.tex[0] = 3;
    s.ambient = 0xFF102030;
    s.word_2c = 44;
    s.word_34[0] = 55;
    s.word_34[1] = 66;
    s.first_triangle = 1;
    s.triangle_count = 4;
    s.power = 12.5f;
    s.center[1] = 2.0f;
    s.half[2] = 3.0f;
    extract::ModelNode node = object.nodes[0];
    node.flags = 0x80000001;
    node.parent = 0;
    node.reserved[1] = 77;
    node.euler[0] = 0.5f;
    node.half[2] = 8.0f;
    object.nodes.push_back(node);
    for (const std::uint32_t magic : {kModelSetMagicPlain, kModelSetMagicFilled}) {
        std::string error;
        // Storing the object twice checks that the reader steps over the whole first one,
        // including the 6 fill bytes in the filled kind.
        const extract::ModelSet set = extract::read_model_set(
            model_test::set_bytes(magic, {ObjectBytes{object}, ObjectBytes{object}}), error);
        ASSERT_EQ(set.objects.size(), 2u) << error;
        for (const extract::ModelObject& got : set.objects) {
            EXPECT_EQ(got.flags, object.flags);
            EXPECT_EQ(got.centre[2], -7.5f);
            ASSERT_EQ(got.vertices.size(), 4u);
            EXPECT_EQ(std::memcmp(got.vertices.data(), object.vertices.data(), 4 * 36), 0);
            EXPECT_EQ(got.indices, object.indices);
            ASSERT_EQ(got.sections.size(), 1u);
            const extract::ModelSection& g = got.sections[0];
            EXPECT_EQ(g.flags, s.flags);
            EXPECT_EQ(g.layer[0], s.layer[0]);
            EXPECT_EQ(g.layer[3], s.layer[3]);
            EXPECT_EQ(g.tex[0], 3);
            EXPECT_EQ(g.tex[1], -1);
            // A reserved word is stored between tex and ambient, so a reader that didn't skip it
            // would get 0xDEADBEEF here.
            EXPECT_EQ(g.ambient, s.ambient);
            EXPECT_EQ(g.word_2c, 44u);
            EXPECT_EQ(g.word_34[0], 55u);
            EXPECT_EQ(g.word_34[1], 66u);
            EXPECT_EQ(g.first_triangle, 1u);
            EXPECT_EQ(g.triangle_count, 4u);
            EXPECT_EQ(g.power, 12.5f);
            EXPECT_EQ(g.center[1], 2.0f);
            EXPECT_EQ(g.half[2], 3.0f);
            ASSERT_EQ(got.nodes.size(), 2u);
            // Covers the reserved words and the flags' top bit as well, since the whole node is
            // compared.
            EXPECT_EQ(std::memcmp(&got.nodes[1], &node, sizeof node), 0);
        }
    }
}
