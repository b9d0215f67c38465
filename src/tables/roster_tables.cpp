#include "tables/roster_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "sexp/sexp_number_text.h"
#include "tables/part_catalogue.h"
#include "tables/table_curve.h"
#include "tables/table_row_reader.h"
#include "tables/tune_curve.h"

using bsexp::SexpDocument;
using bsexp::SexpRef;

namespace {

constexpr std::string_view kRosterEmpty = "roster tables empty (gs_extract --only tables)";
constexpr std::string_view kTablesFolder = "/tables";
constexpr float kTuneSpan = 99.0f;
constexpr int32_t kNoBodyClass = 7;
constexpr int32_t kNoLegClass = 8;
constexpr int kLoadoutWeapons = 4;
constexpr int kLoadoutOptions = 10;

// The row id of a roster row: -1 when absent (never stored, except by the teams file),
// none when below -1 or above the bound that protects against damaged files.
std::optional<int32_t> roster_row_id(SexpRef form)
{
    const int32_t id = table_list_exact_int(table_row_list(form, "id")).value_or(-1);
    if (id < -1 || id > kMaxTableRowId) {
        return std::nullopt;
    }
    return id;
}

// Calls fn(form, id) for every row of kind `word` with an id of 0 or more.
template <typename Fn>
void for_each_roster_row(const SexpDocument& doc, std::string_view word, Fn&& fn)
{
    for_each_table_row(doc, word, [&](SexpRef form) {
        const std::optional<int32_t> id = roster_row_id(form);
        if (id && *id >= 0) {
            fn(form, *id);
        }
    });
}

// Each reader below finds its row's key lists in one walk (table_row_lists); the enum
// names the slots of its key array, in the same order.
BattleOpponentRow read_opponent(SexpRef r)
{
    enum { kPilot, kLoadout, kAiProfile, kLevel, kKeys };
    static constexpr std::array<std::string_view, kKeys> kNames = {"pilot", "loadout", "ai_profile", "level"};
    const std::array<SexpRef, kKeys> at = table_row_lists(r, kNames);
    BattleOpponentRow row;
    row.pilot = table_list_int_as<int32_t>(at[kPilot]);
    row.loadout = table_list_int_as<int32_t>(at[kLoadout]);
    row.ai_profile = table_list_int_as<int32_t>(at[kAiProfile]);
    row.level = table_list_int_as<int32_t>(at[kLevel]);
    return row;
}

BattlePilotRow read_pilot(SexpRef r)
{
    enum { kIdentity, kGantrekIdentity, kTeam, kUnused06, kDestruction, kReaction, kUnused1a, kKeys };
    static constexpr std::array<std::string_view, kKeys> kNames = {
        "identity", "gantrek_identity", "team", "unused_06", "destruction_value", "reaction", "unused_1a"};
    const std::array<SexpRef, kKeys> at = table_row_lists(r, kNames);
    BattlePilotRow row;
    row.identity = table_list_int_as<int16_t>(at[kIdentity]);
    row.gantrek_identity = table_list_int_as<int16_t>(at[kGantrekIdentity]);
    row.team = table_list_int_as<int16_t>(at[kTeam]);
    row.f_06 = table_list_int_as<int16_t>(at[kUnused06]);
    // The curve's values are whole numbers in the file; an entrant keeps them as floats.
    // The extraction writes them as a curve list under the key, (destruction_value (curve
    // BASE AT_MID AT_MAX MID NEGATIVE)); the five values may also follow the key directly.
    const SexpRef curve = bsexp::sexp_nth_value(at[kDestruction], 0);
    const auto value = [&](uint32_t k) {
        return bsexp::sexp_is_list(curve) ? table_node_int(bsexp::sexp_nth_child(curve, k + 1))
                                          : table_list_int(at[kDestruction], k);
    };
    row.destruction_base = float(int32_t(value(0)));
    row.destruction_at_mid = float(int32_t(value(1)));
    row.destruction_at_max = float(int32_t(value(2)));
    row.destruction_mid = uint8_t(value(3));
    row.destruction_negative = int8_t(value(4));
    row.reaction = table_list_int_as<int16_t>(at[kReaction]);
    row.f_1a = table_list_int_as<int16_t>(at[kUnused1a]);
    return row;
}

// The gantrek file's keys: a loadout and its name.
enum LoadoutKey {
    kLoadoutUnused00,
    kLoadoutBody,
    kLoadoutLeg,
    kLoadoutWeapon,
    kLoadoutChip,
    kLoadoutColor,
    kLoadoutSticker,
    kLoadoutOption,
    kLoadoutName,
    kLoadoutKeys
};
constexpr std::array<std::string_view, kLoadoutKeys> kLoadoutKeyNames = {
    "unused_00", "body", "leg", "weapon", "chip", "color", "sticker", "option", "name"};

BattleLoadoutRow::Part read_loadout_part(SexpRef list)
{
    return {table_list_int_as<int16_t>(list, 0), table_list_int_as<int8_t>(list, 1)};
}

BattleLoadoutRow read_loadout(const std::array<SexpRef, kLoadoutKeys>& at)
{
    BattleLoadoutRow row;
    row.f_00 = table_list_int_as<int16_t>(at[kLoadoutUnused00]);
    row.body = read_loadout_part(at[kLoadoutBody]);
    row.leg = read_loadout_part(at[kLoadoutLeg]);
    SexpRef weapon = bsexp::sexp_nth_value(at[kLoadoutWeapon], 0);
    for (int k = 0; k < kLoadoutWeapons; ++k, weapon = bsexp::sexp_next_sibling(weapon)) {
        if (!bsexp::sexp_node_valid(weapon)) {
            row.weapons[k] = {-1, 0};
            continue;
        }
        // A sublist reads (arm_a ROW TUNE): the head names the slot, as in the catalogue.
        row.weapons[k] = read_loadout_part(weapon);
    }
    row.chip = read_loadout_part(at[kLoadoutChip]);
    row.color = table_list_int_as<int16_t>(at[kLoadoutColor]);
    row.sticker = table_list_int_as<int16_t>(at[kLoadoutSticker]);
    table_list_ints(at[kLoadoutOption], row.options);
    return row;
}

RosterCurve read_roster_part_curve(SexpRef key_list)
{
    RosterCurve curve;
    curve.present = read_table_curve(key_list, kRosterCurveRule, curve) != TableCurveForm::kNone;
    return curve;
}

RosterPartRow read_curve_part(SexpRef r, std::string_view kind_key)
{
    enum { kKind, kWeight, kPrice, kDurability, kCapacity, kKeys };
    const std::array<std::string_view, kKeys> names = {kind_key, "weight", "price", "durability", "capacity"};
    const std::array<SexpRef, kKeys> at = table_row_lists(r, names);
    RosterPartRow row;
    row.kind = kind_key.empty() ? -1 : table_list_int_as<int32_t>(at[kKind]);
    row.weight = read_roster_part_curve(at[kWeight]);
    row.price = read_roster_part_curve(at[kPrice]);
    row.durability = read_roster_part_curve(at[kDurability]);
    row.capacity = read_roster_part_curve(at[kCapacity]);
    return row;
}

RosterPartRow read_option_part(SexpRef r)
{
    enum { kWeight, kPrice, kCamoFrames, kKeys };
    static constexpr std::array<std::string_view, kKeys> kNames = {"weight", "price", "camo_frames"};
    const std::array<SexpRef, kKeys> at = table_row_lists(r, kNames);
    RosterPartRow row;
    row.plain_weight = table_list_int_as<int32_t>(at[kWeight]);
    row.plain_price = table_list_int_as<int32_t>(at[kPrice]);
    row.camo_frames = table_list_int_as<int32_t>(at[kCamoFrames]);
    return row;
}

class RosterReader {
public:
    RosterReader(const std::string& data_folder, std::string& error)
        : folder_(data_folder + std::string(kTablesFolder)), error_(error)
    {
    }

