/*
 * Fills the story's schedule tables from six S-expression files and answers small lookups over
 * them. load_schedule_tables sizes a table with default rows, parses its file into one shared
 * document, and read_fixed_rows places each converted form by its id. The groups file goes another
 * way: read_groups writes straight into fixed arrays on the tables. Trigger predicates arrive as
 * names and become a kind and up to two numbers at load, so later checks need no text. The lookups
 * at the end only read the tables.
 */
#include "tables/schedule_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "sexp/sexp.h"
#include "tables/table_row_reader.h"
#include "world/game_state/story_progress.h"

using bsexp::SexpDocument;
using bsexp::SexpRef;

namespace {

// The trigger file keeps volumes as fractions; the rows keep hundredths.
constexpr float kVolumeScale = 100.0f;
// Already in hundredths, so it equals a written volume of 1.0.
constexpr int32_t kMissingVolume = 100;

// Where the loader finds each file, under the data folder.
constexpr std::string_view kTriggersFile = "/tables/event_triggers.sexp";
constexpr std::string_view kTournamentsFile = "/tables/tournaments.sexp";
constexpr std::string_view kRulesFile = "/tables/tournament_rules.sexp";
constexpr std::string_view kDaysFile = "/tables/day_schedule.sexp";
constexpr std::string_view kPoolsFile = "/tables/opponent_pools.sexp";
constexpr std::string_view kGroupsFile = "/tables/tournament_groups.sexp";

// Reads every row of kind `word` whose id lies in 0..table size - 1.
template <typename Row, typename Fill>
void read_fixed_rows(const SexpDocument& doc, std::string_view word, std::vector<Row>& table, Fill&& fill)
{
    for_each_table_row(doc, word, [&](SexpRef form) {
        const std::optional<int32_t> id = table_list_exact_int(table_row_list(form, "id"));
        // A row with a missing, inexact or out-of-table id is dropped without an error, and its
        // slot keeps the default row assigned before the read.
        if (!id || *id < 0 || size_t(*id) >= table.size()) {
            return;
        }
        // Rows may come in any order. A repeated id replaces the whole earlier row; the two are
        // not merged.
        table[size_t(*id)] = fill(form);
    });
}

// fraction * 100 in single precision, to the nearest integer, halves away from zero.
int32_t volume_hundredths(float fraction)
{
    const float hundredths = fraction * kVolumeScale;
    // The test is negated so that NaN, for which each comparison is false, also ends here instead
    // of reaching the integer cast.
    if (!(hundredths > -2147483648.0f)) {
        return std::numeric_limits<int32_t>::min();
    }
    // 2147483648 is 2^31, which a float holds exactly, while the largest int32_t has no exact
    // float. The bound is therefore the first value that does not fit.
    if (!(hundredths < 2147483648.0f)) {
        return std::numeric_limits<int32_t>::max();
    }
    // For example 0.125 gives 12.5 and becomes 13, and -0.125 becomes -13.
    return int32_t(std::lround(hundredths));
}

// Each reader below finds its row's key lists in one walk (table_row_lists); the enum
// names the slots of its key array, in the same order.
TriggerRow read_trigger(SexpRef r)
{
    enum {
        kState,
        kSrc,
        kDst,
        kPrereqFirst,
        kPrereqLast,
        kRepeat,
        kPredicate,
        kTournament,
        kStage,
        kRule,
        kNight,
        kEnabled,
        kBackground,
        kCast,
        kMusic,
        kVolume,
        // Comes last so that it equals the number of keys and sizes both arrays. A slot added here
        // without a name below still compiles and leaves an empty key at the end, so change the
        // two together.
        kKeys
    };
    static constexpr std::array<std::string_view, kKeys> kNames = {
        "state", "src",  "dst",   "prereq_first", "prereq_last", "repeat", "predicate", "tournament",
        "stage", "rule", "night", "enabled",      "background",  "cast",   "music",     "volume"};
    const std::array<SexpRef, kKeys> at = table_row_lists(r, kNames);
    TriggerRow row;
    row.state = table_list_int_as<int32_t>(at[kState]);
    row.src = table_list_int_as<int32_t>(at[kSrc]);
    row.dst = table_list_int_as<int32_t>(at[kDst]);
    row.prereq_first = table_list_int_as<int8_t>(at[kPrereqFirst]);
    row.prereq_last = table_list_int_as<int8_t>(at[kPrereqLast]);
    row.repeat = table_list_int_as<int8_t>(at[kRepeat]);
    // The predicate list carries two values: first a number, then a name. The number only decides
    // whether trigger_passes runs the check; the name decides which check it is.
    row.predicate = table_list_int_as<int8_t>(at[kPredicate], 0);
    trigger_set_predicate_name(row, bsexp::sexp_node_text(bsexp::sexp_nth_value(at[kPredicate], 1)));
    row.tournament = table_list_int_as<int8_t>(at[kTournament]);
    row.stage = table_list_int_as<int8_t>(at[kStage]);
    row.rule = table_list_int_as<int8_t>(at[kRule]);
    row.night = table_list_int_as<int8_t>(at[kNight]);
    // Later code only compares this with zero.
    row.enabled = uint8_t(table_list_int(at[kEnabled]));
    row.background = table_list_int_as<int8_t>(at[kBackground]);
    table_list_ints(at[kCast], row.cast);
    row.music = table_list_int_as<int32_t>(at[kMusic]);
    // Volume is the one field read as a fraction. A written 0.8 is stored as 80, and a row with no
    // float here gets kMissingVolume.
    const std::optional<float> volume = bsexp::sexp_float_value(bsexp::sexp_nth_value(at[kVolume], 0));
    row.volume = volume ? volume_hundredths(*volume) : kMissingVolume;
    return row;
}

// Starts from a fresh record, as the other row readers do, so a key's value never carries over
// from an earlier row with the same id.
BattleTournamentRow read_tournament(SexpRef r)
{
    enum {
        kRule,
        kNight,
        kLevelMin,
        kLevelMax,
        kRegularQuota,
        kMaxOpponents,
        kFixedOpponent,
        kReservePool,
        kPools,
        kKeys
    };
    static constexpr std::array<std::string_view, kKeys> kNames = {
        "rule",          "night",          "level_min",    "level_max", "regular_quota",
        "max_opponents", "fixed_opponent", "reserve_pool", "pools"};
    const std::array<SexpRef, kKeys> at = table_row_lists(r, kNames);
    BattleTournamentRow row;
    row.rule = table_list_int_as<int32_t>(at[kRule]);
    row.night = table_list_int_as<int32_t>(at[kNight]);
    row.level_min = table_list_int_as<int32_t>(at[kLevelMin]);
    row.level_max = table_list_int_as<int32_t>(at[kLevelMax]);
    row.regular_quota = table_list_int_as<int32_t>(at[kRegularQuota]);
    row.max_opponents = table_list_int_as<int32_t>(at[kMaxOpponents]);
    row.fixed_opponent = table_list_int_as<int32_t>(at[kFixedOpponent]);
    row.reserve_pool = table_list_int_as<int32_t>(at[kReservePool]);
    table_list_ints(at[kPools], row.pools);
    return row;
}

BattleRuleRow read_rule(SexpRef r)
{
    enum { kEntryFee, kWeightMin, kWeightMax, kBodyClass, kLegClasses, kExtra, kKeys };
    static constexpr std::array<std::string_view, kKeys> kNames = {"entry_fee",  "weight_min",  "weight_max",
                                                                   "body_class", "leg_classes", "extra"};
    const std::array<SexpRef, kKeys> at = table_row_lists(r, kNames);
    BattleRuleRow row;
    row.entry_fee = table_list_int_as<int32_t>(at[kEntryFee]);
    // The two weight limits are the only fields of a rule that go through the float reader.
    row.weight_min = table_list_float(at[kWeightMin]);
    row.weight_max = table_list_float(at[kWeightMax]);
    row.body_class = table_list_int_as<int32_t>(at[kBodyClass]);
    table_list_ints(at[kLegClasses], row.leg_classes);
    row.extra = table_list_int_as<int32_t>(at[kExtra]);
    return row;
}

BattleDayRow read_day(SexpRef r)
{
    enum { kTournament, kDealer, kBody, kLeg, kArm, kBack, kOption, kColor, kSticker, kGantrek, kKeys };
    static constexpr std::array<std::string_view, kKeys> kNames = {
        "tournament", "dealer", "body", "leg", "arm", "back", "option", "color", "sticker", "gantrek"};
    const std::array<SexpRef, kKeys> at = table_row_lists(r, kNames);
    BattleDayRow row;
    table_list_ints(at[kTournament], row.tournaments);
    table_list_ints(at[kDealer], row.dealer);
    row.body = table_list_int_as<int32_t>(at[kBody]);
    row.leg = table_list_int_as<int32_t>(at[kLeg]);
    row.arm = table_list_int_as<int32_t>(at[kArm]);
    row.back = table_list_int_as<int32_t>(at[kBack]);
    row.option = table_list_int_as<int32_t>(at[kOption]);
    row.color = table_list_int_as<int32_t>(at[kColor]);
    row.sticker = table_list_int_as<int32_t>(at[kSticker]);
    row.gantrek = table_list_int_as<int32_t>(at[kGantrek]);
    return row;
}

// Story progress mirrors this shape: for each pool, state 0 belongs to the primary and states 1 to
// 8 to the alternates in order. Reordering alternates in the data therefore changes what recorded
// defeats refer to.
BattlePoolRow read_pool(SexpRef r)
{
    enum { kPrimary, kAlternates, kKeys };
    static constexpr std::array<std::string_view, kKeys> kNames = {"primary", "alternates"};
    const std::array<SexpRef, kKeys> at = table_row_lists(r, kNames);
    BattlePoolRow row;
    row.primary = table_list_int_as<int32_t>(at[kPrimary]);
    table_list_ints(at[kAlternates], row.alternates);
    return row;
}

// Reads three kinds of form from one document, in one pass for each kind. Nothing is reset
// beforehand, so a group without a form keeps the values it had, such as the built-in 14, 31 and
// 48 of the area rankers.
void read_groups(const SexpDocument& doc, ScheduleTables& tables)
{
    for_each_table_row(doc, "class_tournaments", [&](SexpRef form) {
        // The group index is stored under the key "stage". Values outside 0..2 are skipped, since
        // they index a fixed array below.
        const std::optional<int32_t> group = bsexp::sexp_int_by_key(form, "stage");
        if (!group || *group < 0 || *group >= kClassGroups) {
            return;
        }
        // All eight slots are assigned whenever the form is present, so a shorter list does not
        // leave older values in the tail.
        for (uint32_t k = 0; k < kClassGroupTournaments; ++k) {
            tables.class_tournaments[*group][k] = table_int_as<int32_t>(form, "tournaments", k);
        }
    });
    for_each_table_row(doc, "area_ranker_tournaments", [&](SexpRef form) {
        for (uint32_t k = 0; k < kAreas; ++k) {
            tables.area_ranker_tournaments[k] = table_int_as<int32_t>(form, "tournaments", k);
        }
    });
    for_each_table_row(doc, "first_ranker_tournaments", [&](SexpRef form) {
        tables.first_ranker_tournament = table_int_as<int32_t>(form, "tournaments");
    });
}

// The decimal digits at the start of text; 0 when there are none.
int32_t leading_digits(std::string_view text)
{
    // 64 bits leave room for one more digit: value is at most the int32_t maximum before the
    // multiplication, so the step cannot overflow before the check below.
    int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        value = value * 10 + (c - '0');
        // Longer numbers stop at the int32_t maximum instead of wrapping.
        if (value > std::numeric_limits<int32_t>::max()) {
            return std::numeric_limits<int32_t>::max();
        }
    }
    return int32_t(value);
}

