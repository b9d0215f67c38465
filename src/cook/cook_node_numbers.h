#pragma once

// The long number lists of the grid and motion files, read by node index in one pass
// (cook_numbers.h says what each reads): inline, so a walk over thousands of short lists
// makes no call per list.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "cook/cook_node_source.h"
#include "cook/cook_number_text.h"

// Every child of list after its head, as cook_int reads it.
inline void cook_append_ints_at(const CookNodeSource& source, std::uint32_t list,
                                std::vector<std::int32_t>& out)
{
    for (std::uint32_t index = source.next(source.first_child(list)); index < source.count;
         index = source.nodes[index].next_sibling) {
        out.push_back(static_cast<std::int32_t>(cook_text_int(source.at(index))));
    }
}

// The elements of list that are neither a list nor the bare word, by node index.
template <typename Visit>
void cook_for_each_number_at(const CookNodeSource& source, std::uint32_t list, std::string_view word,
                             Visit visit)
{
    for (std::uint32_t index = source.first_child(list); index < source.count;
         index = source.nodes[index].next_sibling) {
        if (source.nodes[index].kind == bsexp::kSexpList || source.is_word(index, word)) {
            continue;
        }
        visit(source.at(index));
    }
}

inline void cook_append_low16_at(const CookNodeSource& source, std::uint32_t list, std::string_view word,
                                 std::vector<std::uint16_t>& out)
{
    cook_for_each_number_at(source, list, word, [&out](const CookAtomText& atom) {
        out.push_back(static_cast<std::uint16_t>(cook_text_int(atom)));
    });
}

inline void cook_append_floats_at(const CookNodeSource& source, std::uint32_t list, std::string_view word,
                                  std::vector<float>& out)
{
    cook_for_each_number_at(source, list, word,
                            [&out](const CookAtomText& atom) { out.push_back(cook_text_float(atom)); });
}

// count elements from element on along its siblings, as cook_float reads them (0 past
// the last); returns the element after them.
inline std::uint32_t cook_floats_at(const CookNodeSource& source, std::uint32_t element, float* out,
                                    std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = cook_text_float(source.at(element));
        element = source.next(element);
    }
    return element;
}
