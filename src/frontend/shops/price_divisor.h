#pragma once

#include <cstdint>

// A shop price through the PC rules' divisor: a divisor of 1 or a price of 0 leaves the
// price, a divisor of 0 or less makes it free, any other divides the magnitude rounding
// halves up, never below 1, and keeps the price's sign.
std::int64_t price_divided(std::int64_t price, std::int32_t divisor);
