/*
 * Checks the JSON document built from a model set, mostly by looking for exact pieces of its text.
 * Small changes to one golden set cover materials, samplers, textures, slots, node links and
 * section ranges. The fixture's text() builds a document, saves it and hands it back, and the
 * teardown has Python parse what was saved, so a text that matches but is not valid JSON still
 * fails. The rotation tests stand apart and compare quaternion texts with fixed values and with a
 * Python model.
 */
#include "extract/models/gltf_model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "gltf_test_files.h"
#include "model_set_bytes.h"

namespace {

// Only the first texture is chosen; the others are -1, which means no texture. Triangles are left
// to the caller.
extract::ModelSection document_section(std::uint32_t flags, std::uint32_t layer0, std::int32_t tex0)
{
    extract::ModelSection s;
    s.flags = flags;
    s.layer[0] = layer0;
    s.tex[0] = tex0;
    s.tex[1] = s.tex[2] = s.tex[3] = -1;
    return s;
}

// A scale of 1 matters to the parent test, which searches for the text "scale":[1,1,1].
extract::ModelNode document_node(std::int32_t parent, std::int32_t first, std::int32_t count)
{
    extract::ModelNode n;
    n.parent = parent;
    n.first_section = first;
    n.section_count = count;
    n.scale[0] = n.scale[1] = n.scale[2] = 1.0f;
    return n;
}

// The golden set: one object of three vertices, one unlit double-sided section, two nodes.
extract::ModelSet golden_set()
{
    extract::ModelObject o;
    o.flags = 5;
    o.centre[0] = 1;
    o.centre[1] = 2;
    o.vertices = {model_test::vertex(0, 0, 0), model_test::vertex(1, 0, 0.5f), model_test::vertex(0, 1, -1)};
    o.indices = {0, 1, 2};
    // 0x900 is 0x800 for double-sided plus 0x100 for unlit, and appears in the extras as 2304;
    // 0x14 appears there as 20.
    extract::ModelSection s = document_section(0x900, 0x14, 1);
    s.ambient = 7;
    s.power = 2.5f;
    s.center[2] = 1;
    s.half[0] = s.half[1] = s.half[2] = 1;
    s.triangle_count = 1;
    o.sections = {s};
    extract::ModelNode n0 = document_node(-1, 0, 1);
    n0.flags = 3;
    n0.opaque_count = 1;
    extract::ModelNode n1 = document_node(0, 0, 0);
    n1.translation[0] = 1;
    n1.translation[1] = 2;
    n1.translation[2] = 3;
    // The half radian gives the second node a rotation that is not trivial: sine and cosine of
    // 0.25, with x negated.
    n1.euler[0] = 0.5f;
    o.nodes = {n0, n1};
    extract::ModelSet set;
    set.objects.push_back(o);
    return set;
}

extract::ModelGltfInfo golden_info()
{
    extract::ModelGltfInfo info;
    info.asset = 12;
    info.first_slot = 5;
    info.texture_folder = "../../textures/0007_tex";
    // Two pictures, so the golden section's texture number 1 is the last one in range.
    info.texture_count = 2;
    return info;
}

// Building fills the document and the text step then prints it, so the order is fixed. The
// binary's name only ends up as the buffer's uri; nothing is written to disk here.
std::string document_of(const extract::ModelSet& set, const extract::ModelGltfInfo& info)
{
    extract::GltfDocument document;
    extract::gltf_build_document(document, set, info);
    return extract::gltf_document_text(document, info, "0012_set.bin");
}

bool has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

// Every document a test made, parsed by Python's json at the end of the test.
class GltfModelTest : public ::testing::Test {
protected:
    // Tests on this fixture go through here rather than document_of, since only saved documents
    // reach the Python check. The count of files so far keeps the names apart: doc0.gltf,
    // doc1.gltf and so on.
    std::string text(const extract::ModelSet& set, const extract::ModelGltfInfo& info)
    {
        std::string t = document_of(set, info);
        const std::filesystem::path file = dir_ / ("doc" + std::to_string(files_.size()) + ".gltf");
        qt_test::write_file(file, t);
        files_.push_back(file);
        return t;
    }

    // One Python run takes all the documents of a test, instead of one run for each. It also
    // happens after a fatal failure in the test body, and is left out when no document was made.
    void TearDown() override
    {
        if (files_.empty()) {
            return;
        }
        int status = 0;
        const std::string out = model_test::python_check("json", files_, status);
        EXPECT_EQ(status, 0) << out;
    }

