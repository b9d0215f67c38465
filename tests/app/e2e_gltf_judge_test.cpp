// The cgltf judge of an extracted folder passes a sound model and names the step each broken
// one fails at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_gltf_judge.h"
#include "support/test_support.h"

namespace {

// One triangle's three positions read from "points.bin" (36 bytes), count vertices of them.
std::string judge_model(int count)
{
    // The buffer and its view stay at 36 bytes whatever count says. A VEC3 of floats takes 12
    // bytes, so 3 vertices fill the view exactly, while 4 would need 48 and run past it. The uri
    // is relative, so points.bin must lie beside the model.
    return R"({"asset": {"version": "2.0"},
  "buffers": [{"uri": "points.bin", "byteLength": 36}],
  "bufferViews": [{"buffer": 0, "byteLength": 36}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "count": )" +
           std::to_string(count) + R"(, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]}],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
  "nodes": [{"mesh": 0}], "scenes": [{"nodes": [0]}], "scene": 0})";
}

// Nine floats make the 36 bytes the model declares, and their smallest and largest values per axis
// are the accessor's min (0, 0, 0) and max (1, 1, 0).
std::string judge_points()
{
    const float points[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    return std::string(reinterpret_cast<const char*>(points), sizeof points);
}

} // namespace

TEST(E2eGltfJudge, PassesASoundModelAndNamesTheFailingStep)
{
    struct Case {
        const char* what;
        std::string gltf;
        bool bin;
        const char* step; // nullptr: no fault
    };
    const Case cases[] = {
        {"sound", judge_model(3), true, nullptr},
        {"not JSON", "{\"asset\": ", true, "cgltf_parse_file"},
        {"no buffer file", judge_model(3), false, "cgltf_load_buffers"},
        {"an accessor past its view", judge_model(4), true, "cgltf_validate"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so the points.bin of one can't satisfy the case that leaves
        // it out.
        qt_test::TempDir dir;
        qt_test::write_file(dir.path() / "models/misc/set.gltf", c.gltf);
        if (c.bin)
            qt_test::write_file(dir.path() / "models/misc/points.bin", judge_points());
        // A file with another extension in the same folder: the count of 1 below shows it is
        // passed over.
        qt_test::write_file(dir.path() / "models/misc/set.sexp", "(not a model)");
        const e2e::GltfJudgement judged = e2e::judge_gltf_files(dir.path());
        EXPECT_EQ(judged.files, 1) << c.what;
        if (c.step == nullptr) {
            EXPECT_EQ(judged.faults, std::vector<std::string>{}) << c.what;
        } else {
            // Fatal, because the lines below read faults[0].
            ASSERT_EQ(judged.faults.size(), 1u) << c.what;
            EXPECT_NE(judged.faults[0].find(c.step), std::string::npos) << c.what << ": " << judged.faults[0];
            EXPECT_NE(judged.faults[0].find("set.gltf"), std::string::npos) << judged.faults[0];
        }
    }
}
