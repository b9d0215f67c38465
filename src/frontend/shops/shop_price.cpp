/*
 * Prices a trade by halving the part's whole price for a sale, where the kind and part allow it,
 * before the shop divisor rounds it.
 */
#include "frontend/shops/shop_price.h"

#include "frontend/garage/part_prices.h"
#include "frontend/shops/price_divisor.h"
#include "tables/part_catalogue.h"

namespace {

constexpr std::int32_t kSpFullPriceOption = 45;

} // namespace

std::int32_t shop_price_divided(std::int32_t price, std::uint8_t shop_divisor)
{
    // The magnitude of a divided 32-bit price never grows, so it fits again.
    return std::int32_t(price_divided(price, std::int8_t(shop_divisor)));
}

std::int32_t shop_price(const PartCatalogue& catalogue, std::uint8_t shop_divisor, std::int32_t kind,
                        std::int32_t part, std::int32_t tune, bool selling)
{
    std::int32_t p = part_price_int(catalogue, kind, part, tune);
    // A price of 25 sells at 12.5, cut to 12; a divisor of 2 then gives 6.
    if (selling && !(kind == kPartOption && part == kSpFullPriceOption))
        p = std::int32_t(float(p) * 0.5f);
    return shop_price_divided(p, shop_divisor);
}