    qt_test::TempDir dir_;
    std::vector<std::filesystem::path> files_;
};

TEST_F(GltfModelTest, GoldenOneObjectTwoNodes)
{
    // Three vertices of 36 bytes and three 2-byte indices give the 114 bytes. The source z values
    // 0, 0.5 and -1 turn into -0, -0.5 and 1, hence the bounds -0.5 and 1. The object itself is
    // document node 0, so its nodes 0 and 1 become 1 and 2. Node 1 draws no section and has no
    // mesh.
    const std::string expected =
        R"J({"asset":{"version":"2.0","generator":"gs_extract (gravelstorm tools/extract)"},
"extensionsUsed":["KHR_materials_unlit"],
"extras":{"asset":12,"first_slot":5,"frame":"original space with z negated"},
"scene":0,"scenes":[{"nodes":[0]}],
"buffers":[{"uri":"0012_set.bin","byteLength":114}],
"bufferViews":[
{"buffer":0,"byteOffset":0,"byteLength":36,"target":34962},
{"buffer":0,"byteOffset":36,"byteLength":36,"target":34962},
{"buffer":0,"byteOffset":72,"byteLength":12,"target":34962},
{"buffer":0,"byteOffset":84,"byteLength":24,"target":34962},
{"buffer":0,"byteOffset":108,"byteLength":6,"target":34963}],
"accessors":[
{"bufferView":0,"byteOffset":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,-0.5],"max":[1,1,1]},
{"bufferView":1,"byteOffset":0,"componentType":5126,"count":3,"type":"VEC3"},
{"bufferView":2,"byteOffset":0,"componentType":5121,"count":3,"type":"VEC4","normalized":true},
{"bufferView":3,"byteOffset":0,"componentType":5126,"count":3,"type":"VEC2"},
{"bufferView":4,"byteOffset":0,"componentType":5123,"count":3,"type":"SCALAR"}],
"meshes":[
{"name":"object0_node0","primitives":[{"attributes":{"POSITION":0,"NORMAL":1,"COLOR_0":2,"TEXCOORD_0":3},"indices":4,"material":0,"mode":4}]}],
"materials":[
{"name":"object0_section0","pbrMetallicRoughness":{"metallicFactor":0,"roughnessFactor":1,"baseColorTexture":{"index":0}},"doubleSided":true,"extensions":{"KHR_materials_unlit":{}},"extras":{"flags":2304,"layer":[20,0,0,0],"tex":[1,-1,-1,-1],"ambient":7,"power":2.5,"center":[0,0,-1],"half":[1,1,1]}}],
"images":[
{"uri":"../../textures/0007_tex/01.png"}],
"samplers":[
{"magFilter":9729,"minFilter":9987,"wrapS":10497,"wrapT":33071}],
"textures":[
{"source":0,"sampler":0}],
"nodes":[
{"name":"object0 slot5","extras":{"object":0,"centre":[1,2,-0],"flags":5,"slot":5},"children":[1]},
{"name":"node0","translation":[0,0,-0],"rotation":[0,-0,0,1],"scale":[1,1,1],"children":[2],"mesh":0,"extras":{"index":0,"flags":3,"euler":[-0,-0,0],"first_section":0,"section_count":1,"opaque_count":1,"middle_count":0,"center":[0,0,-0],"half":[0,0,0]}},
{"name":"node1","translation":[1,2,-3],"rotation":[-0.247403964,-0,0,0.968912423],"scale":[1,1,1],"extras":{"index":1,"flags":0,"euler":[-0.5,-0,0],"first_section":0,"section_count":0,"opaque_count":0,"middle_count":0,"center":[0,0,-0],"half":[0,0,0]}}]}
)J";
    EXPECT_EQ(text(golden_set(), golden_info()), expected);
}

// Lists that would be empty are left out, as glTF does not allow empty arrays for them; the
// buffer, the scene and the bare node list are still written.
TEST_F(GltfModelTest, TheZeroSet)
{
    EXPECT_EQ(text(extract::ModelSet{}, extract::ModelGltfInfo{}),
              R"J({"asset":{"version":"2.0","generator":"gs_extract (gravelstorm tools/extract)"},
"extras":{"asset":-1,"first_slot":-1,"frame":"original space with z negated"},
"scene":0,"scenes":[{"nodes":[]}],
"buffers":[{"uri":"0012_set.bin","byteLength":0}],
"nodes":[]}
)J");
}

