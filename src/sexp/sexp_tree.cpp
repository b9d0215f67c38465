#include "sexp/sexp_tree.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace bsexp {

namespace {

constexpr std::uint32_t kLinearMaxChildren = 15; // stored child_count up to this: linear search
constexpr std::uint32_t kBinarySearchAbove = 16; // index ranges above this: binary search
constexpr std::ptrdiff_t kInsertionSortMax = 32; // key indexes up to this size: insertion sort

// The key bytes of an index entry; empty when its offset lies past the end of text
// (such an entry compares as less than any name, and names are never empty here).
inline std::string_view entry_key(const std::string& text, const ParseStorage::KeyEntry& e)
{
    if (e.text_offset >= text.size())
        return {};
    std::size_t len = e.text_length;
    if (len > text.size() - e.text_offset)
        len = text.size() - e.text_offset;
    return std::string_view(text.data() + e.text_offset, len);
}

// Byte order of keys: the common prefix compared as unsigned bytes, then the shorter
// first. Inline (keys are short), so the searches below make no library calls.
inline bool key_less(std::string_view a, std::string_view b)
{
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]);
        const unsigned char y = static_cast<unsigned char>(b[i]);
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

inline bool key_equal(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// Linear search among the children after the head. The kind, length and first byte
// of each head are tested before its bytes are compared in full.
std::uint32_t find_key_linear(const ParseStorage& st, const SexpNode& list, std::string_view name)
{
    const SexpNode* const nodes = st.nodes.data();
    // Below 2^32 - 1 (a node takes at least one byte of a text shorter than 4 GiB), so a
    // test against it also rejects kNoNode.
    const std::size_t count = st.nodes.size();
    if (list.first_child >= count)
        return kNoNode;
    const std::size_t name_size = name.size();
    const char* const text = st.text.data();
    const std::size_t text_size = st.text.size();
    std::uint32_t c = nodes[list.first_child].next_sibling;
    while (c < count) {
        const SexpNode& child = nodes[c];
        if (child.kind == kSexpList && child.first_child < count) {
            const SexpNode& head = nodes[child.first_child];
            if (head.kind == kSexpAtom && head.text_length == name_size) {
                if (head.storage == kSexpInText && head.text_offset < text_size &&
                    text_size - head.text_offset >= name_size) {
                    const char* bytes = text + head.text_offset;
                    if (bytes[0] == name[0] && std::memcmp(bytes + 1, name.data() + 1, name_size - 1) == 0)
                        return c;
                } else if (head.storage != kSexpInText &&
                           sexp_symbol_equals_at(&st, child.first_child, name)) {
                    return c;
                }
            }
        }
        c = child.next_sibling;
    }
    return kNoNode;
}

// The first min(size, 8) bytes at p, zero-padded, byte i in bits 8i to 8i + 7.
// readable: the bytes that may be read at p (at least min(size, 8)). Built in a
// register, or with one load where 8 bytes may be read.
inline std::uint64_t key_prefix(const char* p, std::size_t size, std::size_t readable)
{
    if constexpr (std::endian::native == std::endian::little) {
        if (readable >= 8) {
            std::uint64_t v;
            std::memcpy(&v, p, 8);
            return size < 8 ? v & ((std::uint64_t{1} << (8 * size)) - 1) : v;
        }
    }
    const std::size_t n = size < 8 ? size : 8;
    if constexpr (std::endian::native == std::endian::little) {
        // Two loads that overlap: the bytes they share land on the same bits.
        if (n >= 4) {
            std::uint32_t lo;
            std::uint32_t hi;
            std::memcpy(&lo, p, 4);
            std::memcpy(&hi, p + n - 4, 4);
            return std::uint64_t{lo} | (std::uint64_t{hi} << (8 * (n - 4)));
        }
    }
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i)
        v |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
    return v;
}

// Gathers the keys of short list p into the recent-list cache, in one walk in child
// order; false when its chain is longer than its count (it is then walked at each
// look-up). Out of line, so the look-ups that follow in the same list stay small.
[[gnu::noinline]] bool gather_recent_keys(ParseStorage& st, std::uint32_t p, const SexpNode& list)
{
    const SexpNode* const nodes = st.nodes.data();
    const std::size_t count = st.nodes.size();
    const std::size_t text_size = st.text.size();
    std::uint32_t n = 0;
    std::uint32_t c = list.first_child < count ? nodes[list.first_child].next_sibling : kNoNode;
    while (c < count) {
        const SexpNode& child = nodes[c];
        if (child.kind == kSexpList && child.first_child < count &&
            nodes[child.first_child].kind == kSexpAtom) {
            if (n == ParseStorage::kRecentKeys) {
                st.recent_list = kNoNode;
                return false;
            }
            const SexpNode& head = nodes[child.first_child];
            ParseStorage::RecentKey& k = st.recent_keys[n++];
            k.node = c;
            k.head = child.first_child;
            k.value = head.next_sibling;
            if (head.storage == kSexpInText && head.text_offset <= text_size &&
                text_size - head.text_offset >= head.text_length) {
                k.length = head.text_length;
                k.prefix = key_prefix(st.text.data() + head.text_offset, head.text_length,
                                      text_size - head.text_offset);
            } else {
                k.length = kNoNode;
                k.prefix = 0;
            }
        }
        c = child.next_sibling;
    }
    st.recent_list = p;
    st.recent_count = n;
    return true;
}

