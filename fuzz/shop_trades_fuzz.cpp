// Runs the parts shop's trades over arbitrary garages, stock rows and a script of trades:
// parts, colours and stickers bought and sold, chips bought and sold, used machines bought
// into a garage. No crash, money stays within 0..99,999,999, a sold part is no build's, and
// every bought part lands in a slot that was free. The lists are built again only after a
// trade that changed the garages: building them (a sort of every owned part) is most of a run.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "frontend/garage/garage_status.h"
#include "frontend/garage/part_inventory.h"
#include "frontend/shops/part_trades.h"
#include "frontend/shops/shop_price.h"
#include "frontend/shops/used_machines.h"
#include "fuzz_bytes.h"
#include "fuzz_check.h"
#include "tables/part_catalogue.h"
#include "tables/story_operations.h"
#include "world/data/battle_schedule.h"
#include "world/game_state/garages.h"
#include "world/game_state/story_progress.h"

namespace {

// Drives the shop's trade functions with a garage state, a story state and a catalogue, all taken
// from the input before the first trade. The loop then reads a trade and its arguments, gets a
// price and an answer box, and changes the garages only if the answer allows it; a chip purchase
// answers and trades in one call. The order of reads matters: the input's front fills the garages,
// and the rest is used up in sequence.
constexpr int kShopFuzzRows = 6;
constexpr int kShopFuzzSteps = 8;

PartCatalogue shop_fuzz_catalogue(qt_fuzz::FuzzBytes& in)
{
    PartCatalogue c;
    c.bodies.resize(kShopFuzzRows);
    c.legs.resize(kShopFuzzRows);
    c.arm_weapons.resize(kShopFuzzRows);
    c.back_weapons.resize(kShopFuzzRows);
    c.chips.resize(kShopFuzzRows);
    c.options.resize(kShopFuzzRows);
    c.colors.resize(kShopFuzzRows);
    c.stickers.resize(kShopFuzzRows);
    for (int i = 0; i < kShopFuzzRows; ++i) {
        c.bodies[std::size_t(i)].body_class = in.next();
        c.bodies[std::size_t(i)].price.mode = 2;
        c.bodies[std::size_t(i)].price.base = double(in.next16());
        c.options[std::size_t(i)].price = in.next16();
        c.colors[std::size_t(i)].price = in.next16();
        c.chips[std::size_t(i)].price.base = double(in.next());
        c.chips[std::size_t(i)].name_glyphs.assign(in.next() % 12, std::int16_t(in.next() - 2));
    }
    // Machines whose parts are any rows, negative and past the tables included.
    for (int m = 0; m < 8; ++m) {
        ResolvedBuild b;
        b.body = std::int8_t(in.next());
        b.leg = std::int8_t(in.next());
        b.chip = std::int8_t(in.next());
        for (std::int32_t& w : b.weapon_rows)
            w = std::int8_t(in.next());
        for (std::int32_t& o : b.option_rows)
            o = std::int8_t(in.next());
        c.machine_builds.push_back(b);
    }
    c.shop_gantreks.resize(2);
    // List 0 stays empty and list 1 gets 0 to 11 pairs. Braces evaluate left to right, so the
    // input's order decides which byte is which.
    for (int k = in.next() % 12; k > 0; --k)
        c.shop_gantreks[1].push_back({std::int8_t(in.next()), std::int8_t(in.next())});
    return c;
}

// Looks through the seven single places of each build and then its options. A place holding -1
// would match a slot of -1, so pass the slot of an owned part.
bool shop_fuzz_slot_in_a_build(const Garages& g, std::int32_t slot)
{
    for (const GarageBuild& b : g.builds) {
        const std::int16_t places[] = {b.body, b.leg, b.arm[0], b.arm[1], b.back[0], b.back[1], b.chip};
        if (std::find(std::begin(places), std::end(places), slot) != std::end(places) ||
            std::find(b.option.begin(), b.option.end(), slot) != b.option.end())
            return true;
    }
    return false;
}

void shop_fuzz_money(const StoryProgress& story)
{
    CHECK(story.money >= 0 && story.money <= StoryProgress::kMoneyMax);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qt_fuzz::FuzzBytes in{data, size};
    Garages garages{};
    // The bytes are laid straight over the struct, so its fields may hold values far out of range.
    // A short input leaves the tail zero.
    const std::size_t take = std::min(size, sizeof(Garages));
    std::memcpy(&garages, data, take);
    in.at = take;
    StoryProgress story{};
    // Two bytes times 1531 reach at most 100,334,085, which still fits 32 bits; the remainder
    // wraps that to 334,085, so the start money is never above kMoneyMax.
    story.money = std::int32_t(std::uint32_t(in.next16()) * 1531u % (StoryProgress::kMoneyMax + 1u));
    story.rules.shop_divisor = in.next();
    story.day = in.next();
    const PartCatalogue catalogue = shop_fuzz_catalogue(in);
    BattleSchedule schedule;
    schedule.days.assign(BattleSchedule::kDays, {});
    // The remainder keeps the sign, giving -2 to 2, although the catalogue has only shop_gantreks
    // 0 and 1. Just this one day is filled, and story.day itself is not reduced.
    schedule.days[std::size_t(story.day % BattleSchedule::kDays)].gantrek = std::int8_t(in.next()) % 3;

    PartLists lists;
    // True at the start so that the lists exist before the first trade reads them.
    bool changed = true;
    for (int step = 0; step < kShopFuzzSteps && in.more(); ++step) {
        if (changed) {
            inventory_build_lists(catalogue, garages, lists);
            inventory_mark_sides(garages, lists);
            changed = false;
        }
        // 0 buys and 1 sells a part, 2 buys and 3 sells a chip, and 4 buys a used machine. With
        // kind kPartChip, 0 and 1 fail the first test and end in the machine branch too.
        const std::uint8_t op = in.next() % 5;
        const std::int32_t kind = std::int32_t(in.next() % 8);
        const bool selling = op == 1;
        if (op <= 1 && kind != kPartChip) {
            PartListEntry entry;
            if (selling) {
                const PartList& list = lists[std::size_t(kind)];
                // With nothing to sell the step ends here, which also avoids a remainder by zero.
                if (list.entries.empty())
                    continue;
                entry = list.entries[in.next() % list.entries.size()];
            } else {
                entry.part = std::int8_t(in.next());
                entry.tune = std::int8_t(in.next());
            }
            const std::int32_t price =
                shop_price(catalogue, story.rules.shop_divisor, kind, entry.part, entry.tune, selling);
            const ShopBox box = part_trade_box(garages, story.money, kind, entry, selling, price, 7);
            if (box.code == kShopCodeSale) {
                part_sale(garages, story, kind, entry, price);
                changed = true;
                if (kind != kPartColor && kind != kPartSticker)
                    CHECK(!shop_fuzz_slot_in_a_build(garages, entry.slot));
            } else if (box.code == kShopCodePurchase) {
                // Has to be read before the purchase, which fills the slot.
                const std::int32_t free = stock_free_slot(garages.owned);
                // Set before the result is known: a purchase that returns false costs only a
                // rebuild, and old lists are never used after one that went through.
                changed = true;
                if (part_purchase(garages, story, kind, entry, price) && kind != kPartColor &&
                    kind != kPartSticker) {
                    CHECK(free >= 0);
                    CHECK(garages.owned[std::size_t(free)].part == std::int16_t(entry.part));
                    CHECK(garages.owned[std::size_t(free)].kind == kind);
                }
            }
        } else if (op == 2) {
            const StockItem chip{std::int8_t(in.next()), std::int8_t(in.next())};
            const std::int32_t price =
                shop_price(catalogue, story.rules.shop_divisor, kPartChip, chip.id, chip.tune, false);
            const std::int32_t free = stock_free_slot(garages.owned);
            std::int32_t new_slot = -1;
            const ShopBox box = chip_purchase(catalogue, garages, story, chip, price, new_slot);
            changed = true;
            if (box.box == kShopBoxChipBought) {
                CHECK(new_slot == free && free >= 0);
                CHECK(garages.owned[std::size_t(free)].kind == kPartChip);
            }
        } else if (op == 3) {
            const PartList& chips = lists[kPartChip];
            if (chips.entries.empty())
                continue;
            // This reference stays valid across the sale, since the lists are built again only at
            // the top of a later step.
            const PartListEntry& entry = chips.entries[in.next() % chips.entries.size()];
            if (chip_sale_box(garages, entry.slot).code == kShopCodeChipSaleAsk) {
                // Tested before the sale, because the box must not offer a chip that some build
                // still uses.
                CHECK(!shop_fuzz_slot_in_a_build(garages, entry.slot));
                changed = true;
                chip_sale(
                    garages, story, entry.slot,
                    shop_price(catalogue, story.rules.shop_divisor, kPartChip, entry.part, entry.tune, true));
                CHECK(garages.owned[std::size_t(entry.slot)].part == -1);
            }
        } else {
            const std::vector<UsedMachine> offer = used_machines_on_offer(catalogue, schedule, story);
            CHECK(offer.size() <= kUsedMachinesShown);
            if (offer.empty())
                continue;
            const UsedMachine& machine = offer[in.next() % offer.size()];
            const UsedMachineBuy buy = used_machine_buy(catalogue, garages, story.money, machine);
            // A negative box lets the deal go on, and the target itself then puts the machine into
            // buy.garage and takes the price.
            if (buy.box < 0) {
                CHECK(garage_can_take_machine(catalogue, garages, machine.build, buy.garage));
                garage_put_machine(garages, machine.build, buy.garage);
                changed = true;
                // Widened before the minus sign, so that negating can't overflow 32 bits.
                add_money(story, -std::int64_t(machine.price));
            }
        }
        // Steps that ended early traded nothing, so they can skip this.
        shop_fuzz_money(story);
    }
    return 0;
}
