#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "battle/scene/support/recording_renderer.h"
#include "battle/scene/support/scene_packs.h"
#include "packs/asset_manifest.h"
#include "packs/fighter_table.h"
#include "tables/resolved_build.h"
#include "ui/layouts/layout_file.h"
#include "ui/stand/model_stand.h"
#include "ui/ui.h"

namespace qt_test {

// Body classes 9 and 8 make the fake read fail and throw; body index 7 fails the plan.
inline constexpr std::int32_t kStandReadFailsClass = 9;
inline constexpr std::int32_t kStandReadThrowsClass = 8;
inline constexpr std::int32_t kStandPlanFailsBody = 7;

// The four load steps of the scene replaced: the read waits at a gate the test opens and
// sleeps for a set time; the plan and upload record what they were given. The plan may run
// on the load's thread, so what it records sits with the gate, under its lock.
struct StandFakeLoads {
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        bool open = true;
        int latency_ms = 0;
        std::atomic<int> reads{0};
        std::atomic<int> waiting{0};
        std::vector<FighterBuild> planned; // the stand's row as each plan saw it
        std::vector<bool> planned_parts_only;
    };
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    int uploads = 0;
    int releases = 0;
    bool start_fails = false;

    void install(ModelStand& stand);
    void hold();
    void open();
    // Waits until a read sits at the closed gate.
    void wait_for_reader();
    // Copies of what the plans recorded so far; wait_for_plans first waits (at most 2 s)
    // until there are count.
    std::vector<FighterBuild> planned() const;
    std::vector<bool> planned_parts_only() const;
    std::vector<FighterBuild> wait_for_plans(std::size_t count) const;
};

// A Ui over a core pack (manifest and a fighter table of classes by index) and a renderer
// that was never started, the model viewer layout in its cache, and a stand made ready by
// reading it at place.
struct StandFixture {
    ScenePacks packs;
    RecordingRenderer renderer;
    Ui ui;
    ModelStand stand;
    StandFakeLoads loads;

    StandFixture();
    // Writes the packs, installs the fake loads and reads the layout; false on a failure.
    bool start(unsigned place, std::string& error);
};

// The layout the first-run setup would write: every table at its full size, numbered so
// that each value says where it came from (see the fixture's source).
LayoutFile stand_viewer_layout();
LayoutTable stand_numbers_table(const std::string& name, std::size_t count, double first, double step);

// A build of catalogue rows; -1 for none.
ResolvedBuild stand_build(std::int32_t body, std::int32_t leg, std::int32_t chip, std::int32_t arm_a = -1,
                          std::int32_t arm_b = -1, std::int32_t back_a = -1, std::int32_t back_b = -1,
                          std::int32_t colour = 0, std::int32_t sticker = 205);

// The stand tests' one machine: class 0 of every part, body model 10 with sticker 11, leg
// model 20, paints 100 and 101, leg motion 30 and body motion 32; each test adds its arms
// and graphs.
FighterTable stand_one_machine();
// A texture set of one slot in dir (and pack), placed by the cook.
ManifestEntry stand_texture_set(const std::string& dir, const std::string& pack = "");

// Runs the stand's updates, a Ui tick each, until no load runs or is queued (at most 2 s).
bool stand_settle(StandFixture& f);

} // namespace qt_test
