// The written files meet their readers: the reference validator, an independent Python
// reader, cgltf's parse, load and check, and the cook, whose model set gives every field back.

#include <cgltf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cook/readers/model_cook.h"
#include "extract/models/gltf_model.h"
#include "gltf_test_files.h"
#include "model_set_bytes.h"
#include "packs/cooked_model_set.h"
#include "setup/rgba_png.h"

namespace {

// One set with the info it is written under. The name only labels failures; the file name comes
// from the asset number.
struct MeetingSet {
    const char* name;
    extract::ModelSet set;
    extract::ModelGltfInfo info;
};

// Sets the links and a scale of 1; the remaining fields keep their defaults until a caller fills
// them.
extract::ModelNode meeting_node(std::int32_t parent, std::int32_t first, std::int32_t count)
{
    extract::ModelNode n;
    n.parent = parent;
    n.first_section = first;
    n.section_count = count;
    n.scale[0] = n.scale[1] = n.scale[2] = 1.0f;
    return n;
}

// An object of every feature: 7 vertices, 5 triangles over three sections, four nodes.
extract::ModelObject rich_object(float shift)
{
    // Seven vertices and five triangles, which the sections below share out as triangles 0 to 1,
    // triangles 2 to 4 and none.
    extract::ModelObject o = model_test::simple_object(7, 5);
    o.flags = 0x21;
    o.centre[0] = shift;
    o.centre[2] = 4.0f;
    for (std::size_t i = 0; i < o.vertices.size(); ++i) {
        // 0.6 squared plus 0.8 squared is 1, so with a y of 0 the normal has the unit length glTF
        // asks for, and its z is not 0, so a lost negation shows.
        o.vertices[i].normal[0] = 0.6f;
        o.vertices[i].normal[2] = 0.8f;
        o.vertices[i].colour[0] = static_cast<std::uint8_t>(i);
        o.vertices[i].uv[1] = 0.125f * static_cast<float>(i);
    }
    extract::ModelSection a = o.sections[0];
    a.triangle_count = 2;
    // 0x4800 joins 0x4000 and 0x800, written as a masked, double-sided material; the 0x300 of the
    // next section joins 0x200 and 0x100, blended and unlit.
    a.flags = 0x4800;
    a.layer[0] = 0x14;
    a.layer[1] = 3;
    a.tex[0] = 1;
    a.ambient = 0x808080;
    a.power = 4.5f;
    a.center[2] = 2.0f;
    a.half[0] = 1.5f;
    extract::ModelSection b = a;
    b.first_triangle = 2;
    b.triangle_count = 3;
    b.flags = 0x300;
    b.layer[0] = 0x28;
    b.tex[0] = 0;
    extract::ModelSection c = b;
    // The third section keeps the copied first_triangle of 2 but draws nothing. Its texture number
    // 100 needs a three-digit file name.
    c.triangle_count = 0;
    c.flags = 0;
    c.tex[0] = 100;
    o.sections = {a, b, c};
    extract::ModelNode root = meeting_node(-1, 0, 2);
    root.opaque_count = 1;
    root.middle_count = 1;
    root.flags = 9;
    root.translation[2] = 1.0f;
    root.euler[0] = 0.25f;
    root.euler[2] = -1.0f;
    root.center[2] = 3.0f;
    root.half[1] = 2.0f;
    extract::ModelNode arm = meeting_node(0, 2, 1);
    arm.translation[0] = shift;
    arm.euler[1] = 0.75f;
    arm.scale[1] = 2.0f;
    // The root draws sections 0 and 1, the arm section 2, the third node nothing, and the fourth
    // section 1 once more, so two nodes share a section. Parents run two levels deep.
    o.nodes = {root, arm, meeting_node(1, 0, 0), meeting_node(0, 1, 1)};
    return o;
}

extract::ModelGltfInfo meeting_info(std::int32_t asset)
{
    extract::ModelGltfInfo info;
    info.asset = asset;
    info.first_slot = 3;
    // Relative to the written file: from data/models/misc two steps up lead to data, where the
    // fixture puts the textures.
    info.texture_folder = "../../textures/0007_tex";
    // Texture numbers must stay below the count, so 101 is the least that lets number 100 through.
    info.texture_count = 101;
    return info;
}

// Builds the same five sets on every call, so a test can call it again and compare with what the
// fixture wrote. The order is part of the contract: the cook test takes the rich set at 0 and the
// rings at 2. Asset numbers differ because they name the files.
std::vector<MeetingSet> meeting_sets()
{
    std::vector<MeetingSet> sets;
    {
        extract::ModelSet set;
        set.objects = {rich_object(1.0f), rich_object(-2.0f)};
        sets.push_back({"rich", set, meeting_info(20)});
    }
    {
        // Odd then even triangle counts: the float blocks after an odd index block are padded.
        extract::ModelSet set;
        set.objects = {model_test::simple_object(3, 1), model_test::simple_object(4, 3),
                       model_test::simple_object(5, 2), model_test::simple_object(3, 1)};
        extract::ModelGltfInfo info = meeting_info(21);
        info.first_slot = -1;
        sets.push_back({"padded", set, info});
    }
    {
        // Self and ring parents, a parent past the nodes, sections past the list.
        extract::ModelSet set;
        extract::ModelObject o = rich_object(0.0f);
        // Nodes 0 and 1 are each other's parent, 2 hangs under 0, 3 is its own parent and 4 names
        // node 9 of seven. Node 5 asks for sections 1 to 9 of three, node 6 for 7 and 8, which do
        // not exist.
        o.nodes = {meeting_node(1, 0, 1), meeting_node(0, 1, 1), meeting_node(0, 2, 1),
                   meeting_node(3, 0, 0), meeting_node(9, 1, 1), meeting_node(-1, 1, 9),
                   meeting_node(-1, 7, 2)};
        set.objects = {o};
        sets.push_back({"rings", set, meeting_info(22)});
    }
    {
        // An object without vertices but with sections, beside one with them; part colour.
        extract::ModelSet set;
        extract::ModelObject bare;
        bare.sections = rich_object(0.0f).sections;
        for (extract::ModelSection& s : bare.sections) {
            // The object has no indices, so the copied sections may not claim triangles; their
            // flags, layers and textures stay.
            s.triangle_count = 0;
            s.first_triangle = 0;
        }
        bare.nodes = {meeting_node(-1, 0, 3)};
        set.objects = {bare, rich_object(5.0f)};
        extract::ModelGltfInfo info = meeting_info(23);
        info.part_colour = true;
        sets.push_back({"bare and part colour", set, info});
    }
    {
        // No textures at all.
        extract::ModelSet set;
        set.objects = {rich_object(1.0f)};
        extract::ModelGltfInfo info = meeting_info(24);
        // The count stays at 101: the empty folder alone must keep pictures out of the document.
        info.texture_folder.clear();
        sets.push_back({"untextured", set, info});
    }
    return sets;
}

// Lets a unique_ptr own what cgltf_parse_file allocated, so that a failed check does not leak it;
// cgltf_free also releases the buffers loaded later.
struct CgltfFreeing {
    void operator()(cgltf_data* d) const { cgltf_free(d); }
};

} // namespace

