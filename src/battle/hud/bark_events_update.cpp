/*
 * Runs the pilots' barks after each simulation step in a fixed order: ranker defeats, then the
 * choice of a speaker, then the advance of the running talk. The stages meet in BarkState: the
 * choice stage fills bark_choice, the advance stage empties it, and bark_active tells whether a
 * talk is running. Defeats go first, so an ordinary trigger of the same step finds a bark active
 * and does not replace it. A bark started on an odd step gets its first run in that same step. The
 * World is only read.
 */
#include "battle/hud/bark_events_update.h"

#include <algorithm>
#include <vector>

#include "base/own_random.h"
#include "battle/hud/bark_talks.h"
#include "battle/hud/bark_world_fields.h"
#include "battle/hud/battle_hud_state.h"
#include "battle/hud/hud_world_fields.h"
#include "story/talk_run.h"
#include "ui/text/ui_text.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"

namespace hud {

namespace {

constexpr std::int32_t kBarkSpeakerHumanOnly = 1;
constexpr std::int32_t kBarkSpeakerFixedOnly = 2;
constexpr std::int32_t kBarkRankerTournament = 22;
constexpr std::int32_t kBarkChoiceStopsCode = 7;
constexpr std::int32_t kBarkOwnerCode = 5; // fighter 0 speaks only when it wins the choice
constexpr std::int32_t kBarkStartBank = 1;
constexpr std::int32_t kBarkStartSound = 45;
constexpr std::int32_t kBarkTalkBank = 0;
constexpr std::int32_t kBarkViewCadence = 30;
constexpr std::int32_t kBarkGarageNameMost = 9;
constexpr std::int32_t kBarkPilotNameMost = PilotProfile::kNameCodes;

// The HUD's own bark random numbers, 0..1.
float bark_draw(BarkState& bark)
{
    return float(own_random_next(bark.bark_random)) / 32767.0f;
}

void bark_stop(BarkState& bark)
{
    // The draws must go together with the flag: frames copy them out, so the stopped bark's last
    // picture would otherwise stay on screen.
    bark.bark_active = false;
    bark.bark_draws.clear();
}

void bark_view_reset(BarkState& bark, Ui& ui)
{
    TalkContext& v = bark.bark_view;
    // The whole context is replaced, so the last speaker's names and sprites cannot leak into the
    // next bark. This has to come before the speaker is filled in.
    v = TalkContext{};
    v.atlas = &ui.font;
    v.catalogue = &ui.sheets;
    v.clock = 0;
    v.cadence = kBarkViewCadence;
}

struct BarkEntry {
    std::int32_t kind = -1;
    std::int32_t identity = -1;
    std::int32_t machine_identity = -1;
    std::int32_t reaction = 0;
};

BarkEntry bark_entry(const World& world, int slot)
{
    // A slot without an entry keeps the defaults: identity -1 finds no name or sprite, while
    // reaction 0 is still a usable profile index.
    BarkEntry out;
    if (const BattleSlotEntry* e = battle_slot_entry_view(world, slot)) {
        out.kind = e->ticket.kind;
        out.identity = e->pilot_identity;
        out.machine_identity = e->pilot_gantrek_identity;
        out.reaction = e->reaction;
    }
    return out;
}

template <typename T>
bool bark_in(const std::vector<T>& list, std::int32_t i)
{
    // The sign is tested before the cast, so a negative index is rejected instead of becoming a
    // huge one.
    return i >= 0 && std::size_t(i) < list.size();
}

std::int32_t bark_profile(const HudState& hud, const World& world, int slot)
{
    // Seated fighters take their profile from the build's chip, the others from their slot entry.
    // A chip outside the table gives profile 0, not silence; the callers take a negative profile
    // as silence.
    const FighterSlot& f = world.fighters[slot];
    if (!hud_seated(f))
        return bark_entry(world, slot).reaction;
    const std::int32_t c = bark_build_chip(world, slot);
    return bark_in(hud.identities.chip_bark_profiles, c) ? hud.identities.chip_bark_profiles[std::size_t(c)]
                                                         : 0;
}

const std::array<float, kBarkTriggers>& bark_chances(const BarkTable& t, const World& world, int slot)
{
    if (hud_seated(world.fighters[slot]))
        return t.chance_human;
    return bark_entry(world, slot).kind == kBarkFixedOpponent ? t.chance_fixed_opponent : t.chance_ai;
}

std::vector<std::int16_t> bark_name_codes(const HudState& hud, const Ui& ui, std::int32_t i)
{
    if (!bark_in(hud.identities.identity_names, i))
        return {};
    return ui_text_codes(ui, hud.identities.identity_names[std::size_t(i)]);
}

// The talk's texts end with the end code that the Ui's codes leave off.
GameText bark_game_text(const std::vector<std::int16_t>& codes)
{
    GameText text;
    text.reserve(codes.size() + 1);
    for (const std::int16_t code : codes)
        text.push_back(static_cast<std::uint16_t>(code));
    text.push_back(kGameTextEnd);
    return text;
}

std::int32_t bark_sprite(const HudState& hud, std::int32_t i)
{
    return bark_in(hud.identities.identity_sprites, i) ? hud.identities.identity_sprites[std::size_t(i)] : -1;
}

void bark_speaker_fill(HudState& hud, Ui& ui, const World& world, int slot)
{
    TalkContext& v = hud.bark.bark_view;
    if (!hud_seated(world.fighters[slot])) {
        const BarkEntry e = bark_entry(world, slot);
        v.speaker_a_text = bark_game_text(bark_name_codes(hud, ui, e.identity));
        v.speaker_b_text = bark_game_text(bark_name_codes(hud, ui, e.machine_identity));
        v.sprite_a = bark_sprite(hud, e.identity);
        v.sprite_b = bark_sprite(hud, e.machine_identity);
        return;
    }
    const HudIdentityTables& ids = hud.identities;
    const std::int32_t c = bark_build_chip(world, slot);
    const std::int32_t f = bark_in(ids.chip_families, c) ? ids.chip_families[std::size_t(c)] : -1;
    std::vector<std::int16_t> name;
    for (std::size_t k = 0; k < std::size_t(kBarkPilotNameMost); ++k) {
        const std::int16_t code = bark_pilot_name_code(world, k);
        // A negative code ends the name before its full length.
        if (code < 0)
            break;
        name.push_back(code);
    }
    v.speaker_a_text = bark_game_text(name);
    // The machine line starts as a copy of the pilot's name, and stays so when no machine name is
    // found below.
    v.speaker_b_text = v.speaker_a_text;
    if (bark_use_chip_names(world)) {
        std::vector<std::int16_t> codes = bark_name_codes(hud, ui, f);
        // The family's name comes first; the chip's own name is used when the family has none.
        if (codes.empty() && bark_in(ids.chip_names, c))
            codes = ui_text_codes(ui, ids.chip_names[std::size_t(c)]);
        if (!codes.empty())
            v.speaker_b_text = bark_game_text(codes);
    } else {
        const std::int32_t g = bark_current_garage(world);
        // The first code is tested up front, so an unnamed garage leaves the pilot's name in place
        // instead of an empty line.
        if (g >= 0 && g < kGaragesCount && bark_garage_name_code(world, g, 0) >= 0) {
            std::vector<std::int16_t> codes;
            for (std::int32_t k = 0; k < kBarkGarageNameMost; ++k) {
                const std::int16_t code = bark_garage_name_code(world, g, std::size_t(k));
                if (code < 0)
                    break;
                codes.push_back(code);
            }
            v.speaker_b_text = bark_game_text(codes);
        }
    }
    if (bark_in(ids.chip_families, c))
        v.sprite_b = bark_sprite(hud, f);
}

// Step 1: every ranker defeat stops the bark and starts its own script.
void bark_ranker_defeats(HudState& hud, Ui& ui, const World& world)
{
    BarkState& bark = hud.bark;
    // The clamp keeps the loop inside the fixed cue array whatever the count says.
    const std::int32_t count = std::clamp(world.battle_state.cue_count, 0, BattleState::kCues);
    for (std::int32_t i = 0; i < count; ++i) {
        const BattleCue& event = world.battle_state.cues[i];
        if (event.kind != kBarkRankerDefeat)
            continue;
        // The running bark stops even if no script follows, as with an unknown value or an
        // unloaded table. With several defeats in one step, a later one that starts replaces the
        // earlier.
        bark_stop(bark);
        // As an unsigned number a negative value becomes very large, so the single comparison
        // below rejects both ends of the range.
        const auto which = std::uint32_t(event.value);
        if (which < std::uint32_t(kRankerDefeatScripts) && bark.barks.loaded) {
            bark_view_reset(bark, ui);
            (void)bark_start(hud, ui, bark.barks.ranker_defeat_scripts[which], kBarkRankerFlags);
        }
    }
}

bool bark_choice_open(const HudState& hud, const World& world)
{
    return hud.bark.barks.loaded && bark_fight_progress(world) == kBarkFightProgress && !hud.vs_active &&
           world.battle_phase != 1 && world.battle_phase != 2 &&
           !(hud_present(world.fighters[0]) && hud_slot_code(world, 0) == kBarkChoiceStopsCode);
}

// Step 3: each fighter's lowest trigger that passes its draw; every eligible bit draws.
void bark_candidates(HudState& hud, const World& world)
{
    BarkState& bark = hud.bark;
    for (int j = 0; j < kHudFighterSlots; ++j) {
        std::int32_t best = kNoBarkChoice;
        const FighterSlot& f = world.fighters[j];
        if (hud_present(f)) {
            const std::uint64_t bits = bark_triggers(f);
            const auto& chances = bark_chances(bark.barks, world, j);
            for (std::int32_t k = 0; k < kBarkTriggers; ++k) {
                if ((bits >> k & 1u) == 0)
                    continue;
                const std::int32_t rule = bark.barks.speaker_rules[std::size_t(k)];
                if (rule == kBarkSpeakerHumanOnly && !hud_seated(f))
                    continue;
                if (rule == kBarkSpeakerFixedOnly && bark_entry(world, j).kind != kBarkFixedOpponent)
                    continue;
                // The loop goes on after a success, so the count of random numbers used depends on
                // the eligible triggers and not on the results. With triggers 4 and 9 raised,
                // chances of 0.5 and draws of 0.7 and 0.2, trigger 4 fails and 9 is kept. Triggers
                // ruled out above use no draw.
                if (chances[std::size_t(k)] >= bark_draw(bark))
                    best = std::min(best, k);
            }
        }
        bark.bark_choice[std::size_t(j)] = best;
    }
}

void bark_speak(HudState& hud, Ui& ui, const World& world, int slot, std::int32_t k, std::int32_t e)
{
    const auto& profiles = hud.identities.reaction_profiles;
    if (!bark_in(profiles, e) || k < 0 || k >= kBarkTriggers)
        return;
    const std::int32_t id = profiles[std::size_t(e)].barks[std::size_t(k)];
    // Id 0 means that the profile has no line for this trigger. Leaving here keeps the view as it
    // was.
    if (id == 0)
        return;
    bark_view_reset(hud.bark, ui);
    // The speaker goes in after the reset, which would wipe it, and before the start. The sound is
    // played just when the script compiled.
    bark_speaker_fill(hud, ui, world, slot);
    if (bark_start(hud, ui, id, kBarkFighterFlags))
        ui_play_sound(ui, kBarkStartBank, kBarkStartSound);
}

// Steps 4 to 6: who speaks, whether the running bark yields, and the start.
void bark_choose(HudState& hud, Ui& ui, const World& world)
{
    BarkState& bark = hud.bark;
    bark_candidates(hud, world);
    // kNoBarkChoice lies above every trigger number, so a fighter without a choice cannot win. The
    // comparison is strict, so on a tie the lower slot speaks.
    std::int32_t k = kNoBarkChoice;
    int s = -1;
    for (int j = 0; j < kHudFighterSlots; ++j) {
        if (hud_present(world.fighters[j]) && !bark_slot_out(world, j) &&
            bark.bark_choice[std::size_t(j)] < k) {
            k = bark.bark_choice[std::size_t(j)];
            s = j;
        }
    }
    std::int32_t e = s >= 0 ? bark_profile(hud, world, s) : 0;

    const FighterSlot& f0 = world.fighters[0];
    const std::int32_t code0 = hud_slot_code(world, 0);
    // These rules apply while fighter 0 is seated with a slot code of 1 to 6; they narrow both who
    // may speak and which triggers count.
    const bool player_rules = hud_present(f0) && hud_seated(f0) && code0 >= 1 && code0 <= 6;
    // Triggers 1 and 4, and trigger 0 in the ranker tournament, silence the running bark. Under
    // the player rules nothing follows in this step; otherwise the silence lets the winner start
    // at the end of this function.
    const bool interrupt = k == 1 || k == 4 || (k == 0 && bark_tournament(world) == kBarkRankerTournament);
    bool filter = false;
    if (interrupt) {
        bark_stop(bark);
        if (player_rules)
            return;
    } else if (player_rules && code0 != kBarkOwnerCode) {
        // Fighter 0's own choice replaces the overall winner here: if another fighter holds
        // trigger 3 and fighter 0 holds 18, 18 goes on.
        s = 0;
        k = bark.bark_choice[0];
        if (k == kNoBarkChoice)
            return;
        e = bark_profile(hud, world, 0);
        filter = true;
    } else if (player_rules) {
        if (s != 0)
            return;
        filter = true;
    }
    if (filter) {
        // Under the player rules three triggers are spoken: 9 and 28 cut off a running bark, 18
        // waits for silence. Others are dropped, not queued.
        if (k == 9 || k == 28) {
            bark_stop(bark);
            if (e >= 0)
                bark_speak(hud, ui, world, s, k, e);
        } else if (k == 18 && e >= 0 && !bark.bark_active) {
            bark_speak(hud, ui, world, s, k, e);
        }
        return;
    }
    // A choice other than kNoBarkChoice implies that s is a valid slot. An ordinary trigger never
    // cuts off a running bark.
    if (k != kNoBarkChoice && e >= 0 && !bark.bark_active)
        bark_speak(hud, ui, world, s, k, e);
}

// Step 7: the running bark advances on odd steps only, at half the simulation rate.
void bark_advance(HudState& hud, Ui& ui, const World& world)
{
    BarkState& bark = hud.bark;
    // The reset stands before the return, so choices last for one step even when no bark is
    // running.
    bark.bark_choice.fill(kNoBarkChoice);
    // Even steps leave the draws alone, so the frames between two runs keep showing the last
    // picture.
    if (!bark.bark_active || (world.step_count & 1) == 0)
        return;
    bark.bark_draws.clear();
    std::vector<std::uint32_t> sounds;
    bark.bark_active = talk_run(bark.bark_player, bark.bark_script, bark.bark_view, bark.bark_input,
                                bark.bark_draws, sounds);
    // One run uses up the input; kept, a single press would count again on the next run.
    bark.bark_input = TalkInput{};
    for (const std::uint32_t id : sounds)
        ui_play_sound(ui, kBarkTalkBank, std::int32_t(id));
    // The last run may still have drawn something, which would remain on screen after the end.
    if (!bark.bark_active)
        bark.bark_draws.clear();
}

} // namespace

void bark_events_update(HudState& hud, Ui& ui, const World& world)
{
    bark_ranker_defeats(hud, ui, world);
    if (bark_choice_open(hud, world))
        bark_choose(hud, ui, world);
    bark_advance(hud, ui, world);
}

} // namespace hud
