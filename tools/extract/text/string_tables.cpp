/*
 * Sorts harvested strings into two s-expression files in one pass: a string with a table name goes
 * to the tables file, any other to the loose file with its references. Both texts are built in
 * memory and written after the loop, and the manifest gets its entries only once both writes
 * succeed. The counters are raised, not reset, so the manifest's numbers include whatever the
 * caller started them at.
 */
#include "extract/text/string_tables.h"

#include <cstddef>

#include "extract/text/text_file.h"
#include "sexp/sexp_quote.h"

namespace extract {

namespace {

// Caps the references listed per loose string: with 11, eight are written and then "(and 3)".
constexpr std::size_t string_tables_shown_refs = 8;

} // namespace

bool write_string_tables(const std::vector<HarvestedString>& strings, const std::string& text_dir,
                         FamilyManifest& manifest, std::int32_t& table_count, std::int32_t& loose_count)
{
    std::string tables = ";; Strings of the game's tables: (string \"<table>.<row>.<field>\" \"UTF-8\")\n"
                         ";; (docs/text-and-scripts.md). (missing n): pairs the game draws as blanks.\n";
    std::string loose =
        ";; Every other displayable Shift-JIS string in .rdata and .data, by address: str.19b41c is\n"
        ";; the string at 0x19b41c; used-by lists the pointers to it ((data VA) a word, (code VA)\n"
        ";; an instruction's operand); none means nothing points at it.\n";
    for (const HarvestedString& s : strings) {
        // The form stays open here, because the missing count and the used-by list may still be
        // added before the closing bracket.
        std::string line =
            "(string " + bsexp::sexp_quote_string(s.key) + " " + bsexp::sexp_quote_string(s.text);
        if (s.missing != 0) {
            line += " (missing " + std::to_string(s.missing) + ")";
        }
        if (!s.table.empty()) {
            tables += line + ")\n";
            ++table_count;
            continue;
        }
        line += " (used-by";
        if (s.used_by.empty()) {
            line += " none";
        }
        for (std::size_t i = 0; i < s.used_by.size() && i < string_tables_shown_refs; ++i) {
            line += " " + s.used_by[i];
        }
        if (s.used_by.size() > string_tables_shown_refs) {
            line += " (and " + std::to_string(s.used_by.size() - string_tables_shown_refs) + ")";
        }
        loose += line + "))\n";
        ++loose_count;
    }
    // When the second write fails, the first file stays on disk without a manifest entry.
    if (!write_text_file(text_dir + "/tables.sexp", tables) ||
        !write_text_file(text_dir + "/strings.sexp", loose)) {
        return false;
    }
    manifest.entries.push_back("(text-strings (file \"text/tables.sexp\") (strings " +
                               std::to_string(table_count) + "))");
    manifest.entries.push_back("(text-strings (file \"text/strings.sexp\") (strings " +
                               std::to_string(loose_count) + "))");
    return true;
}

} // namespace extract
