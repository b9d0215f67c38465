/*
 * Turns the stock file's forms into a list indexed directly by stock id. The load parses the file
 * and passes the document to the reader, which sizes the list and lets each accepted form fill its
 * own entry. Lookups return a copy, so a later resize cannot leave a caller with a dangling
 * reference.
 */
#include "frontend/shops/dealer_stock.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

#include <SDL3/SDL_log.h>

#include "tables/table_row_reader.h"
#include "ui/layouts/ui_files.h"
#include "ui/ui.h"

namespace {

// An offer's element as a decimal integer: an optional sign and leading digits; 0 when
// there are none or they leave the int32 range.
std::int32_t dealer_decimal(bsexp::SexpRef node)
{
    std::string_view text = bsexp::sexp_node_text(node);
    // from_chars accepts a minus but not a plus, so "+12" would otherwise read as 0.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    return error == std::errc() ? value : 0;
}

void dealer_read_offers(bsexp::SexpRef form, DealerStock& stock)
{
    std::size_t next = 0;
    const std::uint32_t count = bsexp::sexp_child_count(form);
    // Child 0 is the form's own name. A child that is not a full offer is skipped without using up
    // a slot.
    for (std::uint32_t i = 1; i < count && next < DealerStock::kOffers; ++i) {
        const bsexp::SexpRef child = bsexp::sexp_nth_child(form, i);
        if (!bsexp::sexp_is_list(child) ||
            !bsexp::sexp_symbol_equals(bsexp::sexp_first_child(child), "offer") ||
            bsexp::sexp_child_count(child) < 3)
            continue;
        stock.offers[next++] = {dealer_decimal(bsexp::sexp_nth_child(child, 1)),
                                dealer_decimal(bsexp::sexp_nth_child(child, 2))};
    }
}

} // namespace

void read_dealer_stock(const bsexp::SexpDocument& doc, std::vector<DealerStock>& list)
{
    for_each_table_row(doc, "dealer", [&](bsexp::SexpRef form) {
        const std::optional<std::int32_t> id = bsexp::sexp_int_by_key(form, "id");
        if (!id || *id < 0 || *id > kDealerStockMaxId)
            return;
        // The resize must come before the reference is taken, as it can move the entries. A
        // repeated id writes into the same entry again.
        if (std::size_t(*id) >= list.size())
            list.resize(std::size_t(*id) + 1);
        dealer_read_offers(form, list[std::size_t(*id)]);
    });
}

void dealer_stock_load(Ui& ui, std::vector<DealerStock>& list)
{
    // A file that parses but yields no row also leaves the list empty, so it is read again.
    if (!list.empty())
        return;
    bsexp::SexpDocument doc;
    std::string error;
    if (!ui_read_file(ui, kDealerStockFile, doc, error)) {
        SDL_Log("dealer: %s%s", error.c_str(), ui_parse_detail(doc).c_str());
        return;
    }
    read_dealer_stock(doc, list);
}

DealerStock dealer_stock_of(const std::vector<DealerStock>& list, std::int32_t stock_id)
{
    if (stock_id < 0 || std::size_t(stock_id) >= list.size())
        return DealerStock{};
    return list[std::size_t(stock_id)];
}
