/*
 * Decides whether a machine may enter a tournament and what an area slot offers, and fetches the
 * screen's help texts. The player's own entry is checked from the outside in: world and slot,
 * tournament, entry fee, selected garage, and last the machine against the rule. Missing data at
 * any of these steps counts as a refusal.
 */
#include "frontend/area_select/area_select_rules.h"

#include "frontend/area_select/area_select_screen.h"
#include "frontend/front_end.h"
#include "frontend/garage/garage_build_loadout.h"
#include "frontend/message_texts.h"
#include "tables/story_operations.h"
#include "ui/text/ui_text.h"
#include "world/world.h"

namespace {

constexpr float kLoadMargin = 0.05f;
constexpr std::int32_t kAnyLegClass = 8;
constexpr std::int32_t kNoCamouflage = 1;
constexpr std::uint32_t kSlotHelp = 0x1DAAFC;
constexpr std::uint32_t kJobItemHelp = 0x1DAB0C;
constexpr std::size_t kMaxCodes = 20;

} // namespace

bool machine_meets_rule(const RosterTables& roster, const BattleRuleRow& rule,
                        const BattleLoadoutRow& machine)
{
    const std::int32_t body_class = roster_body_class(roster, machine);
    const std::int32_t leg_kind = roster_leg_kind(roster, machine);
    if (body_class < 0 || leg_kind < 0)
        return false;
    // Only 0 to 2 restrict the body; any other value admits all body classes.
    if (rule.body_class >= 0 && rule.body_class <= 2 && rule.body_class != body_class)
        return false;
    bool legs = false;
    // One matching entry is enough, and 8 matches all legs. Negative entries match nothing, so a
    // row made only of them admits no machine.
    for (const std::int32_t c : rule.leg_classes)
        legs = legs || c == kAnyLegClass || (c >= 0 && c == leg_class_of(leg_kind));
    if (!legs)
        return false;
    bool armed = false;
    for (const BattleLoadoutRow::Part& weapon : machine.weapons)
        armed = armed || weapon.id >= 0;
    if (!armed)
        return false;
    if (const RosterPartRow* leg = roster_leg_row(roster, machine.leg.id)) {
        // The weight may exceed the tuned capacity by less than 0.05: at capacity 100, 100.04
        // passes and 100.1 doesn't. The negated comparison also refuses a NaN.
        if (!(roster_build_weight(roster, machine) - float_curve_value(leg->capacity, machine.leg.tune) <
              kLoadMargin))
            return false;
    }
    if (rule.extra == 0)
        return false; // rentals only
    if (rule.extra == kNoCamouflage)
        return roster_options_total(roster, machine) <= 0;
    return true;
}

bool own_machine_meets_rules(const FrontEnd& front_end, const AreaSelectScreen& screen)
{
    if (front_end.world == nullptr || screen.slot < 0 || screen.slot >= kAreaSlots)
        return false;
    const std::int32_t t = screen.lineup[std::size_t(screen.slot)];
    // A negative entry means the slot has no tournament today.
    if (t < 0)
        return false;
    const World& world = *front_end.world;
    const BattleRuleRow& rule = schedule_rule(front_end.schedule, tournament_id_at(front_end.schedule, t));
    if (world.story.money < rule.entry_fee)
        return false;
    const std::int32_t garage = world.garages.selected;
    if (garage < 0 || garage > 9)
        return false;
    return machine_meets_rule(front_end.roster, rule, garage_build_loadout(world.garages, garage));
}

bool rule_admits_rental(std::int32_t tournament, std::int32_t rule)
{
    return tournament >= 0 && (rule == 0 || rule == 4 || rule == kRentalOnlyRule);
}

std::int32_t area_slot_status(const FrontEnd& front_end, const AreaSelectScreen& screen, std::int32_t slot)
{
    if (slot == kClubSlot)
        return kEntryFourthSlot;
    if (front_end.world == nullptr || slot < 0 || slot > kClubSlot)
        return kEntryNone;
    // The story's own check reads its line-up, which the screen copied at set-up.
    StoryProgress story = front_end.world->story;
    // Only the local copy of the story gets the screen's line-up; the world's stays as it was.
    for (std::size_t n = 0; n < std::size_t(kAreaSlots); ++n)
        story.lineup[n] = screen.lineup[n];
    return entry_slot_status(story, front_end.schedule, slot);
}

std::string area_slot_help_text(Ui& ui, std::int32_t n)
{
    // Entries are 4 bytes apart, so slot 2 reads 0x1DAB04. The job items' entries follow directly
    // after slot 3.
    return read_text_strings(ui, kSlotHelp + 4 * std::uint32_t(n));
}

std::string job_item_help_text(Ui& ui, std::int32_t n)
{
    return read_text_strings(ui, kJobItemHelp + 4 * std::uint32_t(n));
}

std::vector<std::int16_t> ui_text_codes_max20(const Ui& ui, std::string_view text)
{
    std::vector<std::int16_t> codes = ui_text_codes(ui, text);
    // The cut comes before the end code is added, so the code always survives and the result has
    // at most 21 entries.
    if (codes.size() > kMaxCodes)
        codes.resize(kMaxCodes);
    codes.push_back(-1);
    return codes;
}
