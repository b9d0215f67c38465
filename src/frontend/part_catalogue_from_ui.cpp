/*
 * Lets the table loaders read through the Ui, by wrapping its file reader and glyph map in a
 * TableFiles.
 */
#include "frontend/part_catalogue_from_ui.h"

#include "tables/part_catalogue.h"
#include "ui/layouts/ui_files.h"
#include "ui/ui.h"

TableFiles ui_table_files(Ui& ui)
{
    TableFiles files;
    files.read = [&ui](std::string_view name, bsexp::SexpDocument& out, std::string& error) {
        return ui_read_file(ui, name, out, error);
    };
    files.glyphs = &ui.font.glyphs;
    return files;
}

bool load_part_catalogue(PartCatalogue& catalogue, Ui& ui, std::string& error)
{
    // The TableFiles argument selects the loader in tables/part_catalogue.h, so this is not a
    // recursive call.
    return load_part_catalogue(catalogue, ui_table_files(ui), error);
}
