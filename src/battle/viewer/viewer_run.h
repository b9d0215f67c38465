#pragma once

#include <memory>

#include "battle/run/battle_run.h"
#include "battle/scene/camera_pose.h"
#include "battle/scene/dance_motion.h"
#include "battle/scene/draw_snapshot.h"
#include "battle/scene/fighter_draw_record.h"
#include "battle/viewer/battle_input_script.h"
#include "battle/viewer/pose_scene.h"
#include "pc/seats/seat_rumble.h"
#include "ui/ui.h"
#include "world/world.h"

struct BrindleHandle;
struct LaunchOptions;
struct PcSettings;
struct SDL_Window;
struct SeatInputState;
struct SeatTable;

// The battle viewer's run: one tool fight (or the stage alone under a free camera) set up
// from the launch options, stepped on the game loop's fixed step. The fight's scenery,
// effects and HUD live in the battle run, as in a game fight. Pointers are borrowed from
// the game loop for the whole run (the renderer, packs, sound and draw snapshots through the
// battle run's services); members go in reverse order of creation.
struct ViewerRun {
    World* world = nullptr;
    LaunchOptions* options = nullptr;
    SeatTable* seats = nullptr;
    SDL_Window* window = nullptr;
    BrindleHandle* framework = nullptr;
    SeatInputState* seat_input = nullptr;
    PcSettings* pc_settings = nullptr;

    PoseScene pose;
    InputScript script;
    DanceMotion dance;
    BattleRun battle;
    Ui ui;
    bool hud_used = false;
    CameraPose camera;
    FighterDrawRecord records[kDrawFighterCount];
    bool pose_given = false;
    SeatRumble rumble; // the viewer's own pads' rumble
    std::unique_ptr<World> previous = std::make_unique<World>();
};
