/*
 * Loads the part, identity, stock and machine build tables into a PartCatalogue and answers
 * lookups on it. load_part_catalogue reads the font's glyph map first, because read_part_name
 * turns names into Shift-JIS with it while load_tables goes through the files in a fixed order. A
 * row is stored at the index equal to its id, so gaps hold default rows. After loading, the
 * catalogue_ functions pick a table and go through lookup, and the class and sprite functions
 * build on those.
 */
#include "tables/part_catalogue.h"

#include <optional>
#include <string_view>

#include "base/glyph_codes.h"
#include "sexp/sexp.h"
#include "tables/table_curve.h"
#include "tables/table_files.h"
#include "tables/table_row_reader.h"
#include "tables/tune_curve.h"

using bsexp::SexpDocument;
using bsexp::SexpRef;

namespace {

// The font's glyph codes run 0..0x4000.
constexpr int64_t kMaxGlyphCode = 0x4000;
// What a name glyph without a Shift-JIS code is written as: the full-width space.
constexpr char kSjisSpace[2] = {char(0x81), char(0x40)};
constexpr std::string_view kExtractHint = " (run gs_extract --only tables)";

// Font glyph code to its Shift-JIS code (0 for none); lives for one load.
using GlyphSjisMap = std::vector<uint16_t>;

// Working state of one load, passed down to the readers; files is a reference and must outlive it.
struct LoadContext {
    const TableFiles& files;
    GlyphSjisMap glyph_sjis;
};

bool read_table(LoadContext& ctx, std::string_view path, SexpDocument& doc, std::string& error)
{
    if (ctx.files.read && ctx.files.read(path, doc, error)) {
        return true;
    }
    error += kExtractHint;
    return false;
}

// A row's id when it is a plain decimal within 0..kMaxTableRowId.
std::optional<int32_t> row_id(SexpRef row)
{
    const std::optional<int32_t> id = bsexp::sexp_int_by_key(row, "id");
    if (!id || *id < 0 || *id > kMaxTableRowId) {
        return std::nullopt;
    }
    return id;
}

int32_t decimal(SexpRef row, std::string_view key, int32_t fallback)
{
    return bsexp::sexp_int_by_key(row, key).value_or(fallback);
}

// Converts the value node directly through sexp_node_int, without the optional result that decimal
// has, so the caller can't supply a fallback.
int32_t prefixed(SexpRef row, std::string_view key)
{
    return bsexp::sexp_node_int(bsexp::sexp_value_by_key(row, key, 0));
}

int32_t atom_int(SexpRef node)
{
    return bsexp::sexp_node_kind(node) == bsexp::kSexpAtom ? bsexp::sexp_node_int(node) : 0;
}

// Grows the table to reach id and returns its row. Id 5 in an empty table makes six rows, 0 to 4
// being default ones. The id must not be negative, and the reference holds until the table grows
// again.
template <typename Row>
Row& row_at(std::vector<Row>& table, int32_t id)
{
    if (size_t(id) >= table.size()) {
        table.resize(size_t(id) + 1);
    }
    return table[size_t(id)];
}

// The font file is optional: if it can't be read, the map stays empty, the message is dropped and
// the load goes on, with a full-width space for each glyph in the Shift-JIS names.
void read_glyph_map(LoadContext& ctx)
{
    SexpDocument doc;
    std::string ignored;
    if (!ctx.files.read || !ctx.files.read("text/font.sexp", doc, ignored)) {
        return;
    }
    for_each_table_row(doc, "glyph", [&](SexpRef form) {
        const int64_t code = bsexp::sexp_node_int(bsexp::sexp_nth_child(form, 1));
        if (code < 0 || code > kMaxGlyphCode) {
            return;
        }
        if (size_t(code) >= ctx.glyph_sjis.size()) {
            ctx.glyph_sjis.resize(size_t(code) + 1, 0);
        }
        ctx.glyph_sjis[size_t(code)] = uint16_t(uint32_t(prefixed(form, "sjis")) & 0xffffu);
    });
}

// Fills both forms of a row's name. Clearing comes first because a machine build row may already
// hold an earlier name. A name that is missing or not a string leaves both empty, without the end
// code.
void read_part_name(LoadContext& ctx, SexpRef row, PartRowHead& head)
{
    head.name_glyphs.clear();
    head.name_sjis.clear();
    const SexpRef name = bsexp::sexp_value_by_key(row, "name", 0);
    if (!bsexp::sexp_is_string(name)) {
        return;
    }
    static const std::map<std::uint32_t, std::int32_t> kNoGlyphs;
    head.name_glyphs =
        glyph_codes(ctx.files.glyphs ? *ctx.files.glyphs : kNoGlyphs, bsexp::sexp_node_text(name));
    for (const int16_t code : head.name_glyphs) {
        // Codes outside the map have no translation, and testing the sign first keeps the size_t
        // cast from turning a negative code into a huge index.
        if (code < 0 || size_t(code) >= ctx.glyph_sjis.size()) {
            head.name_sjis.append(kSjisSpace, sizeof kSjisSpace);
            continue;
        }
        const uint16_t sjis = ctx.glyph_sjis[size_t(code)];
        // Two-byte codes go high byte first: 0x8260 is written as 82 60, while 0x41 is the single
        // byte 41.
        if (sjis >= 256) {
            head.name_sjis.push_back(char(sjis >> 8));
        }
        head.name_sjis.push_back(char(sjis & 0xffu));
    }
    head.name_glyphs.push_back(kGlyphEnd);
}

// Reads every row of a part table; fill(form, id) returns the freshly read row.
template <typename Row, typename Fill>
void read_part_rows(LoadContext& ctx, const SexpDocument& doc, std::string_view word, std::vector<Row>& table,
                    Fill&& fill)
{
    // The row is built from scratch and moved over its slot, so with a repeated id the last form
    // replaces the earlier one whole. Forms without a valid id are skipped.
    for_each_table_row(doc, word, [&](SexpRef form) {
        const std::optional<int32_t> id = row_id(form);
        if (!id) {
            return;
        }
        Row row = fill(form, *id);
        read_part_name(ctx, form, row);
        row_at(table, *id) = std::move(row);
    });
}

// The unnamed second parameter is the id, kept so that the reader fits the call in read_part_rows;
// of these readers, only read_paint uses it.
BodyRow read_body(SexpRef r, int32_t)
{
    BodyRow row;
    row.body_class = prefixed(r, "body_class");
    row.durability = read_row_curve(r, "durability", kTuneCurveInteger);
    row.weight = read_row_curve(r, "weight", kTuneCurveSingle);
    row.sockets = read_row_curve(r, "sockets", kTuneCurveDouble);
    row.price = read_row_curve(r, "price", kTuneCurveInteger);
    return row;
}

LegRow read_leg(SexpRef r, int32_t)
{
    LegRow row;
    row.maker = prefixed(r, "maker");
    row.geometry = prefixed(r, "geometry");
    row.durability = read_row_curve(r, "durability", kTuneCurveInteger);
    row.speed = read_row_curve(r, "speed", kTuneCurveSingle);
    row.jump = read_row_curve(r, "jump", kTuneCurveSingle);
    row.weight = read_row_curve(r, "weight", kTuneCurveSingle);
    row.capacity = read_row_curve(r, "capacity", kTuneCurveSingle);
    row.price = read_row_curve(r, "price", kTuneCurveInteger);
    return row;
}

// Serves the arm and the back weapon tables alike. A weapon without a geometry gets -1, not 0.
WeaponRow read_weapon(SexpRef r, int32_t)
{
    WeaponRow row;
    row.maker = prefixed(r, "maker");
    row.geometry = decimal(r, "geometry", -1);
    row.weight = read_row_curve(r, "weight", kTuneCurveSingle);
    row.shots = read_row_curve(r, "shots", kTuneCurveDouble);
    row.damage = read_row_curve(r, "damage", kTuneCurveDouble);
    row.resource = read_row_curve(r, "resource", kTuneCurveDouble);
    row.recharge_frames = read_row_curve(r, "recharge_frames", kTuneCurveDouble);
    row.price = read_row_curve(r, "price", kTuneCurveInteger);
    row.shots_min = decimal(r, "shots_min", 0);
    row.damage_min = decimal(r, "damage_min", 0);
    row.resource_min = decimal(r, "resource_min", 0);
    return row;
}

ChipRow read_chip(SexpRef r, int32_t)
{
    ChipRow row;
    row.style = decimal(r, "style", kDefaultPartStyle);
    row.family = decimal(r, "family", 0);
    row.lock_kind_a = decimal(r, "lock_kind_a", 0);
    row.lock_kind_b = decimal(r, "lock_kind_b", 0);
    row.weight = read_row_curve(r, "weight", kTuneCurveSingle);
    row.lock_range_a = read_row_curve(r, "lock_range_a", kTuneCurveDouble);
    row.lock_range_b = read_row_curve(r, "lock_range_b", kTuneCurveDouble);
    row.crit_chance = read_row_curve(r, "crit_chance", kTuneCurveSingle);
    row.shield_chance = read_row_curve(r, "shield_chance", kTuneCurveSingle);
    row.price = read_row_curve(r, "price", kTuneCurveInteger);
    return row;
}

OptionRow read_option(SexpRef r, int32_t)
{
    OptionRow row;
    row.style = decimal(r, "style", kDefaultPartStyle);
    row.durability = decimal(r, "durability", 0);
    row.weight = bsexp::sexp_float_by_key(r, "weight").value_or(0.0f);
    // The low byte is kept, so values wrap into 0..255: 300 becomes 44 and -1 becomes 255.
    row.sockets = int32_t(uint32_t(decimal(r, "sockets", 0)) & 0xffu);
    row.laser_reduction = int32_t(uint32_t(decimal(r, "laser_reduction", 0)) & 0xffu);
    row.camo_frames = decimal(r, "camo_frames", 0);
    row.camo_recharge = decimal(r, "camo_recharge", 0);
    row.price = decimal(r, "price", 0);
    return row;
}

PaintRow read_paint(SexpRef r, int32_t id)
{
    PaintRow row;
    row.selector = decimal(r, "selector", id);
    row.price = decimal(r, "price", 0);
    return row;
}

// Ids that no form names, below the highest one read, get sprite 0, while a form without a sprite
// gets -1.
void read_identities(const SexpDocument& doc, std::vector<int32_t>& sprites)
{
    for_each_table_row(doc, "identity", [&](SexpRef form) {
        const std::optional<int32_t> id = row_id(form);
        if (!id) {
            return;
        }
        if (size_t(*id) >= sprites.size()) {
            sprites.resize(size_t(*id) + 1, 0);
        }
        sprites[size_t(*id)] = decimal(form, "sprite", -1);
    });
}

std::vector<StockItem>& stock_list_at(std::vector<std::vector<StockItem>>& lists, int32_t id)
{
    return row_at(lists, id);
}

std::vector<StockItem> read_stock_items(SexpRef row)
{
    std::vector<StockItem> items;
    const SexpRef list = bsexp::sexp_find_list(row, "items");
    for (bsexp::SexpIter it = bsexp::sexp_children_begin(list), end = bsexp::sexp_iter_end(it);
         bsexp::sexp_iter_not_equal(it, end); bsexp::sexp_iter_next(it)) {
        const SexpRef item = bsexp::sexp_iter_deref(it);
        // An item is a list of two numbers, so (3 1) becomes StockItem{3, 1}; the list's head word
        // and shorter lists are skipped.
        if (!bsexp::sexp_is_list(item) || bsexp::sexp_child_count(item) < 2) {
            continue;
        }
        items.push_back(
            StockItem{atom_int(bsexp::sexp_nth_child(item, 0)), atom_int(bsexp::sexp_nth_child(item, 1))});
    }
    return items;
}

// The word picks which forms of the shared document go into this set of lists. A repeated id
// replaces the earlier list.
void read_stock(const SexpDocument& doc, std::string_view word, std::vector<std::vector<StockItem>>& lists)
{
    for_each_table_row(doc, word, [&](SexpRef form) {
        const int32_t id = decimal(form, "id", -1);
        if (id < 0 || id > kMaxTableRowId) {
            return;
        }
        stock_list_at(lists, id) = read_stock_items(form);
    });
}

// (key ROW TUNE) of a machine build; leaves row and tune alone when the list is short.
void read_build_part(SexpRef parent, std::string_view key, int32_t& row, int32_t& tune)
{
    const SexpRef list = bsexp::sexp_find_list(parent, key);
    // The key itself is the first child, so a full entry counts three.
    if (bsexp::sexp_child_count(list) < 3) {
        return;
    }
    row = bsexp::sexp_node_int(bsexp::sexp_nth_child(list, 1));
    tune = bsexp::sexp_node_int(bsexp::sexp_nth_child(list, 2));
}

// Works on the stored build in place, unlike read_part_rows. The name, colour and sticker are set
// anew by each form, while parts and options it leaves out keep their values.
void read_machine_builds(LoadContext& ctx, const SexpDocument& doc, std::vector<ResolvedBuild>& builds)
{
    static constexpr std::string_view kWeaponKeys[4] = {"arm_a", "arm_b", "back_a", "back_b"};
    for_each_table_row(doc, "gantrek", [&](SexpRef form) {
        const std::optional<int32_t> id = row_id(form);
        if (!id) {
            return;
        }
        // A later row with the same id keeps the parts it does not name.
        ResolvedBuild& build = row_at(builds, *id);
        read_part_name(ctx, form, build);
        read_build_part(form, "body", build.body, build.body_tune);
        read_build_part(form, "leg", build.leg, build.leg_tune);
        read_build_part(form, "chip", build.chip, build.chip_tune);
        const SexpRef weapons = bsexp::sexp_find_list(form, "weapon");
        for (size_t i = 0; i < 4; ++i) {
            read_build_part(weapons, kWeaponKeys[i], build.weapon_rows[i], build.weapon_tunes[i]);
        }
        build.color = decimal(form, "color", 0);
        build.sticker = decimal(form, "sticker", kMaxStickerRow);
        const SexpRef options = bsexp::sexp_find_list(form, "option");
        const uint32_t values = bsexp::sexp_child_count(options);
        // The count includes the head word, so a list of 4 children gives options 0 to 2. Writing
        // i + 1 < values rather than i < values - 1 matters when the count is 0, as the unsigned
        // subtraction would wrap around. Values past the array are ignored.
        for (uint32_t i = 0; i + 1 < values && i < build.option_rows.size(); ++i) {
            build.option_rows[i] = bsexp::sexp_node_int(bsexp::sexp_nth_value(options, i));
        }
    });
}

// Stops at the first table that can't be read, leaving the tables before it filled. One document
// is reused, so a table's rows must be copied out before the next read.
bool load_tables(LoadContext& ctx, PartCatalogue& c, std::string& error)
{
    SexpDocument doc;
    if (!read_table(ctx, "tables/bodies.sexp", doc, error)) {
        return false;
    }
    read_part_rows(ctx, doc, "body", c.bodies, read_body);
    if (!read_table(ctx, "tables/legs.sexp", doc, error)) {
        return false;
    }
    read_part_rows(ctx, doc, "leg", c.legs, read_leg);
    if (!read_table(ctx, "tables/arm_weapons.sexp", doc, error)) {
        return false;
    }
    read_part_rows(ctx, doc, "weapon", c.arm_weapons, read_weapon);
    if (!read_table(ctx, "tables/back_weapons.sexp", doc, error)) {
        return false;
    }
    read_part_rows(ctx, doc, "weapon", c.back_weapons, read_weapon);
    if (!read_table(ctx, "tables/chips.sexp", doc, error)) {
        return false;
    }
    read_part_rows(ctx, doc, "chip", c.chips, read_chip);
    if (!read_table(ctx, "tables/options.sexp", doc, error)) {
        return false;
    }
    read_part_rows(ctx, doc, "option", c.options, read_option);
    if (!read_table(ctx, "tables/colors.sexp", doc, error)) {
        return false;
    }
    read_part_rows(ctx, doc, "color", c.colors, read_paint);
    if (!read_table(ctx, "tables/stickers.sexp", doc, error)) {
        return false;
    }
    read_part_rows(ctx, doc, "sticker", c.stickers, read_paint);
    if (!read_table(ctx, "tables/identities.sexp", doc, error)) {
        return false;
    }
    read_identities(doc, c.identity_sprites);
    // Each of the three stock tables reads the shared file on its own.
    static constexpr std::string_view kStockWords[3] = {"parts", "chip", "gantrek"};
    std::vector<std::vector<StockItem>>* stock_lists[3] = {&c.shop_parts, &c.shop_chips, &c.shop_gantreks};
    for (size_t i = 0; i < 3; ++i) {
        if (!read_table(ctx, "tables/shop_stock.sexp", doc, error)) {
            return false;
        }
        read_stock(doc, kStockWords[i], *stock_lists[i]);
    }
    if (!read_table(ctx, "tables/gantreks.sexp", doc, error)) {
        return false;
    }
    read_machine_builds(ctx, doc, c.machine_builds);
    return true;
}

// Returns a pointer into the table, which stays valid until that table grows or is loaded again.
// In a table of 10 rows, index 12 gives row 0 and -1 gives null.
template <typename Row>
const Row* lookup(const std::vector<Row>& table, int index)
{
    if (index < 0 || table.empty()) {
        return nullptr;
    }
    // Past the end gives the first row: the screens rely on it.
    return size_t(index) < table.size() ? &table[size_t(index)] : &table.front();
}

} // namespace

