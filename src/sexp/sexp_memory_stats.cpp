/*
 * Fills the report from the sizes and capacities of the document's storage, without changing it.
 * Copies of a document share one storage, so adding up their reports counts the same memory
 * repeatedly.
 */
#include "sexp/sexp_memory_stats.h"

namespace bsexp {

SexpMemoryStats sexp_memory_stats(const SexpDocument& doc)
{
    SexpMemoryStats s;
    s.top_level_count = doc.top_level.size();
    if (!doc.storage)
        return s;
    const ParseStorage& st = *doc.storage;
    s.text_bytes = st.text.size();
    s.node_size = sizeof(SexpNode);
    s.node_count = st.nodes.size();
    s.node_capacity = st.nodes.capacity();
    // Capacity, not count: room reserved but unused is memory held too.
    s.node_bytes = s.node_capacity * s.node_size;
    s.node_bytes_per_text_byte =
        s.text_bytes == 0 ? 0.0 : static_cast<double>(s.node_bytes) / static_cast<double>(s.text_bytes);
    s.overflow_count = st.count_overflow.size();
    s.overflow_capacity = st.count_overflow.capacity();
    // The 8 is sizeof(CountOverflow); the factors 8, 2, 12 and 4 below likewise match KeyRange, a
    // key slot, KeyEntry and a float, and must change with them.
    s.overflow_bytes = s.overflow_capacity * 8;
    s.unescaped_strings = st.unescaped_count;
    s.unescaped_bytes = st.unescaped.size();
    s.range_count = st.key_ranges.size();
    s.range_capacity = st.key_ranges.capacity();
    s.range_bytes = s.range_capacity * 8;
    s.slot_capacity = st.key_slots.capacity();
    s.slot_bytes = s.slot_capacity * 2;
    s.key_count = st.key_entries.size();
    s.key_capacity = st.key_entries.capacity();
    s.key_bytes = s.key_capacity * 12;
    s.float_capacity = st.float_cache.capacity();
    s.float_bytes = s.float_capacity * 4;
    // Text and unescaped bytes enter by capacity here but by size in their own fields, so the
    // total can exceed the sum of those fields.
    s.total_bytes = st.text.capacity() + st.unescaped.capacity() + s.node_bytes + s.overflow_bytes +
                    s.range_bytes + s.slot_bytes + s.key_bytes + s.float_bytes;
    return s;
}

} // namespace bsexp
