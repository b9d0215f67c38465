#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sexp/sexp_document.h"
#include "sexp/sexp_ref.h"

struct Ui;

namespace hud {

// Ids at or past this are refused: one bad line would otherwise ask for an index of up
// to 2^31 entries.
inline constexpr std::int32_t kMaxTableId = 4096;

// Reads a table file and indexes its forms headed `head` by their `id`: entry i is the
// form of id i, a gap holding the form that first reached past it. False with the read's
// error. `doc` keeps the forms alive.
bool ui_read_id_table(Ui& ui, std::string_view path, std::string_view head,
                      std::vector<bsexp::SexpRef>& index, bsexp::SexpDocument& doc, std::string& error);

} // namespace hud
