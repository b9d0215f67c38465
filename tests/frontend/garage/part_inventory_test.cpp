/*
 * Pins how the garage's part lists are sorted and how picking an entry changes a machine's build.
 * The sort tests compare part_list_sort with a Python model run as a child process, so that ties
 * and NaN prices are settled by the same rules. The edge cases run on a fresh InventoryShop, whose
 * pick() calls inventory_pick_part and then copies the build and the owners back into the Garages,
 * which later checks and reopen() read. The last test puts rival parts on one garage and requires
 * the same build for every list order it tries.
 */
#include "frontend/garage/part_inventory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/garage/inventory_fixture.h"
#include "support/test_support.h"

namespace {

using inventory_test::flat_curve;

// --- Sorting against the Python model -----------------------------------------------------

struct SortModelCase {
    // Key 0 sorts by name and the other keys used here, 1 and -4, sort by price.
    std::int32_t key;
    bool direction;
    std::vector<PartRowHead> rows; // entry i's row; an entry with an index past it has none
    // One price per entry, so the size of this vector is the length of the list, while rows may be
    // shorter.
    std::vector<float> prices;
};

// Writes a name as one token of plain ASCII: "AB" becomes x4142. The leading x keeps an empty name
// from vanishing between the spaces of the input line.
std::string sort_case_hex(const std::string& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out = "x";
    // The bytes must be read as unsigned: with a signed char, 0x82 would be negative and the shift
    // would index in front of digits.
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

// Returns one order per line the model prints, or nothing when the process can't be started. The
// caller has to compare the count with its cases before indexing.
std::vector<std::vector<int>> sort_model_orders(const std::vector<SortModelCase>& cases)
{
    const std::string input = qt_test::process_temp_file("sort_model_in.txt");
    {
        // The stream lives in its own block so that it is flushed and closed before the model
        // opens the file.
        std::ofstream out(input);
        // Nine significant digits are enough to tell any two finite floats apart.
        out.precision(9);
        for (const SortModelCase& c : cases) {
            out << c.key << ' ' << (c.direction ? 1 : 0) << ' ' << c.prices.size() << '\n';
            for (std::size_t i = 0; i < c.prices.size(); ++i) {
                // An entry without a row is sent with an empty name, so the model can't tell the
                // two apart and the sort has to treat them alike.
                const std::string name = i < c.rows.size() ? c.rows[i].name_sjis : std::string();
                out << sort_case_hex(name) << ' ' << c.prices[i] << '\n';
            }
        }
    }
    const std::string command = std::string(QT_PC_CONFIG_PYTHON) + " " + QT_SORT_MODEL + " < " + input;
    std::vector<std::vector<int>> orders;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return orders;
    // The longest list has 13 entries, far below this size. A line that did not fit would be read
    // in two pieces and counted as two orders.
    char line[8192];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::istringstream in(line);
        std::vector<int> order;
        int v = 0;
        while (in >> v)
            order.push_back(v);
        // Added even when the line holds no number: a case with no entries gives an empty order,
        // and skipping it would shift the answers after it.
        orders.push_back(order);
    }
    pclose(pipe);
    return orders;
}

// An exchange sort can change the order of equal entries, so it isn't enough that the result is
// sorted. The slots must come out in exactly the model's order.
TEST(PartListSort, ExchangeSortMatchesTheModelTiesIncluded)
{
    // The repeated names give ties, the prefixes test the length rule, and the bytes from 0x80 up
    // show whether the comparison is signed. One literal is split before its A because A is a hex
    // digit and would otherwise be read as part of the escape.
    const char* const names[] = {"",
                                 "A",
                                 "AB",
                                 "ABC",
                                 "AB",
                                 "B",
                                 "a",
                                 "\x80",
                                 "\xff",
                                 "\x82\xa0",
                                 "\x82\xa0"
                                 "A",
                                 "Z"};
    // NaN stands last so that a draw modulo 6 leaves it out and a draw modulo 7 lets it in. The
    // two 100s are there for ties.
    const float prices[] = {
        0.0f, 100.0f, 100.0f, 250.5f, -3.0f, 1e8f, std::numeric_limits<float>::quiet_NaN()};
    // The seed is fixed and the numbers are used raw, and the standard defines this generator's
    // output, so the same cases come up on every platform.
    std::mt19937 random(7);
    std::vector<SortModelCase> cases;
    for (int n = 0; n < 120; ++n) {
        SortModelCase c;
        // The key changes with each case and the direction after three, so every key meets both
        // directions within six cases.
        c.key = n % 3 == 0 ? 0 : (n % 3 == 1 ? 1 : -4);
        c.direction = (n / 3) % 2 == 0;
        const int size = int(random() % 14);
        for (int i = 0; i < size; ++i) {
            if (random() % 8 != 0) { // some entries have no row
                PartRowHead head;
                head.name_sjis = names[random() % std::size(names)];
                // Growing the vector only up to i leaves gaps as heads with an empty name, while
                // entries after the last named one have no row at all. With rows for entries 0 and
                // 2 out of 4, entry 1 has an empty name and entry 3 gets a null row.
                c.rows.resize(std::size_t(i) + 1);
                c.rows[std::size_t(i)] = head;
            }
            // NaN only in some cases: it never swaps, which the model shares.
            c.prices.push_back(prices[random() % (n % 5 == 0 ? 7 : 6)]);
        }
        cases.push_back(c);
    }
    const auto expected = sort_model_orders(cases);
    // Stops here if the model gave too few or too many lines, since expected[n] is read without a
    // further check.
    ASSERT_EQ(expected.size(), cases.size()) << "the sort model did not run";
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const SortModelCase& c = cases[n];
        PartList list;
        for (std::size_t i = 0; i < c.prices.size(); ++i) {
            PartListEntry e;
            // The slot keeps the entry's starting position, so the sorted list can be read back as
            // a permutation and compared with the model's.
            e.slot = int(i);
            e.row = i < c.rows.size() ? &c.rows[i] : nullptr; // an empty name sorts as no row
            e.price = c.prices[i];
            list.entries.push_back(e);
        }
        part_list_sort(list, c.key, c.direction);
        std::vector<int> order;
        for (const PartListEntry& e : list.entries)
            order.push_back(e.slot);
        EXPECT_EQ(order, expected[n]) << "case " << n << " key " << c.key << " direction " << c.direction;
        // The key is stored as it was passed, so -4 stays -4 although it sorts as a price key.
        EXPECT_EQ(list.sort_key, c.key);
        EXPECT_EQ(list.sort_direction, c.direction ? 1 : 0);
    }
}

