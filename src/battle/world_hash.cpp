/*
 * Reduces a World to a 64-bit number, so two runs can be compared step by step. Each mix function
 * takes the running hash by reference and feeds it one record, calling the mix functions of nested
 * records where their bytes sit. mix_world_sim covers the fight itself; hash_record stops there,
 * while hash_record_full goes on to the phase, result, letterbox, story, garages, profile, rumble
 * and button data. The result depends on the order, kind and count of the values fed, so changing
 * these can change the hashes. print_world_hash writes both on chosen steps.
 */
#include "battle/world_hash.h"

#include <cinttypes>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "world/world.h"

// Each record is read at the byte positions of its fixed layout, by the kind the hash
// gives the value there; the member's declared type plays no part, so a declaration can
// change without moving any hash.

namespace {

using I8 = std::int8_t;
using U8 = std::uint8_t;
using I16 = std::int16_t;
using U16 = std::uint16_t;
using I32 = std::int32_t;
using U32 = std::uint32_t;
using W64 = std::uint64_t;

// Reading an object through unsigned char is allowed for any type, so no aliasing rule is broken.
// The pointer is good while the record lives.
template <class Record>
const unsigned char* bytes_of(const Record& record)
{
    return reinterpret_cast<const unsigned char*>(&record);
}

// Feeds count values of one kind, the first at byte from, each widened by its signedness.
template <class Kind>
void feed(std::uint64_t& h, const unsigned char* record, std::size_t from, std::size_t count = 1)
{
    for (std::size_t k = 0; k < count; ++k) {
        Kind v;
        // Copied out instead of read through a Kind pointer, which the aliasing rules would not
        // allow for a member declared with an unrelated type; the offset needs no alignment
        // either.
        std::memcpy(&v, record + from + k * sizeof(Kind), sizeof(Kind));
        // The kind matters for values with the top bit set: a 32-bit -1 goes in as 64 one-bits
        // when fed as I32, but as 4294967295 when fed as U32.
        if constexpr (std::is_signed_v<Kind>) {
            hash_mix(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(v)));
        } else {
            hash_mix(h, static_cast<std::uint64_t>(v));
        }
    }
}

// The sub-records below are reached through their members; these pin them to the
// positions the hash order was laid out for.
static_assert(offsetof(FighterSlot, camera) == 448);
// A failed assertion means a declaration moved. The offsets in the mix functions, and not just the
// number here, have to follow the new layout for the hashes to stay the same.
static_assert(offsetof(FighterSlot, combat) == 576);
static_assert(offsetof(FighterSlot, camo) == 2184);
static_assert(offsetof(FighterSlot, pose) == 2268);
// Five slots of 168 bytes from 104 end at 944, which is where mix_fighter_combat takes up its own
// offsets again.
static_assert(offsetof(FighterCombat, slots) == 104 && sizeof(WeaponSlot) == 168);
// 1024 shots of 140 bytes end at 143360; one int32 lies between them and the threats at 143364.
static_assert(sizeof(ShotRecord) == 140 && offsetof(CombatBlock, threats) == 143364);
static_assert(sizeof(ThreatRecord) == 200 && offsetof(CombatBlock, events) == 144568);
static_assert(sizeof(CombatEvent) == 64);
static_assert(offsetof(StageState, props) == 32 && sizeof(StageProp) == 728);
static_assert(offsetof(StageState, craft) == 74304);
static_assert(offsetof(StageState, crates) == 74484 && sizeof(SupplyCrate) == 40);
static_assert(offsetof(StageState, events) == 74632 && sizeof(StageEvent) == 48);
static_assert(offsetof(BattleState, result) == 84 && sizeof(FightResult) == 52);
static_assert(offsetof(BattleState, slots) == 152 && sizeof(BattleSlotState) == 184);
static_assert(offsetof(BattleState, cues) == 1256 && sizeof(BattleCue) == 24);
static_assert(offsetof(BattleSlotState, build) == 76 && sizeof(FighterBuildRecord) == 104);
static_assert(offsetof(RumbleContext, roster) == 4376 && sizeof(BattleSlotEntry) == 176);
static_assert(sizeof(PlayerButtons) == 44 && sizeof(PilotProfile) == 676);

static_assert(offsetof(BattleState, letterbox_mode) == 28 && offsetof(BattleState, letterbox) == 32);

} // namespace

