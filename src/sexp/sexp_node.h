#pragma once

// One node of a parsed s-expression text.

#include <cstdint>

namespace bsexp {

// Node index meaning "no node".
inline constexpr std::uint32_t kNoNode = 0xFFFFFFFFu;

// Values of SexpNode::kind.
inline constexpr std::uint8_t kSexpList = 0;
inline constexpr std::uint8_t kSexpString = 1; // quoted string
inline constexpr std::uint8_t kSexpAtom = 2;   // bare word, number or symbol

// Values of SexpNode::storage.
inline constexpr std::uint8_t kSexpInText = 0;      // bytes in ParseStorage::text
inline constexpr std::uint8_t kSexpInUnescaped = 1; // bytes in ParseStorage::unescaped

// child_count value meaning "65,535 or more" (exact count in count_overflow above 65,535).
inline constexpr std::uint16_t kSexpCountMarker = 0xFFFFu;

// The 20-byte node record. The fields have no padding between them (4 x uint32,
// uint16, uint8, uint8), so the record is packed at its natural 4-byte alignment.
struct SexpNode {
    // Atom and string: offset of the bytes in text (storage 0) or unescaped (storage 1).
    // List: index of its last child (kNoNode while the list is empty).
    std::uint32_t text_offset = kNoNode;
    // Byte length of an atom or string; 0 for a list.
    std::uint32_t text_length = 0;
    // Index of a list's first child; kNoNode for an empty list, atoms and strings.
    std::uint32_t first_child = kNoNode;
    // Index of the next element of the enclosing list; kNoNode for the last element
    // and for every top-level form.
    std::uint32_t next_sibling = kNoNode;
    // Children of a list, the head included; kSexpCountMarker for 65,535 or more.
    std::uint16_t child_count = 0;
    std::uint8_t kind = kSexpList;
    std::uint8_t storage = kSexpInText;
};

static_assert(sizeof(SexpNode) == 20, "SexpNode must be 20 bytes");

} // namespace bsexp