// Even with nothing to swap, the sort must record its key and direction, because the next toggle
// decides from them.
TEST(PartListSort, ShortListsKeepTheirEntriesAndStoreTheOrderAndTheToggleFlips)
{
    PartList empty;
    part_list_sort(empty, 1, false);
    EXPECT_EQ(empty.sort_key, 1);
    EXPECT_EQ(empty.sort_direction, 0);
    PartList one;
    one.entries.push_back(PartListEntry{.slot = 3, .price = 5.0f});
    part_list_sort(one, 2, true);
    EXPECT_EQ(one.sort_key, 2);
    EXPECT_EQ(one.entries[0].slot, 3);
    // The list stood on price key 2, so the name order is a change of key and ends with direction
    // 1.
    part_list_sort_by_name(one);
    EXPECT_EQ(one.sort_key, 0);
    EXPECT_EQ(one.sort_direction, 1);

    // On a new key the direction is 1; on the same key it flips. Any price key is one key.
    struct Toggle {
        std::int32_t key_before;
        std::uint8_t direction_before;
        std::int32_t key;
        std::int32_t key_after;
        std::uint8_t direction_after;
    };
    // The rows that start from key 5 show that price keys count as one: 5 with direction 1,
    // toggled with key 1, gives direction 0, where a new key would have given 1. The stored key
    // still becomes 1.
    const Toggle toggles[] = {
        {0, 1, 0, 0, 0}, {0, 0, 0, 0, 1}, {1, 1, 0, 0, 1}, {1, 0, 0, 0, 1},
        {0, 0, 1, 1, 1}, {1, 1, 1, 1, 0}, {5, 0, 1, 1, 1}, {5, 1, 1, 1, 0},
    };
    for (const Toggle& t : toggles) {
        PartList list;
        list.sort_key = t.key_before;
        list.sort_direction = t.direction_before;
        part_list_sort_toggle(list, t.key);
        EXPECT_EQ(list.sort_key, t.key_after) << t.key_before << " " << t.key;
        EXPECT_EQ(list.sort_direction, t.direction_after) << t.key_before << " " << int(t.direction_before);
    }
}

