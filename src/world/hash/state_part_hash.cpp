/*
 * Breaks a World into named pieces and hashes each one by itself, so that a difference between two
 * Worlds can be traced to a place. hash_state_parts walks the World in a fixed order and hands
 * add_part a small lambda for each piece, which calls the mix functions of world_hash on a newly
 * seeded hash. diff_state_parts runs that walk on both Worlds and compares the two lists position
 * by position. Pieces may overlap, so one changed value can show up under more than one name.
 */
#include "world/hash/state_part_hash.h"

#include "world/hash/world_hash.h"
#include "world/world.h"

namespace {

// Each of the six fighters gives 8 pieces, 48 in all, and 25 more are added outside the loop: 48 +
// 25 = 73. The number only sizes the reserve, but it should follow when a piece is added.
constexpr int kStateParts = 73;

// Hashes one piece from a fresh seed and appends it.
template <class Mix>
void add_part(std::vector<StatePartHash>& parts, std::string name, Mix&& mix)
{
    // Starting from the seed each time keeps a difference in one piece from spreading to the
    // pieces after it.
    std::uint64_t h = kWorldHashSeed;
    mix(h);
    parts.push_back({std::move(name), h});
}

// Sign-extends, so that -1 becomes 64 one bits. This is the same widening that feed gives an I32
// in world_hash.
std::uint64_t from_int32(std::int32_t v)
{
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
}

} // namespace

