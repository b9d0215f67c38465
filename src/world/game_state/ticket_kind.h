#pragma once

#include <cstdint>

// A ticket kind: a ticket for one set fight.
inline constexpr std::int32_t kTicketFixed = 2;
// The alternative columns of a ticket's pool row.
inline constexpr std::int32_t kTicketAlternates = 8;
