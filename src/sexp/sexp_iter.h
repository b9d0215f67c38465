#pragma once

// The child iterator: stands on one node of a sibling chain; index
// kNoNode is the end. Walk a list as:
//   for (SexpIter it = sexp_children_begin(list), end = sexp_iter_end(it);
//        sexp_iter_not_equal(it, end); sexp_iter_next(it)) { SexpRef c = sexp_iter_deref(it); }

#include <cstdint>

#include "sexp/parse_storage.h"

namespace bsexp {

struct SexpIter {
    ParseStorage* storage = nullptr;
    std::uint32_t index = kNoNode;

    friend bool operator==(const SexpIter&, const SexpIter&) = default;
};

} // namespace bsexp