    // Reads one file of the tables folder ("/opponents.sexp") into doc(). The file read
    // before is dropped first, so that its memory serves the next.
    bool read(std::string_view file)
    {
        close();
        return bsexp::read_sexp_file(folder_ + std::string(file), doc_, error_);
    }
    const SexpDocument& doc() const { return doc_; }
    void close() { doc_ = SexpDocument{}; }

private:
    std::string folder_;
    std::string& error_;
    SexpDocument doc_;
};

template <typename Row, typename Fill>
void read_roster_rows(const SexpDocument& doc, std::string_view word, std::vector<Row>& table, Fill&& fill)
{
    for_each_roster_row(doc, word, [&](SexpRef form, int32_t id) { table_row_at(table, id) = fill(form); });
}

bool load_part_tables(RosterReader& reader, RosterTables& tables)
{
    struct CurveTable {
        std::string_view file;
        std::string_view word;
        std::string_view kind_key; // empty: the rows have no kind
        std::vector<RosterPartRow>& rows;
    };
    const CurveTable curve_tables[] = {
        {"/bodies.sexp", "body", "body_class", tables.bodies},
        {"/legs.sexp", "leg", "geometry", tables.legs},
        {"/arm_weapons.sexp", "weapon", "geometry", tables.arm_weapons},
        {"/back_weapons.sexp", "weapon", "geometry", tables.back_weapons},
        {"/chips.sexp", "chip", {}, tables.chips},
    };
    for (const CurveTable& table : curve_tables) {
        if (!reader.read(table.file)) {
            return false;
        }
        read_roster_rows(reader.doc(), table.word, table.rows,
                         [&](SexpRef form) { return read_curve_part(form, table.kind_key); });
    }
    if (!reader.read("/options.sexp")) {
        return false;
    }
    read_roster_rows(reader.doc(), "option", tables.options, read_option_part);
    return true;
}

// Cut toward zero, then the low 32 bits as unsigned; 0 when out of the 64-bit range.
uint32_t roster_wrap_u32(float value)
{
    if (!(value > -9223372036854775808.0f && value < 9223372036854775808.0f)) {
        return 0;
    }
    return uint32_t(uint64_t(int64_t(value)));
}

// The amount a curve adds at |tune| = t before the sign's scale; products left to right.
float curve_term(float t, int32_t mid, float at_mid, float at_max_minus_mid, float at_max, float scale)
{
    if (mid == 0) {
        return t / kTuneSpan * at_max * scale;
    }
    if (mid == 99) {
        return t / kTuneSpan * at_mid * scale;
    }
    if (t < float(mid)) {
        return t / float(mid) * at_mid * scale;
    }
    return ((t - float(mid)) / float(int64_t(99) - mid) * at_max_minus_mid + at_mid) * scale;
}

template <typename Row>
const Row* part_row(const std::vector<Row>& table, int32_t id)
{
    if (table.empty() || id < 0) {
        return nullptr;
    }
    return size_t(id) < table.size() ? &table[size_t(id)] : &table[0];
}

// The destruction value of an opponent's pilot at the opponent's level, from the curve
// in the float form an entrant keeps it.
int32_t destruction_value(const BattlePilotRow& p, int32_t level)
{
    RosterCurve c;
    c.base = p.destruction_base;
    c.at_mid = p.destruction_at_mid;
    c.at_max = p.destruction_at_max;
    c.mid = p.destruction_mid;
    c.negative = p.destruction_negative;
    c.present = true;
    return int_curve_value(c, int16_t(level));
}

// The parts of int_curve_value that do not depend on the tune, worked out once a row.
struct IntCurveTerms {
    float base = 0.0f;
    float at_mid = 0.0f;
    float at_max_minus_mid = 0.0f;
    float at_max = 0.0f;
    int32_t mid = 0;
    float negative = 1.0f;
};

IntCurveTerms int_curve_terms(const RosterCurve& curve)
{
    const uint32_t at_mid = roster_wrap_u32(curve.at_mid);
    const uint32_t at_max = roster_wrap_u32(curve.at_max);
    IntCurveTerms c;
    c.base = float(roster_wrap_u32(curve.base));
    c.at_mid = float(at_mid);
    c.at_max_minus_mid = float(uint32_t(at_max - at_mid));
    c.at_max = float(at_max);
    c.mid = curve.mid;
    c.negative = float(curve.negative);
    return c;
}

// int_curve_value's last steps, from the curve's term at the tune: below 0 (or NaN)
// gives 0, above the cap the cap. Without branches, so that the price loops run on vectors.
inline int32_t int_curve_finish(const IntCurveTerms& c, float term)
{
    const float r = c.base + term;
    return int32_t(std::min(std::max(0.0f, r), kCurveValueMax));
}

// int_curve_value, the same operations in the same order.
inline int32_t int_curve_at(const IntCurveTerms& c, int32_t tune)
{
    const float t = float(std::abs(int(int8_t(uint8_t(uint32_t(tune) & 0xffu)))));
    const float scale = tune < 0 ? c.negative : 1.0f;
    return int_curve_finish(c, curve_term(t, c.mid, c.at_mid, c.at_max_minus_mid, c.at_max, scale));
}

// The tune magnitudes a price row covers: 0..128 (128 only below 0).
constexpr int kTuneMagnitudes = BattlePartPrices::kTuneOffset + 1;

// curve_term at every magnitude t without its last step, the product by the sign's scale
// (curve_term equals out[t] * scale bit for bit); one branch-free loop a segment, t < mid
// holding exactly below min(max(mid, 0), 129) as both are whole numbers.
void unscaled_terms(const IntCurveTerms& c, float (&out)[kTuneMagnitudes])
{
    if (c.mid == 0 || c.mid == 99) {
        const float at = c.mid == 0 ? c.at_max : c.at_mid;
        for (int m = 0; m < kTuneMagnitudes; ++m) {
            out[m] = float(m) / kTuneSpan * at;
        }
        return;
    }
    const int split = std::clamp(c.mid, 0, kTuneMagnitudes);
    const float mid = float(c.mid);
    const float span = float(int64_t(99) - c.mid);
    for (int m = 0; m < split; ++m) {
        out[m] = float(m) / mid * c.at_mid;
    }
    for (int m = split; m < kTuneMagnitudes; ++m) {
        out[m] = (float(m) - mid) / span * c.at_max_minus_mid + c.at_mid;
    }
}

// Every row of one part kind priced at every tune an entrant can hold, as
// curve_part_price gives them; the row and its curve's terms are found once a row, and a
// tune and its negative share the term before its scale. Each row is written whole
// right after its (zeroing) construction, while it is in the cache.
std::vector<BattlePartPrices> part_prices(const RosterTables& tables, int32_t kind, size_t rows)
{
    std::vector<BattlePartPrices> out;
    out.reserve(rows);
    const std::vector<RosterPartRow>* table = nullptr;
    switch (kind) {
    case kPartBody:
        table = &tables.bodies;
        break;
    case kPartLeg:
        table = &tables.legs;
        break;
    case kPartArmWeapon:
        table = &tables.arm_weapons;
        break;
    case kPartBackWeapon:
        table = &tables.back_weapons;
        break;
    case kPartChip:
        table = &tables.chips;
        break;
    case kPartOption:
        table = &tables.options;
        break;
    default:
        out.resize(rows); // every price 0
        return out;
    }
    constexpr int kZero = BattlePartPrices::kTuneOffset;
    float terms_at[kTuneMagnitudes];
    for (size_t id = 0; id < rows; ++id) {
        int32_t* by_tune = out.emplace_back().by_tune;
        const RosterPartRow* row = part_row(*table, int32_t(id));
        if (row == nullptr) {
            continue;
        }
        if (kind == kPartOption) {
            std::fill(by_tune, by_tune + BattlePartPrices::kTunes, row->plain_price);
            continue;
        }
        const IntCurveTerms terms = int_curve_terms(row->price);
        unscaled_terms(terms, terms_at);
        for (int m = 0; m < kZero; ++m) {
            by_tune[kZero + m] = int_curve_finish(terms, terms_at[m] * 1.0f);
        }
        for (int m = 1; m <= kZero; ++m) {
            by_tune[kZero - m] = int_curve_finish(terms, terms_at[m] * terms.negative);
        }
    }
    return out;
}

} // namespace

