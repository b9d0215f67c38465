#include "frontend/shops/dealer_price.h"

#include <cstddef>
#include <limits>

#include "frontend/front_end.h"
#include "frontend/garage/part_prices.h"
#include "frontend/shops/dealer_screen.h"
#include "frontend/shops/price_divisor.h"
#include "tables/part_catalogue.h"
#include "world/world.h"

namespace {

constexpr float kDealerMarkUp = 1.1f;

// The product as an int; one outside the range would otherwise become the smallest int,
// which reads as a price anyone can pay and pays the buyer.
std::int32_t dealer_saturated_int(float product)
{
    constexpr float kAboveMax = 2147483648.0f; // 2^31, the first float past the largest int
    if (!(product < kAboveMax))
        return std::numeric_limits<std::int32_t>::max();
    if (product < -kAboveMax)
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(product);
}

} // namespace

std::int32_t dealer_price_of_value(std::int32_t value, std::int8_t shop_divisor)
{
    const std::int32_t product = dealer_saturated_int(float(value) * kDealerMarkUp);
    return std::int32_t(price_divided(product, shop_divisor));
}

std::int32_t dealer_machine_price(const FrontEnd& front_end, const DealerScreen& dealer, std::int32_t plate)
{
    if (plate < 0 || plate >= DealerScreen::kOffers)
        return 0;
    const std::int32_t machine = dealer.machines[std::size_t(plate)];
    const std::vector<ResolvedBuild>& builds = front_end.catalogue->machine_builds;
    if (machine < 0 || std::size_t(machine) >= builds.size())
        return 0;
    const std::int32_t value = build_price_total(*front_end.catalogue, builds[std::size_t(machine)]);
    return dealer_price_of_value(value, std::int8_t(front_end.world->story.rules.shop_divisor));
}
