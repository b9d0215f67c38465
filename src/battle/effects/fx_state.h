#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/sprite_quad.h"
#include "battle/effects/effects_tables.h"
#include "battle/effects/emitter_system.h"
#include "battle/effects/fighter_fx.h"
#include "battle/effects/fx_assets.h"
#include "battle/effects/fx_bubble.h"
#include "battle/effects/fx_craft.h"
#include "battle/effects/fx_decal.h"
#include "battle/effects/fx_flare.h"
#include "battle/effects/fx_identity.h"
#include "battle/effects/fx_lamp.h"
#include "battle/effects/fx_mark.h"
#include "battle/effects/fx_model.h"
#include "battle/effects/fx_random.h"
#include "battle/effects/fx_shell.h"
#include "battle/effects/fx_sprite.h"
#include "battle/effects/fx_switches.h"
#include "battle/effects/fx_trail.h"
#include "battle/effects/overlay_entry.h"
#include "battle/effects/shot_model.h"
#include "battle/effects/shot_trail_link.h"
#include "model/mat4.h"
#include "model/vec3f.h"
#include "world/stage/stage_event.h"
#include "world/weapons/combat_event.h"

// The whole state of one fight's effects, owned by the battle run: the tables, the assets
// on the renderer, the emitters and every other effect, with fixed pools sized here. Some
// megabytes: made on the heap by effects_state_create only.
struct FxState {
    static constexpr int kSprites = 128;
    static constexpr int kMarks = 100;
    static constexpr int kTrails = 50;
    static constexpr int kDecals = 20;
    static constexpr int kOverlayQueues = 2;
    static constexpr int kOverlayEntries = 10;
    static constexpr int kLamps = 6;
    static constexpr int kFighters = 6;
    static constexpr int kShots = 1024; // one per simulation shot record
    static constexpr int kDebris = 256;
    static constexpr int kCasings = 24; // fighter x 4 + weapon mount
    static constexpr int kBubbles = 6;

    EffectsTables tables;
    EmitterSystem emitter_system;
    FxAssets assets;
    FxRandom random;
    FxSprite sprites[kSprites];
    float sprite_spin = 0.0f;
    FxMark marks[kMarks];
    std::int32_t mark_next = 0;
    std::int32_t mark_count = 0;
    float mark_angle = 0.0f;
    FxTrail trails[kTrails];
    FxDecal decals[kDecals];
    OverlayEntry overlay_queues[kOverlayQueues][kOverlayEntries];
    FxFlare flare;
    FxLamp lamps[kLamps];
    std::int32_t lamp_next = 0; // the ring's next lamp
    FxCraft craft;
    FighterFx fighters[kFighters];
    std::vector<FxModel> models; // placed in this effects update
    ShotTrailLink shot_trails[kShots];
    ShotModel shots[kShots];
    ShotModel shots_previous[kShots];
    FxShell debris[kDebris];
    std::int32_t debris_next = 0;
    bool casing_flags[kCasings] = {};
    FxBubble bubbles[kBubbles];
    float bubble_phase = 0.0f;
    float bubble_scroll = 0.0f;
    float bubble_wave = 0.0f;
    std::vector<StageEvent> pending_stage_events;
    std::vector<CombatEvent> pending_combat_events;
    std::int64_t update_count = 0;
    std::int32_t steps_since_update = 0;
    std::int32_t stage_selector = 0;
    // The camera rig's replay camera (-1 none), copied in by the battle tick before every
    // effects step.
    std::int32_t view_mode = 0;
    Vec3f sun_direction; // towards the sun, written by the fight set-up after the reset
    Mat4 view_matrix = kFxIdentity;
    float screen_scale = 0.0f;
    float view_extent[4] = {};
    std::vector<SpriteQuad> screen_sprites; // the renderer's sprite records, 640 x 480 units
    float lamp_fade = 0.0f;
    std::int32_t screen_sprites_wide = 0;
    std::int32_t overlay_seat = 0;
    // The developer switches, read at the fight's first step.
    FxSwitches switches;
};

// A fresh state with its creation values.
std::unique_ptr<FxState> effects_state_create();