// GoogleTest makes a new fixture for each test, so each one writes its own textures and models
// into its own temporary folder before reading them. A fatal failure in SetUp keeps the test body
// from running on half the files.
class GltfMeeting : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Four RGBA pixels of four bytes each, for a picture of 2 x 2.
        const std::uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 9};
        std::filesystem::create_directories(dir_ / "data/textures/0007_tex");
        // The names match the texture numbers 0, 1 and 100 of the rich object: at least two
        // digits, more when needed.
        for (const char* name : {"00", "01", "100"}) {
            ASSERT_TRUE(write_rgba_png(
                (dir_ / "data/textures/0007_tex" / (std::string(name) + ".png")).string(), 2, 2, pixels));
        }
        std::filesystem::create_directories(dir_ / "data/models/misc");
        for (const MeetingSet& m : meeting_sets()) {
            // Kept without the data folder, because the cook takes the data root and a name below
            // it as two arguments.
            const std::string relative = "models/misc/" + std::to_string(m.info.asset) + "_set.gltf";
            std::string error;
            ASSERT_TRUE(extract::write_model_gltf((dir_ / "data" / relative).string(), m.set, m.info, error))
                << error;
            // Both lists grow together and in the order of meeting_sets(), so one index finds the
            // set, its name and its file.
            relatives_.push_back(relative);
            files_.push_back(dir_ / "data" / relative);
        }
    }

    qt_test::TempDir dir_;
    std::vector<std::string> relatives_;
    std::vector<std::filesystem::path> files_;
};

