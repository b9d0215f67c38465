/*
 * Sorts the lines of manifest.sexp into the lists of a CookManifest. read_cook_manifest passes
 * each top form to read_manifest_line, which chooses by the head word: sets and grids go through
 * add_asset, while the others keep little more than a file name. Unknown heads are passed over
 * without a message, so a new kind of line needs a branch here. Node texts are copied into
 * strings, because the parsed document ends with read_cook_manifest.
 */
#include "cook/readers/cook_manifest_reader.h"

#include <cstdio>
#include <limits>
#include <optional>
#include <utility>

#include <SDL3/SDL_log.h>

#include "cook/readers/cook_numbers.h"
#include "sexp/sexp_file.h"
#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"

using bsexp::SexpIter;
using bsexp::SexpRef;

namespace {

// A missing key gives an empty string, so callers cannot tell it from an empty value.
std::string string_value(SexpRef form, std::string_view key)
{
    std::optional<std::string> value = bsexp::sexp_string_by_key(form, key);
    return value ? std::move(*value) : std::string();
}

NavGraphEntry nav_graph_of(SexpRef form, std::string file)
{
    NavGraphEntry entry;
    entry.file = std::move(file);
    const SexpRef selectors = bsexp::sexp_find_list(form, "selectors");
    for (SexpRef value = bsexp::sexp_nth_child(selectors, 1); bsexp::sexp_node_valid(value);
         value = bsexp::sexp_next_sibling(value)) {
        entry.selectors.push_back(read_int_atom(value));
    }
    return entry;
}

// Every slot loop of the game walks the count: a count no set holds would run it for
// minutes. Sets hold a few hundred pictures or models at most.
constexpr std::int64_t kMostSlots = 4096;

// Stores the asset only if it has a number of 0 or more and a file or folder name; otherwise the
// line is read and dropped.
void add_asset(SexpRef form, std::string_view head, const std::string& path, CookManifest& manifest)
{
    ManifestAsset asset;
    asset.asset = bsexp::sexp_int_by_key(form, "asset").value_or(-1);
    asset.kind = std::string(head);
    const bool texture_set = head == "texture-set";
    asset.file = string_value(form, texture_set ? "dir" : "file");
    asset.name = manifest_asset_name(string_value(form, "source"));
    const SexpRef slots = bsexp::sexp_find_list(form, "slots");
    // The key word counts as a child too, so a first slot and a count make three.
    if (bsexp::sexp_child_count(slots) > 2) {
        asset.first_slot = read_int_atom(bsexp::sexp_nth_child(slots, 1));
        asset.slot_count = read_int_atom(bsexp::sexp_nth_child(slots, 2));
        // The sum is taken in 64 bits, since first slot 2147483647 plus 1 would overflow 32. A
        // refused range does not drop the asset: it stays, with first slot -1 and count 0.
        if (asset.slot_count < 0 || asset.slot_count > kMostSlots ||
            std::int64_t(asset.first_slot) + asset.slot_count > std::numeric_limits<std::int32_t>::max()) {
            SDL_Log("cook: %s: asset %d: slots %d %d refused (a set holds at most %d)", path.c_str(),
                    int(asset.asset), int(asset.first_slot), int(asset.slot_count), int(kMostSlots));
            asset.first_slot = -1;
            asset.slot_count = 0;
        }
    }
    asset.texture_set = bsexp::sexp_int_by_key(form, "texture-set").value_or(-1);
    if (texture_set) {
        // Must come after asset.file is set, as that folder starts every texture name.
        read_texture_lines(form, asset.file, asset);
    }
    if (asset.asset >= 0 && !asset.file.empty()) {
        manifest.assets.push_back(std::move(asset));
    }
}

void read_manifest_line(SexpRef form, const std::string& path, CookManifest& manifest)
{
    const std::string_view head = bsexp::sexp_node_text(bsexp::sexp_first_child(form));
    if (head == "model-set" || head == "motion-set" || head == "collision-grid" || head == "texture-set") {
        add_asset(form, head, path, manifest);
        return;
    }
    std::string file = string_value(form, "file");
    if (head == "font") {
        // A later font line replaces an earlier one, while the other kinds add to their lists.
        manifest.font_file = std::move(file);
        manifest.font_map = string_value(form, "map");
    } else if (head == "table") {
        manifest.tables.push_back(std::move(file));
    } else if (head == "ui-layouts") {
        manifest.ui_layouts.push_back(std::move(file));
    } else if (head == "ui-timeline") {
        manifest.ui_timelines.push_back(std::move(file));
    } else if (head == "scripts" || head == "text-lines" || head == "text-strings") {
        // Three heads share this list, so it no longer tells which head a file came from.
        manifest.texts.push_back(std::move(file));
    } else if (head == "nav-graph") {
        manifest.nav_graphs.push_back(nav_graph_of(form, std::move(file)));
    }
}

} // namespace

// Makes a plain lower-case name from a source path: "DIR/Ab-1.BIN+X/Y" becomes "ab_1". Each byte
// other than an ASCII letter or digit turns into an underscore.
std::string manifest_asset_name(std::string_view source)
{
    // The '+' is cut first, since a slash behind it would mislead rfind. The folder goes before
    // the extension, since a dot in a folder name would otherwise end the name too early.
    source = source.substr(0, source.find('+'));
    const std::size_t slash = source.rfind('/');
    if (slash != std::string_view::npos) {
        source.remove_prefix(slash + 1);
    }
    source = source.substr(0, source.find('.'));
    std::string name(source);
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        } else if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
            c = '_';
        }
    }
    return name;
}

// dir may be asset.file itself, as in add_asset, so the loop must not change that field. Textures
// are appended in file order.
void read_texture_lines(SexpRef line, const std::string& dir, ManifestAsset& asset)
{
    for (SexpIter it = bsexp::sexp_children_begin(line), end = bsexp::sexp_iter_end(it);
         bsexp::sexp_iter_not_equal(it, end); bsexp::sexp_iter_next(it)) {
        const SexpRef texture = bsexp::sexp_iter_deref(it);
        // The children also include the line's head word and its other keyed lists, which are
        // passed over here.
        if (!bsexp::sexp_is_list(texture) ||
            !bsexp::sexp_symbol_equals(bsexp::sexp_first_child(texture), "texture")) {
            continue;
        }
        CookPlanTexture entry;
        entry.name = dir + "/" + string_value(texture, "file");
        entry.source_format = std::string(
            bsexp::sexp_node_text(bsexp::sexp_nth_child(bsexp::sexp_find_list(texture, "format"), 1)));
        const SexpRef size = bsexp::sexp_find_list(texture, "size");
        entry.width = read_int_atom(bsexp::sexp_nth_child(size, 1));
        entry.height = read_int_atom(bsexp::sexp_nth_child(size, 2));
        asset.textures.push_back(std::move(entry));
    }
}

bool read_cook_manifest(const CookOptions& options, CookManifest& manifest, std::string& error)
{
    bsexp::SexpDocument doc;
    const std::string path = options.data_folder + "/manifest.sexp";
    if (!bsexp::read_sexp_file(path, doc, error)) {
        // Extends the reader's own message; the manifest is still untouched at this point.
        error += ": run gs_extract first (docs/assets)";
        return false;
    }
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        read_manifest_line(bsexp::sexp_top_form(doc, i), path, manifest);
    }
    return true;
}
