#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tables/body_row.h"
#include "tables/chip_row.h"
#include "tables/leg_row.h"
#include "tables/option_row.h"
#include "tables/paint_row.h"
#include "tables/part_row_head.h"
#include "tables/resolved_build.h"
#include "tables/stock_item.h"
#include "tables/weapon_row.h"
#include "world/game_state/owned_part.h"

struct TableFiles;

// Part kinds, as owned parts and the lookups number them.
enum PartKind : int {
    kPartBody = 0,
    kPartLeg = 1,
    kPartArmWeapon = 2,
    kPartBackWeapon = 3,
    kPartChip = 4,
    kPartOption = 5,
    kPartColor = 6,
    kPartSticker = 7,
};

// Row, identity and stock ids above this are refused: the largest table the data
// holds has a few hundred rows, and one bad id must not make a table of billions.
constexpr int32_t kMaxTableRowId = 65535;

// The front end's read-only copy of every machine part the game knows. Tables are
// indexed by row id; gaps hold default rows.
struct PartCatalogue {
    std::vector<BodyRow> bodies;
    std::vector<LegRow> legs;
    std::vector<WeaponRow> arm_weapons;
    std::vector<WeaponRow> back_weapons;
    std::vector<ChipRow> chips;
    std::vector<OptionRow> options;
    std::vector<PaintRow> colors;
    std::vector<PaintRow> stickers;
    std::vector<int32_t> identity_sprites;
    std::vector<std::vector<StockItem>> shop_parts;
    std::vector<std::vector<StockItem>> shop_chips;
    std::vector<std::vector<StockItem>> shop_gantreks;
    std::vector<ResolvedBuild> machine_builds;
    // True when the last load read every table.
    bool loaded = false;
};

// Reads every table of the catalogue through files. Rows already present are
// overwritten by id, others stay. False with the reader's error text (and the
// extraction family to run again) when a table is missing or does not parse.
bool load_part_catalogue(PartCatalogue& catalogue, const TableFiles& files, std::string& error);

// Row lookups: null for a negative index or an empty table; an index at or past the
// end gives the table's first row.
const BodyRow* catalogue_body(const PartCatalogue& catalogue, int index);
const LegRow* catalogue_leg(const PartCatalogue& catalogue, int index);
// Kind 2 the arm weapons, any other kind the back weapons.
const WeaponRow* catalogue_weapon(const PartCatalogue& catalogue, int kind, int index);
const ChipRow* catalogue_chip(const PartCatalogue& catalogue, int index);
const OptionRow* catalogue_option(const PartCatalogue& catalogue, int index);
// Kind 6 the colours, any other kind the stickers.
const PaintRow* catalogue_paint(const PartCatalogue& catalogue, int kind, int index);
// The common head of a row of any kind 0..7; null for other kinds.
const PartRowHead* catalogue_row(const PartCatalogue& catalogue, int kind, int index);

// The sprite of an identity, -1 when the id is out of range.
int32_t identity_sprite(const PartCatalogue& catalogue, int identity);

// The low 8 bits of a row's class code (body class, maker or style) for kinds 0..5;
// 8 when the row is not found; 7 for kinds above 5.
uint8_t part_class_of(const PartCatalogue& catalogue, int kind, int index);

// Registry rows of the 2D sprites that swatches and stickers are drawn with.
constexpr int32_t kColorSwatchSpriteBase = 3306;
constexpr int32_t kStickerSpriteBase = 3361;

int32_t chip_identity_sprite(const PartCatalogue& catalogue, const OwnedPart& part);
int32_t color_swatch_sprite(const PartCatalogue& catalogue, const OwnedPart& part);
int32_t sticker_sprite(const PartCatalogue& catalogue, const OwnedPart& part);
