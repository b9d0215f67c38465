// Builds the message table and the scene-text table from forms generated out of the
// bytes (string records with own addresses and data references, script forms with
// used-by lists, headers and odd forms), then from the raw bytes as a text. Each id of a
// table must come from a name or a reference that was written, with the text or script
// of the last writer as the readers' rules say.
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "frontend/message_texts.h"
#include "frontend/scene_text.h"
#include "fuzz_bytes.h"
#include "fuzz_check.h"
#include "sexp/sexp_parser.h"

namespace {

std::string hex(std::uint32_t v)
{
    char text[16];
    __builtin_snprintf(text, sizeof text, "%x", v);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qt_fuzz::FuzzBytes in{data, size};
    std::string strings_text;
    std::string scripts_text;
    std::map<std::uint32_t, std::string> want_texts;
    std::set<std::uint32_t> own_seen;
    std::map<std::int32_t, std::string> want_scripts;
    int record = 0;
    while (in.more() && record < 64) {
        const std::uint8_t kind = in.next();
        const std::string text = "t" + std::to_string(record);
        const std::string name = "bark_" + std::to_string(record);
        ++record;
        switch (kind % 4) {
        case 0: { // a string record: own address, then data references
            const std::uint32_t own = in.next();
            strings_text += "(string str." + hex(own) + " \"" + text + "\" (used-by";
            want_texts.emplace(own, text);
            const int refs = in.next() % 4;
            for (int r = 0; r < refs; ++r) {
                const std::uint32_t ref = in.next();
                strings_text += (r % 2 == 0 ? " (data 0x" : " (code 0x") + hex(ref) + ")";
                if (r % 2 == 0)
                    want_texts[ref] = text;
            }
            strings_text += "))\n";
            break;
        }
        case 1: // a header of three children and a short form add nothing
            strings_text +=
                "(text-strings (file \"text/strings.sexp\") (strings 3))\n(string str.ff \"x\")\n";
            scripts_text += "(script)\n(text " + name + " (used-by (data 1)))\n";
            break;
        case 2: { // a script with two used-by lists and a three-child data list
            const std::int32_t a = in.next();
            const std::int32_t b = in.next();
            scripts_text += "(script " + name + " (used-by (data " + std::to_string(a) +
                            ") (data 9 9)) (wait 1)" + " (used-by (data 0x" + hex(std::uint32_t(b)) + ")))\n";
            want_scripts[a] = name;
            want_scripts[b] = name;
            break;
        }
        default: // octal ids
            const std::int32_t c = in.next() % 8;
            scripts_text += "(script " + name + " (used-by (data 0" + std::to_string(c) + ")))\n";
            want_scripts[c] = name;
            break;
        }
    }

    MessageTable table;
    text_strings_add(table, bsexp::sexp_parse_text(strings_text));
    std::map<std::uint32_t, std::string> texts;
    for (const auto& [id, value] : table.texts)
        texts.emplace(id, value);
    CHECK(texts == want_texts);
    std::map<std::int32_t, std::string> scripts;
    scene_text_table_add(scripts, bsexp::sexp_parse_text(scripts_text));
    CHECK(scripts == want_scripts);

    // Raw bytes: whatever parses, nothing crashes, and a text is never invented.
    const std::string raw(reinterpret_cast<const char*>(data), size);
    MessageTable raw_table;
    text_strings_add(raw_table, bsexp::sexp_parse_text(raw));
    for (const auto& [id, value] : raw_table.texts)
        CHECK(value.size() <= raw.size());
    std::map<std::int32_t, std::string> raw_scripts;
    scene_text_table_add(raw_scripts, bsexp::sexp_parse_text(raw));
    for (const auto& [id, value] : raw_scripts)
        CHECK(value.size() <= raw.size());
    return 0;
}