constinit const TableCurveRule<RosterCurve> kRosterCurveRule = {
    .fallback = RosterCurve{},
    .min_children = 0,
    .head = {},
    .plain_base = true,
    .value = [](SexpRef node) { return leading_float(bsexp::sexp_node_text(node)); },
    .integer = [](SexpRef node) { return int32_t(table_node_int(node)); },
};

float float_curve_value(const RosterCurve& curve, int32_t tune)
{
    const float t = float(std::abs(int64_t(tune)));
    const float scale = tune < 0 ? float(curve.negative) : 1.0f;
    return curve.base +
           curve_term(t, curve.mid, curve.at_mid, curve.at_max - curve.at_mid, curve.at_max, scale);
}

int32_t int_curve_value(const RosterCurve& curve, int32_t tune)
{
    return int_curve_at(int_curve_terms(curve), tune);
}

bool load_roster_tables(RosterTables& tables, const std::string& data_folder, std::string& error)
{
    RosterReader reader(data_folder, error);
    if (!reader.read("/opponents.sexp")) {
        return false;
    }
    read_roster_rows(reader.doc(), "opponent", tables.opponents, read_opponent);

    if (!reader.read("/pilots.sexp")) {
        return false;
    }
    read_roster_rows(reader.doc(), "pilot", tables.pilots, read_pilot);

    if (!reader.read("/gantreks.sexp")) {
        return false;
    }
    for_each_roster_row(reader.doc(), "gantrek", [&](SexpRef form, int32_t id) {
        const std::array<SexpRef, kLoadoutKeys> at = table_row_lists(form, kLoadoutKeyNames);
        table_row_at(tables.loadouts, id) = read_loadout(at);
        table_row_at(tables.loadout_names, id) = table_list_string(at[kLoadoutName]);
    });

    if (!reader.read("/identities.sexp")) {
        return false;
    }
    for_each_roster_row(reader.doc(), "identity", [&](SexpRef form, int32_t id) {
        enum { kNameEn, kName, kSprite, kKeys };
        static constexpr std::array<std::string_view, kKeys> kNames = {"name_en", "name", "sprite"};
        const std::array<SexpRef, kKeys> at = table_row_lists(form, kNames);
        std::string name = table_list_string(at[kNameEn]);
        if (name.empty()) {
            name = table_list_string(at[kName]);
        }
        table_row_at(tables.identity_names, id) = std::move(name);
        table_row_at(tables.identity_sprites, id) = table_list_int_as<int32_t>(at[kSprite]);
    });

    if (!reader.read("/teams.sexp")) {
        return false;
    }
    // Team -1 (and a row without an id) is stored at index 0.
    for_each_table_row(reader.doc(), "team", [&](SexpRef form) {
        if (const std::optional<int32_t> id = roster_row_id(form)) {
            table_row_at(tables.team_names, *id + 1) = table_list_string(table_row_list(form, "name"));
        }
    });

    if (!reader.read("/tournaments.sexp")) {
        return false;
    }
    for_each_roster_row(reader.doc(), "tournament", [&](SexpRef form, int32_t id) {
        table_row_at(tables.tournament_names, id) = table_list_string(table_row_list(form, "name"));
    });

    if (!reader.read("/tournament_rules.sexp")) {
        return false;
    }
    for_each_roster_row(reader.doc(), "rule", [&](SexpRef form, int32_t id) {
        static constexpr std::array<std::string_view, 2> kNames = {"name", "subtitle"};
        const std::array<SexpRef, 2> at = table_row_lists(form, kNames);
        table_row_at(tables.rule_names, id) = table_list_string(at[0]);
        table_row_at(tables.rule_subtitles, id) = table_list_string(at[1]);
    });

    if (!load_part_tables(reader, tables)) {
        return false;
    }
    reader.close(); // before the price tables, the largest part
    roster_fill_derived(tables);
    if (tables.opponents.empty() || tables.loadouts.empty() || tables.pilots.empty()) {
        error = kRosterEmpty;
        return false;
    }
    return true;
}

