#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct AreaSelectScreen;
struct BattleLoadoutRow;
struct BattleRuleRow;
struct FrontEnd;
struct RosterTables;
struct Ui;

// The rule that only rental machines may enter.
inline constexpr std::int32_t kRentalOnlyRule = 25;

// Whether a machine passes a rule's regulation (body class, leg classes, weapons, load
// and camouflage); the money and the garage are the caller's.
bool machine_meets_rule(const RosterTables& roster, const BattleRuleRow& rule,
                        const BattleLoadoutRow& machine);
// Whether the selected garage's machine may enter the selected area's tournament.
bool own_machine_meets_rules(const FrontEnd& front_end, const AreaSelectScreen& screen);
// Rentals enter only tournaments of rules 0, 4 and 25.
bool rule_admits_rental(std::int32_t tournament, std::int32_t rule);
// What a slot offers: the story's entry_slot_status over the screen's line-up.
std::int32_t area_slot_status(const FrontEnd& front_end, const AreaSelectScreen& screen, std::int32_t slot);
// The help text of slot n (0..3) and of job item n (0..5).
std::string area_slot_help_text(Ui& ui, std::int32_t n);
std::string job_item_help_text(Ui& ui, std::int32_t n);
// A text's glyph codes cut to at most 20, closed with the end code -1.
std::vector<std::int16_t> ui_text_codes_max20(const Ui& ui, std::string_view text);
