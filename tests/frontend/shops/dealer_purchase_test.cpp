/*
 * Checks buying a ready-made machine in the order a purchase takes: dealer_offer_price sets the
 * price, dealer_buy_check_of decides from money, free stock entries and garages whether a garage
 * may be chosen, and dealer_buy_into then sells into one garage or refuses. The check's result is
 * handed on to dealer_buy_into, and a refusal leaves money and garages as they were. Prices and
 * the decision table are compared with a Python model, which gets its cases as lines of text.
 * Small builders make the catalogue, the machine and the garages that the tests then alter.
 */
#include "frontend/shops/dealer_purchase.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/garage/inventory_fixture.h"
#include "support/test_support.h"
#include "world/game_state/garage_build.h"

namespace {

// The Python model's answer line for each input line.
std::vector<std::string> dealer_model(const std::vector<std::string>& lines)
{
    const std::string input = qt_test::process_temp_file("dealer_purchase_in.txt");
    {
        std::ofstream out(input);
        for (const std::string& line : lines)
            out << line << '\n';
    }
    const std::string command =
        std::string(QT_PC_CONFIG_PYTHON) + " " + QT_DEALER_PURCHASE_MODEL + " < " + input;
    std::vector<std::string> answers;
    FILE* pipe = popen(command.c_str(), "r");
    // No answers at all makes the callers' size checks fail before anything is indexed.
    if (pipe == nullptr)
        return answers;
    // fgets takes at most 255 characters here, so an answer line must fit in that to stay one
    // answer.
    char line[256];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        // The line break is removed because answers are compared with strings built without one.
        std::string answer(line);
        while (!answer.empty() && answer.back() == '\n')
            answer.pop_back();
        answers.push_back(answer);
    }
    pclose(pipe);
    return answers;
}

// Row 0 of each kind the machine uses: the body at the given price, the leg at 500, the
// rest free; the chip's default name has nine codes.
PartCatalogue dealer_catalogue(double body_price, double leg_price = 500)
{
    PartCatalogue c;
    c.bodies.resize(1);
    c.bodies[0].price = inventory_test::flat_curve(body_price);
    c.legs.resize(1);
    c.legs[0].price = inventory_test::flat_curve(leg_price);
    c.arm_weapons.resize(1);
    c.arm_weapons[0].price = inventory_test::flat_curve(0);
    c.back_weapons.resize(1);
    c.back_weapons[0].price = inventory_test::flat_curve(0);
    c.chips.resize(1);
    c.chips[0].price = inventory_test::flat_curve(0);
    // The -1 ends the name. The ninth code is there to be dropped: an owned part's name has nine
    // places, and the last is needed for its own -1.
    c.chips[0].name_glyphs = {11, 12, 13, 14, 15, 16, 17, 18, 19, -1};
    return c;
}

// Body, leg, chip and two weapons: five parts.
ResolvedBuild dealer_machine()
{
    ResolvedBuild m;
    m.body = 0;
    m.leg = 0;
    m.chip = 0;
    // -1 is an empty weapon place. The option rows keep their defaults, which count as no options.
    m.weapon_rows = {0, -1, 0, -1};
    return m;
}

Garages dealer_garages()
{
    Garages g{};
    // 0 is a valid garage and part number, so entries left at zero would pass for real parts; they
    // have to be filled with the empty value.
    g.owned.fill(empty_owned_part());
    g.builds.fill(empty_garage_build());
    // No garage is owned at the start, so a test sets just the bits it is about.
    g.unlocked = 0;
    g.selected = -1;
    return g;
}

