// Runs the layout file reader and the table lookups over layout files generated from the
// input: one byte in four inputs is read as raw text, the others drive a small grammar of
// table forms (row types, keys, number spellings, texts with tags) so that the readers of
// every row type see well-formed and malformed fields alike. Also reads the image list.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sexp/sexp.h"
#include "ui/layouts/layout_row_types.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_layout_reader.h"
#include "ui/sprites/ui_images.h"
#include "ui/ui.h"

namespace {

// Hands out the input byte by byte. pos_ stops at size_, so the subtraction in rest() cannot wrap.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return pos_ >= size_; }
    // Past the end it gives 0. A count drawn then is 0, so the generator's loops run out without
    // checking done() themselves.
    std::uint8_t next() { return done() ? 0 : data_[pos_++]; }
    // Does not advance: the bytes returned here are still handed out by later next() calls.
    std::string_view rest() const
    {
        return std::string_view(reinterpret_cast<const char*>(data_) + pos_, size_ - pos_);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Spliced into the text as they stand, so the quoted entries bring their own quotes and the
// bracketed ones become nested lists. 2147483648 and -2147483649 lie one step outside the int32
// range; "\xc3" is a UTF-8 lead byte with nothing after it.
constexpr std::string_view kValues[] = {
    "0",
    "1",
    "-1",
    "+7",
    "0x10",
    "010",
    "1.5",
    "-.5",
    "1e400",
    "1e-400",
    "nan",
    "inf",
    "3abc",
    "0x",
    "D_0019AC18",
    "D_0019AC18+0x10",
    "D_00001000",
    "2147483648",
    "-2147483649",
    "99999999999999999999",
    "0xFFFFFFFFF",
    "\"q\"",
    "\"{c:ff808080}x\"",
    "\"{ctl:-1}\"",
    "\"\xc3\"",
    "\"a\nb{\"",
    "\"{glyph:300}{press}\"",
    "()",
    "(1 2)",
    "12.0",
    "\"\"",
};
constexpr std::string_view kKeys[] = {
    "sprite",     "x",       "y",       "blend", "color", "z",  "flags", "lines",
    "text_layer", "columns", "size",    "step",  "style", "cx", "cy",    "sx",
    "sy",         "done",    "advance", "f_00",  "f_04",  "a",  "row",   "values",
};
// Seven names for up to 48 tables, so duplicates are common. The empty one leaves the table's next
// form standing where the name would be.
constexpr std::string_view kNames[] = {"t0", "t1", "t2", "D_00001000", "D_0012ABCD", "D_12", ""};

std::string value(Bytes& in)
{
    const std::uint8_t pick = in.next();
    if (pick < 200) {
        return std::string(kValues[pick % std::size(kValues)]);
    }
    // Picks 200 to 255 land here and take a second byte: 3 gives 3 * 4 + 4096 = 4108, written in
    // decimal.
    return std::to_string(std::int32_t(in.next()) * 4 + 0x1000); // addresses that run on
}

std::string generated_layout(Bytes& in)
{
    std::string text;
    for (int table = 0; table < 48 && !in.done(); ++table) {
        text += "(table ";
        text += kNames[in.next() % std::size(kNames)];
        // The low four bits switch the optional fields independently: 5 gives a va and a count,
        // but no layout or values. Rows are drawn whatever the bits say, and the count is not
        // matched to them.
        const std::uint8_t fields = in.next();
        if (fields & 1) {
            text += " (va 0x" + std::to_string(0x1000 + (in.next() & 0x3F) * 4) + ")";
        }
        if (fields & 2) {
            const std::uint8_t layout = in.next();
            text += " (layout ";
            // Below 245 a known row type is written in quotes; from 245 up a bare word is, so 251
            // (odd) gives MsgBoxes and 250 gives Words_.
            text += layout < 245 ? "\"" + std::string(kLayoutRowTypes[layout % kLayoutRowTypes.size()]) + "\""
                                 : std::string(layout & 1 ? "MsgBoxes" : "Words_");
            text += ")";
        }
        if (fields & 4) {
            text += " (count " + value(in) + ")";
        }
        if (fields & 8) {
            text += " (values";
            for (int n = in.next() % 8; n > 0; --n) {
                text += " " + value(in);
            }
            text += ")";
        }
        for (int row = in.next() % 4; row > 0; --row) {
            text += " (row";
            for (int item = in.next() % 7; item > 0; --item) {
                text += " (";
                text += kKeys[in.next() % std::size(kKeys)];
                for (int n = in.next() % 9; n > 0; --n) {
                    text += " " + value(in);
                }
                text += ")";
            }
            text += ")";
        }
        text += ")\n";
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes in(data, size);
    // An empty input reads as 0 here, so it takes the raw path with an empty text.
    const bool raw = (in.next() & 3) == 0;
    const std::string text = raw ? std::string(in.rest()) : generated_layout(in);
    const bsexp::SexpDocument doc = bsexp::sexp_parse_text(text);

    Ui ui;
    ui.font.glyphs = {{'a', 1}, {'q', 2}, {'x', 65535}};
    // The lookups below ask for "f", so the tables are read into the entry under that key.
    LayoutFile& file = ui.layouts["f"];
    ui_layout_tables(ui, doc, file);
    for (const LayoutTable& table : file) {
        // Numbers and texts are parallel, row by row and field by field. The outer sizes are
        // compared first because the loop indexes row_texts by row_numbers' length.
        if (table.row_numbers.size() != table.row_texts.size()) {
            std::abort();
        }
        for (std::size_t r = 0; r < table.row_numbers.size(); ++r) {
            if (table.row_numbers[r].size() != table.row_texts[r].size()) {
                std::abort();
            }
        }
    }
    // Lookups of tables that exist, by name and by address, never print and keep their counts.
    for (std::size_t i = 0; i < file.size() && i < 16; ++i) {
        const LayoutTable& table = file[i];
        char address[16];
        std::snprintf(address, sizeof address, "D_%08X", table.va);
        // With duplicate names the table found may be another one, so only a null result fails.
        for (const std::string& name : {table.name, std::string(address)}) {
            if (ui_find_table(ui, "f", name) == nullptr) {
                std::abort();
            }
            // The range may start before the table's first entry or run past its last; the result
            // must still have exactly count strings, or none for a negative count. A byte of 70
            // gives 70 % 64 - 4 = 2, a byte of 0 gives -4. If the generator used up the input,
            // every draw here is 0: first is -8, count -4, n -16 and the row -1.
            const std::int32_t first = std::int32_t(in.next()) - 8;
            const std::int32_t count = std::int32_t(in.next() % 64) - 4;
            if (ui_table_strings(ui, "f", name, first, count).size() != std::size_t(count < 0 ? 0 : count)) {
                std::abort();
            }
            const std::int32_t n = std::int32_t(in.next()) - 16;
            if (ui_table_numbers(ui, "f", name, n).size() != std::size_t(n < 0 ? 0 : n)) {
                std::abort();
            }
            // Rows -1 to 6 reach both sides of a generated table, which has at most three rows.
            // The results are dropped; these two calls only have to return.
            ui_table_row(ui, "f", name, std::int32_t(in.next() % 8) - 1);
            ui_table_text_layer(ui, "f", name, std::int32_t(in.next() % 8) - 1);
        }
    }
    // Generated text holds only table forms at the top level, so other forms reach this reader
    // through raw inputs alone.
    ui_read_image_forms(ui, doc);
    if (ui.images.size() > 65537) {
        std::abort();
    }
    return 0;
}
