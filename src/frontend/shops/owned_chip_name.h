#pragma once

#include <cstdint>

struct Garages;
struct PartCatalogue;

// Names owned chip `slot` after its catalogue chip: the nine name codes cleared, then the
// row's name codes copied into the first eight up to a -1 or the list's end. Nothing for
// a slot outside 0..254.
void owned_chip_default_name(const PartCatalogue& catalogue, Garages& garages, std::int32_t slot);