// A recent key whose length and prefix matched name, or of a rare form, compared in full.
[[gnu::noinline]] bool recent_key_equals(const ParseStorage& st, const ParseStorage::RecentKey& k,
                                         std::string_view name)
{
    if (k.length == kNoNode)
        return sexp_symbol_equals_at(&st, k.head, name);
    return std::memcmp(st.text.data() + st.nodes[k.head].text_offset + 8, name.data() + 8, name.size() - 8) ==
           0;
}

// The first key gathered by gather_recent_keys that matches name (not empty), or nullptr.
inline const ParseStorage::RecentKey* find_recent_key(const ParseStorage& st, std::string_view name)
{
    const std::uint64_t prefix = key_prefix(name.data(), name.size(), name.size());
    const std::uint32_t length = static_cast<std::uint32_t>(name.size());
    for (std::uint32_t i = 0; i < st.recent_count; ++i) {
        const ParseStorage::RecentKey& k = st.recent_keys[i];
        if (k.length == length && k.prefix == prefix) {
            if (length <= 8 || recent_key_equals(st, k, name))
                return &k;
        } else if (k.length == kNoNode && recent_key_equals(st, k, name)) {
            return &k;
        }
    }
    return nullptr;
}

// find_key_linear through the recent-list cache: later look-ups in the same list scan
// the keys gathered.
inline std::uint32_t find_key_recent(ParseStorage& st, std::uint32_t p, const SexpNode& list,
                                     std::string_view name)
{
    if (st.recent_list != p && !gather_recent_keys(st, p, list))
        return find_key_linear(st, list, name);
    const ParseStorage::RecentKey* k = find_recent_key(st, name);
    return k != nullptr ? k->node : kNoNode;
}

// Builds the key index of list node p; returns its range number.
std::uint16_t build_key_index(ParseStorage& st, std::uint32_t p)
{
    const std::size_t count = st.nodes.size();
    if (st.key_entries.empty())
        st.key_entries.reserve(count / 3);
    const std::uint32_t first = static_cast<std::uint32_t>(st.key_entries.size());
    const SexpNode& list = st.nodes[p];
    if (list.first_child != kNoNode && list.first_child < count) {
        std::uint32_t c = st.nodes[list.first_child].next_sibling;
        while (c != kNoNode && c < count) {
            const SexpNode& child = st.nodes[c];
            if (child.kind == kSexpList && child.first_child != kNoNode && child.first_child < count) {
                const SexpNode& head = st.nodes[child.first_child];
                if (head.kind == kSexpAtom) {
                    st.key_entries.push_back({head.text_offset, head.text_length, c});
                }
            }
            c = child.next_sibling;
        }
    }
    const std::string& text = st.text;
    const auto less = [&text](const ParseStorage::KeyEntry& a, const ParseStorage::KeyEntry& b) {
        return key_less(entry_key(text, a), entry_key(text, b));
    };
    const auto begin = st.key_entries.begin() + first;
    const auto end = st.key_entries.end();
    if (end - begin <= kInsertionSortMax) {
        // Stable like the merge sort below, and without its buffer.
        for (auto it = begin; it != end; ++it) {
            const ParseStorage::KeyEntry e = *it;
            auto hole = it;
            while (hole != begin && less(e, *(hole - 1))) {
                *hole = *(hole - 1);
                --hole;
            }
            *hole = e;
        }
    } else {
        std::stable_sort(begin, end, less);
    }
    const std::uint16_t slot = static_cast<std::uint16_t>(st.key_ranges.size());
    st.key_ranges.push_back({first, static_cast<std::uint32_t>(st.key_entries.size()) - first});
    st.key_slots[p] = slot;
    return slot;
}

