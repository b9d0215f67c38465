#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sexp/sexp.h"
#include "tables/roster_curve.h"
#include "tables/roster_part_row.h"
#include "tables/table_curve_rule.h"
#include "world/data/battle_roster.h"

// The opponents the story fields, their pilots and machines, the parts those machines
// name, and the display names that go with them. Every list is indexed by the row id
// of its file and grows to the largest id stored (at most kMaxTableRowId). The rows
// the battle set-up reads are the simulation's own records, filled here directly; the
// roster lookups (roster_opponent, roster_part_price, ...) take these tables as they are.
struct RosterTables : BattleRoster {
    std::vector<std::string> loadout_names;
    std::vector<RosterPartRow> bodies;
    std::vector<RosterPartRow> legs;
    std::vector<RosterPartRow> arm_weapons;
    std::vector<RosterPartRow> back_weapons;
    std::vector<RosterPartRow> chips;
    std::vector<RosterPartRow> options;
    std::vector<std::string> identity_names;
    std::vector<int32_t> identity_sprites;
    std::vector<std::string> team_names; // team id + 1: team -1 is index 0
    std::vector<std::string> tournament_names;
    std::vector<std::string> rule_names;
    std::vector<std::string> rule_subtitles;
};

// Reads the roster files under data_folder/tables, then fills the derived fields.
// False with the file reader's message at the first file missing or unparsable (the
// lists read so far stay), or when no opponents, loadouts or pilots were read.
bool load_roster_tables(RosterTables& tables, const std::string& data_folder, std::string& error);

// Works out the fields derived from the rows read: each loadout's body and leg class,
// weight, camouflage frames and name (a loadout past the name list takes the first
// name), each opponent's destruction value at its level, the loadout count and every
// part's price at every tune an entrant can hold. Tables filled by hand call it too.
void roster_fill_derived(RosterTables& tables);

// The roster's curve rule: a curve list of any length, head not checked, or a plain
// number for its base; values as single-precision text (strings too), mid and negative
// by table_node_int; each missing value reads as 0. `present` says which keys held one.
extern const TableCurveRule<RosterCurve> kRosterCurveRule;

// A curve at a tune level, in single precision.
float float_curve_value(const RosterCurve& curve, int32_t tune);
// A price-style curve: values cut to unsigned integers, result within 0..100,000,000.
int32_t int_curve_value(const RosterCurve& curve, int32_t tune);

// Part rows: null for an empty list or a negative id; an id past the end gives the
// first row. Weapon slots 1 and below are arm weapons, 2 and above back weapons.
const RosterPartRow* roster_body_row(const RosterTables& tables, int32_t body);
const RosterPartRow* roster_leg_row(const RosterTables& tables, int32_t leg);
const RosterPartRow* roster_weapon_row(const RosterTables& tables, int32_t slot, int32_t weapon);
const RosterPartRow* roster_option_row(const RosterTables& tables, int32_t option);

// Class queries on a loadout's body and leg rows.
int32_t roster_body_class(const RosterTables& tables, const BattleLoadoutRow& loadout); // -1 without a body
int32_t roster_body_class_or_none(const RosterTables& tables, const BattleLoadoutRow& loadout); // 7 without
int32_t roster_leg_kind(const RosterTables& tables, const BattleLoadoutRow& loadout);  // -1 without a leg
int32_t roster_leg_class(const RosterTables& tables, const BattleLoadoutRow& loadout); // 8 without a leg

// The leg class of a leg kind 1..20; 0 for any other kind.
int32_t leg_class_of(int32_t leg_kind);

// The machine's weight: its parts' weight curves at their tunes plus the options'.
float roster_build_weight(const RosterTables& tables, const BattleLoadoutRow& loadout);
// The camouflage frames of the machine's options.
int32_t roster_options_total(const RosterTables& tables, const BattleLoadoutRow& loadout);