// 0x800 makes a material double-sided and 0x100 unlit. 0x200, or 0x40 in the first layer, asks for
// blending, but 0x4000 wins over both: 0x4200 with layer 0x40 is still MASK.
TEST_F(GltfModelTest, MaterialFlagsAndLayerBits)
{
    struct Case {
        std::uint32_t flags;
        std::uint32_t layer0;
        const char* after_pbr; // the material's text between the pbr object and its extras
    };
    const Case cases[] = {
        {0, 0, ""},
        {0x800, 0, R"(,"doubleSided":true)"},
        {0x200, 0, R"(,"alphaMode":"BLEND")"},
        {0, 0x40, R"(,"alphaMode":"BLEND")"},
        {0x4000, 0, R"(,"alphaMode":"MASK","alphaCutoff":0.5)"},
        {0x4200, 0x40, R"(,"alphaMode":"MASK","alphaCutoff":0.5)"},
        {0x100, 0, R"(,"extensions":{"KHR_materials_unlit":{}})"},
        {0x4B00, 0,
         R"(,"doubleSided":true,"alphaMode":"MASK","alphaCutoff":0.5,"extensions":{"KHR_materials_unlit":{}})"},
    };
    for (const Case& c : cases) {
        extract::ModelSet set = golden_set();
        // With texture -1 the pbr object closes right after roughnessFactor, where the expected
        // text begins.
        set.objects[0].sections[0] = document_section(c.flags, c.layer0, -1);
        set.objects[0].sections[0].triangle_count = 1;
        const std::string t = text(set, golden_info());
        // Spans from the pbr object to the extras without a gap, so a property too many fails as
        // surely as one missing.
        const std::string expected = R"("roughnessFactor":1})" + std::string(c.after_pbr) +
                                     R"(,"extras":{"flags":)" + std::to_string(c.flags) + R"(,"layer":[)" +
                                     std::to_string(c.layer0);
        EXPECT_TRUE(has(t, expected)) << c.flags << " " << c.layer0 << "\n" << t;
        // The extension is declared only when a section uses it: glTF wants used extensions listed
        // at the top.
        EXPECT_EQ(has(t, "\"extensionsUsed\""), (c.flags & 0x100) != 0) << c.flags;
    }
}

// The first part tries the wrap bits one by one and together, the second how sections share what
// they need. 0x10 and 0x20 repeat s and t (10497), 0x04 and 0x08 mirror them (33648), and without
// a bit the edge is clamped (33071). Repeat wins over mirror: 0x14 gives 10497 for s.
TEST_F(GltfModelTest, WrapBitsChooseAndShareSamplers)
{
    struct Case {
        std::uint32_t layer0;
        int wrap_s;
        int wrap_t;
    };
    const Case cases[] = {{0, 33071, 33071},    {0x10, 10497, 33071}, {0x20, 33071, 10497},
                          {0x04, 33648, 33071}, {0x08, 33071, 33648}, {0x14, 10497, 33071},
                          {0x28, 33071, 10497}, {0x3C, 10497, 10497}, {0x0C, 33648, 33648}};
    for (const Case& c : cases) {
        extract::ModelSet set = golden_set();
        set.objects[0].sections[0] = document_section(0, c.layer0, 1);
        const std::string t = text(set, golden_info());
        EXPECT_TRUE(has(t, R"("wrapS":)" + std::to_string(c.wrap_s) + R"(,"wrapT":)" +
                               std::to_string(c.wrap_t) + "}"))
            << c.layer0;
    }
    // Same picture, different wraps: two samplers, two textures, two images of one uri.
    // Same picture and wraps: one texture and one image shared.
    extract::ModelSet set = golden_set();
    // Sections one and three ask for the same picture and wraps and share texture 0. The second
    // differs in its wraps and gets texture, image and sampler 1. The fourth has a new picture,
    // image 2, but known wraps, so it goes back to sampler 0.
    set.objects[0].sections = {document_section(0, 0x10, 1), document_section(0, 0x20, 1),
                               document_section(0, 0x10, 1), document_section(0, 0x10, 0)};
    set.objects[0].nodes[0].section_count = 4;
    const std::string t = text(set, golden_info());
    EXPECT_TRUE(has(t,
                    "\"images\":[\n{\"uri\":\"../../textures/0007_tex/01.png\"},\n{\"uri\":\"../../textures/"
                    "0007_tex/01.png\"},\n{\"uri\":\"../../textures/0007_tex/00.png\"}],"))
        << t;
    EXPECT_TRUE(
        has(t, "\"textures\":[\n{\"source\":0,\"sampler\":0},\n{\"source\":1,\"sampler\":1},\n{\"source\":2,"
               "\"sampler\":0}],"))
        << t;
    EXPECT_TRUE(
        has(t, R"("baseColorTexture":{"index":0}},"extras":{"flags":0,"layer":[16,0,0,0],"tex":[1,)"));
    EXPECT_TRUE(
        has(t, R"("baseColorTexture":{"index":2}},"extras":{"flags":0,"layer":[16,0,0,0],"tex":[0,)"));
}

