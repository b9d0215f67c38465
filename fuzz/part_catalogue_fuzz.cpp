// Runs the part catalogue's reader over texts from the input: cut at NUL bytes, the
// pieces become, in order, the catalogue's table files and a glyph map (each two-byte
// pair of the last piece maps a code point to a glyph code). Every tune curve it keeps
// must stay within its bounds at every tune level, and every lookup must hold.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "sexp/sexp.h"
#include "tables/part_catalogue.h"
#include "tables/table_files.h"
#include "tables/tune_curve.h"

namespace {

constexpr std::string_view catalogue_files[] = {
    "tables/bodies.sexp",     "tables/legs.sexp",       "tables/arm_weapons.sexp", "tables/back_weapons.sexp",
    "tables/chips.sexp",      "tables/options.sexp",    "tables/colors.sexp",      "tables/stickers.sexp",
    "tables/identities.sexp", "tables/shop_stock.sexp", "tables/gantreks.sexp",
};
constexpr std::size_t catalogue_piece_count = std::size(catalogue_files) + 1;

void catalogue_check_curve(const TuneCurve& curve)
{
    for (int tune = -kTuneMax; tune <= kTuneMax; ++tune) {
        const float value = part_curve_value(curve, tune);
        if (!(value >= 0.0f && value <= kCurveValueMax)) {
            __builtin_trap();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto pieces = qt_fuzz::split_at_nul(data, size, catalogue_piece_count);
    auto piece = [&](std::size_t i) { return i < pieces.size() ? pieces[i] : std::string_view(); };
    std::map<std::uint32_t, std::int32_t> glyphs;
    const std::string_view glyph_piece = piece(catalogue_piece_count - 1);
    for (std::size_t i = 0; i + 1 < glyph_piece.size(); i += 2) {
        glyphs[std::uint8_t(glyph_piece[i])] = std::uint16_t(std::uint8_t(glyph_piece[i + 1]) << 6);
    }
    TableFiles files;
    files.glyphs = &glyphs;
    files.read = [&](std::string_view name, bsexp::SexpDocument& out, std::string& error) {
        for (std::size_t i = 0; i < std::size(catalogue_files); ++i) {
            if (name == catalogue_files[i]) {
                out = bsexp::sexp_parse_text(piece(i));
                if (!out.ok) {
                    error = std::string(name) + ": does not parse";
                    return false;
                }
                return true;
            }
        }
        error = std::string(name) + ": no such table";
        return false;
    };

    PartCatalogue catalogue;
    std::string error;
    if (!load_part_catalogue(catalogue, files, error)) {
        if (error.empty()) {
            __builtin_trap(); // a failure always says why
        }
        return 0;
    }
    for (const BodyRow& row : catalogue.bodies) {
        catalogue_check_curve(row.weight);
        catalogue_check_curve(row.durability);
        catalogue_check_curve(row.sockets);
        catalogue_check_curve(row.price);
    }
    for (const LegRow& row : catalogue.legs) {
        for (const TuneCurve* curve :
             {&row.durability, &row.speed, &row.jump, &row.weight, &row.capacity, &row.price}) {
            catalogue_check_curve(*curve);
        }
    }
    for (int kind = kPartBody; kind <= kPartSticker + 1; ++kind) {
        for (int index = -1; index < 4; ++index) {
            (void)catalogue_row(catalogue, kind, index);
            (void)part_class_of(catalogue, kind, index);
        }
    }
    for (int identity = -1; identity < 4; ++identity) {
        (void)identity_sprite(catalogue, identity);
    }
    return 0;
}