const RosterPartRow* roster_body_row(const RosterTables& tables, int32_t body)
{
    return part_row(tables.bodies, body);
}

const RosterPartRow* roster_leg_row(const RosterTables& tables, int32_t leg)
{
    return part_row(tables.legs, leg);
}

const RosterPartRow* roster_weapon_row(const RosterTables& tables, int32_t slot, int32_t weapon)
{
    return part_row(slot <= 1 ? tables.arm_weapons : tables.back_weapons, weapon);
}

const RosterPartRow* roster_option_row(const RosterTables& tables, int32_t option)
{
    return part_row(tables.options, option);
}

int32_t roster_body_class(const RosterTables& tables, const BattleLoadoutRow& loadout)
{
    const RosterPartRow* body = roster_body_row(tables, loadout.body.id);
    return body ? body->kind : -1;
}

int32_t roster_body_class_or_none(const RosterTables& tables, const BattleLoadoutRow& loadout)
{
    const RosterPartRow* body = roster_body_row(tables, loadout.body.id);
    return body ? body->kind : kNoBodyClass;
}

int32_t roster_leg_kind(const RosterTables& tables, const BattleLoadoutRow& loadout)
{
    const RosterPartRow* leg = roster_leg_row(tables, loadout.leg.id);
    return leg ? leg->kind : -1;
}

