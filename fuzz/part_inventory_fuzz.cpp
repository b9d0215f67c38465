// Runs the garage inventory over arbitrary garages bytes (a damaged or edited save reaches
// them) and a script of picks, sorts, slot toggles and the tuning shop's tune writes on a
// small made-up catalogue. The first
// 6,932 bytes are the Garages record (zeros past the input's end), each later pair of bytes one
// step. After every step the build must mirror the lists, and after a pick the owner bytes
// their entries.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "frontend/garage/build_editor.h"
#include "frontend/garage/garage_status.h"
#include "frontend/garage/inventory_fixture.h"
#include "frontend/garage/part_inventory.h"
#include "frontend/shops/plus_tech_screen.h"
#include "tables/part_catalogue.h"
#include "tables/part_stats.h"
#include "tables/tune_curve.h"
#include "world/game_state/garages.h"

namespace {

const PartCatalogue& inventory_fuzz_catalogue()
{
    static const PartCatalogue catalogue = inventory_test::synthetic_catalogue(5, 6);
    return catalogue;
}

void inventory_fuzz_check(const PartCatalogue& catalogue, const Garages& garages, const BuildEditor& before,
                          const BuildEditor& after, std::int32_t dropped)
{
    const std::string faults = inventory_test::pick_faults(catalogue, garages, before, after, dropped);
    if (!faults.empty()) {
        std::fprintf(stderr, "inventory: %s\n", faults.c_str());
        __builtin_trap();
    }
}

void inventory_fuzz_mirror(const PartCatalogue& catalogue, const Garages& garages, const BuildEditor& editor)
{
    const std::string faults = inventory_test::mirror_faults(catalogue, garages, editor);
    if (!faults.empty()) {
        std::fprintf(stderr, "inventory: %s\n", faults.c_str());
        __builtin_trap();
    }
}

// A tune write keeps the level in -99..99; a body on a garage keeps its options only while
// its sockets at the new level cover them, and loses every one when they don't.
void inventory_fuzz_tune(const PartCatalogue& catalogue, Garages& garages, std::int32_t slot,
                         std::int32_t level)
{
    const OwnedPart before = garages.owned[std::size_t(slot)];
    const std::int32_t g = before.garage;
    const bool body_on_garage = before.kind == kPartBody && g >= 0 && g < Garages::kBuilds &&
                                before.part >= 0 && catalogue_body(catalogue, before.part) != nullptr;
    const std::int32_t used =
        body_on_garage ? build_option_sockets(catalogue, garages.owned, garages.builds[std::size_t(g)]) : 0;
    const bool dropped = plus_tech_apply_tune(catalogue, garages, slot, level);
    const OwnedPart& after = garages.owned[std::size_t(slot)];
    bool fault = after.tune < -99 || after.tune > 99 || (level >= -99 && level <= 99 && after.tune != level);
    fault = fault || (dropped && !body_on_garage);
    if (body_on_garage) {
        const std::int32_t sockets =
            std::int32_t(part_curve_value(catalogue_body(catalogue, before.part)->sockets, after.tune));
        fault = fault || dropped != (sockets < used);
        if (dropped)
            for (const std::int16_t option : garages.builds[std::size_t(g)].option)
                fault = fault || option != -1;
    }
    if (fault) {
        std::fprintf(stderr, "inventory: tune of slot %d to %d\n", int(slot), int(level));
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const PartCatalogue& catalogue = inventory_fuzz_catalogue();
    Garages garages{};
    std::memcpy(&garages, data, size < sizeof garages ? size : sizeof garages);
    const std::uint8_t* script = data + (size < sizeof garages ? size : sizeof garages);
    const std::size_t steps = (size - std::size_t(script - data)) / 2;

    BuildEditor editor;
    inventory_test::open_editor(catalogue, garages, editor, 0);
    for (std::size_t i = 0; i < steps && i < 512; ++i) {
        const std::uint8_t op = script[2 * i];
        const std::uint8_t arg = script[2 * i + 1];
        switch (op % 5) {
        case 0: { // a pick, with the garage's storing after it
            editor.kind = arg % 8;
            editor.side = (arg >> 3) & 1;
            const std::int32_t n = std::int32_t(editor.lists[std::size_t(editor.kind)].entries.size());
            editor.top = (op >> 2) % 4;
            editor.row = std::int32_t(arg >> 4) - 1 + (n > 16 ? n - 16 : 0) - editor.top;
            const BuildEditor before = editor;
            bool changed = false;
            std::int32_t dropped = 0;
            inventory_pick_part(catalogue, garages, editor, changed, dropped);
            if (editor.garage >= 0 && editor.garage < Garages::kBuilds)
                garages.builds[std::size_t(editor.garage)] = editor.build;
            inventory_store_owners(editor.lists, garages.owned);
            editor.status = garage_mark_if_owned(catalogue, garages, editor.garage);
            inventory_fuzz_check(catalogue, garages, before, editor, dropped);
            break;
        }
        case 1: // a sort
            part_list_sort(editor.lists[arg % 8], (arg >> 3) & 3, ((arg >> 5) & 1) != 0);
            if ((arg >> 6) != 0)
                part_list_sort_toggle(editor.lists[arg % 8], (arg >> 7) & 1);
            break;
        case 2: { // a toggle on a stored build, then a fresh view of it
            GarageBuild copy = editor.build;
            build_set_slot(copy, arg % 9, std::int32_t(op >> 2) * 5 - 20, ((arg >> 4) & 1) != 0);
            if (editor.garage >= 0 && editor.garage < Garages::kBuilds)
                garages.builds[std::size_t(editor.garage)] = copy;
            inventory_test::open_editor(catalogue, garages, editor, editor.garage);
            inventory_fuzz_mirror(catalogue, garages, editor);
            break;
        }
        case 4: // the tuning shop's write, then a fresh view
            inventory_fuzz_tune(catalogue, garages, arg % kOwnedPartSlotCount,
                                std::int32_t(op >> 3) * 8 - 110);
            inventory_test::open_editor(catalogue, garages, editor, editor.garage);
            inventory_fuzz_mirror(catalogue, garages, editor);
            break;
        default: // another garage, or none
            inventory_test::open_editor(catalogue, garages, editor, std::int32_t(arg % 12) - 1);
            inventory_fuzz_mirror(catalogue, garages, editor);
            break;
        }
        (void)build_free_sockets(catalogue, garages.owned, editor);
        (void)garage_uses_paint(garages, 6 + (op & 1), arg);
    }
    return 0;
}
