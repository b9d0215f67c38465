/*
 * Makes a two-box glTF model in memory, cooks it and checks that the stand and the fight draw it
 * alike. The helpers above the test write the buffer and the JSON that describes it, so their
 * offsets and counts must agree. The test then runs in a fixed order: cook, write packs, read the
 * layout, poll until the background load hands over a machine, capture it on the stand, and
 * capture a copy of it in a fight scene. Both captures become black and white masks, and the count
 * of differing pixels decides the result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include <SDL3/SDL_error.h>

#include "battle/run/scene_draw_frame.h"
#include "battle/scene/camera_pose.h"
#include "battle/scene/scenery.h"
#include "battle/scene/stand_scene_draw_calls.h"
#include "cook/readers/model_cook.h"
#include "model/fighter_part.h"
#include "packs/cook_plan.h"
#include "packs/motion_set.h"
#include "packs/pack_format.h"
#include "render/renderer.h"
#include "render_gpu/support/gpu_fixture.h"
#include "support/test_support.h"
#include "ui/stand/model_viewer_layout.h"
#include "ui/stand/stand_draw.h"
#include "ui/stand/stand_draw_item.h"
#include "ui/stand/stand_load.h"
#include "ui/stand/support/stand_fixture.h"
#include "ui/ui.h"

namespace {

using StandCapture = render_test::GpuTest;

// Two boxes, off centre so that a mirrored or turned drawing shows: the body over the leg.
struct StandBox {
    // Low and high corner on x, y and z. lo must stay below hi on each axis, or the half sizes
    // turn negative and the shared triangles face inward.
    float lo[3];
    float hi[3];
};
// The body spans y 2 to 4 and the leg y 0 to 2, so they meet at y = 2. The body's centre is (0.5,
// 3, 0.25), off the axis in x and z.
constexpr StandBox kStandBody = {{-1.5f, 2.0f, -1.0f}, {2.5f, 4.0f, 1.5f}};
constexpr StandBox kStandLeg = {{0.0f, 0.0f, -0.5f}, {1.5f, 2.0f, 0.5f}};

// Appends eight corners to each vector, 24 floats or 96 bytes. The vectors are not cleared, so
// they must come in empty for the fixed 96-byte views of stand_gltf to fit.
void stand_box_floats(const StandBox& box, std::vector<float>& positions, std::vector<float>& normals)
{
    // Each normal points along its corner's diagonal. Three components of 1/sqrt(3) give it length
    // 1, which glTF asks of normals.
    const float inv = 1.0f / std::sqrt(3.0f);
    for (int i = 0; i < 8; ++i) {
        for (int a = 0; a < 3; ++a) {
            // Bit a of the corner number picks the high side of axis a: corner 5 is binary 101, so
            // high x, low y, high z. kStandBoxIndices relies on this numbering.
            const bool high = (i >> a & 1) != 0;
            positions.push_back(high ? box.hi[a] : box.lo[a]);
            normals.push_back(high ? inv : -inv);
        }
    }
}

// The twelve triangles of a box over corners numbered by bits x, y, z, facing out.
constexpr std::uint16_t kStandBoxIndices[36] = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                                                2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};

// Lays out body positions, body normals, leg positions and leg normals at bytes 0, 96, 192 and
// 288, then the indices at 384, 456 bytes in all. The buffer views in stand_gltf repeat these
// offsets, so a change here needs one there.
std::string stand_bin()
{
    std::vector<float> body_p;
    std::vector<float> body_n;
    std::vector<float> leg_p;
    std::vector<float> leg_n;
    stand_box_floats(kStandBody, body_p, body_n);
    stand_box_floats(kStandLeg, leg_p, leg_n);
    std::string out;
    for (const std::vector<float>* v : {&body_p, &body_n, &leg_p, &leg_n})
        out.append(reinterpret_cast<const char*>(v->data()), v->size() * sizeof(float));
    // One index list serves both boxes, since their corners are numbered alike and each mesh
    // counts from its own first vertex.
    out.append(reinterpret_cast<const char*>(kStandBoxIndices), sizeof kStandBoxIndices);
    return out;
}

// std::to_string writes six decimals, so -1.5 becomes -1.500000. That is exact for the corners,
// centres and half sizes used here.
std::string stand_vec3(const float (&v)[3])
{
    return "[" + std::to_string(v[0]) + "," + std::to_string(v[1]) + "," + std::to_string(v[2]) + "]";
}

// Two models (body, then leg), each a root with one mesh node of one untextured box.
std::string stand_gltf(std::size_t bin_length)
{
    // Gives two JSON members without braces, so that they can close an extras object already
    // begun. For the body they are center (0.5, 3, 0.25) and half (2, 1, 1.25).
    auto box_extras = [](const StandBox& b) {
        const float centre[3] = {(b.lo[0] + b.hi[0]) / 2, (b.lo[1] + b.hi[1]) / 2, (b.lo[2] + b.hi[2]) / 2};
        const float half[3] = {(b.hi[0] - b.lo[0]) / 2, (b.hi[1] - b.lo[1]) / 2, (b.hi[2] - b.lo[2]) / 2};
        return R"("center":)" + stand_vec3(centre) + R"(,"half":)" + stand_vec3(half);
    };
    // Nodes are named by their place in the array: 0 and 2 are the roots, 1 and 3 their mesh
    // nodes. A node put in between would shift the scene's list and the children.
    std::string g = R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0,2]}],)";
    g += R"("nodes":[{"name":"body","children":[1]},)";
    g += R"({"mesh":0,"extras":{"first_section":0,"opaque_count":1,)" + box_extras(kStandBody) + "}},";
    g += R"({"name":"leg","children":[3]},)";
    g += R"({"mesh":1,"extras":{"first_section":0,"opaque_count":1,)" + box_extras(kStandLeg) + "}}],";
    // Accessors 0 and 1 are the body's positions and normals, 2 and 3 the leg's, and 4 the shared
    // indices. The numbers follow the order in which the accessors are written below.
    g += R"("meshes":[{"primitives":[{"attributes":{"POSITION":0,"NORMAL":1},"indices":4,"material":0}]},)";
    g += R"({"primitives":[{"attributes":{"POSITION":2,"NORMAL":3},"indices":4,"material":1}]}],)";
    g += R"("materials":[{"name":"body","extras":{"tex":[-1,-1,-1,-1],)" + box_extras(kStandBody) + "}},";
    g += R"({"name":"leg","extras":{"tex":[-1,-1,-1,-1],)" + box_extras(kStandLeg) + "}}],";
    // The uri is relative to the glTF file, so machine.bin has to be written beside it.
    g += R"("buffers":[{"uri":"machine.bin","byteLength":)" + std::to_string(bin_length) + "}],";
    g += R"("bufferViews":[)";
    // Views 0 to 3 are the four float arrays, each 8 corners * 3 floats * 4 bytes = 96 bytes long.
    // Target 34962 marks vertex data and 34963 index data.
    for (int i = 0; i < 4; ++i)
        g += R"({"buffer":0,"byteOffset":)" + std::to_string(96 * i) + R"(,"byteLength":96,"target":34962},)";
    // The indices start after the four arrays, at 4 * 96 = 384, and take 36 * 2 = 72 bytes.
    g += R"({"buffer":0,"byteOffset":384,"byteLength":72,"target":34963}],)";
    g += R"("accessors":[)";
    for (const StandBox* box : {&kStandBody, &kStandLeg}) {
        // The body reads views 0 and 1, the leg 2 and 3. Only the position accessor carries min
        // and max, which glTF requires there and not for normals.
        const int view = box == &kStandBody ? 0 : 2;
        g += R"({"bufferView":)" + std::to_string(view) + R"(,"componentType":5126,"count":8,"type":"VEC3",)";
        g += R"("min":)" + stand_vec3(box->lo) + R"(,"max":)" + stand_vec3(box->hi) + "},";
        g += R"({"bufferView":)" + std::to_string(view + 1) +
             R"(,"componentType":5126,"count":8,"type":"VEC3"},)";
    }
    g += R"({"bufferView":4,"componentType":5123,"count":36,"type":"SCALAR"}]})";
    return g;
}

// The reference validator's verdict on a file: empty when valid, "skip" without the module.
std::string stand_validator_errors(const std::filesystem::path& file)
{
    // The environment wins over the path built in. A variable that is set but empty also wins, and
    // so leads to "skip".
    const char* from_env = std::getenv("QT_GLTF_VALIDATOR_PATH");
    const std::string modules = from_env != nullptr ? from_env : QT_GLTF_VALIDATOR_MODULES;
    if (modules.empty() || !std::filesystem::exists(std::filesystem::path(modules) / "gltf-validator"))
        return "skip";
    std::string out;
    const bool ok = render_test::run_command(
        "NODE_PATH='" + modules + "' node '" + QT_GLTF_VALIDATE + "' '" + file.string() + "' 2>&1", out);
    // A run that fails without printing gives "failed", because an empty result has to keep
    // meaning a valid file.
    return ok ? std::string() : (out.empty() ? "failed" : out);
}

// The capture's silhouette: white wherever it differs from its corner's background.
bool stand_silhouette(const std::string& capture, const std::string& mask, double& pixels, std::string& out)
{
    // The top left pixel stands for the background, so the machine must not reach that corner.
    std::string background;
    if (!render_test::run_command("/usr/bin/convert '" + capture + "' -format '%[pixel:p{0,0}]' info:",
                                  background))
        return false;
    // First all that lies within 3% of the corner's colour turns black, then what is not black
    // turns white. The fuzz holds for both steps, so nearly black parts of a drawing are not
    // counted as machine.
    if (!render_test::run_command("/usr/bin/convert '" + capture +
                                      "' -alpha off -fuzz 3% -fill black -opaque '" + background +
                                      "' -fill white +opaque black -colorspace Gray '" + mask + "'",
                                  out))
        return false;
    // The mean of a black and white mask is its white share, so mean * width * height counts the
    // white pixels: 0.05 of 100 by 100 gives 500.
    std::string count;
    if (!render_test::run_command("/usr/bin/convert '" + mask + "' -format '%[fx:mean*w*h]' info:", count))
        return false;
    pixels = std::atof(count.c_str());
    return true;
}

// The stand's tables over one machine: the made-up set's models as body and leg, with the
// scene's packs of the stand's load tests and a two-node leg tree that poses both parts.
void stand_capture_packs(qt_test::StandFixture& f, const CookedModelSet& cooked)
{
    FighterTable& table = *f.packs.fighter_table;
    // This replaces the whole table, so the leg graph, nodes and build have to be set after it.
    table = qt_test::stand_one_machine();
    table.leg_graphs = {0};
    GraphNode root;
    root.matrix = 0;
    root.children = {1};
    GraphNode second;
    second.matrix = 1;
    // The order matters: the root's child 1 is the place of second in this list.
    table.graph_nodes = {root, second};
    table.builds.push_back(FighterBuild{});
    AssetManifest& manifest = *f.packs.manifest;
    manifest[100] = qt_test::stand_texture_set("paint0");
    manifest[101] = qt_test::stand_texture_set("paint1");
    CookedModelSet body;
    body.asset = 10;
    // Object 0 is taken as the body and object 1 as the leg, the order of the glTF scene. at()
    // throws when there are fewer, so the caller checks for two objects first.
    body.objects = {cooked.objects.at(0)};
    CookedModelSet leg;
    leg.asset = 20;
    leg.objects = {cooked.objects.at(1)};
    auto& packs = f.packs.packs;
    qt_test::add_model_set(packs["body_0"], body);
    qt_test::add_model_set(packs["body_0"], qt_test::tiny_model_set(11, {{"s/00.png"}}));
    qt_test::add_motion_set(packs["body_0"], qt_test::tiny_motion_set(32));
    qt_test::add_model_set(packs["leg_0"], leg);
    // The idle clip the stand and the fight pose with: slot 28, no tracks.
    MotionSet idle = qt_test::tiny_motion_set(30);
    // 29 entries make slot 28 the last valid one, and each slot leads to clip 0.
    idle.slot_clips.assign(29, 0);
    qt_test::add_motion_set(packs["leg_0"], idle);
    qt_test::add_texture(packs["paint_0"], "paint0/00.png", kPackTextureBc1, 8, 8, 1);
    qt_test::add_texture(packs["paint_0"], "paint1/00.png", kPackTextureBc1, 8, 8, 1);
}

// A machine cooked from a made-up glTF file is read on the stand's thread, uploaded on the
// game thread and drawn on the stand; the fight's own frame draws the same machine through
// the same camera, and the two captures show one silhouette, with the validation layer quiet.
TEST_F(StandCapture, AMachineCookedFromGltfLoadsInTheBackgroundAndDrawsAsTheFightDrawsIt)
{
    ASSERT_TRUE(start()) << error;
    qt_test::TempDir dir;
    const std::string bin = stand_bin();
    qt_test::write_file(dir / "models/m/machine.bin", bin);
    qt_test::write_file(dir / "models/m/machine.gltf", stand_gltf(bin.size()));
    const std::string verdict = stand_validator_errors(dir / "models/m/machine.gltf");
    // "skip" passes too, so the test still runs where the validator module is not installed.
    EXPECT_TRUE(verdict.empty() || verdict == "skip") << verdict;
    CookedModelSet cooked;
    PackPlanItem item;
    item.kind = 2;
    item.name = "models/m/machine.gltf";
    ASSERT_TRUE(cook_model(dir.path().string(), item, cooked, error)) << error;
    ASSERT_EQ(cooked.objects.size(), 2u);

    qt_test::StandFixture f;
    stand_capture_packs(f, cooked);
    ASSERT_TRUE(f.packs.write(error)) << error;
    f.ui.packs = &f.packs.library;
    f.ui.renderer = &renderer;
    // What the layout reader prints is caught and dropped; stand.ready tells whether it worked.
    testing::internal::CaptureStderr();
    read_model_viewer_layout(f.ui, f.stand, 0);
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(f.stand.ready);
    f.stand.scene = stand_scene_draw_calls();

    // Looked up, queued and started on its own thread; the game thread goes on updating.
    const ResolvedBuild build = qt_test::stand_build(0, 0, 0, -1, -1, -1, -1, 0, -1);
    testing::internal::CaptureStdout();
    bool loading = false;
    // The first request can't have a machine yet: it returns null, sets loading and leaves a job
    // behind. The loop below asks for the same build until the machine is there.
    EXPECT_EQ(model_stand_machine_for_build(f.ui, f.stand, build, true, nullptr, &loading), nullptr);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(loading);
    ASSERT_NE(f.stand.job, nullptr);
    SceneFighter* machine = nullptr;
    // The steady clock doesn't jump when the system time is set, so the limit is a true 20
    // seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (machine == nullptr && std::chrono::steady_clock::now() < deadline) {
        model_stand_begin_load(f.ui, f.stand);
        ++f.ui.tick; // one upload step an update
        machine = model_stand_machine_for_build(f.ui, f.stand, build, true);
        if (machine == nullptr)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // After a timeout the number of failed keys helps tell a load that failed from one that was
    // merely slow.
    ASSERT_NE(machine, nullptr) << "failed: " << f.stand.failed_keys.size();
    EXPECT_EQ(machine->part_present[kPartBody], 1);
    EXPECT_EQ(machine->part_present[kPartLeg], 1);

    // The stand's frame: its machine turned by nothing, at the centre of the stand.
    StandDrawItem stand_item;
    stand_item.machine = machine;
    // Starts from an empty list, so that the two records counted below come from this call alone.
    f.ui.model_draws = SceneDrawList{};
    model_stand_draw_items(f.ui, f.stand, &stand_item, 1);
    ASSERT_TRUE(f.ui.model_shown);
    ASSERT_EQ(f.ui.model_draws.records.size(), 2u) << "one skinned draw for each box";
    const std::string stand_png = (dir / "stand.png").string();
    FrameParams frame = renderer.default_frame;
    frame.safe_area_scissor = 1;
    ASSERT_TRUE(renderer_draw_frame(renderer, frame, f.ui.model_draws, stand_png)) << SDL_GetError();

    // The fight's frame of the same machine as fighter 0, idling, through the stand's camera.
    auto scenery = std::make_unique<Scenery>();
    scenery_init(*scenery);
    // The fight draws a copy of the very machine the stand drew, so a difference between the masks
    // comes from the drawing and not from a second load.
    scenery->fighters[0] = *machine;
    scenery->fighter_heading = std::numbers::pi_v<float>; // the stand's turn for yaw 0
    // Eye, yaw and field of view have to match the stand's own view. A change to one side alone
    // moves the silhouette and fails the comparison at the end.
    CameraPose camera;
    camera.eye[0] = 0.0f;
    camera.eye[1] = 2.0f;
    camera.eye[2] = 12.0f;
    camera.yaw = std::numbers::pi_v<float>;
    camera.fov = 52.0f;
    const std::string fight_png = (dir / "fight.png").string();
    ASSERT_TRUE(scene_draw_view(*scenery, renderer, camera, nullptr, fight_png, 0.0f, 0.0f))
        << SDL_GetError();
    EXPECT_EQ(scenery->draw_buckets[4].size(), 2u);

    std::string out;
    double stand_pixels = 0.0;
    double fight_pixels = 0.0;
    const std::string stand_mask = (dir / "stand_mask.png").string();
    const std::string fight_mask = (dir / "fight_mask.png").string();
    ASSERT_TRUE(stand_silhouette(stand_png, stand_mask, stand_pixels, out)) << out;
    ASSERT_TRUE(stand_silhouette(fight_png, fight_mask, fight_pixels, out)) << out;
    // Two blank captures would agree perfectly, so the stand's mask must first show more than 500
    // pixels.
    EXPECT_GT(stand_pixels, 500.0) << "the machine shows on the stand";
    // compare writes its count to stderr, hence the redirect, and exits with an error when the
    // images differ, so the command's result is not checked.
    render_test::run_command(
        "/usr/bin/compare -metric AE '" + stand_mask + "' '" + fight_mask + "' null: 2>&1", out);
    const double differing = std::atof(out.c_str());
    // One pixel in a hundred may differ: for a silhouette of 20000 pixels, up to 200.
    EXPECT_LE(differing, 0.01 * stand_pixels) << out << " of " << stand_pixels << " and " << fight_pixels;
    // Empties the copied fighter while the stand is still alive. Locals go in reverse order, so
    // the scenery is destroyed before f.
    scenery->fighters[0] = SceneFighter{};
}

} // namespace