void mix_camera(std::uint64_t& h, const FreeCamera& camera)
{
    feed<U32>(h, bytes_of(camera), 0, 5);
}

// Offsets no feed covers, such as bytes 1 to 3 and 38 to 39, don't reach the hash, so whatever
// they hold can't make two fighters with equal values differ. Nothing here checks in_use: a slot
// out of use is mixed like the others.
void mix_fighter(std::uint64_t& h, const FighterSlot& fighter)
{
    const unsigned char* p = bytes_of(fighter);
    feed<U8>(h, p, 0);
    feed<I32>(h, p, 4, 3);
    feed<U16>(h, p, 16, 11);
    feed<I32>(h, p, 40, 2);
    feed<U32>(h, p, 48, 5);
    feed<U8>(h, p, 68, 6);
    feed<U32>(h, p, 76);
    feed<I32>(h, p, 80, 5);
    feed<U32>(h, p, 100, 4);
    feed<U8>(h, p, 116, 2);
    feed<U32>(h, p, 120, 58);
    feed<U8>(h, p, 352, 10);
    feed<U32>(h, p, 364, 4);
    feed<U8>(h, p, 380);
    feed<W64>(h, p, 384);
    feed<I32>(h, p, 392);
    feed<U32>(h, p, 396);
    feed<I32>(h, p, 400, 5);
    feed<U32>(h, p, 420, 2);
    feed<I32>(h, p, 428);
    feed<U32>(h, p, 432, 4);
    // The camera's 120 bytes start at 448, right after the feed above, and the next feed resumes
    // at 568.
    mix_fighter_camera(h, fighter.camera);
    feed<I32>(h, p, 568);
    feed<U8>(h, p, 572);
    // The combat part spans 576 to 2184 and the camo part 2184 to 2220, so these two calls stand
    // in byte order between the feeds.
    mix_fighter_combat(h, fighter.combat);
    mix_fighter_camo(h, fighter.camo);
    feed<I32>(h, p, 2220, 3);
    feed<U32>(h, p, 2232, 9);
    mix_fighter_pose(h, fighter.pose);
    feed<I32>(h, p, 11188, 2);
    feed<U32>(h, p, 11196, 4);
    feed<W64>(h, p, 11216);
}

void mix_fighter_camera(std::uint64_t& h, const FighterCamera& camera)
{
    const unsigned char* p = bytes_of(camera);
    feed<I32>(h, p, 0, 5);
    feed<U32>(h, p, 20, 4);
    feed<I32>(h, p, 36);
    feed<U32>(h, p, 40);
    feed<U8>(h, p, 44);
    feed<U32>(h, p, 48);
    feed<I32>(h, p, 52);
    feed<U32>(h, p, 56, 16);
}

void mix_fighter_combat(std::uint64_t& h, const FighterCombat& combat)
{
    const unsigned char* p = bytes_of(combat);
    feed<U8>(h, p, 0);
    feed<I32>(h, p, 4, 2);
    feed<U32>(h, p, 12, 4);
    feed<I32>(h, p, 28, 2);
    feed<U32>(h, p, 36, 2);
    feed<I32>(h, p, 44, 2);
    // Four 12-byte groups from 52 to 100: two int32 and two bytes, with the last two bytes of a
    // group skipped.
    for (std::size_t k = 0; k < 4; ++k) {
        const std::size_t at = 52 + k * 12;
        feed<I32>(h, p, at, 2);
        feed<U8>(h, p, at + 8, 2);
    }
    for (const WeaponSlot& slot : combat.slots) {
        mix_part_slot(h, slot);
    }
    feed<U8>(h, p, 944, 8);
    feed<I32>(h, p, 952, 2);
    feed<U32>(h, p, 960, 4);
    feed<I32>(h, p, 976, 6);
    feed<U32>(h, p, 1000, 5);
    feed<U8>(h, p, 1020);
    feed<I32>(h, p, 1024, 7);
    // Starts at 1056 and not at 1052, where the feed above ends, because 64-bit values sit at
    // multiples of 8.
    feed<W64>(h, p, 1056, 6);
    feed<U32>(h, p, 1104, 7);
    // 25 groups of 12 bytes run from 1132 to 1432; the middle value is fed unsigned, so the three
    // can't be joined into one feed.
    for (std::size_t k = 0; k < 25; ++k) {
        const std::size_t at = 1132 + k * 12;
        feed<I32>(h, p, at);
        feed<U32>(h, p, at + 4);
        feed<I32>(h, p, at + 8);
    }
    feed<U8>(h, p, 1432);
    feed<I32>(h, p, 1436, 13);
    feed<U8>(h, p, 1488, 12);
    feed<U32>(h, p, 1500, 6);
    feed<U8>(h, p, 1524, 2);
    feed<I32>(h, p, 1528, 2);
    feed<U32>(h, p, 1536, 3);
    feed<U8>(h, p, 1548, 2);
    feed<U32>(h, p, 1552, 7);
    feed<I32>(h, p, 1580, 4);
    feed<U32>(h, p, 1596);
    feed<I32>(h, p, 1600);
    feed<U32>(h, p, 1604);
}

