#include "frontend/shops/price_divisor.h"

#include <algorithm>

std::int64_t price_divided(std::int64_t price, std::int32_t divisor)
{
    if (divisor == 1 || price == 0)
        return price;
    if (divisor <= 0)
        return 0;
    // Prices stay far inside the 64-bit range, so the magnitude never overflows.
    const std::int64_t magnitude = price < 0 ? -price : price;
    const std::int64_t divided = std::max<std::int64_t>(1, (magnitude + divisor / 2) / divisor);
    return price < 0 ? -divided : divided;
}