int32_t roster_leg_class(const RosterTables& tables, const BattleLoadoutRow& loadout)
{
    const RosterPartRow* leg = roster_leg_row(tables, loadout.leg.id);
    return leg ? leg_class_of(leg->kind) : kNoLegClass;
}

int32_t leg_class_of(int32_t leg_kind)
{
    static constexpr int32_t kLegClasses[20] = {1, 3, 5, 7, 0, 1, 2, 4, 6, 7, 0, 1, 3, 5, 6, 7, 1, 7, 7, 4};
    if (leg_kind < 1 || leg_kind > 20) {
        return 0;
    }
    return kLegClasses[leg_kind - 1];
}

float roster_build_weight(const RosterTables& tables, const BattleLoadoutRow& loadout)
{
    float weight = 0.0f;
    const auto add = [&](const RosterPartRow* row, int32_t tune) {
        if (row) {
            weight += float_curve_value(row->weight, tune);
        }
    };
    add(roster_body_row(tables, loadout.body.id), loadout.body.tune);
    add(roster_leg_row(tables, loadout.leg.id), loadout.leg.tune);
    add(part_row(tables.chips, loadout.chip.id), loadout.chip.tune);
    for (int slot = 0; slot < kLoadoutWeapons; ++slot) {
        add(roster_weapon_row(tables, slot, loadout.weapons[slot].id), loadout.weapons[slot].tune);
    }
    for (const int16_t option : loadout.options) {
        if (const RosterPartRow* row = roster_option_row(tables, option)) {
            weight += float(row->plain_weight);
        }
    }
    return weight;
}

