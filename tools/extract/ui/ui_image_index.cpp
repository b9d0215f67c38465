/*
 * Formats sprite rows and texture sets as S-expression text for the image index and the manifest,
 * and saves the finished index. The form builders only return strings; the caller joins them in
 * its own order and hands the whole text to write_image_index. image_line_head leaves its outer
 * parenthesis open, so the resolved and unresolved forms each add a tail and close it.
 */
#include "extract/ui/ui_image_index.h"

#include <cstdio>
#include <set>
#include <utility>

#include <SDL3/SDL_log.h>

#include "extract/text/text_file.h"
#include "sexp/sexp_quote.h"

namespace extract {

namespace {

// Nine significant digits are enough to read the same float back: 0.1f prints as 0.100000001,
// while 64 prints as plain 64. The longest result is far below 40 characters, so the returned
// length is also the number of characters in the buffer.
void append_image_float(std::string& out, float value)
{
    char text[40];
    const int length = std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    out.append(text, static_cast<std::size_t>(length));
}

// empty_rect leaves the switch for the final return, so a new enumerator without its own case
// would be reported as an empty rectangle.
const char* image_reason_text(ImageUnresolved reason)
{
    switch (reason) {
    case ImageUnresolved::no_set:
        return "no actor's portrait names it";
    case ImageUnresolved::texture_missing:
        return "texture missing from its set";
    case ImageUnresolved::empty_rect:
        break;
    }
    return "empty rectangle";
}

} // namespace

std::string image_index_header()
{
    return ";; Every 2D image the game draws, written by the gs_extract ui family: render-registry sprites "
           "by "
           "id, then the texture sets they come from,\n"
           ";; then the standard images. set/asset/texture: where the pixels come from; slot: the texture "
           "handle "
           "the registry names; rect: texels on that sheet;\n"
           ";; art: a heuristic class, render for pre-rendered 3D or photographic pictures, flat for text, "
           "panels "
           "and icons; portrait, jacket and paint come from the set.\n";
}

// Built by appends into one string: the index has a line for every one of thousands of
// registry rows.
std::string image_line_head(const ImageSheet& sheet)
{
    std::string out;
    out.reserve(160);
    out += "(image (id ";
    out += std::to_string(sheet.id);
    out += ") (slot ";
    out += std::to_string(sheet.slot);
    out += ") (rect ";
    // Each of these three sides is followed by a space. The fourth is appended on its own, so that
    // none stands before the parenthesis: (rect 0 0 64 32).
    for (const float value : {sheet.x0, sheet.y0, sheet.x1}) {
        append_image_float(out, value);
        out += ' ';
    }
    append_image_float(out, sheet.y1);
    out += ") (sheet ";
    append_image_float(out, sheet.width);
    out += ' ';
    append_image_float(out, sheet.height);
    out += ')';
    return out;
}

std::string image_unresolved_form(const ImageSheet& sheet, ImageUnresolved reason)
{
    std::string out = image_line_head(sheet);
    // The tail closes both the reason and the image form that image_line_head left open.
    out += " (unresolved ";
    out += bsexp::sexp_quote_string(image_reason_text(reason));
    out += "))\n";
    return out;
}

std::string image_resolved_form(const ImageSheet& sheet, const ResolvedImage& image, const UiAssetUses& uses)
{
    std::string out = image_line_head(sheet) + "\n  (file " + bsexp::sexp_quote_string(image.file) +
                      ") (size " + std::to_string(image.width) + " " + std::to_string(image.height) +
                      ") (set " + bsexp::sexp_quote_string(image.set) + ") (asset " +
                      std::to_string(image.asset) + ") (texture " + std::to_string(image.texture) +
                      ") (art " + image.art + ")";
    // A sprite with no recorded use gets no screens line at all, rather than an empty one.
    const auto found = uses.sprite_uses.find(sheet.id);
    if (found != uses.sprite_uses.end()) {
        // The sets sort and drop repeats. Uses (b f), (a f), (b f) come out as screens a b and
        // used-by (a f) (b f). The names are written unquoted, so they must already be valid
        // S-expression text.
        std::set<std::string> screens;
        std::set<std::pair<std::string, std::string>> pairs;
        for (const AssetUse& use : found->second) {
            screens.insert(use.screen);
            pairs.emplace(use.screen, use.user);
        }
        out += "\n  (screens";
        for (const std::string& screen : screens)
            out += " " + screen;
        out += ") (used-by";
        for (const auto& [screen, user] : pairs)
            out += " (" + screen + " " + user + ")";
        out += ")";
    }
    out += ")\n";
    return out;
}

// The second number of slots is a count, not the last slot: (slots 10 4) covers 10 to 13. Loads
// are listed as they were met, repeats included, unlike the sorted pairs of a sprite.
std::string image_set_form(const ImageSetLine& line, const UiAssetUses& uses)
{
    std::string out =
        "(image-set (asset " + std::to_string(line.asset) + ") (set " + bsexp::sexp_quote_string(line.set) +
        ") (source " + bsexp::sexp_quote_string(line.source) + ") (slots " + std::to_string(line.first_slot) +
        " " + std::to_string(line.slot_count) + ") (images " + std::to_string(line.images) + ") (ids " +
        std::to_string(line.lowest_id) + " " + std::to_string(line.highest_id) + ")";
    const auto found = uses.set_loaders.find(line.asset);
    if (found != uses.set_loaders.end()) {
        out += "\n  (loaded-by";
        for (const AssetUse& use : found->second)
            out += " (" + (use.screen.empty() ? std::string("-") : use.screen) + " " + use.user + ")";
        out += ")";
    }
    out += ")\n";
    return out;
}

// No newline at the end, unlike the index forms: the caller stores each manifest line as an entry
// of its own.
std::string image_set_manifest_line(const ImageSetLine& line)
{
    return "(ui-image-set (asset " + std::to_string(line.asset) + ") (source " +
           bsexp::sexp_quote_string(line.source) + ") (images " + std::to_string(line.images) + "))";
}

// The index path is spelled out here and again in write_image_index, so the two must change
// together.
std::string images_manifest_line(std::int32_t pictures, std::int32_t unresolved)
{
    return "(ui-images (index \"ui/images.sexp\") (sprites " + std::to_string(pictures) + ") (unresolved " +
           std::to_string(unresolved) + "))";
}

bool write_image_index(const std::string& data_dir, const std::string& text)
{
    // Checked through the close: a cut index must not be recorded as written.
    if (!write_text_file(data_dir + "/ui/images.sexp", text)) {
        SDL_Log("ui: can't write ui/images.sexp");
        return false;
    }
    return true;
}

} // namespace extract