// The row pointer stays out because an address can differ between two runs of the same fight, and
// would make their hashes differ with it. A slot pointing to another row therefore shows up just
// through the values fed below.
void mix_part_slot(std::uint64_t& h, const WeaponSlot& slot)
{
    const unsigned char* p = bytes_of(slot);
    // Bytes 0 to 7 hold the weapon-row pointer.
    feed<I32>(h, p, 8, 2);
    feed<U8>(h, p, 16, 2);
    feed<U32>(h, p, 20, 2);
    feed<I32>(h, p, 28, 2);
    feed<U32>(h, p, 36, 5);
    feed<I32>(h, p, 56, 2);
    feed<U32>(h, p, 64, 4);
    feed<I32>(h, p, 80);
    feed<U32>(h, p, 84, 4);
    feed<I32>(h, p, 100);
    feed<U8>(h, p, 104);
    feed<I32>(h, p, 108, 5);
    feed<U32>(h, p, 128, 7);
    feed<I32>(h, p, 156, 2);
    feed<U32>(h, p, 164);
}

void mix_fighter_camo(std::uint64_t& h, const FighterCamo& camo)
{
    const unsigned char* p = bytes_of(camo);
    feed<I32>(h, p, 0);
    feed<U32>(h, p, 4, 5);
    feed<U8>(h, p, 24);
    feed<U32>(h, p, 28);
    feed<I32>(h, p, 32);
}

void mix_fighter_pose(std::uint64_t& h, const FighterPose& pose)
{
    const unsigned char* p = bytes_of(pose);
    feed<U32>(h, p, 0, 795);
    feed<U8>(h, p, 3180, 6);
    feed<U32>(h, p, 3188, 3);
    // Twenty 48-byte records from 3200 to 4160, without a gap: 4 bytes, 36 bytes and 8 bytes.
    for (std::size_t k = 0; k < 20; ++k) {
        const std::size_t at = 3200 + k * 48;
        feed<I32>(h, p, at);
        feed<U32>(h, p, at + 4, 9);
        feed<I32>(h, p, at + 40, 2);
    }
    feed<I32>(h, p, 4160);
    feed<U32>(h, p, 4164, 768);
    feed<I32>(h, p, 7236, 4);
    feed<U32>(h, p, 7252, 410);
    feed<I32>(h, p, 8892, 2);
    feed<U32>(h, p, 8900, 2);
    feed<I32>(h, p, 8908, 3);
}

// The loops take whole arrays, free records included, so leftovers in a record that is out of use
// count too. Code that clears or reuses records differently can change the hash even when the
// fight looks the same.
void mix_combat(std::uint64_t& h, const CombatBlock& combat)
{
    const unsigned char* p = bytes_of(combat);
    for (const ShotRecord& shot : combat.shots) {
        mix_shot(h, shot);
    }
    feed<I32>(h, p, 143360);
    for (const ThreatRecord& threat : combat.threats) {
        mix_threat(h, threat);
    }
    for (const CombatEvent& event : combat.events) {
        mix_combat_event(h, event);
    }
    feed<I32>(h, p, 152760);
}

void mix_shot(std::uint64_t& h, const ShotRecord& shot)
{
    const unsigned char* p = bytes_of(shot);
    feed<U32>(h, p, 0, 12);
    feed<I32>(h, p, 48, 2);
    feed<U32>(h, p, 56, 15);
    feed<I32>(h, p, 116, 2);
    feed<U32>(h, p, 124, 2);
    feed<I32>(h, p, 132);
    feed<U8>(h, p, 136);
    // Byte 137 is skipped so that the 16-bit value is read at 138.
    feed<U16>(h, p, 138);
}

