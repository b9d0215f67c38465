#pragma once

#include <cstdint>

#include "tables/stock_item.h"

struct Garages;
struct PartCatalogue;
struct PartListEntry;
struct StoryProgress;

// The parts shop's trades: which message box a chosen part, colour, sticker or chip leads
// to, and what a confirmed purchase or sale does to the owned parts, flags and money.

// A message box and the follow-up code run when it is dismissed or answered yes; a
// question is the yes/no kind.
struct ShopBox {
    std::int32_t box = -1;
    std::int32_t code = 0;
    bool question = false;

    friend bool operator==(const ShopBox&, const ShopBox&) = default;
};

// The boxes and codes of the part and chip trades.
inline constexpr std::int32_t kShopBoxChipStockFull = 0;
inline constexpr std::int32_t kShopBoxChipNoMoney = 1;
inline constexpr std::int32_t kShopBoxChipBought = 2;
inline constexpr std::int32_t kShopBoxStockFull = 3;
inline constexpr std::int32_t kShopBoxNoMoney = 4;
inline constexpr std::int32_t kShopBoxPaintOwned = 5;
inline constexpr std::int32_t kShopBoxPaintQuestion = 6;
inline constexpr std::int32_t kShopBoxBought = 13;
inline constexpr std::int32_t kShopBoxSaleQuestion = 22;
inline constexpr std::int32_t kShopBoxInUse = 23;
inline constexpr std::int32_t kShopBoxNothingToSell = 24;
inline constexpr std::int32_t kShopBoxSold = 25;
inline constexpr std::int32_t kShopBoxNoChips = 26;
inline constexpr std::int32_t kShopBoxChipSaleQuestion = 27;
inline constexpr std::int32_t kShopBoxChipOnMachine = 28;
inline constexpr std::int32_t kShopCodePartList = 0;
inline constexpr std::int32_t kShopCodeTabs = 1;
inline constexpr std::int32_t kShopCodeChipList = 3;
inline constexpr std::int32_t kShopCodePurchase = 10;
inline constexpr std::int32_t kShopCodeSale = 11;
inline constexpr std::int32_t kShopCodeChipSaleAsk = 12;
inline constexpr std::int32_t kShopCodeNameChip = 101;

// Accept on a part-list entry of a kind at a price. Selling: the sale question for a part
// no garage holds and no build names or paint no garage wears, else the in-use box. Buying: money first, then
// an owned colour or sticker, or a full stock for other kinds; else the purchase question,
// for a part the box its class names (`class_box`).
ShopBox part_trade_box(const Garages& garages, std::int64_t money, std::int32_t kind,
                       const PartListEntry& entry, bool selling, std::int32_t price, std::int32_t class_box);

// Code 10: the colour's or sticker's owned flag set, or the part into the first free slot;
// the price paid and the bought box. False, changing nothing, when no slot is free.
bool part_purchase(Garages& garages, StoryProgress& story, std::int32_t kind, const PartListEntry& entry,
                   std::int32_t price);
// Code 11: the flag cleared or the entry's slot freed, the price added.
void part_sale(Garages& garages, StoryProgress& story, std::int32_t kind, const PartListEntry& entry,
               std::int32_t price);

// Buying a chip of the day's stock at its price (never halved): box 0 with no free slot,
// box 1 with money short (both code 3), else the chip in the first free slot with its
// default name, the price paid and box 2 with code 101; `new_slot` takes its slot.
ShopBox chip_purchase(const PartCatalogue& catalogue, Garages& garages, StoryProgress& story,
                      const StockItem& chip, std::int32_t price, std::int32_t& new_slot);
// Accept on an owned chip to sell: box 28 when a garage holds it or a build names it, else
// the sale question.
ShopBox chip_sale_box(const Garages& garages, std::int32_t slot);
// Code 13: the price added and the slot freed.
void chip_sale(Garages& garages, StoryProgress& story, std::int32_t slot, std::int32_t price);

// An owned-part slot emptied: no garage, tune 0, no kind, no part, no name.
void owned_slot_free(Garages& garages, std::int32_t slot);
