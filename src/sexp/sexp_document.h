#pragma once

// The result of one parse. A plain value: copies share the storage.
//
// Threading: look-ups build caches inside the shared storage without locks, so a
// document and every copy sharing its storage must be used by one thread at a time.

#include <cstdint>
#include <memory>
#include <vector>

#include "sexp/parse_storage.h"
#include "sexp/sexp_error.h"

namespace bsexp {

struct SexpDocument {
    // True when the whole text parsed.
    bool ok = false;
    // Never empty after a parse, also when ok is false.
    std::shared_ptr<ParseStorage> storage;
    // Node index of each top-level form, in text order.
    std::vector<std::uint32_t> top_level;
    // Empty when ok; exactly one record when the parse failed.
    std::vector<SexpError> errors;
};

} // namespace bsexp