void hash_state_parts(const World& world, std::vector<StatePartHash>& parts)
{
    parts.reserve(parts.size() + kStateParts);
    add_part(parts, "step",
             [&](std::uint64_t& h) { hash_mix(h, static_cast<std::uint64_t>(world.step_count)); });
    add_part(parts, "camera", [&](std::uint64_t& h) { mix_camera(h, world.camera); });
    for (int i = 0; i < World::kFighters; ++i) {
        const FighterSlot& fighter = world.fighters[i];
        const std::string index = std::to_string(i);
        const std::string name = "fighters[" + index + "]";
        add_part(parts, name + ".combat", [&](std::uint64_t& h) { mix_fighter_combat(h, fighter.combat); });
        add_part(parts, name + ".camo", [&](std::uint64_t& h) { mix_fighter_camo(h, fighter.camo); });
        add_part(parts, name + ".pose", [&](std::uint64_t& h) { mix_fighter_pose(h, fighter.pose); });
        add_part(parts, name + ".camera", [&](std::uint64_t& h) { mix_fighter_camera(h, fighter.camera); });
        // mix_fighter also takes in the combat, camo, pose and camera hashed just above. A change
        // in fighter 2's durability therefore shows as "fighters[2].combat fighters[2]", the
        // detail before the whole.
        add_part(parts, name, [&](std::uint64_t& h) { mix_fighter(h, fighter); });
        add_part(parts, "ai[" + index + "]", [&](std::uint64_t& h) { mix_ai(h, world.ai[i]); });
        add_part(parts, "huds[" + index + "]", [&](std::uint64_t& h) { mix_hud(h, world.huds[i]); });
        add_part(parts, "battle_state.slots[" + index + "]",
                 [&](std::uint64_t& h) { mix_battle_slot(h, world.battle_state.slots[i]); });
    }
    add_part(parts, "combat.shots", [&](std::uint64_t& h) {
        for (const ShotRecord& shot : world.combat.shots) {
            mix_shot(h, shot);
        }
    });
    add_part(parts, "combat.threats", [&](std::uint64_t& h) {
        for (const ThreatRecord& threat : world.combat.threats) {
            mix_threat(h, threat);
        }
    });
    add_part(parts, "combat.events", [&](std::uint64_t& h) {
        for (const CombatEvent& event : world.combat.events) {
            mix_combat_event(h, event);
        }
    });
    add_part(parts, "lock_warnings", [&](std::uint64_t& h) {
        for (const LockWarning& warning : world.lock_warnings) {
            mix_lock_warning(h, warning);
        }
    });
    add_part(parts, "random", [&](std::uint64_t& h) { hash_mix(h, from_int32(world.random)); });
    add_part(parts, "vs", [&](std::uint64_t& h) { mix_vs(h, world.vs); });
    add_part(parts, "rules", [&](std::uint64_t& h) { mix_rules(h, world.rules); });
    add_part(parts, "stage.props", [&](std::uint64_t& h) {
        for (const StageProp& prop : world.stage.props) {
            mix_prop(h, prop);
        }
    });
    add_part(parts, "stage.craft", [&](std::uint64_t& h) { mix_craft(h, world.stage.craft); });
    add_part(parts, "stage.crates", [&](std::uint64_t& h) {
        for (const SupplyCrate& crate : world.stage.crates) {
            mix_crate(h, crate);
        }
    });
    add_part(parts, "stage.events", [&](std::uint64_t& h) {
        for (const StageEvent& event : world.stage.events) {
            mix_stage_event(h, event);
        }
    });
    // Takes in the props, craft, crates and events again, together with the stage's own fields. If
    // only this piece differs, the cause lies in those own fields.
    add_part(parts, "stage", [&](std::uint64_t& h) { mix_stage(h, world.stage); });
    // Covers the slots and cues as well, but neither the result nor the letterbox, which have
    // pieces of their own below.
    add_part(parts, "battle_state", [&](std::uint64_t& h) { mix_battle_state(h, world.battle_state); });
    add_part(parts, "battle_state.events", [&](std::uint64_t& h) {
        for (const BattleCue& event : world.battle_state.cues) {
            mix_battle_event(h, event);
        }
    });
    add_part(parts, "battle_phase", [&](std::uint64_t& h) { hash_mix(h, from_int32(world.battle_phase)); });
    add_part(parts, "battle_state.result",
             [&](std::uint64_t& h) { mix_battle_result(h, world.battle_state.result); });
    // Two one-value hashes from their own seeds, XORed: the mode sign-extended, the
    // letterbox value as unsigned.
    std::uint64_t mode = kWorldHashSeed;
    hash_mix(mode, from_int32(world.battle_state.letterbox_mode));
    std::uint64_t letterbox = kWorldHashSeed;
    hash_mix(letterbox, static_cast<std::uint32_t>(world.battle_state.letterbox));
    // XOR cancels equal halves: with mode 0 and letterbox bits 0, both hashes are the same and the
    // piece's hash is 0.
    parts.push_back({"battle_state.letterbox", mode ^ letterbox});
    add_part(parts, "story", [&](std::uint64_t& h) { mix_story(h, world.story); });
    add_part(parts, "garages", [&](std::uint64_t& h) { mix_garages(h, world.garages); });
    add_part(parts, "profile", [&](std::uint64_t& h) { mix_profile(h, world.profile); });
    add_part(parts, "rumble", [&](std::uint64_t& h) {
        for (const RumbleContext& rumble : world.rumble) {
            mix_rumble(h, rumble);
        }
    });
    add_part(parts, "player_buttons", [&](std::uint64_t& h) {
        for (const PlayerButtons& buttons : world.player_buttons) {
            mix_button_record(h, buttons);
        }
    });
    add_part(parts, "player_controls", [&](std::uint64_t& h) {
        for (const std::uint8_t control : world.player_controls) {
            mix_byte(h, control);
        }
    });
}

std::string diff_state_parts(const World& a, const World& b)
{
    std::vector<StatePartHash> left;
    std::vector<StatePartHash> right;
    hash_state_parts(a, left);
    hash_state_parts(b, right);
    std::string text;
    // Comparing by index relies on both lists holding the same names in the same order, which the
    // fixed walk gives. A piece added under a condition would shift the later ones and pair
    // unrelated names.
    for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
        if (left[i].hash != right[i].hash) {
            if (!text.empty()) {
                text += ' ';
            }
            text += left[i].name;
        }
    }
    return text;
}
