/*
 * Turns the core pack's part files into typed rows. A small reader per row kind is handed to
 * for_each_table_row, and what it returns for a row is appended to the matching vector.
 * load_core_part_tables chains the files in a fixed order and then refuses a pack without bodies,
 * legs or builds. Since rows are only appended, the tables passed in must start empty for a row's
 * index to match its place in the file.
 */
#include "world_loaders/core_part_tables_loader.h"

#include "tables/table_curve.h"
#include "tables/table_fields.h"
#include "tables/table_row_reader.h"

namespace {

BattleLegRow read_leg_row(bsexp::SexpRef row)
{
    // Older tables name three of the curves by their response letters.
    const auto curve_or_older = [&](std::string_view key, std::string_view older) {
        // The presence of the current key decides, not its contents. A row with both turn_deg and
        // response_a takes turn_deg, and one with neither is read under the older key.
        const bool current = bsexp::sexp_node_valid(bsexp::sexp_find_list(row, key));
        return read_row_curve(row, current ? key : older, kBattleCurveRule);
    };
    BattleLegRow leg;
    leg.geometry = table_int_as<std::int32_t>(row, "geometry");
    leg.speed = read_row_curve(row, "speed", kBattleCurveRule);
    leg.jump = read_row_curve(row, "jump", kBattleCurveRule);
    leg.turn_deg = curve_or_older("turn_deg", "response_a");
    leg.weight = read_row_curve(row, "weight", kBattleCurveRule);
    leg.capacity = read_row_curve(row, "capacity", kBattleCurveRule);
    leg.landing = read_row_curve(row, "landing", kBattleCurveRule);
    leg.knockback_resist = read_row_curve(row, "knockback_resist", kBattleCurveRule);
    leg.dodge_ground = curve_or_older("dodge_ground", "response_b");
    leg.dodge_air = curve_or_older("dodge_air", "response_c");
    leg.slide_decay = read_row_fixed(row, "slide_decay");
    return leg;
}

// (key id tune): -1 and 0 without the list, 0 for each missing element.
void read_part(bsexp::SexpRef parent, std::string_view key, std::int32_t& id, std::int32_t& tune)
{
    // A missing list and a short list differ: without the list the part counts as not fitted (-1),
    // while a list that lacks its id reads as part 0.
    const bsexp::SexpRef list = bsexp::sexp_find_list(parent, key);
    if (!bsexp::sexp_node_valid(list)) {
        id = -1;
        tune = 0;
        return;
    }
    // Child 0 is the key itself, so (body 12 3) gives id 12 and tune 3.
    id = parse_table_int(bsexp::sexp_node_text(bsexp::sexp_nth_child(list, 1)));
    tune = parse_table_int(bsexp::sexp_node_text(bsexp::sexp_nth_child(list, 2)));
}

FighterBuildRecord read_build(bsexp::SexpRef row)
{
    FighterBuildRecord b{};
    read_part(row, "body", b.body, b.body_tune);
    read_part(row, "leg", b.leg, b.leg_tune);
    read_part(row, "chip", b.chip, b.chip_tune);
    static const std::string_view kMounts[4] = {"arm_a", "arm_b", "back_a", "back_b"};
    // The four mounts are looked up inside the row's weapon list, not in the row, and kMounts
    // fixes which weapon index each name fills: arms at 0 and 1, backs at 2 and 3.
    const bsexp::SexpRef weapons = bsexp::sexp_find_list(row, "weapon");
    for (int k = 0; k < 4; ++k) {
        read_part(weapons, kMounts[k], b.weapons[k], b.weapon_tunes[k]);
    }
    b.color = table_int_as<std::int32_t>(row, "color");
    b.sticker = table_int_as<std::int32_t>(row, "sticker");
    const bsexp::SexpRef options = bsexp::sexp_find_list(row, "option");
    const bool has_options = bsexp::sexp_node_valid(options);
    for (int k = 0; k < 10; ++k) {
        // The options sit behind the key, hence k + 1. Without the list all ten are -1; a short
        // list such as (option 4 9) gives 4 and 9, then 0 for the other eight.
        b.options[k] =
            has_options ? parse_table_int(bsexp::sexp_node_text(bsexp::sexp_nth_child(options, k + 1))) : -1;
    }
    return b;
}

bool read_leg_rows(const PackFile& pack, std::string_view file, std::string& error,
                   std::vector<BattleLegRow>& out)
{
    return for_each_table_row(pack, file, "leg", error,
                              [&](bsexp::SexpRef row) { out.push_back(read_leg_row(row)); });
}

bool read_weight_curves(const PackFile& pack, std::string_view file, std::string_view row_kind,
                        std::string& error, std::vector<BattleTuneCurve>& out)
{
    // Only the weight curve of a weapon or chip row is kept, so one reader serves three files that
    // differ in name and row kind.
    return for_each_table_row(pack, file, row_kind, error, [&](bsexp::SexpRef row) {
        out.push_back(read_row_curve(row, "weight", kBattleCurveRule));
    });
}

bool read_option_weights(const PackFile& pack, std::string_view file, std::string& error,
                         std::vector<std::int32_t>& out)
{
    return for_each_table_row(pack, file, "option", error,
                              [&](bsexp::SexpRef row) { out.push_back(read_row_fixed(row, "weight")); });
}

} // namespace

bool load_core_part_tables(CorePartTables& tables, const PackFile& core, std::string& error)
{
    // The && chain stops at the first file that fails, leaving its reason in error and the rows
    // read so far in tables. A caller should drop the tables on false.
    const bool loaded =
        for_each_table_row(core, "bodies.sexp", "body", error,
                           [&](bsexp::SexpRef row) {
                               BattleBodyRow body;
                               body.body_class = table_int_as<std::int32_t>(row, "body_class");
                               body.weight = read_row_curve(row, "weight", kBattleCurveRule);
                               tables.bodies.push_back(body);
                           }) &&
        read_leg_rows(core, "legs.sexp", error, tables.legs) &&
        read_weight_curves(core, "arm_weapons.sexp", "weapon", error, tables.arm_weapon_weights) &&
        read_weight_curves(core, "back_weapons.sexp", "weapon", error, tables.back_weapon_weights) &&
        read_weight_curves(core, "chips.sexp", "chip", error, tables.chip_weights) &&
        read_option_weights(core, "options.sexp", error, tables.option_weights) &&
        for_each_table_row(core, "gantreks.sexp", "gantrek", error,
                           [&](bsexp::SexpRef row) { tables.builds.push_back(read_build(row)); });
    if (!loaded) {
        return false;
    }
    // Files can load and still hold no rows of the wanted kind. Weapon, chip and option tables may
    // be empty; these three may not.
    if (tables.bodies.empty() || tables.legs.empty() || tables.builds.empty()) {
        error = "part tables empty in the core pack";
        return false;
    }
    return true;
}