TEST(DealerPurchase, PricesAgainstTheModel)
{
    const double totals[] = {1500, 5, 0, 1, 10, 333};
    const std::int32_t divisors[] = {0, 1, 2, 3, 0xFF};
    std::vector<std::string> lines;
    std::vector<std::int32_t> got;
    const ResolvedBuild machine = dealer_machine();
    for (const double total : totals) {
        // The leg is free here, so the body's price is the machine's whole worth and equals the
        // total sent to the model.
        const PartCatalogue catalogue = dealer_catalogue(total, 0);
        for (const std::int32_t d : divisors) {
            // Converted to an integer first, since std::to_string of a double would add six
            // decimals.
            lines.push_back("price " + std::to_string(std::int32_t(total)) + " " + std::to_string(d));
            got.push_back(dealer_offer_price(catalogue, &machine, d));
        }
    }
    const std::vector<std::string> model = dealer_model(lines);
    ASSERT_EQ(model.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(std::to_string(got[i]), model[i]) << lines[i];
    // 5 and a tenth is 5.5, and half of that, 2.75, is rounded to 3.
    const PartCatalogue five = dealer_catalogue(5, 0);
    EXPECT_EQ(dealer_offer_price(five, &machine, 2), 3) << "a divisor of 2 halves 5 to 3";
    // The body's 1000 and the leg's 500 make 1500, and a tenth on top gives 1650.
    EXPECT_EQ(dealer_offer_price(dealer_catalogue(1000), &machine, 1), 1650);
    EXPECT_EQ(dealer_offer_price(five, nullptr, 1), 0) << "no machine";
}

TEST(DealerPurchase, TheRoomAMachineNeeds)
{
    EXPECT_EQ(dealer_parts_needed(dealer_machine()), 5) << "two weapons and no options";
    ResolvedBuild full = dealer_machine();
    full.weapon_rows = {0, 0, 0, 0};
    // Body, leg and chip, four weapons and four options make 11. The last option comes after a
    // gap, so the count must not stop at the first -1.
    full.option_rows = {0, 0, 0, -1, -1, -1, -1, -1, -1, 0};
    EXPECT_EQ(dealer_parts_needed(full), 11);
    EXPECT_EQ(dealer_parts_needed(ResolvedBuild{}), 0);
    Garages g = dealer_garages();
    EXPECT_EQ(dealer_free_entries(g.owned), 255);
    // Setting the part number alone is enough for the entry to count as used.
    g.owned[7].part = 3;
    EXPECT_EQ(dealer_free_entries(g.owned), 254);
}

struct DealerBuyCase {
    std::int32_t money;
    std::int32_t free;
    const char* chosen; // garage 0: empty, full or locked
    bool spare;         // garage 9 owned and empty
};

// Garage 0 as the case has it, garage 9 as spare, and the stock used up to the free count.
Garages dealer_case_garages(const DealerBuyCase& c)
{
    Garages g = dealer_garages();
    const std::string chosen = c.chosen;
    // Bit 0 stands for garage 0; a "locked" case leaves it clear.
    if (chosen != "locked")
        g.unlocked |= 1u;
    std::size_t next = 0;
    if (chosen == "full") {
        g.owned[0] = OwnedPart{0, 0, 0, 0, {-1, -1, -1, -1, -1, -1, -1, -1, -1}};
        g.builds[0].body = 0;
        // Entry 0 now holds the body fitted in garage 0, so the filling below starts behind it and
        // does not overwrite it.
        next = 1;
    }
    if (c.spare)
        g.unlocked |= 1u << 9;
    // The filler parts belong to no garage and are added until exactly c.free entries are left.
    // The body of a full garage already counts as used, so such a case needs one filler fewer.
    while (dealer_free_entries(g.owned) > c.free && next < g.owned.size()) {
        g.owned[next] = OwnedPart{-1, 0, 5, 1, {-1, -1, -1, -1, -1, -1, -1, -1, -1}};
        ++next;
    }
    return g;
}

TEST(DealerPurchase, TheDecisionTableAgainstTheModel)
{
    const PartCatalogue catalogue = dealer_catalogue(1000);
    const ResolvedBuild machine = dealer_machine();
    const std::int32_t price = dealer_offer_price(catalogue, &machine, 1);
    ASSERT_EQ(price, 1650);
    std::vector<DealerBuyCase> cases;
    // Money just below, at and above the price, and room around the five parts needed, with three
    // states of garage 0 and the spare or not: 3 * 4 * 3 * 2 = 72 cases.
    for (const std::int32_t money : {price - 1, price, price + 1})
        for (const std::int32_t free : {0, 4, 5, 6})
            for (const char* chosen : {"empty", "full", "locked"})
                for (const bool spare : {false, true})
                    cases.push_back({money, free, chosen, spare});
    std::vector<std::string> lines;
    for (const DealerBuyCase& c : cases)
        lines.push_back("buy " + std::to_string(c.money) + " " + std::to_string(price) + " " +
                        std::to_string(c.free) + " 5 " + c.chosen + " " + (c.spare ? "1" : "0"));
    const std::vector<std::string> model = dealer_model(lines);
    ASSERT_EQ(model.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const DealerBuyCase& c = cases[i];
        Garages g = dealer_case_garages(c);
        // The model is told c.free, so the comparison means something only if the garages really
        // have that many free entries.
        ASSERT_EQ(dealer_free_entries(g.owned), c.free) << lines[i];
        const Garages before = g;
        std::int32_t money = c.money;
        const DealerBuyCheck check = dealer_buy_check_of(catalogue, g, &machine, money, price);
        std::int32_t message = check.message;
        // Any other message is already the final answer. With garage 9 spare the check can pass
        // although garage 0 is full or locked, and then it is dealer_buy_into that refuses garage
        // 0.
        if (message == kDealerChooseGarage)
            message = dealer_buy_into(catalogue, g, money, check, machine, price, 0);
        EXPECT_EQ(std::to_string(message) + " " + std::to_string(money), model[i]) << lines[i];
        if (message != kDealerBought) {
            EXPECT_EQ(g, before) << lines[i] << ": a refusal changes nothing";
            continue;
        }
        // The five parts take one entry each, so a purchase with exactly 5 free leaves 0.
        EXPECT_EQ(dealer_free_entries(g.owned), c.free - 5) << lines[i];
        const GarageBuild& build = g.builds[0];
        // The chip's number is used as an index next, so a build without one has to end the test
        // here.
        ASSERT_GE(build.chip, 0) << lines[i];
        const OwnedPart& chip = g.owned[std::size_t(build.chip)];
        EXPECT_EQ(chip.garage, 0);
        const std::array<std::int16_t, 9> name = {11, 12, 13, 14, 15, 16, 17, 18, -1};
        EXPECT_EQ(chip.name, name) << "the chip row's default name, eight codes at most";
    }
}

TEST(DealerPurchase, AMachineWithoutBodyLegOrChipIsNeverSold)
{
    const PartCatalogue catalogue = dealer_catalogue(1000);
    for (int missing = 0; missing < 3; ++missing) {
        // Rounds 0, 1 and 2 take away the body, the leg and the chip in turn.
        ResolvedBuild machine = dealer_machine();
        (missing == 0 ? machine.body : missing == 1 ? machine.leg : machine.chip) = -1;
        Garages g = dealer_garages();
        // Ten owned and empty garages, with a price of 1 and a million in money, leave the missing
        // part as the only reason to refuse.
        g.unlocked = 0x3FF;
        const DealerBuyCheck check = dealer_buy_check_of(catalogue, g, &machine, 1'000'000, 1);
        EXPECT_EQ(check.message, kDealerNoGarage) << missing;
        for (const bool take : check.can_take)
            EXPECT_FALSE(take) << missing;
    }
    Garages g = dealer_garages();
    g.unlocked = 0x3FF;
    EXPECT_EQ(dealer_buy_check_of(catalogue, g, nullptr, 0, 0).message, kDealerNoGarage) << "no machine";
}

TEST(DealerPurchase, OnlyOwnedEmptyGaragesCanTakeIt)
{
    const PartCatalogue catalogue = dealer_catalogue(1000);
    const ResolvedBuild machine = dealer_machine();
    Garages g = dealer_garages();
    // Bits 1, 2 and 9 make three owned garages. Garage 2 is then given a body, so just 1 and 9 can
    // take the machine.
    g.unlocked = 0b1000000110;
    g.owned[0] = OwnedPart{2, 0, 0, 0, {-1, -1, -1, -1, -1, -1, -1, -1, -1}};
    g.builds[2].body = 0;
    const DealerBuyCheck check = dealer_buy_check_of(catalogue, g, &machine, 5000, 1650);
    const std::array<bool, 10> expected = {false, true,  false, false, false,
                                           false, false, false, false, true};
    EXPECT_EQ(check.can_take, expected);
    EXPECT_EQ(check.message, kDealerChooseGarage);
    std::int32_t money = 5000;
    // Garage 2 has a body and garage 3 is not owned, and each gets its own message. As the
    // refusals change nothing, the same check still serves for the sale into garage 9, which
    // leaves 5000 - 1650 = 3350.
    EXPECT_EQ(dealer_buy_into(catalogue, g, money, check, machine, 1650, 2), kDealerGarageFull);
    EXPECT_EQ(dealer_buy_into(catalogue, g, money, check, machine, 1650, 3), kDealerGarageLocked);
    EXPECT_EQ(money, 5000);
    EXPECT_EQ(dealer_buy_into(catalogue, g, money, check, machine, 1650, 9), kDealerBought);
    EXPECT_EQ(money, 3350);
}

} // namespace
