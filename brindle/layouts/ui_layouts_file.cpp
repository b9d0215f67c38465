#include "brindle/layouts/ui_layouts_file.h"

#include <iterator>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "base/whole_file_write.h"
#include "brindle/settings/float_text.h"
#include "sexp/sexp_file.h"
#include "sexp/sexp_parser.h"
#include "sexp/sexp_quote.h"
#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"

namespace {

void layouts_file_note(std::vector<UiLayoutDiagnostic>& diagnostics, std::int32_t severity,
                       std::string message)
{
    diagnostics.push_back(UiLayoutDiagnostic{severity, std::move(message), 1, 1});
}

bool layouts_file_is_form(bsexp::SexpRef node, std::string_view head)
{
    return bsexp::sexp_is_list(node) && bsexp::sexp_symbol_equals(bsexp::sexp_first_child(node), head);
}

UiFormFactor layouts_file_read_form_factor(bsexp::SexpRef layout,
                                           std::vector<UiLayoutDiagnostic>& diagnostics)
{
    const bsexp::SexpRef list = bsexp::sexp_find_list(layout, "form_factor");
    if (!bsexp::sexp_node_valid(list))
        return UiFormFactor::Desktop;
    const bsexp::SexpRef value = bsexp::sexp_second_child(list);
    if (!bsexp::sexp_node_valid(value))
        return UiFormFactor::Desktop;
    if (bsexp::sexp_is_list(value)) {
        layouts_file_note(diagnostics, UiLayoutDiagnostic::Warning,
                          "layout form_factor is not an atom/string; defaulting to desktop");
        return UiFormFactor::Desktop;
    }
    return parse_form_factor(bsexp::sexp_node_text(value), &diagnostics);
}

bool layouts_file_read_object(bsexp::SexpRef node, UiLayoutObject& out)
{
    // One walk over the object's key lists instead of a search per key: a file holds
    // thousands of objects. The first list of each name counts, as in a keyed search.
    static constexpr std::string_view kKeys[] = {"id", "label", "x", "y", "w", "h"};
    constexpr std::size_t kCount = std::size(kKeys);
    bsexp::SexpRef lists[kCount] = {};
    std::size_t found = 0;
    for (bsexp::SexpRef child = bsexp::sexp_second_child(node);
         found < kCount && bsexp::sexp_node_valid(child); child = bsexp::sexp_next_sibling(child)) {
        if (!bsexp::sexp_is_list(child))
            continue;
        const bsexp::SexpRef head = bsexp::sexp_first_child(child);
        for (std::size_t k = 0; k < kCount; ++k) {
            if (!bsexp::sexp_node_valid(lists[k]) && bsexp::sexp_symbol_equals(head, kKeys[k])) {
                lists[k] = child;
                ++found;
                break;
            }
        }
    }
    const auto value = [&](std::size_t k) { return bsexp::sexp_second_child(lists[k]); };
    const auto id = bsexp::sexp_int_value(value(0));
    const auto label = bsexp::sexp_text_value(value(1));
    const auto x = bsexp::sexp_float_value(value(2));
    const auto y = bsexp::sexp_float_value(value(3));
    const auto w = bsexp::sexp_float_value(value(4));
    const auto h = bsexp::sexp_float_value(value(5));
    if (!id || !label || !x || !y || !w || !h)
        return false;
    out = UiLayoutObject{*id, std::string(*label), *x, *y, *w, *h};
    return true;
}

void layouts_file_append_object(std::string& out, const UiLayoutObject& object)
{
    out += "      (object (id ";
    out += std::to_string(object.id);
    out += ") (label ";
    bsexp::sexp_append_quoted(out, object.label);
    out += ") (x ";
    out += float_text_g6(object.x);
    out += ") (y ";
    out += float_text_g6(object.y);
    out += ") (w ";
    out += float_text_g6(object.w);
    out += ") (h ";
    out += float_text_g6(object.h);
    out += "))\n";
}

} // namespace

const char* form_factor_name(UiFormFactor form_factor)
{
    switch (static_cast<std::int32_t>(form_factor)) {
    case 1:
        return "tablet";
    case 2:
        return "phone";
    default:
        return "desktop";
    }
}

UiFormFactor parse_form_factor(std::string_view text, std::vector<UiLayoutDiagnostic>* diagnostics)
{
    if (text == "desktop")
        return UiFormFactor::Desktop;
    if (text == "tablet")
        return UiFormFactor::Tablet;
    if (text == "phone")
        return UiFormFactor::Phone;
    if (diagnostics != nullptr)
        layouts_file_note(*diagnostics, UiLayoutDiagnostic::Warning,
                          "unknown form_factor '" + std::string(text) + "'; defaulting to desktop");
    return UiFormFactor::Desktop;
}

std::string layout_variant_key_text(const UiLayout& layout)
{
    return std::to_string(layout.id) + ":" + std::to_string(layout.width) + "x" +
           std::to_string(layout.height) + ":" + form_factor_name(layout.form_factor);
}

