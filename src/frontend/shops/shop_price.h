#pragma once

#include <cstdint>

struct PartCatalogue;

// The parts shop's trade price of a part of a kind (0..7) at a tune: its whole-number
// price, halved in single precision and cut toward zero when selling (option 45 sells at
// its full price), then through the PC rules' shop divisor, read as a signed byte (a
// save's 0xFF is -1, so free).
std::int32_t shop_price(const PartCatalogue& catalogue, std::uint8_t shop_divisor, std::int32_t kind,
                        std::int32_t part, std::int32_t tune, bool selling);
// A whole price through the shop divisor alone, as a machine is priced.
std::int32_t shop_price_divided(std::int32_t price, std::uint8_t shop_divisor);
