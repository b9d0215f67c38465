// libFuzzer target for the menu family's table forms and timelines: parses the input as
// default.xbe (or, when that fails, holds it as one section), then writes one table of every
// row type and both timelines from places inside the input. Every form must parse; a
// timeline whose counts don't fit is refused with an empty text, however large its counts.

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

// The largest window of the image that reads the input's bytes: the first section's.
std::uint32_t window_start(const XbeImage& xbe)
{
    return xbe.sections.empty() ? kWindowBase : xbe.sections.front().virtual_address;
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
        std::string text;
        std::string refusal;
        if (extract::write_timeline(xbe, "level_meter_a", place[0], place[1], registry, text, refusal))
            CHECK(parses(text) && refusal.empty());
        else
            CHECK(text.empty() && refusal.find("timeline level_meter_a: ") == 0);
    }
    return 0;
}