// Doesn't clear the catalogue first, so rows from an earlier load remain where no form replaces
// them. A failed load may leave it partly filled, and the loaded flag is what tells this from a
// complete one.
bool load_part_catalogue(PartCatalogue& catalogue, const TableFiles& files, std::string& error)
{
    LoadContext ctx{files, {}};
    read_glyph_map(ctx);
    const bool ok = load_tables(ctx, catalogue, error);
    catalogue.loaded = ok;
    return ok;
}

const BodyRow* catalogue_body(const PartCatalogue& catalogue, int index)
{
    return lookup(catalogue.bodies, index);
}

const LegRow* catalogue_leg(const PartCatalogue& catalogue, int index)
{
    return lookup(catalogue.legs, index);
}

// Kinds other than the arm weapon read the back weapon table, so the caller must have checked the
// kind.
const WeaponRow* catalogue_weapon(const PartCatalogue& catalogue, int kind, int index)
{
    return lookup(kind == kPartArmWeapon ? catalogue.arm_weapons : catalogue.back_weapons, index);
}

const ChipRow* catalogue_chip(const PartCatalogue& catalogue, int index)
{
    return lookup(catalogue.chips, index);
}

const OptionRow* catalogue_option(const PartCatalogue& catalogue, int index)
{
    return lookup(catalogue.options, index);
}

