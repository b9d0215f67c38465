#pragma once

// The storage of one parsed text, shared by every SexpDocument of that parse.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "sexp/node_block_cache.h"
#include "sexp/sexp_node.h"

namespace bsexp {

// The node array's allocator: a node that resize adds is left unwritten (the parser
// writes every node whole), so growing the array does not write it twice. Copies
// and moves construct as usual. Large arrays come from node_block_cache.h.
template <typename T>
struct SexpNodeAllocator {
    using value_type = T;

    SexpNodeAllocator() = default;
    template <typename U>
    SexpNodeAllocator(const SexpNodeAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        if (n * sizeof(T) >= detail::kNodeBlockMinBytes)
            return static_cast<T*>(detail::node_block_take(n * sizeof(T)));
        return std::allocator<T>{}.allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept
    {
        if (n * sizeof(T) >= detail::kNodeBlockMinBytes)
            detail::node_block_give(p);
        else
            std::allocator<T>{}.deallocate(p, n);
    }

    template <typename U>
    void construct(U*) noexcept
    {
    }
    template <typename U, typename A, typename... Rest>
    void construct(U* p, A&& a, Rest&&... rest)
    {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a), std::forward<Rest>(rest)...);
    }

    template <typename U>
    friend bool operator==(const SexpNodeAllocator&, const SexpNodeAllocator<U>&) noexcept
    {
        return true;
    }
};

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
    std::vector<SexpNode, SexpNodeAllocator<SexpNode>> nodes;
    // Exact child counts of lists with more than 65,535 children.
    std::vector<CountOverflow> count_overflow;

    // Lazily built (by const look-ups; see the threading rule in sexp_document.h):
    std::vector<KeyRange> key_ranges;
    std::vector<KeyEntry> key_entries;
    // One per node: number of the list's range in key_ranges, or kNoKeySlot.
    std::vector<std::uint16_t> key_slots;
    // The keyed children of the short list (15 or fewer children) searched last, so the
    // next look-ups in it compare a few words instead of walking its nodes again.
    struct RecentKey {
        std::uint64_t prefix = 0;       // the key's first 8 bytes, zero-padded
        std::uint32_t length = kNoNode; // kNoNode: compare through the node (rare forms)
        std::uint32_t node = kNoNode;   // the child list
        std::uint32_t head = kNoNode;   // its head atom
        std::uint32_t value = kNoNode;  // the head's next sibling (value 0)
    };
    static constexpr std::size_t kRecentKeys = 15;
    std::uint32_t recent_list = kNoNode;
    std::uint32_t recent_count = 0;
    RecentKey recent_keys[kRecentKeys];

    // One per node: parsed value of a numeric atom; quiet NaN = not parsed yet,
    // +infinity = not a number. Filled by sexp_float_by_key.
    std::vector<float> float_cache;
};

static_assert(sizeof(ParseStorage::CountOverflow) == 8);
static_assert(sizeof(ParseStorage::KeyRange) == 8);
static_assert(sizeof(ParseStorage::KeyEntry) == 12);

} // namespace bsexp
