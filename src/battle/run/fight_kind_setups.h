#pragma once

#include <cstdint>
#include <string>

class PackLibrary;
struct Audio;
struct BattleRun;
struct FightRequest;
struct PackFile;
struct Renderer;
struct Scenery;
struct Ui;
struct World;

// The versus fight set-up, on the run's services.
bool battle_setup(BattleRun& run, World& world, const FightRequest& request, std::string& error);
// The replay of the last recorded fight, on the run's services.
bool replay_start(BattleRun& run, World& world, std::string& error);
// Whether a fight keeps the TV-safe picture: asked for at launch, or by the PC settings.
bool safe_area_wanted(const BattleRun& run);
// The World's per-seat double-tap-step flags from the players' settings, when the run's
// PC settings have the framework to read them from.
void fight_double_tap_flags(const BattleRun& run, World& world);
// The cameras of a fight's first frame: the scene-camera tables (read once per run), the
// rig reset on the area with the replay camera (-1 none), both draw snapshots filled from
// the starting World, and the cameras placed in them.
void fight_first_cameras(BattleRun& run, const World& world, const PackFile& core, std::int32_t area,
                         std::int32_t replay_camera);
// The fight's effects: created, loaded, reset on the area, lit from its stage and handed to
// the scenery; false with the error when they can't be loaded. A run without HUD and
// effects (no_hud_fx) gets none, and true.
bool fight_effects_start(BattleRun& run, Scenery& scenery, PackLibrary& packs, Renderer& renderer,
                         std::int32_t area, std::string& error);
// After a failed start of any kind: gives back what the start borrowed (the renderer's
// group, a versus fight's saved group, a show fight's group, tournament and result) and
// releases what it loaded, so the next start finds the World as before the failed one.
void battle_start_undo(BattleRun& run, World& world);
