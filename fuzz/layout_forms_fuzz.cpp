// libFuzzer target for the menu family's table forms and timelines: parses the input as
// default.xbe (or, when that fails, holds it as one section), then writes one table of every
// row type and both timelines from places inside the input. Every form must parse.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "extract/ui/layout_catalogue.h"
#include "extract/ui/layout_table_text.h"
#include "extract/ui/layout_types.h"
#include "extract/ui/ui_timelines_text.h"
#include "fuzz_check.h"
#include "fuzz_quiet.h"
#include "setup/xbe_image.h"
#include "sexp/sexp_parser.h"

namespace {

constexpr std::uint32_t kWindowBase = 0x10000; // where a headerless input is held
constexpr std::int32_t kMaxTimelineWork = 4096;

// The largest window of the image that reads the input's bytes: the first section's.
std::uint32_t window_start(const XbeImage& xbe)
{
    return xbe.sections.empty() ? kWindowBase : xbe.sections.front().virtual_address;
}

// Frames and commands of the timeline at the address, capped past the limit: a retail
// timeline is small, and a huge count only repeats the same reads.
std::int64_t timeline_work(const XbeImage& xbe, std::uint32_t timeline)
{
    const std::int32_t frames = xbe_read_i32(xbe, timeline + 0x0C);
    if (frames >= kMaxTimelineWork)
        return kMaxTimelineWork;
    std::int64_t work = frames > 0 ? frames : 0;
    const std::uint32_t array = xbe_read_u32(xbe, timeline + 0x14);
    for (std::int32_t f = 0; f < frames && work < kMaxTimelineWork; ++f) {
        const std::int16_t commands =
            static_cast<std::int16_t>(xbe_read_u16(xbe, array + 8 * static_cast<std::uint32_t>(f)));
        work += commands > 0 ? commands : 0;
    }
    return work;
}

bool parses(const std::string& text)
{
    return bsexp::sexp_parse_text(text).ok && qt_fuzz::parens_balanced(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    XbeImage xbe;
    std::string error;
    if (!xbe_parse(xbe, std::vector<std::uint8_t>(data, data + size), "default.xbe", error)) {
        XbeSection section;
        section.name = ".data";
        section.virtual_address = kWindowBase;
        section.raw_size = static_cast<std::uint32_t>(size);
        section.virtual_size = section.raw_size;
        xbe.sections = {section};
        xbe.base_address = kWindowBase;
    }
    const std::uint32_t start = window_start(xbe);

    // One row of every type, three rows each (one a 1 x 3 grid), spread over the input.
    std::vector<std::string> names;
    const auto table = extract::layout_type_table();
    for (std::size_t k = 0; k < table.size(); ++k)
        names.push_back("fuzz_table_" + std::to_string(k));
    std::vector<extract::LayoutCatalogueRow> rows;
    for (std::size_t k = 0; k < table.size(); ++k)
        rows.push_back({k % 3 == 0 ? "battle vs_mode" : "menu", names[k].c_str(),
                        start + static_cast<std::uint32_t>(16 * k), table[k].name, 3, k % 5 == 0 ? "1 3" : "",
                        "menu", "fuzz", "", ""});
    const auto types = extract::layout_types_by_name();
    const extract::LayoutLabels labels =
        extract::make_layout_labels(rows, extract::layout_address_names(), types);
    extract::UiSjisMap map;
    extract::UiAssetUses uses;
    qt_fuzz::QuietOutput quiet;
    for (const extract::LayoutCatalogueRow& row : rows) {
        const auto type = types.find(row.type);
        CHECK(type != types.end());
        CHECK(parses(extract::write_layout_table(xbe, labels, map, row, type->second, uses)));
    }

    const std::unordered_map<std::uint32_t, std::int32_t> registry = extract::render_registry_lookup(xbe);
    const std::uint32_t timelines[2][2] = {{start + 0x20, start + 0x80}, {start + 0x40, start}};
    for (const auto& place : timelines) {
        if (timeline_work(xbe, place[0]) >= kMaxTimelineWork)
            continue;
        CHECK(parses(extract::write_timeline(xbe, "level_meter_a", place[0], place[1], registry)));
    }
    return 0;
}
