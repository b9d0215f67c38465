#pragma once

// The storage of one parsed text, shared by every SexpDocument of that parse.

#include <cstdint>
#include <string>
#include <vector>

#include "sexp/sexp_node.h"

namespace bsexp {

struct ParseStorage {
    // Exact child count of a list with more than 65,535 children.
    struct CountOverflow {
        std::uint32_t node = kNoNode;
        std::uint32_t count = 0;
    };
    // One list's range of key_entries.
    struct KeyRange {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    // One key of a key index: the head atom's bytes in text, and the child list.
    struct KeyEntry {
        std::uint32_t text_offset = 0;
        std::uint32_t text_length = 0;
        std::uint32_t node = kNoNode;
    };

    // Value of key_slots for "no index built yet".
    static constexpr std::uint16_t kNoKeySlot = 0xFFFFu;
    // At most this many lists of one document get a key index.
    static constexpr std::size_t kMaxKeyRanges = 65535;

    // The source text; atoms and escape-free strings point into it.
    std::string text;
    // Unescaped bytes of every string that held an escape or a raw line break.
    std::vector<char> unescaped;
    // Number of strings stored in unescaped.
    std::uint64_t unescaped_count = 0;
    // Every node, in the order the parser created them; the index is the identity.
    std::vector<SexpNode> nodes;
    // Exact child counts of lists with more than 65,535 children.
    std::vector<CountOverflow> count_overflow;

    // Lazily built (by const look-ups; see the threading rule in sexp_document.h):
    std::vector<KeyRange> key_ranges;
    std::vector<KeyEntry> key_entries;
    // One per node: number of the list's range in key_ranges, or kNoKeySlot.
    std::vector<std::uint16_t> key_slots;
    // One per node: parsed value of a numeric atom; quiet NaN = not parsed yet,
    // +infinity = not a number. Filled by sexp_float_by_key.
    std::vector<float> float_cache;
};

static_assert(sizeof(ParseStorage::CountOverflow) == 8);
static_assert(sizeof(ParseStorage::KeyRange) == 8);
static_assert(sizeof(ParseStorage::KeyEntry) == 12);

} // namespace bsexp
