#pragma once

#include <cstdint>

// The BC1 cluster fit's orderings: splits of the 16 pixels of a block, sorted along the
// colour axis, into consecutive runs. Four-colour orderings count the pixels at linear
// selectors 0 to 3; three-colour orderings count the pixels at endpoint 0, at endpoint 1
// and at the midpoint. Each ordering has a list of orderings to try next, most promising
// first. Written by gen_bc1_orderings.py.
inline constexpr int kBc1OrderingCount4 = 969;
inline constexpr int kBc1OrderingCount3 = 153;
inline constexpr int kBc1PriorityLength4 = 128;
inline constexpr int kBc1PriorityLength3 = 32;

extern const std::uint8_t kBc1Orderings4[kBc1OrderingCount4][4];
extern const std::uint8_t kBc1Orderings3[kBc1OrderingCount3][3];
extern const std::uint16_t kBc1PriorityList4[kBc1OrderingCount4][kBc1PriorityLength4];
extern const std::uint8_t kBc1PriorityList3[kBc1OrderingCount3][kBc1PriorityLength3];
