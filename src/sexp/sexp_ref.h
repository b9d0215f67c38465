#pragma once

// The non-owning node handle. Valid when storage is set, index is not
// kNoNode and index is below the node count. It does not keep the storage alive.

#include <cstdint>

#include "sexp/parse_storage.h"

namespace bsexp {

struct SexpRef {
    ParseStorage* storage = nullptr;
    std::uint32_t index = kNoNode;

    friend bool operator==(const SexpRef&, const SexpRef&) = default;
};

} // namespace bsexp