// A section gets a picture only if the folder is not empty and the number lies from 0 to count -
// 1. Part colour replaces the number by 0, which then has to pass the same test, so a count of 0
// still gives none.
TEST_F(GltfModelTest, TextureNumbersFolderAndPartColour)
{
    struct Case {
        const char* name;
        const char* folder;
        std::int32_t count;
        bool part_colour;
        std::int32_t tex0;
        const char* image; // "" for no texture
    };
    const Case cases[] = {
        {"in range", "../../textures/0007_tex", 2, false, 1, "../../textures/0007_tex/01.png"},
        {"at the count", "../../textures/0007_tex", 2, false, 2, ""},
        {"negative", "../../textures/0007_tex", 2, false, -1, ""},
        {"no folder", "", 5, false, 1, ""},
        {"number 100", "t", 101, false, 100, "t/100.png"},
        {"number 100 at a lower count", "t", 100, false, 100, ""},
        {"part colour wears 0", "p", 1, true, 7, "p/00.png"},
        {"part colour without pictures", "p", 0, true, 7, ""},
        {"part colour without a folder", "", 3, true, 0, ""},
    };
    for (const Case& c : cases) {
        extract::ModelSet set = golden_set();
        set.objects[0].sections[0].tex[0] = c.tex0;
        extract::ModelGltfInfo info = golden_info();
        info.texture_folder = c.folder;
        info.texture_count = c.count;
        info.part_colour = c.part_colour;
        const std::string t = text(set, info);
        // An empty expected name stands for no texture; then images, samplers and the material's
        // reference must all be absent.
        if (*c.image) {
            EXPECT_TRUE(has(t, "\"images\":[\n{\"uri\":\"" + std::string(c.image) + "\"}],"))
                << c.name << "\n"
                << t;
            EXPECT_TRUE(has(t, R"("baseColorTexture":{"index":0})")) << c.name;
        } else {
            EXPECT_FALSE(has(t, "\"images\"")) << c.name;
            EXPECT_FALSE(has(t, "\"samplers\"")) << c.name;
            EXPECT_FALSE(has(t, "baseColorTexture")) << c.name;
        }
        // The extras keep the source's number even where no picture is worn or part colour wears
        // another, so a reader can restore it.
        EXPECT_TRUE(has(t, "\"tex\":[" + std::to_string(c.tex0) + ",-1,-1,-1]")) << c.name;
        EXPECT_EQ(has(t, R"(,"part_colour":true}})"), c.part_colour) << c.name;
    }
}