bool read_ui_layout(bsexp::SexpRef node, UiLayout& out, std::vector<UiLayoutDiagnostic>& diagnostics)
{
    const auto id = bsexp::sexp_int_by_key(node, "id");
    auto label = bsexp::sexp_string_by_key(node, "label");
    const bsexp::SexpRef resolution = bsexp::sexp_find_list(node, "resolution");
    if (!id || !label || !bsexp::sexp_node_valid(resolution))
        return false;
    const auto width = bsexp::sexp_int_by_key(resolution, "width");
    const auto height = bsexp::sexp_int_by_key(resolution, "height");
    if (!width || !height)
        return false;

    UiLayout layout;
    layout.id = *id;
    layout.label = std::move(*label);
    layout.width = *width;
    layout.height = *height;
    layout.form_factor = layouts_file_read_form_factor(node, diagnostics);

    const bsexp::SexpRef objects = bsexp::sexp_find_list(node, "objects");
    if (bsexp::sexp_node_valid(objects)) {
        for (bsexp::SexpRef child = bsexp::sexp_second_child(objects); bsexp::sexp_node_valid(child);
             child = bsexp::sexp_next_sibling(child)) {
            if (!layouts_file_is_form(child, "object"))
                continue;
            UiLayoutObject object;
            if (layouts_file_read_object(child, object))
                layout.objects.push_back(std::move(object));
            else
                layouts_file_note(diagnostics, UiLayoutDiagnostic::Warning,
                                  "skipping malformed object in layout " + layout.label);
        }
    }
    out = std::move(layout);
    return true;
}

namespace {

UiLayoutsLoadResult layouts_file_read_document(const bsexp::SexpDocument& doc)
{
    UiLayoutsLoadResult result;
    for (const bsexp::SexpError& error : doc.errors)
        result.diagnostics.push_back(
            UiLayoutDiagnostic{error.code != 0 ? UiLayoutDiagnostic::Error : UiLayoutDiagnostic::Warning,
                               error.message, error.line, error.column});
    if (!doc.ok)
        return result;

    const bsexp::SexpRef root = bsexp::sexp_find_top_form(doc, "ui_layouts");
    if (!bsexp::sexp_node_valid(root)) {
        layouts_file_note(result.diagnostics, UiLayoutDiagnostic::Error, "missing ui_layouts root");
        return result;
    }

    std::unordered_set<std::string> keys;
    for (bsexp::SexpRef child = bsexp::sexp_second_child(root); bsexp::sexp_node_valid(child);
         child = bsexp::sexp_next_sibling(child)) {
        if (!layouts_file_is_form(child, "layout"))
            continue;
        UiLayout layout;
        if (!read_ui_layout(child, layout, result.diagnostics)) {
            layouts_file_note(result.diagnostics, UiLayoutDiagnostic::Warning, "skipping malformed layout");
            continue;
        }
        std::string key = layout_variant_key_text(layout);
        if (!keys.insert(key).second)
            layouts_file_note(result.diagnostics, UiLayoutDiagnostic::Warning,
                              "duplicate layout variant " + key + "; latest wins on update");
        result.layouts.push_back(std::move(layout));
    }

    result.ok = true;
    for (const UiLayoutDiagnostic& diagnostic : result.diagnostics)
        if (diagnostic.severity == UiLayoutDiagnostic::Error)
            result.ok = false;
    return result;
}

} // namespace

UiLayoutsLoadResult read_ui_layouts(std::string_view text)
{
    return layouts_file_read_document(bsexp::sexp_parse_text(text));
}

std::string write_ui_layouts(const std::vector<UiLayout>& layouts)
{
    // One allocation for the common case: the fixed text of each line plus its labels.
    std::size_t estimate = 16;
    for (const UiLayout& layout : layouts) {
        estimate += 160 + layout.label.size();
        for (const UiLayoutObject& object : layout.objects)
            estimate += 96 + object.label.size();
    }
    std::string out;
    out.reserve(estimate);
    out += "(ui_layouts\n";
    for (const UiLayout& layout : layouts) {
        out += "  (layout\n    (id ";
        out += std::to_string(layout.id);
        out += ")\n    (label ";
        bsexp::sexp_append_quoted(out, layout.label);
        out += ")\n    (resolution (width ";
        out += std::to_string(layout.width);
        out += ") (height ";
        out += std::to_string(layout.height);
        out += "))\n    (form_factor ";
        out += form_factor_name(layout.form_factor);
        out += ")\n    (objects\n";
        for (const UiLayoutObject& object : layout.objects)
            layouts_file_append_object(out, object);
        out += "    )\n  )\n";
    }
    out += ")\n";
    return out;
}

UiLayoutsLoadResult load_ui_layouts_file(const std::string& path)
{
    std::string text;
    std::string error;
    // Bounded and non-blocking: a FIFO or a huge file at the path must not stall the start.
    if (bsexp::read_text_file(path, bsexp::kSettingsFileBytesMax, text, error) != bsexp::TextFileRead::read) {
        UiLayoutsLoadResult result;
        layouts_file_note(result.diagnostics, UiLayoutDiagnostic::Error,
                          "failed to open layout file: " + path);
        return result;
    }
    // The text read is the parser's own: no second copy of a large file.
    return layouts_file_read_document(bsexp::sexp_parse(std::move(text)));
}

bool save_ui_layouts_file(const std::string& path, const std::vector<UiLayout>& layouts)
{
    // Whole-file write: a full disk must not leave the file cut short.
    std::string error;
    return write_file_whole(path, write_ui_layouts(layouts), error);
}

UiLayoutsLoadResult load_ui_layouts_into(std::vector<UiLayout>& layouts, const std::string& path)
{
    UiLayoutsLoadResult result = load_ui_layouts_file(path);
    if (result.ok)
        layouts = result.layouts;
    return result;
}
