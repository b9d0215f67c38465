#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "tables/part_catalogue.h"
#include "tables/resolved_build.h"
#include "world/game_state/garages.h"

// The dealer's purchase rules, apart from the screen that shows them: the price of an
// offered machine, the room it needs, which garages can take it and the buy itself.

// The dealer's message boxes the rules lead to.
enum DealerMessage : std::int32_t {
    kDealerNoRoom = 0,        // the parts stock has no room
    kDealerNoGarage = 1,      // no garage is owned and empty
    kDealerShortOfMoney = 2,  // the money is below the price
    kDealerGarageFull = 3,    // the chosen garage holds a machine
    kDealerGarageLocked = 4,  // the chosen garage is not owned
    kDealerBought = 5,        // the machine was bought
    kDealerBeforeName = 6,    // the name entry comes next
    kDealerAskCurrent = 7,    // whether the new machine becomes the current one
    kDealerMadeCurrent = 8,   // the new machine became the current one
    kDealerChooseGarage = -1, // no message: the garage choice opens
};

// What the buy check found for an offer.
struct DealerBuyCheck {
    std::array<bool, Garages::kBuilds> can_take{};
    std::int32_t message = kDealerChooseGarage;
};

// The price of an offered machine: the dealer's price of its parts at their tunes (times 1.1
// in single precision, then the shop divisor read as a signed byte); 0 for no machine.
std::int32_t dealer_offer_price(const PartCatalogue& catalogue, const ResolvedBuild* machine,
                                std::int32_t divisor);
// The owned-part entries a machine needs: one for each part it sets.
std::int32_t dealer_parts_needed(const ResolvedBuild& machine);
// The owned-part entries whose catalogue row is -1.
std::int32_t dealer_free_entries(std::span<const OwnedPart> owned);
// Which garages can take the machine (owned and empty, the machine complete and the
// stock roomy enough) and the refusal to show at once, if any.
DealerBuyCheck dealer_buy_check_of(const PartCatalogue& catalogue, const Garages& garages,
                                   const ResolvedBuild* machine, std::int32_t money, std::int32_t price);
// Buys the machine into a garage the check allows: the money falls by the price, the
// parts go into the garage and the chip's name becomes the chip row's default name.
// kDealerBought, or kDealerGarageLocked or kDealerGarageFull with nothing changed.
std::int32_t dealer_buy_into(const PartCatalogue& catalogue, Garages& garages, std::int32_t& money,
                             const DealerBuyCheck& check, const ResolvedBuild& machine, std::int32_t price,
                             std::int32_t garage);
