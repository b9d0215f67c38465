/*
 * Declares a plain record of how much memory one parse holds, and the function that fills it from
 * a document.
 */
#pragma once

// The memory report of one document.

#include <cstdint>

#include "sexp/sexp_document.h"

namespace bsexp {

struct SexpMemoryStats {
    // Bytes in use, not the capacity reserved for them.
    std::uint64_t text_bytes = 0;
    std::uint64_t node_size = 0;
    std::uint64_t node_count = 0;
    std::uint64_t node_capacity = 0;
    std::uint64_t node_bytes = 0;
    // Reserved node bytes per byte of text, 0 for an empty text: 100 nodes of 20 bytes over 500
    // bytes give 4.0.
    double node_bytes_per_text_byte = 0.0;
    std::uint64_t overflow_count = 0;
    std::uint64_t overflow_capacity = 0;
    std::uint64_t overflow_bytes = 0;
    std::uint64_t unescaped_strings = 0;
    std::uint64_t unescaped_bytes = 0;
    // The range, slot, key and float figures stay 0 until look-ups build those caches, so a report
    // taken later can be larger.
    std::uint64_t range_count = 0;
    std::uint64_t range_capacity = 0;
    std::uint64_t range_bytes = 0;
    std::uint64_t slot_capacity = 0;
    std::uint64_t slot_bytes = 0;
    std::uint64_t key_count = 0;
    std::uint64_t key_capacity = 0;
    std::uint64_t key_bytes = 0;
    std::uint64_t float_capacity = 0;
    std::uint64_t float_bytes = 0;
    std::uint64_t top_level_count = 0;
    std::uint64_t total_bytes = 0;
};

// All fields 0 except top_level_count when the document has no storage.
SexpMemoryStats sexp_memory_stats(const SexpDocument& doc);

} // namespace bsexp