// In the same way, kinds other than the colour read the stickers.
const PaintRow* catalogue_paint(const PartCatalogue& catalogue, int kind, int index)
{
    return lookup(kind == kPartColor ? catalogue.colors : catalogue.stickers, index);
}

// Gives the head that the rows of different kinds share; this switch is the check on the kind that
// catalogue_weapon and catalogue_paint leave to their caller. An unknown kind gives null.
const PartRowHead* catalogue_row(const PartCatalogue& catalogue, int kind, int index)
{
    switch (kind) {
    case kPartBody:
        return catalogue_body(catalogue, index);
    case kPartLeg:
        return catalogue_leg(catalogue, index);
    case kPartArmWeapon:
    case kPartBackWeapon:
        return catalogue_weapon(catalogue, kind, index);
    case kPartChip:
        return catalogue_chip(catalogue, index);
    case kPartOption:
        return catalogue_option(catalogue, index);
    case kPartColor:
    case kPartSticker:
        return catalogue_paint(catalogue, kind, index);
    default:
        return nullptr;
    }
}

// Unlike lookup, an identity past the end gives -1, not the first entry.
int32_t identity_sprite(const PartCatalogue& catalogue, int identity)
{
    if (identity < 0 || size_t(identity) >= catalogue.identity_sprites.size()) {
        return -1;
    }
    return catalogue.identity_sprites[size_t(identity)];
}

