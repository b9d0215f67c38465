#include "frontend/message_texts.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include <SDL3/SDL_log.h>

#include "base/digit_value.h"
#include "sexp/sexp_file.h"
#include "sexp/sexp_tree.h"
#include "ui/layouts/ui_files.h"
#include "ui/text/ui_glyph_codes.h"
#include "ui/text/ui_text.h"
#include "ui/ui.h"

namespace {

constexpr std::uint32_t kRecordChildren = 4;
constexpr std::string_view kOwnAddress = "str.";

// The extraction writes addresses in hexadecimal; libc's reading of them, cut to 32 bits.
// Plain digits, what the extraction writes, are read here; anything else (white space, a
// sign, "0x", a stop before the end) goes to strtoul.
std::uint32_t hex_id(std::string_view text)
{
    constexpr std::size_t kDigitsInLong = 16;
    std::uint64_t value = 0;
    bool plain = !text.empty() && text.size() <= kDigitsInLong;
    for (std::size_t i = 0; plain && i < text.size(); ++i) {
        const int digit = hex_digit(text[i]);
        plain = digit >= 0;
        value = value << 4 | std::uint64_t(digit & 0xF);
    }
    if (plain)
        return std::uint32_t(value);
    const std::string copy(text);
    return std::uint32_t(std::strtoul(copy.c_str(), nullptr, 16));
}

} // namespace

void text_strings_add(MessageTable& table, bsexp::SexpDocument doc)
{
    auto& texts = table.texts;
    // A record gives its own address and usually one reference.
    texts.reserve(texts.size() + 2 * std::size_t(bsexp::sexp_top_form_count(doc)));
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        const bsexp::SexpRef form = bsexp::sexp_top_form(doc, i);
        if (!bsexp::sexp_is_list(form) || bsexp::sexp_child_count(form) < kRecordChildren)
            continue;
        const std::string_view name = bsexp::sexp_node_text(bsexp::sexp_nth_child(form, 1));
        const std::string_view text = bsexp::sexp_node_text(bsexp::sexp_nth_child(form, 2));
        if (name.size() > kOwnAddress.size() && name.substr(0, kOwnAddress.size()) == kOwnAddress)
            texts.emplace(hex_id(name.substr(kOwnAddress.size())), text);
        const bsexp::SexpRef used_by = bsexp::sexp_nth_child(form, 3);
        for (bsexp::SexpRef ref = bsexp::sexp_first_child(used_by); bsexp::sexp_node_valid(ref);
             ref = bsexp::sexp_next_sibling(ref)) {
            if (!bsexp::sexp_is_list(ref) || !bsexp::sexp_symbol_equals(bsexp::sexp_first_child(ref), "data"))
                continue;
            texts[hex_id(bsexp::sexp_node_text(bsexp::sexp_nth_child(ref, 1)))] = text;
        }
    }
    table.files.push_back(std::move(doc));
}

void text_strings_failed(Ui& ui, const std::string& error)
{
    if (ui.messages.failure_told)
        return;
    ui.messages.failure_told = true;
    SDL_Log("text: %s; going on without its texts", error.c_str());
}

bool text_strings_read(Ui& ui, bsexp::SexpDocument& doc)
{
    std::string error;
    if (ui_read_file(ui, kTextStringsFile, doc, error))
        return true;
    if (ui.file_packs.count(std::string_view(kTextStringsFile)) != 0)
        text_strings_failed(ui, error + ui_parse_detail(doc));
    return false;
}

std::string read_text_strings(Ui& ui, std::uint32_t id)
{
    MessageTable& table = ui.messages;
    if (!table.loaded) {
        table.loaded = true;
        bsexp::SexpDocument doc;
        // A missing messages file leaves every text empty, silently; the screens still work.
        // A file no pack holds is read from the data folder.
        bool read = false;
        if (ui.file_packs.count(std::string_view(kTextStringsFile)) != 0) {
            read = text_strings_read(ui, doc);
        } else {
            const std::string path = ui.data_folder + "/" + kTextStringsFile;
            std::string error;
            read = bsexp::read_sexp_file(path, doc, error);
            std::error_code ec;
            if (!read && std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
                text_strings_failed(ui, error);
        }
        if (read)
            text_strings_add(table, std::move(doc));
    }
    const auto found = table.texts.find(id);
    return found == table.texts.end() ? std::string() : std::string(found->second);
}

std::vector<std::int16_t> ui_text_codes_ended(const Ui& ui, std::string_view text)
{
    std::vector<std::int16_t> codes = ui_text_codes(ui, text);
    codes.push_back(kGlyphEnd);
    return codes;
}
