#pragma once

// Accessors of the read-only s-expression tree.
//
// Every accessor accepts an invalid handle and answers with a fixed empty result,
// so look-ups can be chained and only the end result tested. Names are compared
// byte for byte, case-sensitively; an atom matches a name when it is a bare atom
// (kind 2, never a quoted string) of the same length and bytes.
//
// Invalid handles come in two forms: (no storage, kNoNode) and (storage, kNoNode);
// both fail sexp_node_valid.
//
// None of these allocates, except the first keyed look-up in a list of 16 or more
// children (which builds that list's key index inside the shared storage).

#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "sexp/parse_storage.h"
#include "sexp/sexp_document.h"
#include "sexp/sexp_iter.h"
#include "sexp/sexp_node.h"
#include "sexp/sexp_ref.h"

namespace bsexp {

// ---- handles ----------------------------------------------------------------

// No check made.
inline SexpRef sexp_make_handle(ParseStorage* storage, std::uint32_t index)
{
    return SexpRef{storage, index};
}

// The (storage, index) pair of a handle.
inline std::pair<ParseStorage*, std::uint32_t> sexp_handle_get(SexpRef ref)
{
    return {ref.storage, ref.index};
}

// False for no storage, index kNoNode or index not below the node count.
inline bool sexp_node_valid(SexpRef ref)
{
    return ref.storage != nullptr && ref.index != kNoNode && ref.index < ref.storage->nodes.size();
}

inline bool sexp_node_invalid(SexpRef ref)
{
    return !sexp_node_valid(ref);
}

// kSexpList, kSexpString or kSexpAtom; kSexpAtom (2) for an invalid handle.
inline std::uint8_t sexp_node_kind(SexpRef ref)
{
    return sexp_node_valid(ref) ? ref.storage->nodes[ref.index].kind : kSexpAtom;
}

inline bool sexp_is_list(SexpRef ref)
{
    return sexp_node_valid(ref) && ref.storage->nodes[ref.index].kind == kSexpList;
}
inline bool sexp_is_list_of(SexpRef ref)
{
    return sexp_is_list(ref);
}

inline bool sexp_is_string(SexpRef ref)
{
    return sexp_node_valid(ref) && ref.storage->nodes[ref.index].kind == kSexpString;
}

// The node's bytes (atom text, or a string's unescaped bytes). Empty (no pointer)
// for an invalid handle, a list, an empty string or an offset past the end of its
// buffer; the length is cut to the bytes that remain in the buffer.
inline std::string_view sexp_node_text(SexpRef ref)
{
    if (!sexp_node_valid(ref))
        return {};
    const SexpNode& n = ref.storage->nodes[ref.index];
    if (n.kind == kSexpList || n.text_length == 0)
        return {};
    const char* base;
    std::size_t size;
    if (n.storage == kSexpInUnescaped) {
        base = ref.storage->unescaped.data();
        size = ref.storage->unescaped.size();
    } else {
        base = ref.storage->text.data();
        size = ref.storage->text.size();
    }
    if (n.text_offset >= size)
        return {};
    std::size_t len = n.text_length;
    if (len > size - n.text_offset)
        len = size - n.text_offset;
    return std::string_view(base + n.text_offset, len);
}

// The node is an atom whose bytes equal name (same length, same bytes, within its buffer).
inline bool sexp_symbol_equals_at(const ParseStorage* storage, std::uint32_t index, std::string_view name)
{
    if (storage == nullptr || index == kNoNode || index >= storage->nodes.size())
        return false;
    const SexpNode& n = storage->nodes[index];
    if (n.kind != kSexpAtom || n.text_length != name.size())
        return false;
    const std::size_t size = n.storage == kSexpInUnescaped ? storage->unescaped.size() : storage->text.size();
    if (n.text_offset > size || size - n.text_offset < n.text_length)
        return false;
    const char* base = n.storage == kSexpInUnescaped ? storage->unescaped.data() : storage->text.data();
    return name.empty() || std::memcmp(base + n.text_offset, name.data(), name.size()) == 0;
}

inline bool sexp_symbol_equals(SexpRef ref, std::string_view name)
{
    return sexp_symbol_equals_at(ref.storage, ref.index, name);
}

// Children of a list, the head included; 0 for an invalid handle, atoms and strings.
// Counts above 65,535 come from count_overflow (65,535 when it has no entry).
std::uint32_t sexp_child_count_overflow(const ParseStorage* storage, std::uint32_t index);
inline std::uint32_t sexp_child_count(SexpRef ref)
{
    if (!sexp_node_valid(ref))
        return 0;
    const SexpNode& n = ref.storage->nodes[ref.index];
    if (n.kind != kSexpList)
        return 0;
    if (n.child_count != kSexpCountMarker)
        return n.child_count;
    return sexp_child_count_overflow(ref.storage, ref.index);
}

// ---- navigation ---------------------------------------------------------------

// (storage, first_child); (no storage, none) when invalid; (storage, none) for an
// empty list, an atom or a string.
inline SexpRef sexp_first_child(SexpRef ref)
{
    if (!sexp_node_valid(ref))
        return {};
    return SexpRef{ref.storage, ref.storage->nodes[ref.index].first_child};
}
inline SexpRef sexp_first_child_of(SexpRef ref)
{
    return sexp_first_child(ref);
}

// (storage, next_sibling); (no storage, none) when invalid.
inline SexpRef sexp_next_sibling(SexpRef ref)
{
    if (!sexp_node_valid(ref))
        return {};
    return SexpRef{ref.storage, ref.storage->nodes[ref.index].next_sibling};
}

// Child n (the head is child 0): first child, then n steps along next_sibling,
// stopping as soon as the handle is invalid.
inline SexpRef sexp_nth_child(SexpRef ref, std::uint32_t n)
{
    SexpRef c = sexp_first_child(ref);
    for (std::uint32_t i = 0; i < n; ++i) {
        if (!sexp_node_valid(c))
            return c;
        c = SexpRef{c.storage, c.storage->nodes[c.index].next_sibling};
    }
    return c;
}

// The first child's next sibling (value 0 after the head); (no storage, none) when
// the first child is invalid.
inline SexpRef sexp_second_child(SexpRef ref)
{
    SexpRef head = sexp_first_child(ref);
    if (!sexp_node_valid(head))
        return {};
    return SexpRef{head.storage, head.storage->nodes[head.index].next_sibling};
}

// Value n after the head: sexp_nth_child with n + 1.
inline SexpRef sexp_nth_value(SexpRef ref, std::uint32_t n)
{
    SexpRef c = sexp_first_child(ref);
    for (std::uint64_t i = 0; i <= n; ++i) {
        if (!sexp_node_valid(c))
            return c;
        c = SexpRef{c.storage, c.storage->nodes[c.index].next_sibling};
    }
    return c;
}

// ---- keyed look-up --------------------------------------------------------------

// The child list of `list` whose head atom matches name (the earliest in the text
// when several do). Lists of 15 or fewer children are searched linearly (the keys
// of the list searched last are kept in the storage for the look-ups that follow),
// longer ones through a sorted key index built on first use.
// (no storage, none) when the handle is invalid or not a list; (storage, none) when
// no child matches.
SexpRef sexp_find_list(SexpRef list, std::string_view name);

// Value k after the head of the child list found by the key look-up (k = 0: the
// first value). (no storage, none) when the handle is invalid; (storage, none) when
// it is not a list, no child matches, or the match has fewer than k + 1 values.
SexpRef sexp_value_by_key(SexpRef list, std::string_view name, std::uint32_t k = 0);

// ---- top-level forms ---------------------------------------------------------------

inline std::uint32_t sexp_top_form_count(const SexpDocument& doc)
{
    return static_cast<std::uint32_t>(doc.top_level.size());
}

// (storage, node of form i); (no storage, none) when the document has no storage or
// i is not below the count.
inline SexpRef sexp_top_form(const SexpDocument& doc, std::uint32_t i)
{
    if (!doc.storage || i >= doc.top_level.size())
        return {};
    return SexpRef{doc.storage.get(), doc.top_level[i]};
}

// The first top-level form, in text order, that is a list whose head atom matches
// name; (no storage, none) when none does.
SexpRef sexp_find_top_form(const SexpDocument& doc, std::string_view name);

// ---- iteration ---------------------------------------------------------------------

// Iterator on the node's first child; (no storage, none) when invalid; (storage,
// none) for a node without children.
inline SexpIter sexp_children_begin(SexpRef ref)
{
    if (!sexp_node_valid(ref))
        return {};
    return SexpIter{ref.storage, ref.storage->nodes[ref.index].first_child};
}

// The same iterator (loop start).
inline SexpIter sexp_iter_at(SexpIter it)
{
    return it;
}
// An iterator standing on the node itself, so that a walk covers it and its
// following siblings.
inline SexpIter sexp_iter_at(SexpRef ref)
{
    return SexpIter{ref.storage, ref.index};
}

// (same storage, none).
inline SexpIter sexp_iter_end(SexpIter it)
{
    return SexpIter{it.storage, kNoNode};
}

inline SexpRef sexp_iter_deref(SexpIter it)
{
    return SexpRef{it.storage, it.index};
}

// Moves to next_sibling; the index becomes none when the storage is missing, the
// index is already none or not below the node count.
inline void sexp_iter_next(SexpIter& it)
{
    if (it.storage == nullptr || it.index == kNoNode || it.index >= it.storage->nodes.size()) {
        it.index = kNoNode;
        return;
    }
    it.index = it.storage->nodes[it.index].next_sibling;
}

inline bool sexp_iter_equal(SexpIter a, SexpIter b)
{
    return a.index == b.index && a.storage == b.storage;
}
inline bool sexp_iter_not_equal(SexpIter a, SexpIter b)
{
    return !sexp_iter_equal(a, b);
}

} // namespace bsexp
