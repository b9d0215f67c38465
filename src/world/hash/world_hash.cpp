/*
 * Reduces a World to one 64-bit hash by feeding its values, each widened to 64 bits, into a
 * running value h. Each mix function takes h by reference and carries on from where the last call
 * left it, and a parent record hashes its sub-records by calling their mix functions between its
 * own feeds. The reading is done by feed, at byte offsets into the raw record, and bytes that no
 * feed covers stay out. mix_world_sim strings the simulation records together; hash_record returns
 * that alone, and hash_record_full continues with the result, story, garages, profile and the
 * rest.
 */
#include "world/hash/world_hash.h"

#include <cstddef>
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

template <class Record>
const unsigned char* bytes_of(const Record& record)
{
    return reinterpret_cast<const unsigned char*>(&record);
}

// Feeds count values of one kind, the first at byte from, each widened by its signedness.
template <class Kind>
void feed(std::uint64_t& h, const unsigned char* record, std::size_t from, std::size_t count = 1)
{
    // The start is a byte offset, while count is a number of values: five U32 from byte 8 cover
    // bytes 8 to 27. A run can pass from one member into the next, so inserting or reordering
    // members inside it changes what is fed, and no padding may fall within it.
    for (std::size_t k = 0; k < count; ++k) {
        Kind v;
        // memcpy keeps the read valid at an unaligned position and for a member declared as
        // another type, such as a float taken by its bits. Taken that way, 0.0 and -0.0 are
        // different values although they compare equal.
        std::memcpy(&v, record + from + k * sizeof(Kind), sizeof(Kind));
        // A 32-bit -1 goes in as 0xFFFFFFFFFFFFFFFF when read as I32, but as 0x00000000FFFFFFFF
        // when read as U32. Swapping the kind of a feed therefore changes what is fed whenever the
        // top bit is set, even with the same bytes.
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
static_assert(offsetof(FighterSlot, combat) == 576);
static_assert(offsetof(FighterSlot, camo) == 2184);
static_assert(offsetof(FighterSlot, pose) == 2268);
static_assert(offsetof(FighterCombat, slots) == 104 && sizeof(WeaponSlot) == 168);
// 143364 is 1024 * 140 + 4, which fits 1024 shots followed by the four-byte shot cursor that
// mix_combat feeds between the shots and the threats.
static_assert(sizeof(ShotRecord) == 140 && offsetof(CombatBlock, threats) == 143364);
// Six threats of 200 bytes from 143364 end at 144564. The events hold a 64-bit step and start at
// the next multiple of eight, 144568, so the four bytes between are padding.
static_assert(sizeof(ThreatRecord) == 200 && offsetof(CombatBlock, events) == 144568);
static_assert(sizeof(CombatEvent) == 64);
static_assert(offsetof(StageState, props) == 32 && sizeof(StageProp) == 728);
// 102 props of 728 bytes from byte 32 end at 74288, and the four 32-bit gates fill the 16 bytes up
// to 74304.
static_assert(offsetof(StageState, craft) == 74304);
static_assert(offsetof(StageState, crates) == 74484 && sizeof(SupplyCrate) == 40);
// Three crates of 40 bytes from 74484 end at 74604. The seven 32-bit values from hit_ticks to
// event_count take the 28 bytes up to 74632.
static_assert(offsetof(StageState, events) == 74632 && sizeof(StageEvent) == 48);
static_assert(offsetof(BattleState, result) == 84 && sizeof(FightResult) == 52);
// Six slots of 184 bytes from byte 152 end at 1256, where the cues begin.
static_assert(offsetof(BattleState, slots) == 152 && sizeof(BattleSlotState) == 184);
static_assert(offsetof(BattleState, cues) == 1256 && sizeof(BattleCue) == 24);
static_assert(offsetof(BattleSlotState, build) == 76 && sizeof(FighterBuildRecord) == 104);
// Each of the three queues takes 72 tickets of 20 bytes and 16 bytes more, 1456 in all. Three of
// them make 4368, and the two 32-bit quota values bring the roster to 4376.
static_assert(offsetof(RumbleContext, roster) == 4376 && sizeof(BattleSlotEntry) == 176);
static_assert(sizeof(PlayerButtons) == 44 && sizeof(PilotProfile) == 676);

static_assert(offsetof(BattleState, letterbox_mode) == 28 && offsetof(BattleState, letterbox) == 32);

} // namespace

// Five 32-bit values from x on go in by their bits.
void mix_camera(std::uint64_t& h, const FreeCamera& camera)
{
    feed<U32>(h, bytes_of(camera), offsetof(FreeCamera, x), 5);
}

// Walks the slot in layout order, with camera, combat, camo and pose hashed at the points where
// they lie. A new member needs a feed at its own place, or a change in it leaves the hash as it
// was.
void mix_fighter(std::uint64_t& h, const FighterSlot& fighter)
{
    const unsigned char* p = bytes_of(fighter);
    feed<U8>(h, p, offsetof(FighterSlot, in_use));
    feed<I32>(h, p, offsetof(FighterSlot, index), 3);
    feed<U16>(h, p, offsetof(FighterSlot, button_map), 11);
    feed<I32>(h, p, offsetof(FighterSlot, flick_state), 2);
    feed<U32>(h, p, offsetof(FighterSlot, stick_forward), 5);
    feed<U8>(h, p, offsetof(FighterSlot, controls_locked), 6);
    feed<U32>(h, p, offsetof(FighterSlot, lock_button_mask));
    feed<I32>(h, p, offsetof(FighterSlot, axis_rule), 5);
    feed<U32>(h, p, offsetof(FighterSlot, leg_radius), 4);
    feed<U8>(h, p, offsetof(FighterSlot, walk_rate_scaled), 2);
    // 58 values are 232 bytes in a single run, so the count has to follow any member added to or
    // taken from that stretch.
    feed<U32>(h, p, offsetof(FighterSlot, root_walk), 58);
    feed<U8>(h, p, offsetof(FighterSlot, grounded), 10);
    feed<U32>(h, p, offsetof(FighterSlot, air_time), 4);
    feed<U8>(h, p, offsetof(FighterSlot, boost_latch));
    feed<W64>(h, p, offsetof(FighterSlot, jump_tick));
    feed<I32>(h, p, offsetof(FighterSlot, jump_delay));
    feed<U32>(h, p, offsetof(FighterSlot, dodge_timer));
    feed<I32>(h, p, offsetof(FighterSlot, collision_flags), 5);
    feed<U32>(h, p, offsetof(FighterSlot, motion_time), 2);
    // motion_timing is split by kind: its first element goes in sign-extended, and the four values
    // from its second element on go in as unsigned bits. One run over all five would widen some of
    // them differently.
    feed<I32>(h, p, offsetof(FighterSlot, motion_timing));
    feed<U32>(h, p, offsetof(FighterSlot, motion_timing[1]), 4);
    mix_fighter_camera(h, fighter.camera);
    feed<I32>(h, p, offsetof(FighterSlot, tick_count));
    feed<U8>(h, p, offsetof(FighterSlot, locomotion_off));
    mix_fighter_combat(h, fighter.combat);
    mix_fighter_camo(h, fighter.camo);
    // The crate pickups lie between the camo and the pose, so they are fed between those two
    // calls: 12 bytes of kinds and 36 bytes of positions.
    feed<I32>(h, p, offsetof(FighterSlot, picked_crate_kinds), 3);
    feed<U32>(h, p, offsetof(FighterSlot, picked_crate_positions), 9);
    mix_fighter_pose(h, fighter.pose);
    feed<I32>(h, p, offsetof(FighterSlot, motion_marker), 2);
    feed<U32>(h, p, offsetof(FighterSlot, leg_fx_timers), 4);
    feed<W64>(h, p, offsetof(FighterSlot, tick_events));
}

// Serves both mix_fighter, which continues its running hash here, and the separate camera piece of
// each fighter, which starts from the seed. A change here therefore moves both.
void mix_fighter_camera(std::uint64_t& h, const FighterCamera& camera)
{
    const unsigned char* p = bytes_of(camera);
    feed<I32>(h, p, offsetof(FighterCamera, mode), 5);
    feed<U32>(h, p, offsetof(FighterCamera, yaw), 4);
    feed<I32>(h, p, offsetof(FighterCamera, recentre_timer));
    feed<U32>(h, p, offsetof(FighterCamera, recentre_pitch));
    feed<U8>(h, p, offsetof(FighterCamera, torso_turning));
    feed<U32>(h, p, offsetof(FighterCamera, yaw_delta));
    feed<I32>(h, p, offsetof(FighterCamera, quarter_cooldown));
    feed<U32>(h, p, offsetof(FighterCamera, quarter_pending), 16);
}

// Feeds the fighter's combat values in layout order, with three kinds of repeated sub-record on
// the way: the controls, the weapon slots and the lock slots.
void mix_fighter_combat(std::uint64_t& h, const FighterCombat& combat)
{
    const unsigned char* p = bytes_of(combat);
    feed<U8>(h, p, offsetof(FighterCombat, alive));
    feed<I32>(h, p, offsetof(FighterCombat, durability), 2);
    feed<U32>(h, p, offsetof(FighterCombat, crit_chance), 4);
    feed<I32>(h, p, offsetof(FighterCombat, lock_kind_a), 2);
    feed<U32>(h, p, offsetof(FighterCombat, lock_range_a), 2);
    feed<I32>(h, p, offsetof(FighterCombat, lock_rate), 2);
    for (std::size_t k = 0; k < 4; ++k) {
        // Stepping by sizeof passes over any padding after a control's two latch bytes. Padding
        // has no dependable value, so reading it could give equal fighters different hashes.
        const std::size_t at = offsetof(FighterCombat, controls) + k * sizeof(FighterCombat::Control);
        feed<I32>(h, p, at, 2);
        feed<U8>(h, p, at + offsetof(FighterCombat::Control, raise_latch), 2);
    }
    for (const WeaponSlot& slot : combat.slots) {
        mix_part_slot(h, slot);
    }
    feed<U8>(h, p, offsetof(FighterCombat, takes_lock), 8);
    feed<I32>(h, p, offsetof(FighterCombat, melee_motion), 2);
    feed<U32>(h, p, offsetof(FighterCombat, aim_point), 4);
    feed<I32>(h, p, offsetof(FighterCombat, damage_tally), 6);
    feed<U32>(h, p, offsetof(FighterCombat, facing), 5);
    feed<U8>(h, p, offsetof(FighterCombat, break_pending));
    feed<I32>(h, p, offsetof(FighterCombat, break_side), 7);
    // Six full 64-bit step numbers. Read as 32-bit values they would go in as twelve halves and
    // give another hash.
    feed<W64>(h, p, offsetof(FighterCombat, last_hit_step_by_attacker), 6);
    feed<U32>(h, p, offsetof(FighterCombat, aim_offset), 7);
    // The 25 lock slots alternate signed, unsigned and signed values, so each is fed member by
    // member instead of as one run of 75.
    for (std::size_t k = 0; k < 25; ++k) {
        const std::size_t at = offsetof(FighterCombat, lock_slots) + k * sizeof(FighterCombat::LockSlot);
        feed<I32>(h, p, at);
        feed<U32>(h, p, at + offsetof(FighterCombat::LockSlot, timer));
        feed<I32>(h, p, at + offsetof(FighterCombat::LockSlot, side));
    }
    feed<U8>(h, p, offsetof(FighterCombat, melee_lock_done));
    feed<I32>(h, p, offsetof(FighterCombat, lock_cursor), 13);
    feed<U8>(h, p, offsetof(FighterCombat, locked_this_cycle), 12);
    feed<U32>(h, p, offsetof(FighterCombat, lock_point), 6);
    feed<U8>(h, p, offsetof(FighterCombat, melee_active), 2);
    feed<I32>(h, p, offsetof(FighterCombat, held_shot), 2);
    feed<U32>(h, p, offsetof(FighterCombat, melee_target_point), 3);
    feed<U8>(h, p, offsetof(FighterCombat, has_held_shot), 2);
    feed<U32>(h, p, offsetof(FighterCombat, held_shot_point), 7);
    feed<I32>(h, p, offsetof(FighterCombat, motion_end_count), 4);
    feed<U32>(h, p, offsetof(FighterCombat, combo_timer));
    feed<I32>(h, p, offsetof(FighterCombat, entrant_value));
    feed<U32>(h, p, offsetof(FighterCombat, ammo_level));
}

// The pointer at the front is passed over because an address can differ from run to run while the
// state is the same. The feeds begin at weapon_id, so two slots that differ only in that pointer
// hash alike.
void mix_part_slot(std::uint64_t& h, const WeaponSlot& slot)
{
    const unsigned char* p = bytes_of(slot);
    // Bytes 0 to 7 hold the weapon-row pointer.
    feed<I32>(h, p, offsetof(WeaponSlot, weapon_id), 2);
    feed<U8>(h, p, offsetof(WeaponSlot, ready), 2);
    feed<U32>(h, p, offsetof(WeaponSlot, weight), 2);
    feed<I32>(h, p, offsetof(WeaponSlot, refire_frames), 2);
    feed<U32>(h, p, offsetof(WeaponSlot, shot_speed), 5);
    feed<I32>(h, p, offsetof(WeaponSlot, shots), 2);
    feed<U32>(h, p, offsetof(WeaponSlot, blast_radius_end), 4);
    feed<I32>(h, p, offsetof(WeaponSlot, resource));
    feed<U32>(h, p, offsetof(WeaponSlot, recharge_frames), 4);
    feed<I32>(h, p, offsetof(WeaponSlot, lock_target));
    feed<U8>(h, p, offsetof(WeaponSlot, burst_active));
    feed<I32>(h, p, offsetof(WeaponSlot, burst_count), 5);
    feed<U32>(h, p, offsetof(WeaponSlot, ammo), 7);
    feed<I32>(h, p, offsetof(WeaponSlot, motion_state), 2);
    feed<U32>(h, p, offsetof(WeaponSlot, motion_hold));
}

void mix_fighter_camo(std::uint64_t& h, const FighterCamo& camo)
{
    const unsigned char* p = bytes_of(camo);
    feed<I32>(h, p, offsetof(FighterCamo, camo_state));
    feed<U32>(h, p, offsetof(FighterCamo, camo_timer), 5);
    feed<U8>(h, p, offsetof(FighterCamo, beginner));
    feed<U32>(h, p, offsetof(FighterCamo, camo_auto_delay));
    feed<I32>(h, p, offsetof(FighterCamo, camo_lock_hit));
}

// Most of the pose goes in as long runs of 32-bit values by their bits; the first alone covers 795
// values, or 3180 bytes. Equal hashes thus need bit-equal matrices and positions, and a rounding
// difference in the last place is enough to part them.
void mix_fighter_pose(std::uint64_t& h, const FighterPose& pose)
{
    const unsigned char* p = bytes_of(pose);
    feed<U32>(h, p, offsetof(FighterPose, node_frames), 795);
    feed<U8>(h, p, offsetof(FighterPose, mount_valid), 6);
    feed<U32>(h, p, offsetof(FighterPose, tip_origin), 3);
    // An attach point gives 1 + 9 + 2 = 12 values, so the 20 of them give 240. All 20 go in
    // whatever attach_count says, and contents past the count also move the hash.
    for (std::size_t k = 0; k < 20; ++k) {
        const std::size_t at = offsetof(FighterPose, attach_points) + k * sizeof(FighterPose::AttachPoint);
        feed<I32>(h, p, at);
        feed<U32>(h, p, at + offsetof(FighterPose::AttachPoint, position), 9);
        feed<I32>(h, p, at + offsetof(FighterPose::AttachPoint, part), 2);
    }
    feed<I32>(h, p, offsetof(FighterPose, attach_count));
    feed<U32>(h, p, offsetof(FighterPose, block_frames), 768);
    feed<I32>(h, p, offsetof(FighterPose, block_frame_counts), 4);
    feed<U32>(h, p, offsetof(FighterPose, block_positions), 410);
    feed<I32>(h, p, offsetof(FighterPose, back_aimed_blocks), 2);
    feed<U32>(h, p, offsetof(FighterPose, root_offset), 2);
    feed<I32>(h, p, offsetof(FighterPose, part_counts), 3);
}

// The loops cover the whole arrays and do not stop at event_count, so what is left in an entry
// past the count still counts. Two blocks with the same current events can hash differently if
// their older entries differ.
void mix_combat(std::uint64_t& h, const CombatBlock& combat)
{
    const unsigned char* p = bytes_of(combat);
    for (const ShotRecord& shot : combat.shots) {
        mix_shot(h, shot);
    }
    feed<I32>(h, p, offsetof(CombatBlock, shot_cursor));
    for (const ThreatRecord& threat : combat.threats) {
        mix_threat(h, threat);
    }
    for (const CombatEvent& event : combat.events) {
        mix_combat_event(h, event);
    }
    feed<I32>(h, p, offsetof(CombatBlock, event_count));
}

// The feeds take 139 of the record's 140 bytes: 136 in 32-bit values, one for the kind and two for
// the mask. The remaining byte is padding and stays out.
void mix_shot(std::uint64_t& h, const ShotRecord& shot)
{
    const unsigned char* p = bytes_of(shot);
    feed<U32>(h, p, offsetof(ShotRecord, right), 12);
    feed<I32>(h, p, offsetof(ShotRecord, owner), 2);
    feed<U32>(h, p, offsetof(ShotRecord, position), 15);
    feed<I32>(h, p, offsetof(ShotRecord, state), 2);
    feed<U32>(h, p, offsetof(ShotRecord, life), 2);
    feed<I32>(h, p, offsetof(ShotRecord, damage));
    feed<U8>(h, p, offsetof(ShotRecord, kind));
    feed<U16>(h, p, offsetof(ShotRecord, seen_mask));
}

// 50 values of four bytes are exactly the 200 bytes of the record, so one run covers it without
// gaps. A member of another size would need the run to be split.
void mix_threat(std::uint64_t& h, const ThreatRecord& threat)
{
    feed<I32>(h, bytes_of(threat), offsetof(ThreatRecord, locked_at_me), 50);
}

// Takes 53 of the 64 bytes. The 64-bit step has to start on a multiple of eight, which leaves
// seven unused bytes after the one-byte kind, and four more are left over at the end.
void mix_combat_event(std::uint64_t& h, const CombatEvent& event)
{
    const unsigned char* p = bytes_of(event);
    feed<U8>(h, p, offsetof(CombatEvent, kind));
    feed<W64>(h, p, offsetof(CombatEvent, step));
    feed<I32>(h, p, offsetof(CombatEvent, slot), 3);
    feed<U32>(h, p, offsetof(CombatEvent, position), 7);
    feed<I32>(h, p, offsetof(CombatEvent, aux_b));
}

// Feeds the enemy run first, then six views, then the sight and the 19 bytes from sighted_by on.
void mix_hud(std::uint64_t& h, const HudState& hud)
{
    const unsigned char* p = bytes_of(hud);
    feed<I32>(h, p, offsetof(HudState, enemies), 7);
    for (std::size_t k = 0; k < 6; ++k) {
        // In a view, the single bytes on_screen and hidden break up the 32-bit values. A straight
        // run over the view would take in the padding behind them.
        const std::size_t at = offsetof(HudState, views) + k * sizeof(HudState::View);
        feed<U32>(h, p, at, 3);
        feed<U8>(h, p, at + offsetof(HudState::View, on_screen));
        feed<U32>(h, p, at + offsetof(HudState::View, screen_x), 3);
        feed<U8>(h, p, at + offsetof(HudState::View, hidden));
    }
    feed<U32>(h, p, offsetof(HudState, sight_screen), 2);
    feed<I32>(h, p, offsetof(HudState, sight_target));
    feed<U8>(h, p, offsetof(HudState, sighted_by), 19);
}

// The timer is sign-extended and the flag is one byte; the rest of the record stays out.
void mix_lock_warning(std::uint64_t& h, const LockWarning& warning)
{
    const unsigned char* p = bytes_of(warning);
    feed<I32>(h, p, offsetof(LockWarning, timer));
    feed<U8>(h, p, offsetof(LockWarning, on));
}

// The state mixes bytes, 16-bit and 32-bit values, so it takes many short runs, each ending where
// the kind or the layout changes. The 16-bit values are signed: a timer of -1 goes in as 64 one
// bits, the same as a 32-bit -1.
void mix_ai(std::uint64_t& h, const AiState& ai)
{
    const unsigned char* p = bytes_of(ai);
    feed<I32>(h, p, offsetof(AiState, flags), 5);
    feed<U8>(h, p, offsetof(AiState, step));
    feed<I32>(h, p, offsetof(AiState, jump_enable), 7);
    feed<I16>(h, p, offsetof(AiState, chase_timer), 2);
    // These seven values go in like the others, so a write to reserved_56 moves the hash too.
    feed<U32>(h, p, offsetof(AiState, reserved_56), 7);
    feed<U8>(h, p, offsetof(AiState, blocked));
    feed<I32>(h, p, offsetof(AiState, aim_level), 3);
    feed<U32>(h, p, offsetof(AiState, view_half_width), 2);
    for (std::size_t k = 0; k < 4; ++k) {
        // A weapon entry starts with a byte, then a 32-bit slot, another byte, three 16-bit values
        // and two 32-bit ones. Each feed uses its member's own offset, so the gaps between these
        // sizes are skipped.
        const std::size_t at = offsetof(AiState, weapons) + k * sizeof(AiState::WeaponEntry);
        feed<U8>(h, p, at);
        feed<I32>(h, p, at + offsetof(AiState::WeaponEntry, slot));
        feed<U8>(h, p, at + offsetof(AiState::WeaponEntry, in_range));
        feed<I16>(h, p, at + offsetof(AiState::WeaponEntry, cooldown), 3);
        feed<I32>(h, p, at + offsetof(AiState::WeaponEntry, behavior), 2);
    }
    feed<U8>(h, p, offsetof(AiState, fire), 4);
    feed<I32>(h, p, offsetof(AiState, firing_count), 2);
    feed<I16>(h, p, offsetof(AiState, fire_chance), 8);
    feed<U32>(h, p, offsetof(AiState, camo_scale));
    feed<U8>(h, p, offsetof(AiState, out_of_ammo));
    feed<I16>(h, p, offsetof(AiState, boost_chance), 3);
    feed<U32>(h, p, offsetof(AiState, takeoff_height));
    feed<I32>(h, p, offsetof(AiState, route_kind), 2);
    feed<I16>(h, p, offsetof(AiState, state_timer), 10);
    feed<I32>(h, p, offsetof(AiState, calm_steps), 5);
    feed<I16>(h, p, offsetof(AiState, crate_steps), 6);
    feed<U8>(h, p, offsetof(AiState, aggressive), 5);
    feed<U8>(h, p, offsetof(AiState, route_point_valid));
    feed<I32>(h, p, offsetof(AiState, route_node_next), 5);
    feed<U32>(h, p, offsetof(AiState, route_point), 8);
    feed<I32>(h, p, offsetof(AiState, collision_sample));
}

// Apart from the repeat tables, the block is read in plain layout order.
void mix_vs(std::uint64_t& h, const VersusBlock& vs)
{
    const unsigned char* p = bytes_of(vs);
    feed<U8>(h, p, offsetof(VersusBlock, active), 7);
    feed<I32>(h, p, offsetof(VersusBlock, round_state), 3);
    feed<U8>(h, p, offsetof(VersusBlock, confirm_open));
    feed<I32>(h, p, offsetof(VersusBlock, confirm_cursor), 10);
    // The two repeat tables go in row by row, alternating between them.
    for (std::size_t r = 0; r < 4; ++r) {
        // Row 0 gives six button values and six stick values, then row 1 does the same, up to 4 *
        // 12 = 48 values. Feeding one whole table before the other would use the same values in
        // another order.
        feed<U16>(h, p, offsetof(VersusBlock, button_repeats) + r * sizeof(VersusBlock::ButtonRepeat), 6);
        feed<U16>(h, p, offsetof(VersusBlock, stick_repeats) + r * sizeof(VersusBlock::StickRepeat), 6);
    }
}

// The parameter is a reference to an array of exactly three bytes, so passing an array of another
// length does not compile and the count cannot run past the end.
void mix_rules(std::uint64_t& h, const std::uint8_t (&rules)[3])
{
    feed<U8>(h, rules, 0, 3);
}

// The prop-table pointer stays out for the same reason as the one in a weapon slot. All props,
// crates and events are hashed in full, and neither prop_count nor event_count shortens a loop.
void mix_stage(std::uint64_t& h, const StageState& stage)
{
    const unsigned char* p = bytes_of(stage);
    // Bytes 0 to 7 hold the prop-table pointer.
    feed<I32>(h, p, offsetof(StageState, selector));
    feed<U8>(h, p, offsetof(StageState, no_scatter), 4);
    feed<I32>(h, p, offsetof(StageState, weights_row));
    feed<U8>(h, p, offsetof(StageState, no_crates));
    feed<U8>(h, p, offsetof(StageState, active));
    feed<I32>(h, p, offsetof(StageState, prop_count));
    for (const StageProp& prop : stage.props) {
        mix_prop(h, prop);
    }
    // The gates lie between the last prop and the craft, so they are fed between those two steps.
    feed<I32>(h, p, offsetof(StageState, gates), 4);
    mix_craft(h, stage.craft);
    for (const SupplyCrate& crate : stage.crates) {
        mix_crate(h, crate);
    }
    feed<I32>(h, p, offsetof(StageState, hit_ticks), 3);
    feed<U32>(h, p, offsetof(StageState, shake_strength), 3);
    feed<I32>(h, p, offsetof(StageState, event_count));
    for (const StageEvent& event : stage.events) {
        mix_stage_event(h, event);
    }
}

// The last run is 148 * 4 = 592 bytes long. In a record of 728 bytes it can start at byte 136 at
// the latest, so a member added before home_position must also be reflected in the record's pinned
// size.
void mix_prop(std::uint64_t& h, const StageProp& prop)
{
    const unsigned char* p = bytes_of(prop);
    feed<U32>(h, p, offsetof(StageProp, rest_rotation), 24);
    feed<I32>(h, p, offsetof(StageProp, type));
    feed<U8>(h, p, offsetof(StageProp, state));
    feed<I32>(h, p, offsetof(StageProp, model), 7);
    feed<U8>(h, p, offsetof(StageProp, gate_mark));
    feed<U32>(h, p, offsetof(StageProp, home_position), 148);
}

// The feeds and the padding after the single bytes add up to 180 bytes, which is the distance from
// the craft at 74304 to the crates at 74484.
void mix_craft(std::uint64_t& h, const SupplyCraft& craft)
{
    const unsigned char* p = bytes_of(craft);
    feed<I32>(h, p, offsetof(SupplyCraft, state), 2);
    feed<U8>(h, p, offsetof(SupplyCraft, phase));
    feed<I32>(h, p, offsetof(SupplyCraft, route), 3);
    feed<U32>(h, p, offsetof(SupplyCraft, t), 11);
    feed<I32>(h, p, offsetof(SupplyCraft, ingress), 3);
    feed<U32>(h, p, offsetof(SupplyCraft, height), 3);
    feed<I32>(h, p, offsetof(SupplyCraft, hatch_state), 2);
    feed<U8>(h, p, offsetof(SupplyCraft, targetable));
    feed<I32>(h, p, offsetof(SupplyCraft, wreck_countdown));
    feed<U32>(h, p, offsetof(SupplyCraft, rotation), 18);
}

// 12 + 16 + 4 + 7 = 39 of the 40 bytes go in. The final run takes seven separate bytes from intact
// on.
void mix_crate(std::uint64_t& h, const SupplyCrate& crate)
{
    const unsigned char* p = bytes_of(crate);
    feed<U32>(h, p, offsetof(SupplyCrate, position), 3);
    feed<I32>(h, p, offsetof(SupplyCrate, release_delay), 4);
    feed<U32>(h, p, offsetof(SupplyCrate, spin));
    feed<U8>(h, p, offsetof(SupplyCrate, intact), 7);
}

// Has the same opening as a combat event: a one-byte kind, seven bytes of padding that stay out,
// then the 64-bit step. 41 of the 48 bytes are fed.
void mix_stage_event(std::uint64_t& h, const StageEvent& event)
{
    const unsigned char* p = bytes_of(event);
    feed<U8>(h, p, offsetof(StageEvent, kind));
    feed<W64>(h, p, offsetof(StageEvent, step));
    feed<I32>(h, p, offsetof(StageEvent, a), 2);
    feed<U32>(h, p, offsetof(StageEvent, c), 6);
}

// Because the result and the letterbox are left out here, a change in them alone does not move
// hash_record. The slots and cues are included, and every cue entry is hashed whatever cue_count
// says.
void mix_battle_state(std::uint64_t& h, const BattleState& state)
{
    const unsigned char* p = bytes_of(state);
    feed<U8>(h, p, offsetof(BattleState, active));
    feed<I32>(h, p, offsetof(BattleState, front_end_state), 4);
    feed<U32>(h, p, offsetof(BattleState, entrant_timer), 2);
    // Bytes 28 to 35 (the letterbox) belong to the whole-state hash.
    feed<U8>(h, p, offsetof(BattleState, special_intro_done));
    feed<I32>(h, p, offsetof(BattleState, fighter_resets), 10);
    feed<U8>(h, p, offsetof(BattleState, scene_text_pending));
    // Bytes 84 to 135 (the result) belong to the whole-state hash.
    feed<U8>(h, p, offsetof(BattleState, finale_reached));
    feed<I32>(h, p, offsetof(BattleState, focus_slot), 2);
    feed<U8>(h, p, offsetof(BattleState, focus_shown));
    for (const BattleSlotState& slot : state.slots) {
        mix_battle_slot(h, slot);
    }
    for (const BattleCue& event : state.cues) {
        mix_battle_event(h, event);
    }
    feed<I32>(h, p, offsetof(BattleState, cue_count));
}

// The build record starts at byte 76 and is 104 bytes long, so it ends at 180, and loadout_id
// fills the last four bytes of the 184. That is why the build is mixed before the loadout.
void mix_battle_slot(std::uint64_t& h, const BattleSlotState& slot)
{
    const unsigned char* p = bytes_of(slot);
    feed<U32>(h, p, offsetof(BattleSlotState, state_timer), 6);
    feed<I32>(h, p, offsetof(BattleSlotState, battle_state), 3);
    feed<U32>(h, p, offsetof(BattleSlotState, wait_timer), 4);
    feed<U8>(h, p, offsetof(BattleSlotState, marks), 6);
    feed<U8>(h, p, offsetof(BattleSlotState, no_pilot));
    feed<I32>(h, p, offsetof(BattleSlotState, zone_latch));
    feed<U8>(h, p, offsetof(BattleSlotState, gone), 2);
    feed<I32>(h, p, offsetof(BattleSlotState, return_countdown));
    mix_build_record(h, slot.build);
    feed<I32>(h, p, offsetof(BattleSlotState, loadout_id));
}

// 26 values of four bytes cover the whole 104-byte record.
void mix_build_record(std::uint64_t& h, const FighterBuildRecord& build)
{
    feed<I32>(h, bytes_of(build), offsetof(FighterBuildRecord, body), 26);
}

// Feeds 1 + 8 + 8 = 17 of the 24 bytes; the seven after the kind are padding in front of the
// 64-bit step.
void mix_battle_event(std::uint64_t& h, const BattleCue& event)
{
    const unsigned char* p = bytes_of(event);
    feed<U8>(h, p, offsetof(BattleCue, kind));
    feed<W64>(h, p, offsetof(BattleCue, step));
    feed<I32>(h, p, offsetof(BattleCue, value), 2);
}

// Called by hash_record_full and by the separate result piece, not by mix_battle_state.
void mix_battle_result(std::uint64_t& h, const FightResult& result)
{
    const unsigned char* p = bytes_of(result);
    feed<U8>(h, p, offsetof(FightResult, standing), 3);
    feed<I32>(h, p, offsetof(FightResult, ko_count), 11);
    feed<U8>(h, p, offsetof(FightResult, front_end_flag));
}

// Signed bytes, 16-bit and 32-bit values are each widened by their own kind, and the nested rules
// are reached by adding their offset to that of the member inside them.
void mix_story(std::uint64_t& h, const StoryProgress& story)
{
    const unsigned char* p = bytes_of(story);
    // The grid goes in row by row, nine cells to a row: one primary and eight alternates. An
    // alternate in row 2, column 3 is value 2 * 9 + 1 + 3 = 22 of the run, counted from 0.
    feed<I8>(h, p, offsetof(StoryProgress, pool_states), 272 * 9);
    feed<I8>(h, p, offsetof(StoryProgress, won_tournaments), 56);
    feed<I32>(h, p, offsetof(StoryProgress, day), 2);
    feed<U8>(h, p, offsetof(StoryProgress, beaten), 211);
    feed<U32>(h, p, offsetof(StoryProgress, events_done), 5);
    feed<I32>(h, p, offsetof(StoryProgress, lineup), 6);
    const std::size_t rules = offsetof(StoryProgress, rules);
    feed<U8>(h, p, rules + offsetof(CheatRules, cheated), 2);
    feed<I16>(h, p, rules + offsetof(CheatRules, tune_divisor));
    feed<I8>(h, p, rules + offsetof(CheatRules, shop_divisor), 2);
    feed<I32>(h, p, offsetof(StoryProgress, map_spin_money), 6);
    feed<U8>(h, p, offsetof(StoryProgress, finale_set));
    feed<I32>(h, p, offsetof(StoryProgress, finale_durability));
    feed<U32>(h, p, offsetof(StoryProgress, finale_ammo), 4);
    feed<U8>(h, p, offsetof(StoryProgress, finale_ready), 8);
}

// Positions are plain numbers here, and each follows from the parts before it. Changing the size
// of one part means moving all the later positions by the same amount.
void mix_garages(std::uint64_t& h, const Garages& garages)
{
    const unsigned char* p = bytes_of(garages);
    for (std::size_t k = 0; k < 255; ++k) {
        // A record is two signed bytes and eleven 16-bit values, 2 + 22 = 24 bytes. 255 of them
        // end at byte 6120, where the next table starts.
        const std::size_t at = k * 24;
        feed<I8>(h, p, at, 2);
        feed<I16>(h, p, at + 2, 11);
    }
    for (std::size_t k = 0; k < 10; ++k) {
        // A record is 26 16-bit values and two bytes, 52 + 2 = 54 bytes. Ten of them fill 6120 to
        // 6659, so the single values follow at 6660 and 6664 and the closing 263 bytes at 6668.
        const std::size_t at = 6120 + k * 54;
        feed<I16>(h, p, at, 26);
        feed<U8>(h, p, at + 52, 2);
    }
    feed<U32>(h, p, 6660);
    feed<I32>(h, p, 6664);
    feed<U8>(h, p, 6668, 263);
}

// The music state is nested, so its members are found by adding their offset to that of music. In
// all, 673 of the profile's 676 bytes go in; the three left over follow the single random byte.
void mix_profile(std::uint64_t& h, const PilotProfile& profile)
{
    const unsigned char* p = bytes_of(profile);
    feed<I16>(h, p, offsetof(PilotProfile, pilot_name), 10);
    feed<I32>(h, p, offsetof(PilotProfile, total_earned), 13);
    feed<I32>(h, p, offsetof(PilotProfile, music) + offsetof(MusicState, playlists), 96);
    feed<U8>(h, p, offsetof(PilotProfile, music) + offsetof(MusicState, random));
    feed<I32>(h, p, offsetof(PilotProfile, music) + offsetof(MusicState, selected));
    feed<I16>(h, p, offsetof(PilotProfile, music) + offsetof(MusicState, names), 82);
    feed<I32>(h, p, offsetof(PilotProfile, camera_view));
    // The pilot's own button record closes the profile.
    feed<I32>(h, p, offsetof(PilotProfile, buttons), 11);
}

// Eleven values of four bytes are the whole 44-byte record. The profile feeds its own button
// record with the same kind and count, so a change to the record has to be made in both places.
void mix_button_record(std::uint64_t& h, const PlayerButtons& buttons)
{
    feed<I32>(h, bytes_of(buttons), offsetof(PlayerButtons, control), 11);
}

// A ticket is five 32-bit values, fed as its first one and then four from kind on. A queue gives
// 72 * 5 + 4 = 364 values, all 72 tickets included however many are waiting, and the three queues
// give 1092.
void mix_rumble(std::uint64_t& h, const RumbleContext& rumble)
{
    const unsigned char* p = bytes_of(rumble);
    for (std::size_t q = 0; q < 3; ++q) {
        const std::size_t queue = offsetof(RumbleContext, queues) + q * sizeof(RumbleContext::Queue);
        for (std::size_t t = 0; t < 72; ++t) {
            const std::size_t at = queue + offsetof(RumbleContext::Queue, tickets) + t * sizeof(RumbleTicket);
            feed<I32>(h, p, at);
            feed<I32>(h, p, at + offsetof(RumbleTicket, kind), 4);
        }
        feed<I32>(h, p, queue + offsetof(RumbleContext::Queue, drawable), 4);
    }
    feed<I32>(h, p, offsetof(RumbleContext, regular_quota), 2);
    // The roster entries come after the quota values and before the closing nine bytes, as they
    // lie in the record.
    for (const BattleSlotEntry& entry : rumble.roster) {
        mix_slot_entry(h, entry);
    }
    feed<U8>(h, p, offsetof(RumbleContext, fixed_queued), 9);
}

// Leg, weapons and chip each go in as a 16-bit value followed by a signed tune byte, read one at a
// time so that nothing behind the tune byte is included. The destruction floats are read as
// signed: -1.0 has the bits 0xBF800000 and goes in as 0xFFFFFFFFBF800000, where an unsigned read
// would leave the upper half zero.
void mix_slot_entry(std::uint64_t& h, const BattleSlotEntry& entry)
{
    const unsigned char* p = bytes_of(entry);
    feed<I16>(h, p, offsetof(BattleSlotEntry, f_00), 2);
    feed<I8>(h, p, offsetof(BattleSlotEntry, body.tune));
    feed<I16>(h, p, offsetof(BattleSlotEntry, leg));
    feed<I8>(h, p, offsetof(BattleSlotEntry, leg.tune));
    for (std::size_t k = 0; k < 4; ++k) {
        const std::size_t at = offsetof(BattleSlotEntry, weapons) + k * sizeof(BattleSlotEntry::Part);
        feed<I16>(h, p, at);
        feed<I8>(h, p, at + offsetof(BattleSlotEntry::Part, tune));
    }
    feed<I16>(h, p, offsetof(BattleSlotEntry, chip));
    feed<I8>(h, p, offsetof(BattleSlotEntry, chip.tune));
    feed<I16>(h, p, offsetof(BattleSlotEntry, color), 12);
    feed<I16>(h, p, offsetof(BattleSlotEntry, pilot_identity), 4);
    // The curve's stored floats go in as the integers their bits spell.
    feed<I32>(h, p, offsetof(BattleSlotEntry, destruction_base), 3);
    feed<I8>(h, p, offsetof(BattleSlotEntry, destruction_mid), 2);
    feed<I16>(h, p, offsetof(BattleSlotEntry, reaction), 2);
    feed<I16>(h, p, offsetof(BattleSlotEntry, level), 3);
    feed<I32>(h, p, offsetof(BattleSlotEntry, value));
    // Five values, as many as mix_rumble feeds for each ticket in a queue.
    feed<I32>(h, p, offsetof(BattleSlotEntry, ticket), 5);
    feed<I32>(h, p, offsetof(BattleSlotEntry, queue));
    feed<U32>(h, p, offsetof(BattleSlotEntry, start), 3);
    feed<U8>(h, p, offsetof(BattleSlotEntry, start_flag), 41);
}

// The byte is widened with zeros, as feed does for a U8, so 255 goes in as 255 and not as -1.
void mix_byte(std::uint64_t& h, std::uint8_t byte)
{
    hash_mix(h, byte);
}

// Shared first part of both whole-world hashes, so a step added here moves both of them. It leaves
// out the battle phase, the result, the letterbox and the records that only the full hash takes.
void mix_world_sim(std::uint64_t& h, const World& world)
{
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
    // A lone value rather than a member run, hence offset 0; it goes in by its 32 bits, while
    // random below is sign-extended.
    feed<U32>(h, bytes_of(world.ai_reach), 0);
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

// Continues the same running hash after the simulation part instead of joining separate hashes, so
// its value is not comparable with that of hash_record for the same World.
std::uint64_t hash_record_full(const World& world)
{
    std::uint64_t h = kWorldHashSeed;
    mix_world_sim(h, world);
    feed<I32>(h, bytes_of(world.battle_phase), 0);
    mix_battle_result(h, world.battle_state.result);
    // Mode and letterbox are fed one after the other into the running hash here. The letterbox
    // piece in the part list is built differently, from two seeded hashes, but widens both values
    // the same way.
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
