/*
 * Turns a table file into an index that gives a form by its id in one step. Forms with another
 * head are passed over, and the output is filled only once the file has been read.
 */
#include "battle/hud/id_table_read.h"

#include <cstdio>

#include <SDL3/SDL_log.h>

#include "sexp/sexp.h"
#include "ui/layouts/ui_files.h"

namespace hud {

bool ui_read_id_table(Ui& ui, std::string_view path, std::string_view head,
                      std::vector<bsexp::SexpRef>& index, bsexp::SexpDocument& doc, std::string& error)
{
    if (!ui_read_file(ui, path, doc, error))
        return false;
    index.clear();
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        const bsexp::SexpRef form = bsexp::sexp_top_form(doc, i);
        if (!bsexp::sexp_is_list(form) || !bsexp::sexp_symbol_equals(bsexp::sexp_first_child(form), head))
            continue;
        // A form without an id, or with a negative one, is dropped without a log line.
        const std::optional<std::int32_t> id = bsexp::sexp_int_by_key(form, "id");
        if (!id || *id < 0)
            continue;
        if (*id >= kMaxTableId) {
            SDL_Log("hud: %.*s: %.*s id %d is past the last id %d, form skipped", int(path.size()),
                    path.data(), int(head.size()), head.data(), *id, kMaxTableId - 1);
            continue;
        }
        const std::size_t n = std::size_t(*id);
        // A gap takes the form that first reached past it, until its own id fills it.
        if (n >= index.size())
            index.resize(n + 1, form);
        // A repeated id keeps its last form. With ids 0, 3, 1 in file order, entry 2 still holds
        // form 3.
        index[n] = form;
    }
    return true;
}

} // namespace hud