// --- The edge cases, one table ---------------------------------------------------------------

// Two bodies (class 2 with 4 sockets, class 7 with 1), a leg of class 3, arm weapons of class
// 2 and 7, options of 2 and 1 sockets; owned: slots 0 and 1 the bodies, 2 the leg, 3 and 4
// arm weapons, 5..8 options.
struct InventoryShop {
    PartCatalogue catalogue;
    // Garages is the stored state, while the editor works on lists and a build of its own. A
    // change on one side reaches the other only through reopen() or the copying in pick().
    Garages garages{};
    BuildEditor editor;

    // The tables and the owned slots have to be filled before the final reopen(0), which makes the
    // editor's lists from them.
    InventoryShop()
    {
        catalogue.bodies.resize(2);
        catalogue.bodies[0].body_class = 2;
        catalogue.bodies[0].sockets = flat_curve(4);
        catalogue.bodies[1].body_class = 7;
        catalogue.bodies[1].sockets = flat_curve(1);
        catalogue.legs.resize(1);
        // Legs and arm weapons take their class from maker, where a body has body_class.
        catalogue.legs[0].maker = 3;
        catalogue.arm_weapons.resize(2);
        catalogue.arm_weapons[0].maker = 2;
        catalogue.arm_weapons[1].maker = 7;
        catalogue.options.resize(2);
        catalogue.options[0].sockets = 2;
        catalogue.options[0].style = 7;
        // Stored as 0 but counted as one socket, so the options in slots 6, 7 and 8 use one each.
        catalogue.options[1].sockets = 0;
        catalogue.options[1].style = 7;
        // A build without paint holds colour 0 and sticker 205, so the sticker table needs 206
        // rows to reach its last number.
        catalogue.colors.resize(57);
        catalogue.stickers.resize(206);
        // The zeros from the initialiser would not mean empty: 0 is a valid garage number and a
        // valid slot, so both arrays are filled with the explicit empty values.
        garages.owned.fill(empty_owned_part());
        garages.builds.fill(empty_garage_build());
        garages.unlocked = 0x3FF;
        garages.selected = -1;
        own(0, kPartBody, 0);
        own(1, kPartBody, 1);
        own(2, kPartLeg, 0);
        own(3, kPartArmWeapon, 0);
        own(4, kPartArmWeapon, 1);
        own(5, kPartOption, 0);
        own(6, kPartOption, 1);
        own(7, kPartOption, 1);
        own(8, kPartOption, 1);
        reopen(0);
    }
    // Starts from an empty part so that nothing of the slot's former part stays behind. The
    // editor's lists don't show the change until reopen() is called.
    void own(int slot, int kind, int part)
    {
        garages.owned[std::size_t(slot)] = empty_owned_part();
        garages.owned[std::size_t(slot)].kind = std::int16_t(kind);
        garages.owned[std::size_t(slot)].part = std::int16_t(part);
    }
    // Makes the editor's lists and build again from garages for the given machine. The cases call
    // it after changing what is owned or to move to another garage.
    void reopen(int garage) { inventory_test::open_editor(catalogue, garages, editor, garage); }
    // Picks the entry of a kind holding an owned slot; the pick's result.
    bool pick(int kind, int slot, std::int32_t* dropped = nullptr)
    {
        editor.kind = kind;
        editor.top = 0;
        editor.row = index_of(kind, slot);
        bool changed = false;
        std::int32_t d = 0;
        const bool r = inventory_pick_part(catalogue, garages, editor, changed, d);
        if (dropped)
            *dropped = d;
        // The pick changes only the editor, so the build and the owners are copied into garages
        // here. Without this, a reopen would bring back the old state and the checks on
        // owned[].garage would see stale owners.
        garages.builds[std::size_t(editor.garage)] = editor.build;
        inventory_store_owners(editor.lists, garages.owned);
        return r;
    }
    // part_equip_mark gets no kind of its own, so the editor's kind is set first. The slot must be
    // in the list, as the index is used unchecked.
    std::int32_t part_equip_mark_of(int kind, int slot)
    {
        editor.kind = kind;
        return part_equip_mark(editor,
                               editor.lists[std::size_t(kind)].entries[std::size_t(index_of(kind, slot))]);
    }
    // A list position is not a slot number, since each kind has its own list. For colours and
    // stickers the slot is the paint's number.
    int index_of(int kind, int slot) const
    {
        const auto& entries = editor.lists[std::size_t(kind)].entries;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].slot == slot)
                return int(i);
        }
        return -1;
    }
};