// The document read before is dropped first, so that its memory serves the next.
bool read_file(const std::string& data_folder, std::string_view file, SexpDocument& doc, std::string& error)
{
    doc = SexpDocument{};
    // The file constants begin with a slash and are joined by plain concatenation, so data_folder
    // is expected without a trailing one.
    return bsexp::read_sexp_file(data_folder + std::string(file), doc, error);
}

} // namespace

// Compares the whole name with the fixed names first, then tries the patterns that carry numbers.
// Each call rewrites all three predicate fields, so nothing is left from an earlier name.
void trigger_set_predicate_name(TriggerRow& row, std::string_view name)
{
    struct ExactName {
        std::string_view name;
        PredicateKind kind;
    };
    static constexpr ExactName kExactNames[] = {
        {"none", kPredicateNone},
        {"always", kPredicateAlways},
        {"never", kPredicateNever},
        {"rule_1_to_4", kPredicateRule1To4},
        {"ranker_bout_won", kPredicateRankerBoutWon},
        {"ranker_bout_unwon", kPredicateRankerBoutUnwon},
        {"ranker_bout_unwon_any", kPredicateRankerBoutUnwonAny},
        {"rule_23", kPredicateRule23},
        {"class_wins_changed", kPredicateClassWinsChanged},
    };
    constexpr std::string_view kArea = "area";
    constexpr std::string_view kRankerToday = "_ranker_today";
    constexpr std::string_view kStoryGe = "story_ge_";
    constexpr std::string_view kSongsGe = "songs_ge_";
    constexpr std::string_view kClass = "class";
    constexpr std::string_view kWinsGe = "_wins_ge_";

    // The starting point is also the result for an empty or unknown name: such a row is refused
    // whenever its predicate number switches the check on.
    row.predicate_kind = kPredicateNever;
    row.predicate_a = 0;
    row.predicate_b = 0;
    for (const ExactName& exact : kExactNames) {
        if (name == exact.name) {
            row.predicate_kind = exact.kind;
            return;
        }
    }
    if (name.starts_with(kArea) && name.find(kRankerToday) != std::string_view::npos) {
        row.predicate_kind = kPredicateAreaRankerToday;
        // "area2_ranker_today" gives 2. The digits are a zero-based area, later used both as the
        // day's slot and as the area index.
        row.predicate_a = leading_digits(name.substr(kArea.size()));
    } else if (name.starts_with(kStoryGe)) {
        row.predicate_kind = kPredicateStoryGe;
        // "story_ge_12" stores 12 here. Thresholds go into predicate_b, and predicate_a stays 0 as
        // there is no group to name.
        row.predicate_b = leading_digits(name.substr(kStoryGe.size()));
    } else if (name.starts_with(kSongsGe)) {
        row.predicate_kind = kPredicateSongsGe;
        row.predicate_b = leading_digits(name.substr(kSongsGe.size()));
    } else if (const size_t wins = name.find(kWinsGe);
               name.starts_with(kClass) && wins != std::string_view::npos) {
        row.predicate_kind = kPredicateClassWinsGe;
        // "class1_wins_ge_5" gives group 1 here and threshold 5 below. Reading stops at the first
        // character that is not a digit, so the rest of the name does no harm.
        row.predicate_a = leading_digits(name.substr(kClass.size()));
        // wins is where the marker begins, so the marker's length is added to reach the digits
        // after it.
        row.predicate_b = leading_digits(name.substr(wins + kWinsGe.size()));
    }
}

