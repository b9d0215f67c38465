/*
 * Builds a stand that loads without real models: a small fighter table, a numbered layout and
 * fakes in place of the scene's load steps. StandFixture::start writes the packs, installs the
 * fakes and then reads the layout, and lookups work only after that. From then on a load passes
 * through the fake plan and read, which share the Gate with the test under its mutex, and then
 * through the fake upload and release, which count in StandFakeLoads itself. Tests steer a read
 * with hold, open and latency_ms, and run the stand to rest with stand_settle.
 */
#include "ui/stand/support/stand_fixture.h"

#include <chrono>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "ui/stand/model_stand_state.h"
#include "ui/stand/model_stand_update.h"
#include "ui/stand/model_viewer_layout.h"
#include "ui/stand/stand_load.h"

namespace qt_test {

namespace {

// Gives -1 for a row that is negative or past the end: with arm classes 10, 11 and 12, row 2 gives
// 12 and row 3 gives -1. The sign is tested first, so a negative row is never cast to an index.
std::int32_t stand_fixture_class(const std::vector<std::int32_t>& classes, std::int32_t index)
{
    return index < 0 || std::size_t(index) >= classes.size() ? -1 : classes[std::size_t(index)];
}

} // namespace

void StandFakeLoads::install(ModelStand& stand)
{
    // The plan and read capture the shared pointer, not this. In StandFixture loads is declared
    // after stand and so is destroyed first, while a read may still be running; the copy keeps the
    // gate alive for it.
    std::shared_ptr<Gate> shared = gate;
    stand.calls.plan = [shared](SceneFighter& fighter, FighterLoadPlan&, const FighterTable& table, int row,
                                const AssetManifest&, PackLibrary&, std::string& error, bool parts_only) {
        const FighterBuild& build = table.builds.at(std::size_t(row));
        {
            std::lock_guard<std::mutex> lock(shared->mutex);
            // Recorded before the failure check, so failed plans count in planned() as well.
            shared->planned.push_back(build);
            shared->planned_parts_only.push_back(parts_only);
        }
        shared->changed.notify_all();
        if (build.body == kStandPlanFailsBody) {
            error = "build " + std::to_string(row) + ": no packs";
            return false;
        }
        fighter.table = &table;
        fighter.build = row;
        // Six classes in part order, the weapons being two arms and then two backs. Weapon rows 0,
        // -1, 1, -1 give 10, -1, 21, -1 after the body and leg.
        fighter.classes = {stand_fixture_class(table.body_classes, build.body),
                           stand_fixture_class(table.leg_classes, build.leg),
                           stand_fixture_class(table.arm_classes, build.weapons[0]),
                           stand_fixture_class(table.arm_classes, build.weapons[1]),
                           stand_fixture_class(table.back_classes, build.weapons[2]),
                           stand_fixture_class(table.back_classes, build.weapons[3])};
        return true;
    };
    stand.calls.read = [shared](SceneFighter& fighter, FighterLoadPlan& request) {
        // Counted before the gate, so a read still held there is already included.
        shared->reads += 1;
        {
            std::unique_lock<std::mutex> lock(shared->mutex);
            // Raised and announced under the lock so that wait_for_reader wakes. When the gate is
            // open the wait returns without letting go of the lock, so wait_for_reader can't see a
            // reader that merely passes through.
            shared->waiting += 1;
            shared->changed.notify_all();
            shared->changed.wait(lock, [&] { return shared->open; });
            shared->waiting -= 1;
        }
        // Sleeps with the lock released, so a test can still call planned() or open() meanwhile.
        if (shared->latency_ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(shared->latency_ms));
        if (fighter.classes[kPartBody] == kStandReadThrowsClass)
            throw std::runtime_error("bad model bytes");
        if (fighter.classes[kPartBody] == kStandReadFailsClass) {
            request.error = "model set 10: short entry";
            return false;
        }
        return true;
    };
    stand.calls.upload = [this](SceneFighter& fighter, FighterLoadPlan&, Renderer&, SceneTextureCache&,
                                FighterUploadProgress&, std::size_t) {
        uploads += 1;
        // A part is present when its class isn't -1, and gets the one mesh id 100 + k, so the id
        // tells which part it belongs to. An absent part's meshes are left as they were.
        for (std::size_t k = 0; k < kFighterPartCount; ++k) {
            fighter.part_present[k] = fighter.classes[k] >= 0 ? 1 : 0;
            if (fighter.classes[k] >= 0)
                fighter.part_meshes[k].mesh_ids = {std::int32_t(100 + k)};
        }
        fighter.paint_texture = 77;
        return true;
    };
    stand.calls.release = [this](FighterLoadPlan&, PackLibrary&) { releases += 1; };
    // The stand's own start is kept and called by the wrapper, so loads still run on its real
    // thread. start_fails is looked at on each call, which lets a test change it between loads.
    auto start = stand.calls.start;
    stand.calls.start = [this, start](std::function<bool()> task) {
        if (start_fails)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        return start(std::move(task));
    };
}

void StandFakeLoads::hold()
{
    std::lock_guard<std::mutex> lock(gate->mutex);
    gate->open = false;
}

void StandFakeLoads::open()
{
    {
        std::lock_guard<std::mutex> lock(gate->mutex);
        gate->open = true;
    }
    gate->changed.notify_all();
}

// Has no time limit: call it after hold() and after a lookup that starts a load whose plan
// succeeds.
void StandFakeLoads::wait_for_reader()
{
    std::unique_lock<std::mutex> lock(gate->mutex);
    gate->changed.wait(lock, [&] { return gate->waiting > 0; });
}

std::vector<FighterBuild> StandFakeLoads::planned() const
{
    std::lock_guard<std::mutex> lock(gate->mutex);
    return gate->planned;
}

std::vector<bool> StandFakeLoads::planned_parts_only() const
{
    std::lock_guard<std::mutex> lock(gate->mutex);
    return gate->planned_parts_only;
}

std::vector<FighterBuild> StandFakeLoads::wait_for_plans(std::size_t count) const
{
    std::unique_lock<std::mutex> lock(gate->mutex);
    // A timeout isn't reported. The caller gets what was recorded so far and must check the size.
    gate->changed.wait_for(lock, std::chrono::seconds(2), [&] { return gate->planned.size() >= count; });
    return gate->planned;
}

StandFixture::StandFixture()
{
    FighterTable& table = packs.fighter_table.emplace();
    // Index i has class i for bodies and legs (so body 8 and 9 reach the failing classes),
    // class 10 + i for arm weapons, 20 + i for back weapons.
    for (std::int32_t i = 0; i < 21; ++i) {
        table.body_classes.push_back(i);
        table.leg_classes.push_back(i);
    }
    table.arm_classes = {10, 11, 12};
    table.back_classes = {20, 21, 22};
    // Takes row 0, so the row the stand appends for itself is row 1.
    table.builds.push_back(FighterBuild{});
    ui.layouts["model_viewer"] = stand_viewer_layout();
    // Points into the fixture itself, so a fixture must not be copied or moved once it is built.
    ui.renderer = &renderer.renderer;
}

bool StandFixture::start(unsigned place, std::string& error)
{
    if (!packs.write(error))
        return false;
    ui.packs = &packs.library;
    loads.install(stand);
    read_model_viewer_layout(ui, stand, place);
    if (!stand.ready) {
        error = "the stand did not get ready";
        return false;
    }
    return true;
}

LayoutTable stand_numbers_table(const std::string& name, std::size_t count, double first, double step)
{
    LayoutTable table;
    table.name = name;
    table.layout = "float";
    // A step of 0 fills the table with first: (9, 2.0, 0.0) makes nine 2s, while (288, 0.0, 0.01)
    // has 0.05 at index 5.
    for (std::size_t i = 0; i < count; ++i)
        table.values.push_back(first + step * double(i));
    return table;
}

// Places: place p is (p + 1, 2p, -(p + 3), 0.25 p, p / 2 degrees an update). Cameras: each
// row's light columns are (1, 2, 2) times the place + 1. Spreads and part places: value i
// is i / 100 (spread_a), 1000 + i (spread_b), i (part places). Fits: fit_body is row 2
// for every body class; leg and arm fits are the class; back fits 5.
LayoutFile stand_viewer_layout()
{
    LayoutFile file;
    LayoutTable places = stand_numbers_table("model_viewer_places", 35, 0.0, 0.0);
    for (std::size_t p = 0; p < 7; ++p) {
        const double d = double(p);
        // Place 2, for example, is (3, 4, -5, 0.5, 1) and fills values 10 to 14.
        const double row[5] = {d + 1.0, 2.0 * d, -(d + 3.0), 0.25 * d, d / 2.0};
        for (std::size_t i = 0; i < 5; ++i)
            places.values[p * 5 + i] = row[i];
    }
    file.push_back(places);
    LayoutTable cameras = stand_numbers_table("model_viewer_cameras", 70, 0.0, 0.0);
    for (std::size_t p = 0; p < 7; ++p) {
        const double s = double(p + 1);
        // Only columns 7 to 9 of a camera's ten are set, the rest staying 0. Place 2 has 3, 6, 6
        // in values 27 to 29.
        cameras.values[p * 10 + 7] = 1.0 * s;
        cameras.values[p * 10 + 8] = 2.0 * s;
        cameras.values[p * 10 + 9] = 2.0 * s;
    }
    file.push_back(cameras);
    file.push_back(stand_numbers_table("model_viewer_spread_a", 288, 0.0, 0.01));
    file.push_back(stand_numbers_table("model_viewer_spread_b", 252, 1000.0, 1.0));
    file.push_back(stand_numbers_table("model_viewer_part_places", 318, 0.0, 1.0));
    LayoutTable points;
    points.name = "model_viewer_class_points";
    points.layout = "string";
    points.strings = {"model_viewer_points_a",
                      "none",
                      "model_viewer_points_b",
                      "model_viewer_points_c",
                      "none",
                      "none",
                      "model_viewer_points_d",
                      "model_viewer_points_a"};
    file.push_back(points);
    LayoutTable body = stand_numbers_table("model_viewer_fit_body", 9, 2.0, 0.0);
    file.push_back(body);
    file.push_back(stand_numbers_table("model_viewer_fit_leg", 22, 0.0, 1.0));
    file.push_back(stand_numbers_table("model_viewer_fit_arm", 34, 0.0, 1.0));
    file.push_back(stand_numbers_table("model_viewer_fit_back", 37, 5.0, 0.0));
    return file;
}

ResolvedBuild stand_build(std::int32_t body, std::int32_t leg, std::int32_t chip, std::int32_t arm_a,
                          std::int32_t arm_b, std::int32_t back_a, std::int32_t back_b, std::int32_t colour,
                          std::int32_t sticker)
{
    ResolvedBuild build;
    build.body = body;
    build.leg = leg;
    build.chip = chip;
    // The order matters: the fake plan reads the first two rows as arms and the last two as backs.
    build.weapon_rows = {arm_a, arm_b, back_a, back_b};
    build.color = colour;
    build.sticker = sticker;
    return build;
}

bool stand_settle(StandFixture& f)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < until) {
        // Takes in a finished load and starts a queued one, so a queue of one needs several
        // passes. Idle is checked only afterwards, when a request just started counts as running.
        model_stand_begin_load(f.ui, f.stand);
        ++f.ui.tick;
        if (model_stand_idle(f.stand))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

FighterTable stand_one_machine()
{
    // The table's builds and its arm and back models are left empty.
    FighterTable table;
    table.body_classes = {0};
    table.leg_classes = {0};
    table.arm_classes = {0};
    table.back_classes = {0};
    table.body_models = {10};
    table.leg_models = {20};
    table.body_sticker_models = {11};
    table.part_paints = {{100, 101}};
    table.leg_motions = {30};
    table.body_motions = {32};
    return table;
}

ManifestEntry stand_texture_set(const std::string& dir, const std::string& pack)
{
    ManifestEntry entry;
    entry.kind = "texture-set";
    entry.dir = dir;
    entry.pack = pack;
    entry.first_slot = -1;
    entry.slot_count = 1;
    return entry;
}

} // namespace qt_test