// Returns the class byte of a part. A negative index or an empty table leaves code unset and gives
// 8, as does a kind below the known ones; kinds above the option, such as colours and stickers,
// give 7. An index past the end takes the first row's class.
uint8_t part_class_of(const PartCatalogue& catalogue, int kind, int index)
{
    constexpr uint8_t kNotFound = 8;
    constexpr uint8_t kNoClass = 7;
    std::optional<int32_t> code;
    switch (kind) {
    case kPartBody:
        if (const BodyRow* row = catalogue_body(catalogue, index)) {
            code = row->body_class;
        }
        break;
    case kPartLeg:
        if (const LegRow* row = catalogue_leg(catalogue, index)) {
            code = row->maker;
        }
        break;
    case kPartArmWeapon:
    case kPartBackWeapon:
        if (const WeaponRow* row = catalogue_weapon(catalogue, kind, index)) {
            code = row->maker;
        }
        break;
    case kPartChip:
        if (const ChipRow* row = catalogue_chip(catalogue, index)) {
            code = row->style;
        }
        break;
    case kPartOption:
        if (const OptionRow* row = catalogue_option(catalogue, index)) {
            code = row->style;
        }
        break;
    default:
        return kind > kPartOption ? kNoClass : kNotFound;
    }
    // Keeps the low byte: a class of -1 comes out as 255, distinct from 7 and 8.
    return code ? uint8_t(uint32_t(*code) & 0xffu) : kNotFound;
}

