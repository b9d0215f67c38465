#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sexp/sexp_document.h"
#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"

// Reading and writing the framework's own settings and profile files.

enum class FrameworkFileRead {
    Parsed,  // doc holds the parsed file
    Missing, // no file, or a damaged one now moved aside
    Damaged, // a file that can't be read, or does not parse and could not be moved aside:
             // never write over it
};

// Reads and parses the file at path. A missing file is Missing without a message. A file
// that is there but can't be read (not a regular file, too large, no permission) is
// Damaged and said so once on standard error. A file that does not parse prints
// "[<component>] Failed to parse <path>" on standard error and is moved aside
// (set_aside_damaged_file), so that the next save does not replace what the user had.
FrameworkFileRead read_framework_file(const std::string& path, std::string_view component,
                                      bsexp::SexpDocument& doc);

// Calls visit(item, id, name) for each (profile (id N) (name "...") ...) row under the
// top form top of a profiles file; rows without an id or a name are skipped.
template <typename Visit>
void for_each_stored_profile(const bsexp::SexpDocument& doc, std::string_view top, Visit&& visit)
{
    using namespace bsexp;
    const SexpRef list = sexp_find_top_form(doc, top);
    if (!sexp_node_valid(list))
        return;
    for (SexpRef item = sexp_second_child(list); sexp_node_valid(item); item = sexp_next_sibling(item)) {
        if (!sexp_is_list(item) || !sexp_symbol_equals(sexp_first_child(item), "profile"))
            continue;
        const std::optional<std::int32_t> id = sexp_int_at_key(item, "id");
        std::optional<std::string> name = sexp_string_at_key(item, "name");
        if (id && name)
            visit(item, *id, std::move(*name));
    }
}

// Renames path to the first free "<path>.bad", "<path>.bad1", ... and says so on
// standard error; false when the file has to stay where it is.
bool set_aside_damaged_file(const std::string& path, std::string_view component);

// Writes text as the whole file at path: its folder first (ensure_parent_folders),
// then a temporary moved over the old file, so a failed write leaves the old file
// as it was. A file there that can't be read or parsed is never written over. False,
// with "[<component>] <reason>" on standard error, on failure.
bool write_framework_file(const std::string& path, std::string_view component, std::string_view text);

// True when something is at path that can't be read or does not parse.
bool framework_file_damaged(const std::string& path);

// "[<component>] <reason>; left it as it is and going on with defaults" on standard
// error, once a run for each path.
void report_kept_file_once(const std::string& path, std::string_view component, const std::string& reason);
