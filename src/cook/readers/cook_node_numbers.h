#pragma once

// The long number lists of the grid and motion files, read by node index in one pass
// (cook_numbers.h says what each reads): inline, so a walk over thousands of short lists
// makes no call per list.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "cook/readers/cook_node_source.h"
#include "cook/readers/cook_number_text.h"

// Element index (any index) as cook_int and cook_float read it.
[[gnu::always_inline]] inline std::int64_t cook_int_at(const CookNodeSource& source, std::uint32_t index)
{
    std::int64_t value = 0;
    const char* held = index < source.count ? source.held_text(index) : nullptr;
    const std::size_t length = held != nullptr ? source.nodes[index].text_length : 0;
    if (length != 0 && cook_number_detail::short_int(held, length, value)) {
        return value;
    }
    // Elsewhere (escaped strings, lists, no node) the general reader gives the same.
    return cook_text_int_general(source.at(index).text);
}

[[gnu::always_inline]] inline float cook_float_at(const CookNodeSource& source, std::uint32_t index)
{
    float value = 0.0f;
    const char* held = index < source.count ? source.held_text(index) : nullptr;
    const std::size_t length = held != nullptr ? source.nodes[index].text_length : 0;
    // The short reader loads the 16 bytes that end with the element.
    if (length != 0 && static_cast<std::size_t>(held - source.text) + length >= 16 &&
        cook_number_detail::short_float(held, length, value)) {
        return value;
    }
    return cook_text_float_general(source.at(index).text);
}

// Every child of list after its head, as cook_int reads it.
inline void cook_append_ints_at(const CookNodeSource& source, std::uint32_t list,
                                std::vector<std::int32_t>& out)
{
    for (std::uint32_t index = source.next(source.first_child(list)); index < source.count;
         index = source.nodes[index].next_sibling) {
        out.push_back(static_cast<std::int32_t>(cook_int_at(source, index)));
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
        visit(index);
    }
}

inline void cook_append_low16_at(const CookNodeSource& source, std::uint32_t list, std::string_view word,
                                 std::vector<std::uint16_t>& out)
{
    cook_for_each_number_at(source, list, word, [&](std::uint32_t index) {
        out.push_back(static_cast<std::uint16_t>(cook_int_at(source, index)));
    });
}

inline void cook_append_floats_at(const CookNodeSource& source, std::uint32_t list, std::string_view word,
                                  std::vector<float>& out)
{
    cook_for_each_number_at(source, list, word,
                            [&](std::uint32_t index) { out.push_back(cook_float_at(source, index)); });
}

// count elements from element on along its siblings, as cook_float reads them (0 past
// the last); returns the element after them.
inline std::uint32_t cook_floats_at(const CookNodeSource& source, std::uint32_t element, float* out,
                                    std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = cook_float_at(source, element);
        element = source.next(element);
    }
    return element;
}