void mix_threat(std::uint64_t& h, const ThreatRecord& threat)
{
    feed<I32>(h, bytes_of(threat), 0, 50);
}

void mix_combat_event(std::uint64_t& h, const CombatEvent& event)
{
    const unsigned char* p = bytes_of(event);
    feed<U8>(h, p, 0);
    feed<W64>(h, p, 8);
    feed<I32>(h, p, 16, 3);
    feed<U32>(h, p, 28, 7);
    feed<I32>(h, p, 56);
}

void mix_hud(std::uint64_t& h, const HudState& hud)
{
    const unsigned char* p = bytes_of(hud);
    feed<I32>(h, p, 0, 7);
    // Six 32-byte records from 28 to 220; the three bytes after each single byte are skipped.
    for (std::size_t k = 0; k < 6; ++k) {
        const std::size_t at = 28 + k * 32;
        feed<U32>(h, p, at, 3);
        feed<U8>(h, p, at + 12);
        feed<U32>(h, p, at + 16, 3);
        feed<U8>(h, p, at + 28);
    }
    feed<U32>(h, p, 220, 2);
    feed<I32>(h, p, 228);
    feed<U8>(h, p, 232, 19);
}

void mix_lock_warning(std::uint64_t& h, const LockWarning& warning)
{
    const unsigned char* p = bytes_of(warning);
    feed<I32>(h, p, 0);
    feed<U8>(h, p, 4);
}

void mix_ai(std::uint64_t& h, const AiState& ai)
{
    const unsigned char* p = bytes_of(ai);
    feed<I32>(h, p, 0, 5);
    feed<U8>(h, p, 20);
    feed<I32>(h, p, 24, 7);
    feed<I16>(h, p, 52, 2);
    feed<U32>(h, p, 56, 7);
    feed<U8>(h, p, 84);
    feed<I32>(h, p, 88, 3);
    feed<U32>(h, p, 100, 2);
    // Four 24-byte groups from 108 to 204, with bytes 1 to 3 and byte 9 of a group skipped.
    for (std::size_t k = 0; k < 4; ++k) {
        const std::size_t at = 108 + k * 24;
        feed<U8>(h, p, at);
        feed<I32>(h, p, at + 4);
        feed<U8>(h, p, at + 8);
        feed<I16>(h, p, at + 10, 3);
        feed<I32>(h, p, at + 16, 2);
    }
    feed<U8>(h, p, 204, 4);
    feed<I32>(h, p, 208, 2);
    feed<I16>(h, p, 216, 8);
    feed<U32>(h, p, 232);
    feed<U8>(h, p, 236);
    feed<I16>(h, p, 238, 3);
    feed<U32>(h, p, 244);
    feed<I32>(h, p, 248, 2);
    feed<I16>(h, p, 256, 10);
    feed<I32>(h, p, 276, 5);
    feed<I16>(h, p, 296, 6);
    feed<U8>(h, p, 308, 5);
    feed<U8>(h, p, 316);
    feed<I32>(h, p, 320, 5);
    feed<U32>(h, p, 340, 8);
    feed<I32>(h, p, 372);
}

void mix_vs(std::uint64_t& h, const VersusBlock& vs)
{
    const unsigned char* p = bytes_of(vs);
    feed<U8>(h, p, 0, 7);
    feed<I32>(h, p, 8, 3);
    feed<U8>(h, p, 20);
    feed<I32>(h, p, 24, 10);
    // The two repeat tables go in row by row, alternating between them.
    for (std::size_t r = 0; r < 4; ++r) {
        // Row 0 is read at 64 and 112, row 1 at 76 and 124. Feeding one table whole and then the
        // other would mix the same values in another order and give another hash.
        feed<U16>(h, p, 64 + 12 * r, 6);
        feed<U16>(h, p, 112 + 12 * r, 6);
    }
}

void mix_rules(std::uint64_t& h, const std::uint8_t (&rules)[3])
{
    feed<U8>(h, rules, 0, 3);
}

