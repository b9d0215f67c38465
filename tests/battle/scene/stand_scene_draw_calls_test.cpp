/*
 * Drives the model stand with the scene's draw callbacks and counts what reaches the interface's
 * draw list. The machine has two parts of one textured section each, so a spread item gives two
 * draws, while a whole item with no table goes down the posed path and adds none.
 */
#include "battle/scene/stand_scene_draw_calls.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/scene/support/recording_renderer.h"
#include "battle/scene/support/scene_packs.h"
#include "render/scene_draw_list.h"
#include "ui/stand/model_stand.h"
#include "ui/stand/stand_draw.h"
#include "ui/ui.h"

namespace {

// A stand drawing a tiny machine spread out through the scene's own builders.
TEST(StandSceneCalls, ASpreadMachineBecomesSceneDrawsAndAWholeOneIsPosed)
{
    qt_test::RecordingRenderer recording;
    Ui ui;
    ui.renderer = &recording.renderer;
    ModelStand stand;
    stand.ready = true;
    stand.light_dirs[0] = {0.0f, -1.0f, 1.0f};
    stand.scene = stand_scene_draw_calls();
    const SceneDrawList& list = ui.model_draws;

    SceneFighter machine;
    for (const std::size_t part : {std::size_t(kPartBody), std::size_t(kPartLeg)}) {
        // The set's single object has one section with an empty texture name, hence one primitive
        // per part.
        machine.part_sets[part] = qt_test::tiny_model_set(std::int32_t(part), {{""}});
        machine.part_meshes[part].mesh_ids = {std::int32_t(part)};
        machine.part_present[part] = 1;
    }
    machine.paint_texture = -1;

    StandDrawItem spread;
    spread.machine = &machine;
    spread.spread = 0;
    spread.mask = {true, true, false, false, false, false};
    model_stand_draw_items(ui, stand, &spread, 1);
    EXPECT_TRUE(ui.model_shown);
    EXPECT_EQ(list.records.size(), 2u) << "one draw per part's one primitive";

    StandDrawItem whole;
    whole.machine = &machine; // no table: the pose is the identity and no node is drawn
    // The list still holds the spread item's draws, so the second call is judged by growth.
    const std::size_t before = list.records.size();
    model_stand_draw_items(ui, stand, &whole, 1);
    EXPECT_EQ(list.records.size(), before);
}

} // namespace
