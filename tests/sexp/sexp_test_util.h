#pragma once

// Helpers shared by the s-expression tests.

#include <string>
#include <string_view>

#include "sexp/sexp.h"

namespace sexp_test {

// A canonical dump of a node: lists as (a b c), strings quoted, atoms as they are.
inline void dump_node(bsexp::SexpRef ref, std::string& out)
{
    using namespace bsexp;
    if (!sexp_node_valid(ref)) {
        out += "<invalid>";
        return;
    }
    switch (sexp_node_kind(ref)) {
    case kSexpList: {
        out += '(';
        bool first = true;
        for (SexpIter it = sexp_children_begin(ref), end = sexp_iter_end(it); sexp_iter_not_equal(it, end);
             sexp_iter_next(it)) {
            if (!first)
                out += ' ';
            first = false;
            dump_node(sexp_iter_deref(it), out);
        }
        out += ')';
        break;
    }
    case kSexpString:
        out += sexp_quote_string(sexp_node_text(ref));
        break;
    default:
        out += sexp_node_text(ref);
        break;
    }
}

// The top-level forms of a document, separated by " | ".
inline std::string dump(const bsexp::SexpDocument& doc)
{
    std::string out;
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        if (i)
            out += " | ";
        dump_node(bsexp::sexp_top_form(doc, i), out);
    }
    return out;
}

// The first top-level form of a text that must parse.
struct Parsed {
    bsexp::SexpDocument doc;
    bsexp::SexpRef top() const { return bsexp::sexp_top_form(doc, 0); }
};
inline Parsed parse_ok(std::string_view text)
{
    return Parsed{bsexp::sexp_parse_text(text)};
}

} // namespace sexp_test
