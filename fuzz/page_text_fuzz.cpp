// Drives the two page text hooks with random bytes: the first byte gives the field's
// byte limit (its low four bits, 0 none) and whether the edit is begun at once (its top
// bit; else the first Backspace begins it), then each op byte either types the next few
// bytes as one text event or presses Backspace (with Ctrl or without). The field starts
// empty; whatever is typed, it must stay well-formed UTF-8 within the limit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"
#include "brindle/pages/text_edit.h"
#include "fuzz_check.h"

namespace {

// Independent of the hooks' own reading: decodes each sequence and checks the code
// point's range and shortest form.
bool well_formed_utf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        std::uint32_t cp = lead;
        if (lead >= 0xf0) {
            length = 4;
            cp = lead & 0x07u;
        } else if (lead >= 0xe0) {
            length = 3;
            cp = lead & 0x0fu;
        } else if (lead >= 0xc0) {
            length = 2;
            cp = lead & 0x1fu;
        } else if (lead >= 0x80) {
            return false;
        }
        if (text.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xc0u) != 0x80u)
                return false;
            cp = cp * 64 + (c & 0x3fu);
        }
        const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < smallest[length] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))
            return false;
        i += length;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static BrindleHandle handle;
    if (handle.context == nullptr)
        brindle_create(&handle);
    BrindleContext& ctx = brindle_context(&handle);
    std::string text;
    Widget field;
    field.id = 1;
    field.kind = kWidgetTextField;
    field.edit_text = &text;
    const std::int32_t limit = data[0] % 16;
    field.edit_max_len = limit == 0 ? 16 : limit;
    ctx.page_ui = {};
    ctx.page_ui.widgets = {field};
    ctx.page_ui.focus = 1;
    if (data[0] & 0x80u)
        begin_text_edit(ctx.page_ui, field, false); // else the first Backspace begins it
    if (limit == 0) {
        begin_text_edit(ctx.page_ui, field, false);
        retarget_text_edit(ctx.page_ui, &text, 0);
    }

    std::size_t pos = 1;
    while (pos < size) {
        const std::uint8_t op = data[pos++];
        if (op % 4 == 0) {
            page_text_backspace(ctx, false);
        } else if (op % 4 == 1) {
            page_text_backspace(ctx, true);
        } else {
            const std::size_t length = std::min<std::size_t>(op / 4 % 8, size - pos);
            const std::string typed(reinterpret_cast<const char*>(data + pos), length);
            pos += length;
            page_text_input(ctx, typed.c_str());
        }
        CHECK(well_formed_utf8(text));
        CHECK(limit == 0 || text.size() <= static_cast<std::size_t>(limit));
    }
    end_text_edit(ctx.page_ui);
    ctx.page_ui = {};
    return 0;
}