// A first slot of 5 gives object 2 slot 7. A first slot of -1 means no slots at all: it is written
// as -1 for object 2 too, not counted up to 1.
TEST_F(GltfModelTest, SlotsAndObjectNames)
{
    extract::ModelSet set = golden_set();
    set.objects.push_back(set.objects[0]);
    set.objects.push_back(set.objects[0]);
    extract::ModelGltfInfo info = golden_info();
    info.first_slot = -1;
    std::string t = text(set, info);
    // Each object takes one document node for itself and two for its nodes, so object 2 is node 6
    // and its root node 7.
    EXPECT_TRUE(has(
        t,
        R"({"name":"object2","extras":{"object":2,"centre":[1,2,-0],"flags":5,"slot":-1},"children":[7]})"))
        << t;
    // The leading space finds only the suffix of an object's name; the key "slot" has a quote
    // before it.
    EXPECT_FALSE(has(t, " slot"));
    info.first_slot = 5;
    t = text(set, info);
    EXPECT_TRUE(
        has(t, R"({"name":"object2 slot7","extras":{"object":2,"centre":[1,2,-0],"flags":5,"slot":7})"))
        << t;
    EXPECT_TRUE(has(t, R"("scenes":[{"nodes":[0,3,6]}],)"));
    // Node names repeat per object; mesh and material names carry the object.
    EXPECT_TRUE(has(t, R"({"name":"node0","translation")"));
    EXPECT_TRUE(has(t, R"({"name":"object2_node0","primitives")"));
    EXPECT_TRUE(has(t, R"({"name":"object2_section0","pbr)"));
    EXPECT_TRUE(has(t, R"("sampler":0}],)")) << "one sampler and one texture over all objects";
}

// A negative parent hangs the node under the object. A parent past the end, the node itself or a
// ring gives it no place in any children list, though the node is still written. Children are
// document numbers, one above the node's own. In the ring of two, node 2 stays a child of node 0
// and is written as [3], while the object lists only node 3, as [4].
TEST_F(GltfModelTest, ParentsOutOfRangeSelfAndRings)
{
    struct Case {
        const char* name;
        std::vector<std::int32_t> parents;
        const char* object_children; // "" for none
        std::vector<const char*> node_children;
    };
    const Case cases[] = {
        {"a tree", {-1, 0, 0, 1}, "[1]", {"[2,3]", "[4]", "", ""}},
        {"two roots", {-5, -1, 1}, "[1,2]", {"", "[3]", ""}},
        {"parent past the nodes", {-1, 4, 0}, "[1]", {"[3]", "", ""}},
        {"self parent", {-1, 1, 1}, "[1]", {"", "[3]", ""}},
        {"a ring of two with a child", {1, 0, 0, -1}, "[4]", {"[3]", "", "", ""}},
        {"a ring of three", {2, 0, 1}, "", {"", "", ""}},
    };
    for (const Case& c : cases) {
        extract::ModelSet set = golden_set();
        std::vector<extract::ModelNode> nodes;
        for (const std::int32_t p : c.parents) {
            // Without sections there is no mesh, so only children can stand between a node's scale
            // and its extras.
            nodes.push_back(document_node(p, 0, 0));
        }
        set.objects[0].nodes = nodes;
        const std::string t = text(set, golden_info());
        // The closing brace belongs to the search: with no children it must follow the slot
        // directly.
        const std::string object_text =
            R"("flags":5,"slot":5})" +
            (*c.object_children ? ",\"children\":" + std::string(c.object_children) : "") + "}";
        EXPECT_TRUE(has(t, object_text)) << c.name << "\n" << t;
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            // The quote after the number ends the name, so node1 could not be taken for node10.
            const std::string head = "{\"name\":\"node" + std::to_string(k) + "\"";
            const std::size_t at = t.find(head);
            ASSERT_NE(at, std::string::npos);
            // Cut to the node's own line, or the children of another node could satisfy the
            // search.
            const std::string line = t.substr(at, t.find('\n', at) - at);
            const std::string want =
                "\"scale\":[1,1,1]" +
                (*c.node_children[k] ? ",\"children\":" + std::string(c.node_children[k]) : "") +
                ",\"extras\"";
            EXPECT_TRUE(has(line, want)) << c.name << " node " << k << "\n" << line;
        }
    }
}

TEST_F(GltfModelTest, SectionsOutOfRangeAndObjectsWithoutVertices)
{
    // Node 0 draws sections 0..2 of one: only 0 exists. Node 1 draws -3..-1: nothing, so no mesh.
    extract::ModelSet set = golden_set();
    // Section ranges are cut down to the sections that exist. The third node starts at 1, just
    // past the only section, and draws nothing either.
    set.objects[0].nodes = {document_node(-1, 0, 3), document_node(-1, -3, 3), document_node(-1, 1, 1)};
    std::string t = text(set, golden_info());
    EXPECT_TRUE(has(t, "\"meshes\":[\n{\"name\":\"object0_node0\",\"primitives\":[{\"attributes\"")) << t;
    EXPECT_FALSE(has(t, "object0_node1")) << t;
    EXPECT_FALSE(has(t, "object0_node2")) << t;
    EXPECT_FALSE(has(t, "\"primitives\":[]"));
    // The extras still hold the range as it came, not the part that was drawn.
    EXPECT_TRUE(has(t, R"("first_section":-3,"section_count":3)"));

    // No vertices: no primitive, so no mesh and no materials; the images and the unlit
    // extension are still written.
    extract::ModelSet bare;
    extract::ModelObject o;
    extract::ModelSection s = document_section(0x100, 0, 0);
    // Both sections name picture 0 with the same wraps, so one image is expected.
    o.sections = {s, s};
    o.nodes = {document_node(-1, 0, 2)};
    bare.objects.push_back(o);
    t = text(bare, golden_info());
    EXPECT_FALSE(has(t, "\"bufferViews\""));
    EXPECT_FALSE(has(t, "\"meshes\""));
    EXPECT_FALSE(has(t, "\"materials\""));
    EXPECT_FALSE(has(t, "\"POSITION\":-1"));
    EXPECT_TRUE(has(t, "\"extensionsUsed\":[\"KHR_materials_unlit\"],\n"));
    EXPECT_TRUE(has(t, "\"images\":[\n{\"uri\":\"../../textures/0007_tex/00.png\"}],\n"));
    EXPECT_TRUE(has(t, R"("section_count":2)"));

    // Nodes that draw no sections: no meshes, so no materials, though sections exist.
    extract::ModelSet undrawn = golden_set();
    // Only the drawing is taken away; the vertices and the textured section stay, which is why
    // samplers remain while meshes and materials go.
    undrawn.objects[0].nodes[0].section_count = 0;
    t = text(undrawn, golden_info());
    EXPECT_FALSE(has(t, "\"meshes\""));
    EXPECT_FALSE(has(t, "\"materials\""));
    EXPECT_TRUE(has(t, "\"samplers\""));
}

