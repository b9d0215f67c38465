// Runs the menus' timeline reader over the input as the core pack's ui/timelines/t.sexp,
// then plays what it keeps for a few hundred draws over four pictures, as a screen does:
// every placed slot is one of the timeline's parts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_core_pack.h"
#include "ui/sprites/ui_images.h"
#include "ui/timelines/ui_timeline_player.h"
#include "ui/timelines/ui_timelines.h"
#include "ui/ui.h"

namespace {

constexpr int kTimelineDraws = 240;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PackBuilder builder;
    builder.add_entry(pack_kind_sexp, kPackNoId, "ui/timelines/t.sexp",
                      std::vector<std::uint8_t>(data, data + size));
    PackLibrary library;
    qt_fuzz::open_core_pack(builder, "timelines", library);
    Ui ui;
    ui.packs = &library;
    ui_build_file_index(ui, library);
    for (int k = 0; k < 4; ++k) {
        SheetImage image;
        image.slot = k;
        image.rect = {0.0f, 0.0f, 16.0f * float(k + 1), 8.0f};
        ui.sheets.images.push_back(image);
    }

    TimelinePlayer player;
    ui_timeline_start(ui, player, "t");
    if (player.loaded != (player.timeline != nullptr)) {
        __builtin_trap();
    }
    if (player.timeline == nullptr) {
        return 0;
    }
    const Timeline& timeline = *player.timeline;
    if (timeline.sprites.size() != timeline.depths.size()) {
        __builtin_trap();
    }
    for (int draw = 0; draw < kTimelineDraws; ++draw) {
        ui.draw_list.clear();
        ui_timeline_draw(ui, player);
        if (player.slots.size() != player.slot_marks.size() || ui.draw_list.size() > player.slots.size()) {
            __builtin_trap();
        }
    }
    // Asked again, the cache answers with the same entry.
    if (ui_timeline(ui, "t") != player.timeline) {
        __builtin_trap();
    }
    return 0;
}