TEST_F(GltfMeeting, TheReferenceValidatorFindsNoError)
{
    if (model_test::validator_modules().empty()) {
        GTEST_SKIP() << "gltf-validator is not installed (scripts/deps.sh installs it)";
    }
    EXPECT_EQ(model_test::validator_errors(files_), "");
}

TEST_F(GltfMeeting, ThePythonReaderFindsNoFault)
{
    int status = 0;
    const std::string out = model_test::python_check("check", files_, status);
    EXPECT_EQ(status, 0) << out;
}

TEST_F(GltfMeeting, CgltfParsesLoadsAndValidates)
{
    for (const std::filesystem::path& file : files_) {
        cgltf_options options{};
        cgltf_data* parsed = nullptr;
        ASSERT_EQ(cgltf_parse_file(&options, file.c_str(), &parsed), cgltf_result_success) << file;
        std::unique_ptr<cgltf_data, CgltfFreeing> data(parsed);
        // Parsing reads the JSON only; this step brings in the binary file, found beside the given
        // path. It comes before the validation so that indices can be checked against the vertex
        // counts.
        EXPECT_EQ(cgltf_load_buffers(&options, data.get(), file.c_str()), cgltf_result_success) << file;
        EXPECT_EQ(cgltf_validate(data.get()), cgltf_result_success) << file;
    }
}