// Handles the files one after another and stops at the first failure. The table of the failing
// file then holds default rows, and the tables after it still hold whatever they held before the
// call.
bool load_schedule_tables(ScheduleTables& tables, const std::string& data_folder, std::string& error)
{
    SexpDocument doc;
    // The size has to be set before the rows are read, because read_fixed_rows takes it as the
    // upper limit for ids.
    tables.triggers.assign(kTriggerRows, TriggerRow{});
    if (!read_file(data_folder, kTriggersFile, doc, error)) {
        return false;
    }
    read_fixed_rows(doc, "trigger", tables.triggers, read_trigger);

    tables.tournaments.assign(kTournamentRows, BattleTournamentRow{});
    if (!read_file(data_folder, kTournamentsFile, doc, error)) {
        return false;
    }
    read_fixed_rows(doc, "tournament", tables.tournaments, read_tournament);

    tables.rules.assign(kRuleRows, BattleRuleRow{});
    if (!read_file(data_folder, kRulesFile, doc, error)) {
        return false;
    }
    read_fixed_rows(doc, "rule", tables.rules, read_rule);

    tables.days.assign(kDayRows, BattleDayRow{});
    if (!read_file(data_folder, kDaysFile, doc, error)) {
        return false;
    }
    read_fixed_rows(doc, "day", tables.days, read_day);

    tables.pools.assign(kPoolRows, BattlePoolRow{});
    if (!read_file(data_folder, kPoolsFile, doc, error)) {
        return false;
    }
    read_fixed_rows(doc, "pool", tables.pools, read_pool);

    if (!read_file(data_folder, kGroupsFile, doc, error)) {
        return false;
    }
    read_groups(doc, tables);
    return true;
}