int32_t roster_options_total(const RosterTables& tables, const BattleLoadoutRow& loadout)
{
    uint32_t total = 0; // unsigned so that damaged rows wrap instead of overflowing
    for (const int16_t option : loadout.options) {
        if (option == -1) {
            continue;
        }
        if (const RosterPartRow* row = roster_option_row(tables, option)) {
            total += uint32_t(row->camo_frames);
        }
    }
    return int32_t(total);
}

void roster_fill_derived(RosterTables& tables)
{
    static const std::string kNoName;
    for (size_t i = 0; i < tables.loadouts.size(); ++i) {
        BattleLoadoutRow& l = tables.loadouts[i];
        l.body_class = roster_body_class(tables, l);
        l.leg_class = leg_class_of(roster_leg_kind(tables, l));
        l.weight = roster_build_weight(tables, l);
        l.camo_frames = roster_options_total(tables, l);
        // A loadout past the name list takes the first name, as the entrants show it.
        l.name = i < tables.loadout_names.size() ? tables.loadout_names[i]
                 : !tables.loadout_names.empty() ? tables.loadout_names[0]
                                                 : kNoName;
    }
    for (BattleOpponentRow& row : tables.opponents) {
        row.value = destruction_value(roster_pilot(tables, row.pilot), row.level);
    }
    tables.loadout_count = int32_t(tables.loadouts.size());
    const std::vector<RosterPartRow>* kinds[BattleRoster::kPricedKinds] = {
        &tables.bodies,       &tables.legs,  &tables.arm_weapons,
        &tables.back_weapons, &tables.chips, &tables.options};
    for (int32_t kind = 0; kind < BattleRoster::kPricedKinds; ++kind) {
        tables.part_prices[kind] = part_prices(tables, kind, kinds[kind]->size());
    }
}
