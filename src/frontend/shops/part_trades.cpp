/*
 * Picks the message box for a shop trade and, once the player has agreed, moves the goods and the
 * money. Colours and stickers are owned flags indexed by id, while the other kinds take up a slot
 * in the owned parts. part_trade_box and chip_sale_box just read the state, and part_purchase,
 * part_sale and chip_sale act on it later. chip_purchase does both at once: it checks, buys and
 * returns the box to show.
 */
#include "frontend/shops/part_trades.h"

#include "frontend/garage/garage_status.h"
#include "frontend/garage/part_inventory.h"
#include "frontend/garage/part_list.h"
#include "frontend/shops/owned_chip_name.h"
#include "tables/part_catalogue.h"
#include "tables/story_operations.h"
#include "world/game_state/garages.h"
#include "world/game_state/story_progress.h"

namespace {

bool pt_paint(std::int32_t kind)
{
    return kind == kPartColor || kind == kPartSticker;
}

// The owned flag of colour or sticker `id`; null outside the tables.
std::uint8_t* pt_paint_flag(Garages& garages, std::int32_t kind, std::int32_t id)
{
    if (kind == kPartColor && id >= 0 && id < Garages::kColors)
        return &garages.colors_owned[std::size_t(id)];
    if (kind == kPartSticker && id >= 0 && id < Garages::kStickers)
        return &garages.stickers_owned[std::size_t(id)];
    return nullptr;
}

// A kind other than colour is read as a sticker here, so callers test pt_paint first. An id
// outside its table counts as not owned.
bool pt_paint_owned(const Garages& garages, std::int32_t kind, std::int32_t id)
{
    if (kind == kPartColor)
        return id >= 0 && id < Garages::kColors && garages.colors_owned[std::size_t(id)] != 0;
    return id >= 0 && id < Garages::kStickers && garages.stickers_owned[std::size_t(id)] != 0;
}

bool pt_slot_in_range(std::int32_t slot)
{
    return slot >= 0 && slot < kOwnedPartSlotCount;
}

// Whether a build names the slot, whatever the slot's own garage byte says: a sale must
// not leave a machine pointing at an empty slot.
bool pt_slot_in_a_build(const Garages& garages, std::int32_t slot)
{
    for (const GarageBuild& b : garages.builds) {
        // A build holds slot numbers, not parts, so the search compares numbers place by place;
        // the option slots are an array of their own and get a second loop.
        const std::int16_t places[] = {b.body, b.leg, b.arm[0], b.arm[1], b.back[0], b.back[1], b.chip};
        for (const std::int16_t place : places) {
            if (place == slot)
                return true;
        }
        for (const std::int16_t place : b.option) {
            if (place == slot)
                return true;
        }
    }
    return false;
}

} // namespace

void owned_slot_free(Garages& garages, std::int32_t slot)
{
    if (!pt_slot_in_range(slot))
        return;
    OwnedPart& part = garages.owned[std::size_t(slot)];
    part.garage = -1;
    part.tune = 0;
    part.kind = -1;
    part.part = -1;
    part.name.fill(-1);
}

ShopBox part_trade_box(const Garages& garages, std::int64_t money, std::int32_t kind,
                       const PartListEntry& entry, bool selling, std::int32_t price, std::int32_t class_box)
{
    if (selling) {
        // Both tests must pass for a part: its garage byte is -1 and no build names its slot.
        // Paint has no slot, so it is judged by whether a garage wears it.
        const bool free = pt_paint(kind) ? !garage_uses_paint(garages, kind, entry.part)
                                         : entry.garage == -1 && !pt_slot_in_a_build(garages, entry.slot);
        return free ? ShopBox{kShopBoxSaleQuestion, kShopCodeSale, true}
                    : ShopBox{kShopBoxInUse, kShopCodePartList};
    }
    // Money is looked at first: an owned sticker with money short shows the money box.
    if (money < price)
        return {kShopBoxNoMoney, kShopCodePartList};
    if (pt_paint(kind)) {
        if (pt_paint_owned(garages, kind, entry.part))
            return {kShopBoxPaintOwned, kShopCodePartList};
        return {kShopBoxPaintQuestion, kShopCodePurchase, true};
    }
    // Paint has returned by now, so a full stock never blocks buying a colour or sticker.
    if (stock_free_slot(garages.owned) < 0)
        return {kShopBoxStockFull, kShopCodePartList};
    return {class_box, kShopCodePurchase, true};
}

bool part_purchase(Garages& garages, StoryProgress& story, std::int32_t kind, const PartListEntry& entry,
                   std::int32_t price)
{
    if (pt_paint(kind)) {
        std::uint8_t* flag = pt_paint_flag(garages, kind, entry.part);
        // An id outside the tables ends the purchase here, before the money is touched.
        if (flag == nullptr)
            return false;
        *flag = 1;
    } else {
        const std::int32_t slot = stock_free_slot(garages.owned);
        if (slot < 0)
            return false;
        OwnedPart& part = garages.owned[std::size_t(slot)];
        part.garage = -1;
        // The owned record is narrower than the list entry: tune has to fit in 8 signed bits, kind
        // and part id in 16.
        part.tune = std::int8_t(entry.tune);
        part.kind = std::int16_t(kind);
        part.part = std::int16_t(entry.part);
        part.name.fill(-1);
    }
    // Reached only after the flag is set or the slot filled, so a refused purchase costs nothing.
    // The price is widened to 64 bits before its sign is turned.
    add_money(story, -std::int64_t(price));
    return true;
}

void part_sale(Garages& garages, StoryProgress& story, std::int32_t kind, const PartListEntry& entry,
               std::int32_t price)
{
    if (pt_paint(kind)) {
        if (std::uint8_t* flag = pt_paint_flag(garages, kind, entry.part))
            *flag = 0;
    } else {
        owned_slot_free(garages, entry.slot);
    }
    add_money(story, price);
}

ShopBox chip_purchase(const PartCatalogue& catalogue, Garages& garages, StoryProgress& story,
                      const StockItem& chip, std::int32_t price, std::int32_t& new_slot)
{
    // Stock comes before money here, the reverse of part_trade_box: with a full stock and too
    // little money the player sees the stock box.
    const std::int32_t slot = stock_free_slot(garages.owned);
    if (slot < 0)
        return {kShopBoxChipStockFull, kShopCodeChipList};
    if (story.money < price)
        return {kShopBoxChipNoMoney, kShopCodeChipList};
    OwnedPart& part = garages.owned[std::size_t(slot)];
    part.garage = -1;
    part.tune = std::int8_t(chip.tune);
    part.kind = kPartChip;
    part.part = std::int16_t(chip.id);
    part.name.fill(-1);
    // Has to follow the write of part.part, which it uses to look up the catalogue row.
    owned_chip_default_name(catalogue, garages, slot);
    // Written on success alone; after either refusal the caller's value is unchanged.
    new_slot = slot;
    add_money(story, -std::int64_t(price));
    return {kShopBoxChipBought, kShopCodeNameChip};
}

ShopBox chip_sale_box(const Garages& garages, std::int32_t slot)
{
    // The range test stands first because the next operand indexes the owned parts with the slot.
    if (pt_slot_in_range(slot) &&
        (garages.owned[std::size_t(slot)].garage != -1 || pt_slot_in_a_build(garages, slot)))
        return {kShopBoxChipOnMachine, kShopCodeChipList};
    return {kShopBoxChipSaleQuestion, kShopCodeChipSaleAsk, true};
}

void chip_sale(Garages& garages, StoryProgress& story, std::int32_t slot, std::int32_t price)
{
    add_money(story, price);
    owned_slot_free(garages, slot);
}