// Searches by the state a trigger enters, which is not its row number. When several rows enter the
// same state, the lowest row is returned.
int trigger_index(const ScheduleTables& tables, int32_t state)
{
    // Taking the smaller count lets the search work on a table that is still empty: it then finds
    // nothing.
    const int count = std::min(int(tables.triggers.size()), kTriggerRows);
    for (int i = 0; i < count; ++i) {
        if (tables.triggers[size_t(i)].state == state) {
            return i;
        }
    }
    // One past the last row, so callers must compare the result with kTriggerRows before indexing.
    return kTriggerRows;
}

bool trigger_enabled(const ScheduleTables& tables, int32_t state)
{
    const int index = trigger_index(tables, state);
    // The index test must stay first, as the not-found value would read past the end of the table.
    return index < kTriggerRows && tables.triggers[size_t(index)].enabled != 0;
}

bool day_has_post_game_ranker(const StoryProgress& story, const ScheduleTables& tables, int32_t day)
{
    // These rankers count only once the story is beaten, whatever the calendar says.
    if (!story.beaten) {
        return false;
    }
    for (int32_t slot = 0; slot < 3; ++slot) {
        // Entry 0 is the one looked for in the calendar; enter_day replaces it with the entry
        // chosen by its index.
        if (day_tournament_slot(story, tables, day, slot) == tables.post_game_ranker_tournaments[0]) {
            return true;
        }
    }
    return false;
}

int tournament_group_match(const ScheduleTables& tables, int32_t slot, int32_t tournament)
{
    // Tested first and without looking at the slot, so the first ranker is recognised in whatever
    // slot it stands.
    if (tournament == tables.first_ranker_tournament) {
        return 2;
    }
    // An area ranker matches only in its own slot. With the built-in values, tournament 31 gives 1
    // in slot 1 but 0 in slot 0. The range test guards the array index.
    if (slot >= 0 && slot < kAreas && tournament == tables.area_ranker_tournaments[slot]) {
        return 1;
    }
    return 0;
}
