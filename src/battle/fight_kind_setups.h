#pragma once

#include <string>

class PackLibrary;
struct Audio;
struct BattleRun;
struct FrontEnd;
struct Renderer;
struct Ui;
struct World;

// The versus fight set-up.
bool battle_setup(BattleRun& run, World& world, FrontEnd& front_end, Ui& ui, Renderer& renderer,
                  PackLibrary& packs, Audio* audio, std::string& error);
// The replay of the last recorded fight.
bool replay_start(BattleRun& run, World& world, FrontEnd& front_end, Renderer& renderer, PackLibrary& packs,
                  Audio* audio, std::string& error);
// Whether a fight keeps the TV-safe picture: asked for at launch, or by the PC settings.
bool safe_area_wanted(const BattleRun& run, const FrontEnd& front_end);
// After a failed start of any kind: gives back what the start borrowed (the renderer's
// group, a versus fight's saved group, a show fight's group, tournament and result) and
// releases what it loaded, so the next start finds the World as before the failed one.
void battle_start_undo(BattleRun& run, World& world, Audio* audio);
