/*
 * Collects one stage's camera points and zones from a table that holds a form per stage. The
 * record is reset and stamped with the stage before the table is opened, so the stage number is
 * set even when nothing else can be read. Each top-level rails form is compared by its number, and
 * the matching ones are read by camera_rails_read_form; the load error is dropped.
 */
#include "world_loaders/stage_camera_rails.h"

#include <string>
#include <string_view>

#include "packs/pack_sexp_entry.h"
#include "world/data/camera_rails.h"
#include "world_loaders/table_fields.h"

namespace {

constexpr std::string_view kCameraRailsTable = "tables/camera_rails.sexp";

std::string_view camera_rails_atom_text(bsexp::SexpRef node)
{
    if (!bsexp::sexp_node_valid(node) || bsexp::sexp_is_list(node)) {
        return {};
    }
    return bsexp::sexp_node_text(node);
}

// Integers with the base taken from the prefix: 0x, 0b, a leading 0 for octal, else decimal.
std::int32_t prefixed_int(std::string_view text)
{
    std::size_t pos = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        pos = 1;
    }
    if (pos + 2 < text.size() && text[pos] == '0' && (text[pos + 1] == 'b' || text[pos + 1] == 'B') &&
        (text[pos + 2] == '0' || text[pos + 2] == '1')) {
        std::uint32_t v = 0;
        for (pos += 2; pos < text.size() && (text[pos] == '0' || text[pos] == '1'); ++pos) {
            v = (v << 1) | static_cast<std::uint32_t>(text[pos] - '0');
        }
        return static_cast<std::int32_t>(negative ? 0u - v : v);
    }
    return parse_table_int(text);
}

std::int32_t element_int(bsexp::SexpRef list, std::uint32_t i)
{
    return parse_table_int(camera_rails_atom_text(bsexp::sexp_nth_child(list, i)));
}

std::int32_t element_fixed(bsexp::SexpRef list, std::uint32_t i)
{
    return parse_table_fixed(camera_rails_atom_text(bsexp::sexp_nth_child(list, i)));
}

void camera_rails_read_form(CameraRails& rails, bsexp::SexpRef form)
{
    const bsexp::SexpRef points = bsexp::sexp_find_list(form, "points");
    const std::uint32_t np = bsexp::sexp_child_count(points);
    for (std::uint32_t i = 0; i < np; ++i) {
        const bsexp::SexpRef p = bsexp::sexp_nth_child(points, i);
        // The loop starts at element 0, so this test is also what skips the list's own head.
        if (bsexp::sexp_is_list(p)) {
            rails.points.push_back({element_fixed(p, 0), element_fixed(p, 1), element_fixed(p, 2)});
        }
    }
    const bsexp::SexpRef zones = bsexp::sexp_find_list(form, "zones");
    const std::uint32_t nz = bsexp::sexp_child_count(zones);
    // Counts stored zones apart from i, because the head and other atoms use up positions in the
    // list but no slot. Zones past kZones are ignored.
    int zone = 0;
    for (std::uint32_t i = 0; i < nz && zone < CameraRails::kZones; ++i) {
        const bsexp::SexpRef z = bsexp::sexp_nth_child(zones, i);
        if (bsexp::sexp_is_list(z)) {
            rails.zones[zone] = {element_int(z, 0), element_int(z, 1)};
            ++zone;
        }
    }
}

} // namespace

void load_stage_camera_rails(CameraRails& rails, const PackFile& core, std::int32_t stage)
{
    rails = CameraRails{};
    rails.stage = stage;
    bsexp::SexpDocument doc;
    std::string ignored;
    if (!pack_load_sexp_entry(core, kCameraRailsTable, doc, ignored)) {
        return;
    }
    const std::uint32_t count = bsexp::sexp_top_form_count(doc);
    for (std::uint32_t i = 0; i < count; ++i) {
        const bsexp::SexpRef form = bsexp::sexp_top_form(doc, i);
        if (!bsexp::sexp_is_list(form) ||
            !bsexp::sexp_symbol_equals(bsexp::sexp_nth_child(form, 0), "rails")) {
            continue;
        }
        if (prefixed_int(camera_rails_atom_text(bsexp::sexp_nth_child(form, 1))) != stage) {
            continue;
        }
        // The search goes on after a match: a second form for the same stage adds its points to
        // the first's and overwrites zones from slot 0.
        camera_rails_read_form(rails, form);
    }
}