// The key look-up in a list of more than kLinearMaxChildren children.
[[gnu::noinline]] std::uint32_t find_key_indexed(ParseStorage& st, std::uint32_t p, const SexpNode& list,
                                                 std::string_view name)
{
    if (st.key_slots.empty())
        st.key_slots.assign(st.nodes.size(), ParseStorage::kNoKeySlot);
    std::uint16_t slot = st.key_slots[p];
    if (slot == ParseStorage::kNoKeySlot) {
        if (st.key_ranges.size() >= ParseStorage::kMaxKeyRanges)
            return find_key_linear(st, list, name);
        slot = build_key_index(st, p);
    }
    const ParseStorage::KeyRange range = st.key_ranges[slot];
    const ParseStorage::KeyEntry* first = st.key_entries.data() + range.first;
    const ParseStorage::KeyEntry* last = first + range.count;
    const std::string& text = st.text;
    if (range.count > kBinarySearchAbove) {
        // Branch-free lower bound: the first entry not less than the name.
        const ParseStorage::KeyEntry* base = first;
        std::size_t n = range.count;
        while (n > 1) {
            const std::size_t half = n / 2;
            base = key_less(entry_key(text, base[half]), name) ? base + half : base;
            n -= half;
        }
        if (key_less(entry_key(text, *base), name))
            ++base;
        if (base != last && key_equal(entry_key(text, *base), name))
            return base->node;
        return kNoNode;
    }
    for (const ParseStorage::KeyEntry* it = first; it != last; ++it) {
        if (key_equal(entry_key(text, *it), name))
            return it->node;
    }
    return kNoNode;
}

// The key look-up in list node p (a valid index).
inline std::uint32_t find_key(ParseStorage& st, std::uint32_t p, std::string_view name)
{
    const SexpNode& list = st.nodes[p];
    if (list.kind != kSexpList || name.empty())
        return kNoNode;
    if (list.child_count <= kLinearMaxChildren)
        return find_key_recent(st, p, list, name);
    return find_key_indexed(st, p, list, name);
}

} // namespace

std::uint32_t sexp_child_count_overflow(const ParseStorage* storage, std::uint32_t index)
{
    for (const ParseStorage::CountOverflow& e : storage->count_overflow) {
        if (e.node == index)
            return e.count;
    }
    return kSexpCountMarker;
}

SexpRef sexp_find_list(SexpRef list, std::string_view name)
{
    if (!sexp_node_valid(list))
        return {};
    ParseStorage& st = *list.storage;
    if (st.nodes[list.index].kind != kSexpList)
        return {};
    return SexpRef{list.storage, find_key(st, list.index, name)};
}

namespace {

// Value k from a value node v onwards; (storage, none) past the list's end.
inline SexpRef value_from(const ParseStorage& st, ParseStorage* storage, std::uint32_t v, std::uint32_t k)
{
    const std::size_t count = st.nodes.size();
    for (std::uint32_t i = 0;; ++i) {
        if (v >= count) // kNoNode too
            return SexpRef{storage, kNoNode};
        if (i == k)
            return SexpRef{storage, v};
        v = st.nodes[v].next_sibling;
    }
}

SexpRef value_by_key_walk(SexpRef list, std::string_view name, std::uint32_t k);

} // namespace

SexpRef sexp_value_by_key(SexpRef list, std::string_view name, std::uint32_t k)
{
    // The next look-ups in the short list searched last, in a call that saves few
    // registers: its keys are gathered already.
    if (list.storage != nullptr && list.index == list.storage->recent_list && list.index != kNoNode &&
        !name.empty()) {
        ParseStorage& st = *list.storage;
        const ParseStorage::RecentKey* key = find_recent_key(st, name);
        if (key == nullptr)
            return SexpRef{list.storage, kNoNode};
        return value_from(st, list.storage, key->value, k);
    }
    return value_by_key_walk(list, name, k);
}

namespace {

[[gnu::noinline]] SexpRef value_by_key_walk(SexpRef list, std::string_view name, std::uint32_t k)
{
    if (!sexp_node_valid(list))
        return {};
    ParseStorage& st = *list.storage;
    const SexpRef none{list.storage, kNoNode};
    const SexpNode& node = st.nodes[list.index];
    if (node.kind != kSexpList)
        return none;
    const std::size_t count = st.nodes.size();
    std::uint32_t v;
    if (node.child_count <= kLinearMaxChildren && !name.empty() &&
        (st.recent_list == list.index || gather_recent_keys(st, list.index, node))) {
        // A short list's keys hold their first value: no walk from the match.
        const ParseStorage::RecentKey* key = find_recent_key(st, name);
        if (key == nullptr)
            return none;
        v = key->value;
    } else {
        const std::uint32_t m = find_key(st, list.index, name);
        if (m == kNoNode)
            return none;
        const SexpNode& match = st.nodes[m];
        if (match.kind != kSexpList || match.first_child == kNoNode || match.first_child >= count)
            return none;
        v = st.nodes[match.first_child].next_sibling;
    }
    return value_from(st, list.storage, v, k);
}

} // namespace

SexpRef sexp_find_top_form(const SexpDocument& doc, std::string_view name)
{
    if (!doc.storage)
        return {};
    const ParseStorage& st = *doc.storage;
    for (std::uint32_t idx : doc.top_level) {
        if (idx >= st.nodes.size())
            continue;
        const SexpNode& n = st.nodes[idx];
        if (n.kind == kSexpList && n.first_child != kNoNode &&
            sexp_symbol_equals_at(&st, n.first_child, name)) {
            return SexpRef{doc.storage.get(), idx};
        }
    }
    return {};
}

} // namespace bsexp