void mix_stage(std::uint64_t& h, const StageState& stage)
{
    const unsigned char* p = bytes_of(stage);
    // Bytes 0 to 7 hold the prop-table pointer.
    feed<I32>(h, p, 8);
    feed<U8>(h, p, 12, 4);
    feed<I32>(h, p, 16);
    feed<U8>(h, p, 20);
    // A feed of its own: a count of 2 at 20 would read byte 21 instead of 24.
    feed<U8>(h, p, 24);
    feed<I32>(h, p, 28);
    // 102 props of 728 bytes run from 32 to 74288, the offset of the next feed.
    for (const StageProp& prop : stage.props) {
        mix_prop(h, prop);
    }
    feed<I32>(h, p, 74288, 4);
    mix_craft(h, stage.craft);
    for (const SupplyCrate& crate : stage.crates) {
        mix_crate(h, crate);
    }
    feed<I32>(h, p, 74604, 3);
    feed<U32>(h, p, 74616, 3);
    feed<I32>(h, p, 74628);
    for (const StageEvent& event : stage.events) {
        mix_stage_event(h, event);
    }
}

void mix_prop(std::uint64_t& h, const StageProp& prop)
{
    const unsigned char* p = bytes_of(prop);
    feed<U32>(h, p, 0, 24);
    feed<I32>(h, p, 96);
    feed<U8>(h, p, 100);
    feed<I32>(h, p, 104, 7);
    feed<U8>(h, p, 132);
    // 148 words end at 728, the record's size, which its static_assert pins.
    feed<U32>(h, p, 136, 148);
}

void mix_craft(std::uint64_t& h, const SupplyCraft& craft)
{
    const unsigned char* p = bytes_of(craft);
    feed<I32>(h, p, 0, 2);
    feed<U8>(h, p, 8);
    feed<I32>(h, p, 12, 3);
    feed<U32>(h, p, 24, 11);
    feed<I32>(h, p, 68, 3);
    feed<U32>(h, p, 80, 3);
    feed<I32>(h, p, 92, 2);
    feed<U8>(h, p, 100);
    feed<I32>(h, p, 104);
    feed<U32>(h, p, 108, 18);
}

void mix_crate(std::uint64_t& h, const SupplyCrate& crate)
{
    const unsigned char* p = bytes_of(crate);
    feed<U32>(h, p, 0, 3);
    feed<I32>(h, p, 12, 4);
    feed<U32>(h, p, 28);
    // Seven bytes end at 39; the last byte of the 40 isn't mixed.
    feed<U8>(h, p, 32, 7);
}

void mix_stage_event(std::uint64_t& h, const StageEvent& event)
{
    const unsigned char* p = bytes_of(event);
    feed<U8>(h, p, 0);
    feed<W64>(h, p, 8);
    feed<I32>(h, p, 16, 2);
    feed<U32>(h, p, 24, 6);
}

void mix_battle_state(std::uint64_t& h, const BattleState& state)
{
    const unsigned char* p = bytes_of(state);
    feed<U8>(h, p, 0);
    feed<I32>(h, p, 4, 4);
    feed<U32>(h, p, 20, 2);
    // Bytes 28 to 35 (the letterbox) belong to the whole-state hash.
    feed<U8>(h, p, 36);
    feed<I32>(h, p, 40, 10);
    feed<U8>(h, p, 80);
    // Bytes 84 to 135 (the result) belong to the whole-state hash.
    feed<U8>(h, p, 136);
    feed<I32>(h, p, 140, 2);
    feed<U8>(h, p, 148);
    // Six slots of 184 bytes fill 152 to 1256, and sixteen cues of 24 bytes then reach 1640.
    for (const BattleSlotState& slot : state.slots) {
        mix_battle_slot(h, slot);
    }
    for (const BattleCue& event : state.cues) {
        mix_battle_event(h, event);
    }
    feed<I32>(h, p, 1640);
}

void mix_battle_slot(std::uint64_t& h, const BattleSlotState& slot)
{
    const unsigned char* p = bytes_of(slot);
    feed<U32>(h, p, 0, 6);
    feed<I32>(h, p, 24, 3);
    feed<U32>(h, p, 36, 4);
    feed<U8>(h, p, 52, 6);
    feed<U8>(h, p, 60);
    feed<I32>(h, p, 64);
    feed<U8>(h, p, 68, 2);
    feed<I32>(h, p, 72);
    // The build record fills 76 to 180 of the slot as 26 int32 values.
    mix_build_record(h, slot.build);
    feed<I32>(h, p, 180);
}

