/*
 * Loads the menus' image list and the index that tells which pack a file is in. The index is built
 * before the list is read, because that read goes through the packs, and the font comes last. Each
 * image form stores its path in the slot of its id.
 */
#include "ui/sprites/ui_images.h"

#include "packs/pack_library.h"
#include "sexp/sexp.h"
#include "story/font_atlas.h"
#include "ui/layouts/ui_files.h"
#include "ui/ui.h"

namespace {

void read_image_form(Ui& ui, bsexp::SexpRef form)
{
    const std::optional<std::int32_t> id = bsexp::sexp_int_by_key(form, "id");
    // The unsigned comparison rejects negative ids too: -1 becomes 4294967295, far above the
    // limit.
    if (!id || std::uint32_t(*id) > std::uint32_t(kUiMaxImageId)) {
        return;
    }
    const std::size_t at = std::size_t(*id);
    if (at >= ui.images.size()) {
        // Ids may come in any order: id 7 on an empty list grows it to 8 entries, with 0..6 left
        // at their defaults.
        ui.images.resize(at + 1);
    }
    ui.images[at] = "ui/images/" + std::string(bsexp::sexp_text_by_key(form, "file").value_or(""));
}

} // namespace

bool ui_read_images(Ui& ui, PackLibrary& packs, const std::string& data_folder, std::string& error)
{
    ui.data_folder = data_folder;
    ui.packs = &packs;
    ui_build_file_index(ui, packs);
    bsexp::SexpDocument doc;
    if (!ui_read_file(ui, "ui/images.sexp", doc, error)) {
        return false;
    }
    ui_read_image_forms(ui, doc);
    return read_font_atlas(ui.font, data_folder, error);
}

void ui_build_file_index(Ui& ui, const PackLibrary& packs)
{
    const PackFile& core = packs.core();
    for (std::uint32_t i = 0; i < core.entry_count(); ++i) {
        // An emplace leaves an existing path alone, so it is this loop's place before the plan's
        // that gives the core pack precedence.
        ui.file_packs.emplace(pack_file_name_at(core, core.entries[i].name_offset), "core");
    }
    for (const PackPlan& pack : packs.plan().packs) {
        for (const PackPlanItem& item : pack.items) {
            if (!item.name.empty()) {
                ui.file_packs.emplace(item.name, pack.name);
            }
        }
    }
}

void ui_read_image_forms(Ui& ui, const bsexp::SexpDocument& doc)
{
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        const bsexp::SexpRef form = bsexp::sexp_top_form(doc, i);
        if (bsexp::sexp_is_list(form) && bsexp::sexp_symbol_equals(bsexp::sexp_first_child(form), "image")) {
            read_image_form(ui, form);
        }
    }
}
