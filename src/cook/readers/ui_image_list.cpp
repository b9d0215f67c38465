/*
 * Reads the interface image index in three steps: load the text, check that it is UTF-8, then
 * parse it and collect the "image" and "standard-image" forms. Both checks finish before the first
 * entry is added, so a failed call leaves the caller's list unchanged, and a successful one
 * appends to it in file order.
 */
#include "cook/readers/ui_image_list.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "sexp/sexp_file.h"
#include "sexp/sexp_parser.h"
#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"

using bsexp::SexpRef;

namespace {

// The offset of the first byte that is not part of well-formed UTF-8 (no overlong forms, no
// surrogates, nothing past U+10FFFF), or npos. The names become paths and pack names, so a
// name that is no text is refused where the index can still say which line holds it.
std::size_t first_bad_utf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        // Plain char may be signed, in which case a byte such as 0xC3 would be negative and fail
        // the range tests below.
        const auto lead = std::uint8_t(text[i]);
        std::size_t length = 1;
        // These bounds apply to the second byte only; some lead bytes narrow them, while later
        // bytes take the full 0x80 to 0xBF range.
        std::uint8_t low = 0x80;
        std::uint8_t high = 0xBF;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // After 0xE0 a second byte below 0xA0 would be an overlong form, and after 0xED one
            // above 0x9F a surrogate: ED A0 80 would be U+D800.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // After 0xF0 a second byte below 0x90 would be overlong; after 0xF4 one above 0x8F
            // would pass U+10FFFF.
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            // Reached by a continuation byte with no lead, by 0xC0 and 0xC1, which could only
            // start overlong forms, and by anything above 0xF4.
            return i;
        }
        for (std::size_t k = 1; k < length; ++k) {
            // A sequence cut off by the end of the text is bad too. The offset returned is that of
            // its lead byte, not of the byte that failed.
            if (i + k >= text.size())
                return i;
            const auto next = std::uint8_t(text[i + k]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
                return i;
        }
        i += length;
    }
    return std::string_view::npos;
}

} // namespace

bool read_ui_image_list(const CookOptions& options, std::vector<UiImageEntry>& images, std::string& error)
{
    const std::string path = options.data_folder + "/ui/images.sexp";
    std::string text;
    if (bsexp::read_text_file(path, bsexp::kDataFileBytesMax, text, error) != bsexp::TextFileRead::read) {
        return false;
    }
    const std::size_t bad = first_bad_utf8(text);
    if (bad != std::string_view::npos) {
        const std::string_view before = std::string_view(text).substr(0, bad);
        const auto line = std::size_t(std::count(before.begin(), before.end(), '\n')) + 1;
        error = "can't parse " + path + ": not UTF-8 at line " + std::to_string(line);
        return false;
    }
    // The text is moved into the parser, so the UTF-8 check and its line count have to come first.
    const bsexp::SexpDocument doc = bsexp::sexp_parse(std::move(text));
    if (!doc.ok) {
        error = "can't parse " + path;
        if (!doc.errors.empty()) {
            error +=
                ": " + doc.errors.front().message + " at line " + std::to_string(doc.errors.front().line);
        }
        return false;
    }
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        const SexpRef form = bsexp::sexp_top_form(doc, i);
        const SexpRef head = bsexp::sexp_first_child(form);
        const bool standard = bsexp::sexp_symbol_equals(head, "standard-image");
        if (!standard && !bsexp::sexp_symbol_equals(head, "image")) {
            continue;
        }
        UiImageEntry entry;
        entry.standard = standard;
        std::optional<std::string> file = bsexp::sexp_string_by_key(form, "file");
        // A form with no file name is skipped without an error, and the forms after it are still
        // read.
        if (!file || file->empty()) {
            continue;
        }
        entry.file = std::move(*file);
        const SexpRef screens = bsexp::sexp_find_list(form, "screens");
        // Child 0 is the word screens itself. A form without that list gives an entry with no
        // screens, which is still kept.
        for (SexpRef screen = bsexp::sexp_nth_child(screens, 1); bsexp::sexp_node_valid(screen);
             screen = bsexp::sexp_next_sibling(screen)) {
            // Builds a string of its own for each word, so the entry does not depend on doc, which
            // is gone when the function returns.
            entry.screens.emplace_back(bsexp::sexp_node_text(screen));
        }
        images.push_back(std::move(entry));
    }
    return true;
}
