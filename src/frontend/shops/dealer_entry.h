#pragma once

#include <cstdint>

struct FrontEnd;

// The dealer's entry mode from the town-map spot it is opened from: 7 gives 0, 6 gives 1,
// any other 2.
void dealer_set_entry_mode(FrontEnd& front_end, std::int32_t spot);
