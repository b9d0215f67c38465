#pragma once

#include <cstdint>

struct DealerScreen;
struct FrontEnd;
struct PartCatalogue;

// What the dealer asks for a machine worth value: 1.1 times the value in single precision,
// then the shop divisor (read as a signed byte). A product above the int range is the largest
// int, so that it can never be paid.
std::int32_t dealer_price_of_value(std::int32_t value, std::int8_t shop_divisor);
// The price of the machine on offer at a plate 0..2: 0 for another plate or a machine id
// outside the catalogue's ready-made machines.
std::int32_t dealer_machine_price(const FrontEnd& front_end, const DealerScreen& dealer, std::int32_t plate);
