#pragma once

// Made-up catalogues and owned parts for the inventory's tests, its fuzz target and its
// benchmark, and the invariants every pick keeps. Header only, so the fuzz build takes it too.

#include <cstdint>
#include <random>
#include <sstream>
#include <string>

#include "frontend/garage/build_editor.h"
#include "frontend/garage/part_inventory.h"
#include "tables/part_catalogue.h"
#include "tables/part_stats.h"
#include "world/game_state/garages.h"

namespace inventory_test {

// A curve with the same value at every tune.
inline TuneCurve flat_curve(double value)
{
    TuneCurve c;
    c.mode = 2;
    c.base = value;
    return c;
}

inline std::string part_name(std::mt19937& random)
{
    static const char* const kStems[] = {"AX", "AXE", "Bolt", "bolt", "\x82\xa0", "\x82\xa0X", "", "Zeta"};
    std::string name = kStems[random() % 8];
    const int extra = int(random() % 3);
    for (int i = 0; i < extra; ++i)
        name.push_back(char('A' + random() % 3));
    return name;
}

// Rows of every kind: classes 0..8, body sockets 0..12, options of 1 to 3 sockets (some
// tables empty of a row's sockets: 0 counts as 1), colours and stickers with names and prices.
inline PartCatalogue synthetic_catalogue(std::uint32_t seed, int rows = 6)
{
    std::mt19937 random(seed);
    PartCatalogue c;
    c.bodies.resize(std::size_t(rows));
    c.legs.resize(std::size_t(rows));
    c.arm_weapons.resize(std::size_t(rows));
    c.back_weapons.resize(std::size_t(rows));
    c.chips.resize(std::size_t(rows));
    c.options.resize(std::size_t(rows));
    c.colors.resize(57);
    c.stickers.resize(206);
    const auto head = [&](PartRowHead& h) { h.name_sjis = part_name(random); };
    for (BodyRow& r : c.bodies) {
        head(r);
        r.body_class = int(random() % 9);
        r.sockets = flat_curve(double(random() % 13));
        r.price = flat_curve(double(random() % 5) * 100);
        r.weight = flat_curve(1000);
    }
    for (LegRow& r : c.legs) {
        head(r);
        r.maker = int(random() % 9);
        r.price = flat_curve(double(random() % 5) * 100);
    }
    for (auto* table : {&c.arm_weapons, &c.back_weapons}) {
        for (WeaponRow& r : *table) {
            head(r);
            r.maker = int(random() % 9);
            r.price = flat_curve(double(random() % 5) * 100);
        }
    }
    for (ChipRow& r : c.chips) {
        head(r);
        r.style = int(random() % 9);
    }
    for (OptionRow& r : c.options) {
        head(r);
        r.style = int(random() % 9);
        r.sockets = int(random() % 4); // 0 takes 1
        r.price = int(random() % 5) * 100;
    }
    for (auto* table : {&c.colors, &c.stickers}) {
        for (PaintRow& r : *table) {
            head(r);
            r.price = int(random() % 5) * 10;
        }
    }
    return c;
}

// Garages with count owned parts of kinds 0..5 on no machine, every garage open, some
// colours and stickers owned.
inline Garages fresh_garages(std::uint32_t seed, int count, int rows = 6)
{
    std::mt19937 random(seed);
    Garages g{};
    g.owned.fill(empty_owned_part());
    g.builds.fill(empty_garage_build());
    g.unlocked = 0x3FF;
    g.selected = -1;
    for (int i = 0; i < count && i < kOwnedPartSlotCount; ++i) {
        OwnedPart& p = g.owned[std::size_t(random() % kOwnedPartSlotCount)];
        p.kind = std::int16_t(random() % 6);
        p.part = std::int16_t(random() % std::uint32_t(rows));
        p.tune = std::int8_t(int(random() % 199) - 99);
        p.garage = -1;
    }
    for (auto& c : g.colors_owned)
        c = std::uint8_t(random() % 3);
    for (auto& s : g.stickers_owned)
        s = std::uint8_t(random() % 3);
    return g;
}

inline void open_editor(const PartCatalogue& catalogue, const Garages& garages, BuildEditor& editor,
                        std::int32_t garage)
{
    editor = BuildEditor{};
    editor.garage = garage;
    inventory_build_lists(catalogue, garages, editor.lists);
    inventory_mark_sides(garages, editor.lists);
    if (garage >= 0 && garage < Garages::kBuilds)
        editor.build = garages.builds[std::size_t(garage)];
    build_assign_slots(catalogue, garages, editor);
}

inline std::int32_t options_on(const BuildEditor& e)
{
    std::int32_t n = 0;
    for (const PartListEntry& o : e.lists[kPartOption].entries)
        n += o.garage == e.garage;
    return n;
}

// The build mirrors the lists: refilling it changes nothing. An empty text when it does.
inline std::string mirror_faults(const PartCatalogue& catalogue, const Garages& garages, const BuildEditor& e)
{
    BuildEditor mirrored = e;
    build_assign_slots(catalogue, garages, mirrored);
    if (!(mirrored.build == e.build) || mirrored.machine_class != e.machine_class ||
        mirrored.status != e.status)
        return "the build does not mirror the lists; ";
    return "";
}

// What holds after any pick, whatever the garages held before: the build mirrors the lists,
// the owner bytes match the entries, a weapon just put on is alone on its side, dropped counts
// the options a new body took off. An empty text when all hold.
inline std::string pick_faults(const PartCatalogue& catalogue, const Garages& garages,
                               const BuildEditor& before, const BuildEditor& after, std::int32_t dropped)
{
    std::ostringstream out;
    out << mirror_faults(catalogue, garages, after);
    for (std::size_t k = kPartBody; k <= kPartOption; ++k) {
        for (const PartListEntry& e : after.lists[k].entries) {
            if (e.slot >= 0 && e.slot < kOwnedPartSlotCount &&
                garages.owned[std::size_t(e.slot)].garage != std::int8_t(e.garage))
                out << "slot " << e.slot << " owner byte differs; ";
        }
    }
    const std::size_t kind = std::size_t(after.kind);
    if (kind == kPartArmWeapon || kind == kPartBackWeapon) {
        const std::int64_t index = std::int64_t(after.top) + after.row;
        if (index >= 0 && index < std::int64_t(after.lists[kind].entries.size())) {
            const PartListEntry& picked = after.lists[kind].entries[std::size_t(index)];
            if (picked.garage == after.garage &&
                before.lists[kind].entries[std::size_t(index)].garage != after.garage) {
                int same = 0;
                for (const PartListEntry& e : after.lists[kind].entries)
                    same += e.garage == after.garage && e.side == after.side;
                if (same != 1)
                    out << same << " weapons on side " << after.side << "; ";
            }
        }
    }
    std::int32_t expected_dropped = 0;
    if (kind == kPartBody) {
        const std::int64_t index = std::int64_t(after.top) + after.row;
        if (index >= 0 && index < std::int64_t(after.lists[kind].entries.size()) &&
            after.lists[kind].entries[std::size_t(index)].garage == after.garage &&
            before.lists[kind].entries[std::size_t(index)].garage != after.garage)
            expected_dropped = options_on(before) - options_on(after);
    }
    if (dropped != expected_dropped)
        out << "dropped " << dropped << " but " << expected_dropped << " came off; ";
    return out.str();
}

// What holds when the garages started consistent (every part on no machine or placed by
// picks): no side holds two weapons, option positions are distinct, within 0..9, and the
// options take no more sockets than the body has.
inline std::string build_faults(const PartCatalogue& catalogue, const Garages& garages, const BuildEditor& e)
{
    std::ostringstream out;
    for (std::size_t kind : {std::size_t(kPartArmWeapon), std::size_t(kPartBackWeapon)}) {
        int per_side[2] = {0, 0};
        for (const PartListEntry& w : e.lists[kind].entries) {
            if (w.garage == e.garage)
                ++per_side[w.side == 1 ? 1 : 0];
        }
        if (per_side[0] > 1 || per_side[1] > 1)
            out << "kind " << kind << " has two weapons on one side; ";
    }
    bool used[GarageBuild::kOptions] = {};
    for (const PartListEntry& o : e.lists[kPartOption].entries) {
        if (o.garage != e.garage)
            continue;
        if (o.side < 0 || o.side >= GarageBuild::kOptions || used[o.side])
            out << "option slot " << o.slot << " at position " << o.side << "; ";
        else
            used[o.side] = true;
    }
    std::int32_t sockets = 0;
    if (const OwnedPart* body = owned_part_at(garages.owned, e.build.body)) {
        if (const BodyRow* row = catalogue_body(catalogue, body->part))
            sockets = std::int32_t(part_curve_value(row->sockets, body->tune));
    }
    if (build_option_sockets(catalogue, garages.owned, e.build) > sockets)
        out << "options take more sockets than the body has; ";
    return out.str();
}

} // namespace inventory_test