// An ASSERT inside check returns from that function alone, so the cases after a failed one still
// run.
struct InventoryEdgeCase {
    const char* what;
    std::function<void(InventoryShop&)> check;
};

const InventoryEdgeCase kInventoryEdgeCases[] = {
    {"colour 0 and sticker 205 are never listed; the owned bit is bit 0",
     [](InventoryShop& s) {
         s.garages.colors_owned.fill(0);
         s.garages.stickers_owned.fill(0);
         s.garages.colors_owned[0] = 1;
         s.garages.colors_owned[5] = 2; // not bit 0
         // 3 has bit 0 set next to another bit, so colour 6 is listed, while colour 5 with the
         // value 2 is not.
         s.garages.colors_owned[6] = 3;
         s.garages.stickers_owned[205] = 1;
         s.garages.stickers_owned[0] = 1;
         s.reopen(0);
         ASSERT_EQ(s.editor.lists[kPartColor].entries.size(), 1u);
         EXPECT_EQ(s.editor.lists[kPartColor].entries[0].slot, 6);
         // Paint carries class 7, which fits a machine of any class.
         EXPECT_EQ(s.editor.lists[kPartColor].entries[0].machine_class, 7);
         ASSERT_EQ(s.editor.lists[kPartSticker].entries.size(), 1u);
         // Sticker 0 is an ordinary sticker, unlike colour 0, which stands for no colour.
         EXPECT_EQ(s.editor.lists[kPartSticker].entries[0].slot, 0);
     }},
    {"a list holds 255 entries at most, and free slots and kinds above 5 are not listed",
     [](InventoryShop& s) {
         for (int i = 0; i < kOwnedPartSlotCount; ++i)
             s.own(i, kPartLeg, 0);
         s.own(10, 6, 0);
         s.own(11, kPartLeg, -1);
         s.reopen(0);
         // Slot 10 has a kind without a list and slot 11 is free, which leaves 255 - 2 = 253 legs.
         EXPECT_EQ(s.editor.lists[kPartLeg].entries.size(), 253u);
         for (int i = 0; i < kOwnedPartSlotCount; ++i)
             s.own(i, kPartBody, 0);
         s.reopen(0);
         EXPECT_EQ(s.editor.lists[kPartBody].entries.size(), 255u);
         EXPECT_TRUE(s.editor.lists[kPartColor].entries.size() <= PartList::kMaxEntries);
     }},
    {"a missing row gives class 8 (fits as any), price 0 and no name; a row past the end is the first",
     [](InventoryShop& s) {
         // Only -1 makes a slot free. Another negative row number is still listed, as a part whose
         // row is missing.
         s.own(9, kPartOption, -5);
         // The fallback to the first row needs a table with at least one row, so with no chips
         // this part counts as missing too.
         s.own(10, kPartChip, 3); // no chip table
         s.own(11, kPartLeg, 40); // past the end: the first row
         s.reopen(0);
         const auto& options = s.editor.lists[kPartOption].entries;
         const PartListEntry& missing = options[std::size_t(s.index_of(kPartOption, 9))];
         EXPECT_EQ(missing.machine_class, 8);
         EXPECT_EQ(missing.price, 0.0f);
         EXPECT_EQ(missing.row, nullptr);
         EXPECT_EQ(s.editor.lists[kPartChip].entries[0].machine_class, 8);
         EXPECT_EQ(s.editor.lists[kPartLeg].entries[std::size_t(s.index_of(kPartLeg, 11))].machine_class, 3);
     }},
    {"picking the weapon on the chosen side takes it off; from the other side nothing, still true",
     [](InventoryShop& s) {
         s.editor.side = 1;
         EXPECT_TRUE(s.pick(kPartArmWeapon, 3));
         EXPECT_EQ(s.editor.build.arm[1], 3);
         EXPECT_EQ(s.garages.owned[3].garage, 0);
         EXPECT_EQ(s.part_equip_mark_of(kPartArmWeapon, 3), 2);
         s.editor.side = 0;
         // The weapon sits on the other arm, so the build stays as it is, yet the pick isn't
         // refused. A result of true therefore doesn't prove that the build changed.
         EXPECT_TRUE(s.pick(kPartArmWeapon, 3));
         EXPECT_EQ(s.editor.build.arm[1], 3);
         EXPECT_EQ(s.editor.build.arm[0], -1);
         s.editor.side = 1;
         EXPECT_TRUE(s.pick(kPartArmWeapon, 3));
         EXPECT_EQ(s.editor.build.arm[1], -1);
         EXPECT_EQ(s.garages.owned[3].garage, -1);
     }},
    {"a second weapon on a side replaces the first",
     [](InventoryShop& s) {
         s.editor.side = 0;
         EXPECT_TRUE(s.pick(kPartArmWeapon, 3));
         EXPECT_TRUE(s.pick(kPartArmWeapon, 4));
         EXPECT_EQ(s.editor.build.arm[0], 4);
         // The replaced weapon must lose its owner as well, or it would stay bound to garage 0
         // without being in its build.
         EXPECT_EQ(s.garages.owned[3].garage, -1);
         EXPECT_EQ(s.garages.owned[4].garage, 0);
     }},
    {"without a body there are no free sockets; an option needs its sockets, at least 1",
     [](InventoryShop& s) {
         EXPECT_EQ(build_free_sockets(s.catalogue, s.garages.owned, s.editor), 0);
         EXPECT_FALSE(s.pick(kPartOption, 6));
         EXPECT_TRUE(s.pick(kPartBody, 0)); // 4 sockets
         EXPECT_EQ(build_free_sockets(s.catalogue, s.garages.owned, s.editor), 4);
         EXPECT_TRUE(s.pick(kPartOption, 5)); // 2
         EXPECT_TRUE(s.pick(kPartOption, 6)); // 0 counts as 1
         EXPECT_EQ(build_free_sockets(s.catalogue, s.garages.owned, s.editor), 1);
         EXPECT_TRUE(s.pick(kPartOption, 7));
         // 4 - 2 - 1 - 1 leaves no socket, so the fourth option is refused and its position stays
         // empty.
         EXPECT_FALSE(s.pick(kPartOption, 8));
         EXPECT_EQ(s.editor.build.option[0], 5);
         EXPECT_EQ(s.editor.build.option[1], 6);
         EXPECT_EQ(s.editor.build.option[2], 7);
         EXPECT_EQ(s.editor.build.option[3], -1);
     }},
    {"free sockets stop at 10 and a body slot above 254 is none",
     [](InventoryShop& s) {
         // 12.9 is cut down to the limit of 10 for the count of free sockets.
         s.catalogue.bodies[0].sockets = flat_curve(12.9);
         s.editor.build.body = 0;
         EXPECT_EQ(build_free_sockets(s.catalogue, s.garages.owned, s.editor), 10);
         // Slot 254 is the last owned slot. Larger and negative numbers have to give 0 before they
         // are used as an index.
         s.editor.build.body = 255;
         EXPECT_EQ(build_free_sockets(s.catalogue, s.garages.owned, s.editor), 0);
         s.editor.build.body = -300;
         EXPECT_EQ(build_free_sockets(s.catalogue, s.garages.owned, s.editor), 0);
     }},
    {"removing the body takes every option off; a smaller body drops them and counts them",
     [](InventoryShop& s) {
         EXPECT_TRUE(s.pick(kPartBody, 0));
         EXPECT_TRUE(s.pick(kPartOption, 5));
         EXPECT_TRUE(s.pick(kPartOption, 6));
         std::int32_t dropped = -1;
         // Both options go, although the one in slot 6 needs a single socket and would fit alone:
         // the options aren't thinned out until the rest fits.
         EXPECT_TRUE(s.pick(kPartBody, 1, &dropped)); // 1 socket against 3 used
         EXPECT_EQ(dropped, 2);
         EXPECT_EQ(s.editor.build.body, 1);
         EXPECT_EQ(s.editor.build.option[0], -1);
         EXPECT_EQ(s.garages.owned[5].garage, -1);
         // A dropped option ends with side 0, not with the -1 that a never fitted option has after
         // opening. Its garage of -1 is what shows it as free.
         EXPECT_EQ(s.editor.lists[kPartOption].entries[std::size_t(s.index_of(kPartOption, 5))].side, 0);
         EXPECT_TRUE(s.pick(kPartOption, 6));
         // Body 1 is already worn, so this pick removes it and the option with it. The dropped
         // count covers only options lost to a smaller body and stays 0.
         EXPECT_TRUE(s.pick(kPartBody, 1, &dropped)); // off again: not counted
         EXPECT_EQ(dropped, 0);
         EXPECT_EQ(s.editor.build.body, -1);
         EXPECT_EQ(s.editor.build.option[0], -1);
         EXPECT_EQ(s.garages.owned[6].garage, -1);
     }},
    {"a new body's sockets are not capped when the options are counted",
     [](InventoryShop& s) {
         s.catalogue.bodies[1].sockets = flat_curve(12);
         s.catalogue.options[0].sockets = 11;
         s.editor.build.body = 1; // pretend a big body held them
         // Entered by hand because a normal pick could not fit this option: it needs 11 sockets
         // and the free count ends at 10.
         s.editor.lists[kPartOption].entries[std::size_t(s.index_of(kPartOption, 5))].garage = 0;
         s.editor.lists[kPartOption].entries[std::size_t(s.index_of(kPartOption, 5))].side = 0;
         // Fills the build from the owners in the lists. Body 1 has no owner there, so it leaves
         // the build, and the pick below puts it on instead of taking it off.
         build_assign_slots(s.catalogue, s.garages, s.editor);
         std::int32_t dropped = -1;
         EXPECT_TRUE(s.pick(kPartBody, 1, &dropped));
         // 12 sockets cover the 11 in use. Had the limit of 10 been applied here, the option would
         // have been dropped.
         EXPECT_EQ(dropped, 0);
         EXPECT_EQ(s.editor.build.option[0], 5);
     }},
    {"class: a part of another class does not fit; 7 and 8 fit; the last classed part decides",
     [](InventoryShop& s) {
         EXPECT_TRUE(s.pick(kPartBody, 0)); // class 2
         EXPECT_EQ(s.editor.machine_class, 2);
         EXPECT_FALSE(s.pick(kPartLeg, 2)); // class 3
         EXPECT_EQ(s.editor.build.leg, -1);
         s.editor.side = 0;
         EXPECT_TRUE(s.pick(kPartArmWeapon, 4)); // class 7
         EXPECT_TRUE(s.pick(kPartBody, 0));      // off
         // With the class 2 body gone, the class 7 weapon is all that is left to set the class, so
         // the class 3 leg fits now. After that the class 2 body is the one refused.
         EXPECT_EQ(s.editor.machine_class, 7);
         EXPECT_TRUE(s.pick(kPartLeg, 2));
         EXPECT_EQ(s.editor.machine_class, 3);
         EXPECT_FALSE(s.pick(kPartBody, 0));
     }},
    {"a machine of class 3..6 loses its colour on every refill",
     [](InventoryShop& s) {
         s.garages.colors_owned[9] = 1;
         s.reopen(0);
         EXPECT_TRUE(s.pick(kPartColor, 9));
         EXPECT_EQ(s.editor.build.color, 9);
         EXPECT_TRUE(s.pick(kPartLeg, 2)); // class 3
         EXPECT_EQ(s.editor.build.color, 0);
         // The pick is accepted and still leaves colour 0, because the refill after it clears the
         // colour again on a class 3 machine.
         EXPECT_TRUE(s.pick(kPartColor, 9));
         EXPECT_EQ(s.editor.build.color, 0);
     }},
    {"colour and sticker: picking the worn one takes it off",
     [](InventoryShop& s) {
         s.garages.colors_owned[9] = 1;
         s.garages.stickers_owned[4] = 1;
         s.reopen(0);
         EXPECT_TRUE(s.pick(kPartColor, 9));
         EXPECT_EQ(s.editor.build.color, 9);
         EXPECT_EQ(s.part_equip_mark_of(kPartColor, 9), 0);
         EXPECT_TRUE(s.pick(kPartColor, 9));
         EXPECT_EQ(s.editor.build.color, 0);
         // Mark 3 is given to paint that isn't worn, and in a later case to a body on another
         // machine. Worn paint has mark 0.
         EXPECT_EQ(s.part_equip_mark_of(kPartColor, 9), 3);
         EXPECT_TRUE(s.pick(kPartSticker, 4));
         EXPECT_EQ(s.editor.build.sticker, 4);
         // This reads the builds stored in garages, so it sees the sticker only because pick() has
         // copied the build back.
         EXPECT_TRUE(garage_uses_paint(s.garages, kPartSticker, 4));
         EXPECT_FALSE(garage_uses_paint(s.garages, kPartColor, 4));
         EXPECT_FALSE(garage_uses_paint(s.garages, 5, 4));
         EXPECT_TRUE(s.pick(kPartSticker, 4));
         EXPECT_EQ(s.editor.build.sticker, 205);
     }},
    {"a part on another machine does not fit, options included",
     [](InventoryShop& s) {
         EXPECT_TRUE(s.pick(kPartBody, 0));
         EXPECT_TRUE(s.pick(kPartOption, 6));
         s.reopen(1);
         EXPECT_FALSE(s.pick(kPartBody, 0));
         EXPECT_EQ(s.part_equip_mark_of(kPartBody, 0), 3);
         // Garage 1 needs a body first: it brings one socket, enough for option 6, so the refusal
         // that follows can only come from the option's owner.
         EXPECT_TRUE(s.pick(kPartBody, 1));
         EXPECT_FALSE(s.pick(kPartOption, 6));
         EXPECT_EQ(s.garages.owned[6].garage, 0);
         EXPECT_EQ(s.garages.builds[0].option[0], 6);
     }},
    {"a cursor off the list changes nothing",
     [](InventoryShop& s) {
         // The shop has two bodies, so row 2 is the first one past the end.
         for (const std::int32_t row : {-1, 2, 50}) {
             s.editor.kind = kPartBody;
             s.editor.top = 0;
             s.editor.row = row;
             const BuildEditor before = s.editor;
             // Both outputs start with wrong values so that the test notices if a refused pick
             // leaves them unset.
             bool changed = true;
             std::int32_t dropped = 5;
             EXPECT_FALSE(inventory_pick_part(s.catalogue, s.garages, s.editor, changed, dropped));
             EXPECT_FALSE(changed);
             EXPECT_EQ(dropped, 0);
             EXPECT_EQ(s.editor.build, before.build);
         }
         // There is no list of kind 9, so the kind has to be checked before it is used as an
         // index.
         s.editor.kind = 9;
         bool changed = false;
         std::int32_t dropped = 0;
         EXPECT_FALSE(inventory_pick_part(s.catalogue, s.garages, s.editor, changed, dropped));
     }},
    {"sides are marked from every build by slot",
     [](InventoryShop& s) {
         // Only the builds of garages 3 and 4 name these slots. Opening garage 0 must still find
         // them, with side 1 for the second arm and side 7 for the eighth option position.
         s.garages.builds[3].arm = {3, 4};
         s.garages.builds[4].option[7] = 6;
         s.reopen(0);
         EXPECT_EQ(s.editor.lists[kPartArmWeapon].entries[std::size_t(s.index_of(kPartArmWeapon, 3))].side,
                   0);
         EXPECT_EQ(s.editor.lists[kPartArmWeapon].entries[std::size_t(s.index_of(kPartArmWeapon, 4))].side,
                   1);
         EXPECT_EQ(s.editor.lists[kPartOption].entries[std::size_t(s.index_of(kPartOption, 6))].side, 7);
         EXPECT_EQ(s.editor.lists[kPartOption].entries[std::size_t(s.index_of(kPartOption, 5))].side, -1);
     }},
    {"build_clear and build_set_slot",
     [](InventoryShop&) {
         GarageBuild b{};
         // A zeroed build would refer to owned slot 0 everywhere, so clearing has to write the
         // empty values instead of zeros.
         build_clear(b);
         EXPECT_EQ(b, empty_garage_build());
         build_set_slot(b, kPartBody, 7, false);
         EXPECT_EQ(b.body, 7);
         // Setting the slot that is already there takes it off, so the same call both fits and
         // removes a part.
         build_set_slot(b, kPartBody, 7, false);
         EXPECT_EQ(b.body, -1);
         // The last argument picks the side: true writes index 1, false index 0.
         build_set_slot(b, kPartBackWeapon, 9, true);
         EXPECT_EQ(b.back[1], 9);
         EXPECT_EQ(b.back[0], -1);
         build_set_slot(b, kPartArmWeapon, 9, false);
         EXPECT_EQ(b.arm[0], 9);
         build_set_slot(b, kPartColor, 12, false);
         EXPECT_EQ(b.color, 12);
         build_set_slot(b, kPartColor, 12, false);
         EXPECT_EQ(b.color, 0);
         build_set_slot(b, kPartSticker, 3, false);
         EXPECT_EQ(b.sticker, 3);
         // 259 cut to a byte is 3, the sticker that is on, so the call counts as a second pick and
         // leaves 205, no sticker.
         build_set_slot(b, kPartSticker, 256 + 3, false); // its low byte is 3
         EXPECT_EQ(b.sticker, 205);
         b.option[0] = 300; // a reference past 254 is an empty position
         build_set_slot(b, kPartOption, 20, false);
         EXPECT_EQ(b.option[0], 20);
         // Slots 30 to 39 fill all ten positions, so slot 50 finds no room and the build must stay
         // the same.
         for (int i = 0; i < 10; ++i)
             b.option[std::size_t(i)] = std::int16_t(30 + i);
         const GarageBuild full = b;
         build_set_slot(b, kPartOption, 50, false);
         EXPECT_EQ(b, full);
         build_set_slot(b, kPartOption, 34, false);
         // Slot 34 sat at position 4. Its removal leaves a gap, and the options after it don't
         // move up.
         EXPECT_EQ(b.option[4], -1);
         // Position 4 is free at this point, so an unknown kind that was treated as an option
         // would show up there.
         build_set_slot(b, 8, 1, false);
         build_set_slot(b, -1, 1, false);
         EXPECT_EQ(b.option[4], -1);
     }},
};

} // namespace