void mix_build_record(std::uint64_t& h, const FighterBuildRecord& build)
{
    feed<I32>(h, bytes_of(build), 0, 26);
}

void mix_battle_event(std::uint64_t& h, const BattleCue& event)
{
    const unsigned char* p = bytes_of(event);
    feed<U8>(h, p, 0);
    feed<W64>(h, p, 8);
    feed<I32>(h, p, 16, 2);
}

// Called by hash_record_full and not by mix_battle_state, so a change in the result alone leaves
// hash_record's value as it was.
void mix_battle_result(std::uint64_t& h, const FightResult& result)
{
    const unsigned char* p = bytes_of(result);
    feed<U8>(h, p, 0, 3);
    feed<I32>(h, p, 4, 11);
    feed<U8>(h, p, 48);
}

void mix_story(std::uint64_t& h, const StoryProgress& story)
{
    const unsigned char* p = bytes_of(story);
    // 272 x 9 signed bytes, fed flat, end at 2448, where the next signed run begins.
    feed<I8>(h, p, 0, 272 * 9);
    feed<I8>(h, p, 2448, 56);
    feed<I32>(h, p, 2504, 2);
    feed<U8>(h, p, 2512, 211);
    feed<U32>(h, p, 2724, 5);
    feed<I32>(h, p, 2744, 6);
    feed<U8>(h, p, 2768, 2);
    feed<I16>(h, p, 2770);
    feed<I8>(h, p, 2772, 2);
    feed<I32>(h, p, 2776, 6);
    feed<U8>(h, p, 2800);
    feed<I32>(h, p, 2804);
    feed<U32>(h, p, 2808, 4);
    feed<U8>(h, p, 2824, 8);
}

void mix_garages(std::uint64_t& h, const Garages& garages)
{
    const unsigned char* p = bytes_of(garages);
    // 255 records of 24 bytes end at 6120, where the second table starts.
    for (std::size_t k = 0; k < 255; ++k) {
        const std::size_t at = k * 24;
        feed<I8>(h, p, at, 2);
        feed<I16>(h, p, at + 2, 11);
    }
    // Ten records of 54 bytes: 26 int16 values and two bytes, ending at 6660.
    for (std::size_t k = 0; k < 10; ++k) {
        const std::size_t at = 6120 + k * 54;
        feed<I16>(h, p, at, 26);
        feed<U8>(h, p, at + 52, 2);
    }
    feed<U32>(h, p, 6660);
    feed<I32>(h, p, 6664);
    feed<U8>(h, p, 6668, 263);
}

void mix_profile(std::uint64_t& h, const PilotProfile& profile)
{
    const unsigned char* p = bytes_of(profile);
    feed<I16>(h, p, 0, 10);
    feed<I32>(h, p, 20, 13);
    // Same kind and no gap after the feed above (20 + 13 x 4 = 72), so one feed of 109 would give
    // the same hash.
    feed<I32>(h, p, 72, 96);
    feed<U8>(h, p, 456);
    feed<I32>(h, p, 460);
    feed<I16>(h, p, 464, 82);
    feed<I32>(h, p, 628);
    // The pilot's own button record closes the profile.
    feed<I32>(h, p, 632, 11);
}

void mix_button_record(std::uint64_t& h, const PlayerButtons& buttons)
{
    feed<I32>(h, bytes_of(buttons), 0, 11);
}

void mix_rumble(std::uint64_t& h, const RumbleContext& rumble)
{
    const unsigned char* p = bytes_of(rumble);
    // Three queues of 1456 bytes: 72 entries of 20 bytes, then four int32 values at 1440.
    for (std::size_t q = 0; q < 3; ++q) {
        const std::size_t queue = q * 1456;
        for (std::size_t t = 0; t < 72; ++t) {
            const std::size_t at = queue + t * 20;
            feed<I32>(h, p, at);
            feed<I32>(h, p, at + 4, 4);
        }
        feed<I32>(h, p, queue + 1440, 4);
    }
    feed<I32>(h, p, 4368, 2);
    // Six entries of 176 bytes from 4376 to 5432.
    for (const BattleSlotEntry& entry : rumble.roster) {
        mix_slot_entry(h, entry);
    }
    feed<U8>(h, p, 5432, 9);
}

