#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cook/readers/cook_atom_text.h"
#include "sexp/parse_storage.h"
#include "sexp/sexp_tree.h"

// One parse's node array and text buffers, looked up once for a whole walk: the
// vectors' fields can't be kept in registers while output vectors are written. Every
// accessor takes any index (kNoNode and indices past the end answer as sexp_tree's
// accessors answer an invalid handle).
struct CookNodeSource {
    explicit CookNodeSource(const bsexp::ParseStorage& storage)
        : storage(&storage), nodes(storage.nodes.data()), count(storage.nodes.size()),
          text(storage.text.data()), text_size(storage.text.size()), unescaped(storage.unescaped.data()),
          unescaped_size(storage.unescaped.size())
    {
    }

    bool valid(std::uint32_t index) const { return index < count; }

    bool is_list(std::uint32_t index) const { return index < count && nodes[index].kind == bsexp::kSexpList; }

    std::uint32_t first_child(std::uint32_t index) const
    {
        return index < count ? nodes[index].first_child : bsexp::kNoNode;
    }

    std::uint32_t next(std::uint32_t index) const
    {
        return index < count ? nodes[index].next_sibling : bsexp::kNoNode;
    }

    // Child n, the head being child 0.
    std::uint32_t nth_child(std::uint32_t index, std::uint32_t n) const
    {
        std::uint32_t child = first_child(index);
        for (std::uint32_t i = 0; i < n && child < count; ++i) {
            child = nodes[child].next_sibling;
        }
        return child;
    }

    // sexp_child_count: the head included, 0 for atoms, strings and no node.
    std::uint32_t child_count(std::uint32_t index) const
    {
        if (index >= count || nodes[index].kind != bsexp::kSexpList) {
            return 0;
        }
        const std::uint16_t stored = nodes[index].child_count;
        return stored != bsexp::kSexpCountMarker ? stored : bsexp::sexp_child_count_overflow(storage, index);
    }

    // The same bytes sexp_node_text gives.
    CookAtomText at(std::uint32_t index) const
    {
        CookAtomText atom;
        if (index >= count) {
            return atom;
        }
        const bsexp::SexpNode& node = nodes[index];
        if (node.kind == bsexp::kSexpList || node.text_length == 0) {
            return atom;
        }
        const bool in_unescaped = node.storage == bsexp::kSexpInUnescaped;
        const char* base = in_unescaped ? unescaped : text;
        const std::size_t size = in_unescaped ? unescaped_size : text_size;
        if (node.text_offset >= size) {
            return atom;
        }
        atom.before = node.text_offset;
        atom.text = std::string_view(base + node.text_offset,
                                     std::min<std::size_t>(node.text_length, size - node.text_offset));
        return atom;
    }

    // The bytes of an element held whole in the text (an atom or an unescaped string),
    // which the inline number readers take in place; null for anything else (at() then
    // gives its bytes). index must be below count.
    const char* held_text(std::uint32_t index) const
    {
        const bsexp::SexpNode& node = nodes[index];
        const std::size_t end = std::size_t{node.text_offset} + node.text_length;
        if (node.kind == bsexp::kSexpList || node.storage != bsexp::kSexpInText || end > text_size) {
            return nullptr;
        }
        return text + node.text_offset;
    }

    // sexp_symbol_equals_at without the library call for the bytes: the walks test head
    // words against thousands of lists.
    bool is_word(std::uint32_t index, std::string_view word) const
    {
        if (index >= count) {
            return false;
        }
        const bsexp::SexpNode& node = nodes[index];
        if (node.kind != bsexp::kSexpAtom || node.text_length != word.size()) {
            return false;
        }
        const bool in_unescaped = node.storage == bsexp::kSexpInUnescaped;
        const std::size_t size = in_unescaped ? unescaped_size : text_size;
        if (node.text_offset > size || size - node.text_offset < node.text_length) {
            return false;
        }
        const char* bytes = (in_unescaped ? unescaped : text) + node.text_offset;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (bytes[i] != word[i]) {
                return false;
            }
        }
        return true;
    }

    // A list whose head is the bare word.
    bool headed_by(std::uint32_t index, std::string_view word) const
    {
        return is_list(index) && is_word(nodes[index].first_child, word);
    }

    const bsexp::ParseStorage* storage;
    const bsexp::SexpNode* nodes;
    std::size_t count;
    const char* text;
    std::size_t text_size;
    const char* unescaped;
    std::size_t unescaped_size;
};
