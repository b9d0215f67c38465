#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "world/ai/ai_state.h"
#include "world/camera/free_camera.h"
#include "world/fighter/fighter_slot.h"
#include "world/fighter/player_buttons.h"
#include "world/fixed/rand_table.h"
#include "world/flow/battle_state.h"
#include "world/flow/hud_state.h"
#include "world/flow/rumble_context.h"
#include "world/flow/step_input.h"
#include "world/flow/versus_block.h"
#include "world/game_state/garages.h"
#include "world/game_state/pilot_profile.h"
#include "world/game_state/story_progress.h"
#include "world/stage/stage_state.h"
#include "world/weapons/combat_block.h"
#include "world/weapons/lock_warning.h"

struct BattleData;
struct BattleRoster;
struct BattleSchedule;

// The complete state of one fight and of the game data a fight can change. Plain
// data apart from the shared BattleData pointer: copy it by assignment (never
// memcpy) to get an independent simulation sharing the same BattleData. Fight
// records and hashes walk its parts, so their order, offsets and sizes are fixed.
struct World {
    static constexpr int kFighters = 6;
    static constexpr int kSeats = 4;

    std::int64_t step_count = 0; // the "step" part: steps since the World was reset
    FreeCamera camera{};
    std::uint8_t reserved_28[4]{};
    std::shared_ptr<const BattleData> battle_data;
    FighterSlot fighters[kFighters]{};
    CombatBlock combat{};
    std::int32_t battle_phase = 0;
    HudState huds[kFighters]{};
    LockWarning lock_warnings[kFighters]{};
    AiState ai[kFighters]{};
    std::int32_t ai_reach = 0;
    StoryProgress story{};
    Garages garages{};
    PilotProfile profile{};
    RumbleContext rumble[4]{};
    PlayerButtons player_buttons[kSeats]{};
    std::uint8_t player_controls[kSeats] = {1, 1, 1, 1};
    std::int32_t random = 0;
    VersusBlock vs{};
    std::uint8_t rules[3]{};
    std::uint8_t reserved_256547[5]{};
    StageState stage{};
    BattleState battle_state{};
    const BattleSchedule* schedule = nullptr;
    const BattleRoster* roster = nullptr;

    // One simulation step.
    void step(const StepInput& input);
};

static_assert(sizeof(World) == 335920);

// The fight's random table, all zero when the World has no BattleData.
const RandTable& world_rand_table(const World& world);
static_assert(offsetof(World, camera) == 8);
static_assert(offsetof(World, battle_data) == 32);
static_assert(offsetof(World, fighters) == 48);
static_assert(offsetof(World, combat) == 67392);
static_assert(offsetof(World, combat) + offsetof(CombatBlock, events) == 211960);
static_assert(offsetof(World, combat) + offsetof(CombatBlock, event_count) == 220152);
static_assert(offsetof(World, battle_phase) == 220160);
static_assert(offsetof(World, huds) == 220164);
static_assert(offsetof(World, lock_warnings) == 221676);
static_assert(offsetof(World, ai) == 221724);
static_assert(offsetof(World, ai_reach) == 223980);
static_assert(offsetof(World, story) == 223984);
static_assert(offsetof(World, garages) == 226816);
static_assert(offsetof(World, profile) == 233748);
static_assert(offsetof(World, rumble) == 234424);
static_assert(offsetof(World, player_buttons) == 256200);
static_assert(offsetof(World, player_controls) == 256376);
static_assert(offsetof(World, random) == 256380);
static_assert(offsetof(World, vs) == 256384);
static_assert(offsetof(World, rules) == 256544);
static_assert(offsetof(World, stage) == 256552);
static_assert(offsetof(World, battle_state) == 334256);
static_assert(offsetof(World, schedule) == 335904);
static_assert(offsetof(World, roster) == 335912);
