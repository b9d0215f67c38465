/*
 * Finds which pack holds a data file, opens it and parses the file from it. A lookup goes from the
 * Ui's file index to a pack name, and from there to the pack store. Names of packs used this way
 * gather in opened_packs, which ui_release_screen_packs walks to erase them from the store and
 * then empties.
 */
#include "ui/layouts/ui_files.h"

#include <algorithm>
#include <cstdio>

#include <SDL3/SDL_log.h>

#include "packs/pack_library.h"
#include "packs/pack_sexp_entry.h"
#include "ui/ui.h"

const PackFile* ui_pack_for(Ui& ui, std::string_view name, std::string& error)
{
    const auto found = ui.file_packs.find(name);
    if (found == ui.file_packs.end() || ui.packs == nullptr) {
        SDL_Log("ui: no pack holds %.*s", int(name.size()), name.data());
        error = "no pack holds ";
        error += name;
        return nullptr;
    }
    const std::string& pack_name = found->second;
    const PackFile* pack = ui.packs->get(pack_name, error);
    if (pack == nullptr) {
        SDL_Log("ui: %s", error.c_str());
        return nullptr;
    }
    // The core pack stays open for the whole run; others are released with the screen.
    if (pack_name != "core" &&
        std::find(ui.opened_packs.begin(), ui.opened_packs.end(), pack_name) == ui.opened_packs.end()) {
        // Kept free of duplicates, so the release erases each name once however many files came
        // from that pack.
        ui.opened_packs.push_back(pack_name);
    }
    return pack;
}

bool ui_read_file(Ui& ui, std::string_view name, bsexp::SexpDocument& out, std::string& error)
{
    const PackFile* pack = ui_pack_for(ui, name, error);
    if (pack == nullptr) {
        // Why a named pack would not open is on the "ui: ..." line already printed.
        error = "no pack holds ";
        error += name;
        return false;
    }
    return pack_load_sexp_entry(*pack, name, out, error);
}

std::string ui_parse_detail(const bsexp::SexpDocument& doc)
{
    // A document marked ok gives no text even if it carries errors; otherwise the first error
    // alone is told.
    if (doc.ok || doc.errors.empty())
        return {};
    return ": " + doc.errors.front().message + " at line " + std::to_string(doc.errors.front().line);
}

void ui_release_screen_packs(Ui& ui)
{
    if (ui.packs != nullptr) {
        for (const std::string& name : ui.opened_packs) {
            ui.packs->erase(name);
        }
    }
    ui.opened_packs.clear();
}