// A section without triangles still gets a primitive, so materials keep the order of the sections:
// the second uses material 1. It has the shared vertex attributes but no "indices" entry, as there
// is no accessor to name.
TEST_F(GltfModelTest, SectionsWithoutTrianglesHaveNoIndices)
{
    extract::ModelSet set = golden_set();
    set.objects[0].sections.push_back(document_section(0, 0, -1));
    set.objects[0].nodes[0].section_count = 2;
    const std::string t = text(set, golden_info());
    EXPECT_TRUE(has(
        t,
        R"("TEXCOORD_0":3},"indices":4,"material":0,"mode":4},{"attributes":{"POSITION":0,"NORMAL":1,"COLOR_0":2,"TEXCOORD_0":3},"material":1,"mode":4}]})"))
        << t;
}

// The texts are compared, so the sign of each zero counts. For 0.5 about x the half angle is 0.25:
// its sine 0.247403964 is negated with the z mirror and its cosine 0.968912423 is w.
TEST(GltfRotation, ZeroAndHalfRadian)
{
    const float zero[3] = {0, 0, 0};
    EXPECT_EQ(extract::gltf_rotation_text(zero), "[0,-0,0,1]");
    const float half[3] = {0.5f, 0, 0};
    EXPECT_EQ(extract::gltf_rotation_text(half), "[-0.247403964,-0,0,0.968912423]");
}

TEST(GltfRotation, RandomAnglesMatchThePythonModel)
{
    // The fixed seed makes a failure repeatable. Angles up to 7 go past a full turn of about 6.28
    // in both directions.
    std::mt19937 random(128);
    std::uniform_real_distribution<float> angle(-7.0f, 7.0f);
    std::string input;
    std::vector<std::string> ours;
    for (int i = 0; i < 400; ++i) {
        float e[3] = {angle(random), angle(random), angle(random)};
        // Puts in zeros of both signs, which random numbers would hardly hit but which decide
        // between 0 and -0 in the text. At i = 35 the third angle becomes 0 and the first -0.
        if (i % 5 == 0) {
            e[i % 3] = 0.0f;
        }
        if (i % 7 == 0) {
            e[(i + 1) % 3] = -0.0f;
        }
        char line[64];
        std::uint32_t bits[3];
        // The angles travel as the hex of their bits, so Python starts from the very same floats
        // and no decimal rounding comes between. A line is 27 characters and fits the 64.
        std::memcpy(bits, e, sizeof bits);
        std::snprintf(line, sizeof line, "%08x %08x %08x\n", bits[0], bits[1], bits[2]);
        input += line;
        ours.push_back(extract::gltf_rotation_text(e) + "\n");
    }
    qt_test::TempDir dir;
    qt_test::write_file(dir / "angles.txt", input);
    int status = 0;
    const std::string out =
        disc_test::command_output(std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_GLTF_MODEL_PY +
                                      "' rotation < '" + (dir / "angles.txt").string() + "'",
                                  status);
    // Fatal, because without a successful run there is no output worth comparing.
    ASSERT_EQ(status, 0);
    std::string expected;
    for (const std::string& s : ours) {
        expected += s;
    }
    // All 400 lines are compared as one text, so their number and order count too, and the last
    // digit must agree.
    EXPECT_EQ(out, expected);
}