// Cooks each file and checks its validity, asset, slot and object count, then compares the rich
// set field by field, then the parents of the rings. Floats are compared exactly: changing a sign
// loses nothing, and the texts carry enough digits to restore the value.
TEST_F(GltfMeeting, TheCookGivesBackEverySourceField)
{
    const std::vector<MeetingSet> sets = meeting_sets();
    for (std::size_t f = 0; f < files_.size(); ++f) {
        PackPlanItem item;
        item.kind = 2;
        item.name = relatives_[f];
        CookedModelSet cooked;
        std::string error;
        ASSERT_TRUE(cook_model((dir_ / "data").string(), item, cooked, error)) << error;
        std::string what;
        EXPECT_TRUE(validate_model_set(cooked, what)) << sets[f].name << ": " << what;
        EXPECT_EQ(cooked.asset, sets[f].info.asset);
        EXPECT_EQ(cooked.first_slot, sets[f].info.first_slot);
        ASSERT_EQ(cooked.objects.size(), sets[f].set.objects.size()) << sets[f].name;
    }

    // The rich set, field by field, in the converted frame.
    const MeetingSet& rich = sets[0];
    PackPlanItem item;
    item.kind = 2;
    item.name = relatives_[0];
    CookedModelSet cooked;
    std::string error;
    ASSERT_TRUE(cook_model((dir_ / "data").string(), item, cooked, error)) << error;
    for (std::size_t i = 0; i < cooked.objects.size(); ++i) {
        const extract::ModelObject& src = rich.set.objects[i];
        const ModelObject& got = cooked.objects[i];
        // The slot is the first slot plus the object's place: 3 and 4.
        EXPECT_EQ(got.slot, 3 + static_cast<int>(i));
        EXPECT_EQ(got.centre[0], src.centre[0]);
        EXPECT_EQ(got.centre[2], -src.centre[2]);
        ASSERT_EQ(got.vertices.size(), src.vertices.size());
        for (std::size_t v = 0; v < src.vertices.size(); ++v) {
            const extract::ModelVertex& s = src.vertices[v];
            // The cook has its own types in the global namespace; the leading colons keep them
            // apart from the extract ones.
            const ::ModelVertex& g = got.vertices[v];
            EXPECT_EQ(g.position[0], s.position[0]);
            EXPECT_EQ(g.position[1], s.position[1]);
            EXPECT_EQ(g.position[2], -s.position[2]);
            EXPECT_EQ(g.normal[0], s.normal[0]);
            EXPECT_EQ(g.normal[2], -s.normal[2]);
            // The source stores blue, green, red, alpha and the cooked colour red, green, blue,
            // alpha, so the outer two change places.
            EXPECT_EQ(g.colour[0], s.colour[2]);
            EXPECT_EQ(g.colour[1], s.colour[1]);
            EXPECT_EQ(g.colour[2], s.colour[0]);
            EXPECT_EQ(g.colour[3], s.colour[3]);
            EXPECT_EQ(g.uv[0], s.uv[0]);
            EXPECT_EQ(g.uv[1], s.uv[1]);
        }
        EXPECT_EQ(got.indices, src.indices);
        ASSERT_EQ(got.sections.size(), src.sections.size());
        for (std::size_t j = 0; j < src.sections.size(); ++j) {
            const extract::ModelSection& s = src.sections[j];
            const ::ModelSection& g = got.sections[j];
            EXPECT_EQ(g.flags, s.flags) << j;
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(static_cast<std::uint32_t>(g.layer[k]), s.layer[k]);
                EXPECT_EQ(g.tex[k], s.tex[k]);
            }
            EXPECT_EQ(static_cast<std::uint32_t>(g.ambient), s.ambient);
            EXPECT_EQ(g.power, s.power);
            // A centre is a point and has its z negated; half is an extent and keeps its sign.
            EXPECT_EQ(g.center[2], -s.center[2]);
            EXPECT_EQ(g.half[0], s.half[0]);
            // The file holds a triangle range only as an index accessor. An empty section has
            // none, so its first_triangle of 2 is not in the file and cannot come back.
            if (s.triangle_count != 0) {
                EXPECT_EQ(static_cast<std::uint32_t>(g.first_triangle), s.first_triangle) << j;
                EXPECT_EQ(static_cast<std::uint32_t>(g.triangle_count), s.triangle_count) << j;
            }
        }
        char want[64];
        // Texture 1 gives textures/0007_tex/01.png: the cooked name counts from the data root,
        // without the steps up that the document's uri has.
        std::snprintf(want, sizeof want, "textures/0007_tex/%02d.png", src.sections[0].tex[0]);
        EXPECT_EQ(got.sections[0].texture_name, want);
        EXPECT_EQ(got.sections[1].texture_name, "textures/0007_tex/00.png");
        EXPECT_EQ(got.sections[2].texture_name, "textures/0007_tex/100.png");
        ASSERT_EQ(got.nodes.size(), src.nodes.size());
        for (std::size_t k = 0; k < src.nodes.size(); ++k) {
            const extract::ModelNode& s = src.nodes[k];
            const ::ModelNode& g = got.nodes[k];
            EXPECT_EQ(g.parent, s.parent) << k;
            EXPECT_EQ(g.translation[0], s.translation[0]);
            EXPECT_EQ(g.translation[2], -s.translation[2]);
            // Mirroring z reverses turns about x and y and leaves a turn about z as it was.
            EXPECT_EQ(g.euler[0], -s.euler[0]);
            EXPECT_EQ(g.euler[1], -s.euler[1]);
            EXPECT_EQ(g.euler[2], s.euler[2]);
            EXPECT_EQ(g.scale[1], s.scale[1]);
            EXPECT_EQ(g.first_section, s.first_section);
            EXPECT_EQ(g.section_count, s.section_count);
            EXPECT_EQ(g.opaque_count, s.opaque_count);
            EXPECT_EQ(g.middle_count, s.middle_count);
            EXPECT_EQ(static_cast<std::uint32_t>(g.flags), s.flags);
            EXPECT_EQ(g.center[2], -s.center[2]);
            EXPECT_EQ(g.half[1], s.half[1]);
        }
    }

    // The rings: a node on a ring, or under a parent that names no node, comes back a root.
    item.name = relatives_[2];
    ASSERT_TRUE(cook_model((dir_ / "data").string(), item, cooked, error)) << error;
    // Nodes 0 and 1 form the ring, 3 is its own parent and 4 points past the end, so these lose
    // their parent; node 2 hangs on a ring node but is not on the ring, and keeps parent 0.
    const std::vector<std::int32_t> parents = {-1, -1, 0, -1, -1, -1, -1};
    ASSERT_EQ(cooked.objects[0].nodes.size(), parents.size());
    for (std::size_t k = 0; k < parents.size(); ++k) {
        EXPECT_EQ(cooked.objects[0].nodes[k].parent, parents[k]) << k;
    }
}