// Goes from the chip's row to its family and from there to the identity's sprite; the result is -1
// if a step finds nothing.
int32_t chip_identity_sprite(const PartCatalogue& catalogue, const OwnedPart& part)
{
    if (part.kind != kPartChip || part.part < 0) {
        return -1;
    }
    const ChipRow* row = catalogue_chip(catalogue, part.part);
    return row ? identity_sprite(catalogue, row->family) : -1;
}

int32_t color_swatch_sprite(const PartCatalogue& catalogue, const OwnedPart& part)
{
    if (part.kind != kPartColor || part.part < 0) {
        return -1;
    }
    const PaintRow* row = catalogue_paint(catalogue, kPartColor, part.part);
    // The row is null here just when the table is empty, since the index isn't negative. The
    // selector is cut to its low byte, so 260 picks the base plus 4.
    return row ? int32_t(uint32_t(row->selector) & 0xffu) + kColorSwatchSpriteBase : -1;
}

// Takes the same steps as color_swatch_sprite, with the sticker table and its own base.
int32_t sticker_sprite(const PartCatalogue& catalogue, const OwnedPart& part)
{
    if (part.kind != kPartSticker || part.part < 0) {
        return -1;
    }
    const PaintRow* row = catalogue_paint(catalogue, kPartSticker, part.part);
    return row ? int32_t(uint32_t(row->selector) & 0xffu) + kStickerSpriteBase : -1;
}
