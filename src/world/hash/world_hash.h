#pragma once

#include <cstdint>

struct BattleCue;
struct BattleSlotEntry;
struct BattleSlotState;
struct BattleState;
struct CombatBlock;
struct CombatEvent;
struct FighterBuildRecord;
struct FighterCamera;
struct FighterCamo;
struct FighterCombat;
struct FighterPose;
struct FighterSlot;
struct FightResult;
struct FreeCamera;
struct Garages;
struct HudState;
struct LockWarning;
struct AiState;
struct PilotProfile;
struct PlayerButtons;
struct RumbleContext;
struct ShotRecord;
struct StageEvent;
struct StageProp;
struct StageState;
struct StoryProgress;
struct SupplyCraft;
struct SupplyCrate;
struct ThreatRecord;
struct VersusBlock;
struct WeaponSlot;
struct World;

// The two fingerprints of a World that replays compare and fight records store. Both
// read field values only, each by its own width and signedness, never gaps, pointers
// or the BattleData reference, so equal field values hash alike on every machine.

constexpr std::uint64_t kWorldHashSeed = 0xcbf29ce484222325ull;
constexpr std::uint64_t kWorldHashMultiplier = 0x9e3779b97f4a7c15ull;

// One mixing step; the running value is a finished hash after every call.
inline void hash_mix(std::uint64_t& h, std::uint64_t v)
{
    h = (h ^ v) * kWorldHashMultiplier;
    h ^= h >> 32;
}

// The simulation hash: every part the simulation evolves.
std::uint64_t hash_record(const World& world);
// The whole-state hash: the simulation parts, then the game parts in the same stream.
std::uint64_t hash_record_full(const World& world);
// Feeds the simulation parts into the running hash.
void mix_world_sim(std::uint64_t& h, const World& world);

// Record mixers: each feeds one record's fields in their fixed order; none seeds or finishes.
void mix_camera(std::uint64_t& h, const FreeCamera& camera);
void mix_fighter(std::uint64_t& h, const FighterSlot& fighter);
void mix_fighter_camera(std::uint64_t& h, const FighterCamera& camera);
void mix_fighter_combat(std::uint64_t& h, const FighterCombat& combat);
void mix_part_slot(std::uint64_t& h, const WeaponSlot& slot);
void mix_fighter_camo(std::uint64_t& h, const FighterCamo& camo);
void mix_fighter_pose(std::uint64_t& h, const FighterPose& pose);
void mix_combat(std::uint64_t& h, const CombatBlock& combat);
void mix_shot(std::uint64_t& h, const ShotRecord& shot);
void mix_threat(std::uint64_t& h, const ThreatRecord& threat);
void mix_combat_event(std::uint64_t& h, const CombatEvent& event);
void mix_hud(std::uint64_t& h, const HudState& hud);
void mix_lock_warning(std::uint64_t& h, const LockWarning& warning);
void mix_ai(std::uint64_t& h, const AiState& ai);
void mix_vs(std::uint64_t& h, const VersusBlock& vs);
void mix_rules(std::uint64_t& h, const std::uint8_t (&rules)[3]);
void mix_stage(std::uint64_t& h, const StageState& stage);
void mix_prop(std::uint64_t& h, const StageProp& prop);
void mix_craft(std::uint64_t& h, const SupplyCraft& craft);
void mix_crate(std::uint64_t& h, const SupplyCrate& crate);
void mix_stage_event(std::uint64_t& h, const StageEvent& event);
// Leaves out the result and the letterbox, which only the whole-state hash reads.
void mix_battle_state(std::uint64_t& h, const BattleState& state);
void mix_battle_slot(std::uint64_t& h, const BattleSlotState& slot);
void mix_build_record(std::uint64_t& h, const FighterBuildRecord& build);
void mix_battle_event(std::uint64_t& h, const BattleCue& event);
void mix_battle_result(std::uint64_t& h, const FightResult& result);
void mix_story(std::uint64_t& h, const StoryProgress& story);
void mix_garages(std::uint64_t& h, const Garages& garages);
void mix_profile(std::uint64_t& h, const PilotProfile& profile);
void mix_button_record(std::uint64_t& h, const PlayerButtons& buttons);
void mix_rumble(std::uint64_t& h, const RumbleContext& rumble);
void mix_slot_entry(std::uint64_t& h, const BattleSlotEntry& entry);
void mix_byte(std::uint64_t& h, std::uint8_t byte);