void mix_slot_entry(std::uint64_t& h, const BattleSlotEntry& entry)
{
    const unsigned char* p = bytes_of(entry);
    feed<I16>(h, p, 0, 2);
    feed<I8>(h, p, 4);
    feed<I16>(h, p, 6);
    feed<I8>(h, p, 8);
    // Four pairs from 10 to 26, an int16 and a signed byte each, with the fourth byte skipped.
    for (std::size_t k = 0; k < 4; ++k) {
        const std::size_t at = 10 + k * 4;
        feed<I16>(h, p, at);
        feed<I8>(h, p, at + 2);
    }
    feed<I16>(h, p, 26);
    feed<I8>(h, p, 28);
    feed<I16>(h, p, 30, 12);
    feed<I16>(h, p, 56, 4);
    // The curve's stored floats go in as the integers their bits spell.
    feed<I32>(h, p, 64, 3);
    feed<I8>(h, p, 76, 2);
    feed<I16>(h, p, 78, 2);
    feed<I16>(h, p, 84, 3);
    feed<I32>(h, p, 92);
    feed<I32>(h, p, 96, 5);
    feed<I32>(h, p, 116);
    feed<U32>(h, p, 120, 3);
    // Ends at 173; the entry's last three bytes aren't mixed.
    feed<U8>(h, p, 132, 41);
}

void mix_byte(std::uint64_t& h, std::uint8_t byte)
{
    hash_mix(h, byte);
}

void mix_world_sim(std::uint64_t& h, const World& world)
{
    // The step count is part of the state: Worlds alike in all but their step aren't expected to
    // share a hash.
    hash_mix(h, static_cast<std::uint64_t>(world.step_count));
    mix_camera(h, world.camera);
    for (const FighterSlot& fighter : world.fighters) {
        mix_fighter(h, fighter);
    }
    mix_combat(h, world.combat);
    for (const HudState& hud : world.huds) {
        mix_hud(h, hud);
    }
    for (const LockWarning& warning : world.lock_warnings) {
        mix_lock_warning(h, warning);
    }
    for (const AiState& ai : world.ai) {
        mix_ai(h, ai);
    }
    feed<U32>(h, bytes_of(world.ai_reach), 0);
    // The random index is part of the hash, so one draw too many shows here even before it changes
    // a fighter.
    feed<I32>(h, bytes_of(world.random), 0);
    mix_vs(h, world.vs);
    mix_rules(h, world.rules);
    mix_stage(h, world.stage);
    mix_battle_state(h, world.battle_state);
}

std::uint64_t hash_record(const World& world)
{
    std::uint64_t h = kWorldHashSeed;
    mix_world_sim(h, world);
    return h;
}

std::uint64_t hash_record_full(const World& world)
{
    std::uint64_t h = kWorldHashSeed;
    // Carries on from the value hash_record would return, so when that hash agrees between two
    // runs and this one differs, the difference lies in what is fed below.
    mix_world_sim(h, world);
    feed<I32>(h, bytes_of(world.battle_phase), 0);
    mix_battle_result(h, world.battle_state.result);
    feed<I32>(h, bytes_of(world.battle_state.letterbox_mode), 0);
    feed<U32>(h, bytes_of(world.battle_state.letterbox), 0);
    mix_story(h, world.story);
    mix_garages(h, world.garages);
    mix_profile(h, world.profile);
    for (const RumbleContext& rumble : world.rumble) {
        mix_rumble(h, rumble);
    }
    for (const PlayerButtons& buttons : world.player_buttons) {
        mix_button_record(h, buttons);
    }
    for (const std::uint8_t control : world.player_controls) {
        mix_byte(h, control);
    }
    return h;
}

void print_world_hash(const World& world, int interval)
{
    // The interval is tested first, so zero never reaches the remainder; 100 prints at steps 0,
    // 100 and 200.
    if (interval <= 0 || world.step_count % interval != 0) {
        return;
    }
    // The full hash comes first and the fight's own second, in 16 hex digits padded with zeros so
    // that lines from two runs can be compared as text.
    std::printf("hash %lld %016llx %016llx\n", static_cast<long long>(world.step_count),
                static_cast<unsigned long long>(hash_record_full(world)),
                static_cast<unsigned long long>(hash_record(world)));
}
