#pragma once

#include <memory>
#include <string>

#include "audio/audio.h"
#include "battle/run/battle_run.h"
#include "render/renderer.h"
#include "render/renderer_recorder.h"
#include "support/fight_packs.h"
#include "tables/roster_tables.h"
#include "tables/schedule_tables.h"
#include "ui/ui.h"
#include "world/flow/fight_request.h"
#include "world/world.h"

// A story World on area 0 with seat 0 against one computer pilot, the packs that stand
// that fight, and the objects a fight start borrows.
struct FightFixture {
    qt_test::FightPacks packs;
    std::unique_ptr<World> world = std::make_unique<World>();
    FightRequest request;
    ScheduleTables schedule;
    RosterTables roster;
    Ui ui;
    // The stage load's meshes and textures are made as a device would make them.
    RendererRecorder recorder;
    Renderer renderer;
    BattleRun run;
    std::string error;

    FightFixture();
    // Writes the packs and lets the Ui read through them; false with the reason in error.
    bool write_packs();
    // battle_run_start of the request with that kind, its standard output dropped.
    bool start(int kind);
};
