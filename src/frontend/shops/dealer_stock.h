#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sexp/sexp_document.h"

struct Ui;

// One machine a dealer offers: a row of the catalogue's machine list and which of the
// dealer's display pictures shows it.
struct DealerOffer {
    std::int32_t loadout = 0;
    std::int32_t display = 0;
    friend bool operator==(const DealerOffer&, const DealerOffer&) = default;
};

// A day's stock of one dealer: three offers.
struct DealerStock {
    static constexpr std::size_t kOffers = 3;
    std::array<DealerOffer, kOffers> offers{};
    friend bool operator==(const DealerStock&, const DealerStock&) = default;
};

// Stock ids above this are skipped: the list grows to the largest id, and one huge id
// would ask for gigabytes.
inline constexpr std::int32_t kDealerStockMaxId = 65536;

// The file the dealers' stocks are read from, once a run.
inline constexpr const char* kDealerStockFile = "tables/shop_stock.sexp";

// The "dealer" forms of the stock file into the list, indexed by their (id N): the list
// grows to N + 1 with zero stocks; (offer LOADOUT DISPLAY) lists fill offers 0 to 2 in
// order, further ones are ignored and missing ones keep what they held.
void read_dealer_stock(const bsexp::SexpDocument& doc, std::vector<DealerStock>& list);
// Reads the stock file into an empty list; a list already read stays. An unreadable file
// prints "dealer: " and the reason and leaves the list empty, so the next visit tries again.
void dealer_stock_load(Ui& ui, std::vector<DealerStock>& list);
// The stock of an id: the list's entry, or the first machine with display 0 three times
// for a negative id or one the list does not hold.
DealerStock dealer_stock_of(const std::vector<DealerStock>& list, std::int32_t stock_id);