// Every case gets its own shop, so nothing a case fits or owns can reach the next one and their
// order doesn't matter.
TEST(PartInventory, EdgeCases)
{
    for (const InventoryEdgeCase& c : kInventoryEdgeCases) {
        SCOPED_TRACE(c.what);
        InventoryShop shop;
        c.check(shop);
    }
}

// A damaged save with two bodies, two legs and two left arms on garage 0: the lowest owned
// slot of each takes the place, whichever way the lists are sorted, so a sort never leaves
// the build out of step with the lists.
TEST(PartInventory, TwoPartsInOnePlaceGiveOneBuildWhateverTheOrder)
{
    const PartCatalogue c = inventory_test::synthetic_catalogue(5, 6);
    Garages g = inventory_test::fresh_garages(3, 0);
    // The braces give garage, tune, kind and catalogue row. The higher slot is filled in first in
    // each pair, but the rule looks at the slot number: 3 wins over 7, and 5 over 9.
    g.owned[7] = {0, 0, kPartBody, 1, {}};
    g.owned[3] = {0, 0, kPartBody, 4, {}};
    g.owned[9] = {0, 0, kPartLeg, 2, {}};
    g.owned[5] = {0, 0, kPartLeg, 0, {}};
    g.owned[12] = {0, 0, kPartArmWeapon, 3, {}};
    g.owned[11] = {0, 0, kPartArmWeapon, 1, {}};
    BuildEditor editor;
    inventory_test::open_editor(c, g, editor, 0);
    EXPECT_EQ(editor.build.body, 3);
    EXPECT_EQ(editor.build.leg, 5);
    // The build right after opening is the reference. It also covers the arm weapons in slots 11
    // and 12, which have no check of their own.
    const GarageBuild opened = editor.build;
    // Key 0 sorts by name and 1 to 3 by price. With both directions this gives eight sorts, each
    // starting from the order the last one left.
    for (std::int32_t key = 0; key < 4; ++key) {
        for (const bool direction : {false, true}) {
            for (PartList& list : editor.lists)
                part_list_sort(list, key, direction);
            // Works out the build again from the lists as they are sorted now. Taking the first
            // match in list order would let the result change with the key.
            build_assign_slots(c, g, editor);
            EXPECT_TRUE(editor.build == opened) << "key " << key << " direction " << direction;
            EXPECT_EQ(inventory_test::mirror_faults(c, g, editor), "");
        }
    }
}
