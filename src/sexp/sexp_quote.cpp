/*
 * Escapes text in one pass, copying each stretch of plain bytes whole and breaking it only at a
 * byte that needs a backslash.
 */
#include "sexp/sexp_quote.h"

namespace bsexp {

namespace {

// The escape letter of a byte that needs one, or 0.
constexpr char escape_letter(unsigned char c)
{
    switch (c) {
    case '\t':
        return 't';
    case '\n':
        return 'n';
    case '\r':
        return 'r';
    case '"':
        return '"';
    case '\\':
        return '\\';
    default:
        return 0;
    }
}

} // namespace

void sexp_append_quoted(std::string& out, std::string_view text)
{
    // Exact when nothing is escaped; each escape adds one more byte. As this may move out's
    // buffer, text must not view out.
    out.reserve(out.size() + text.size() + 2);
    out.push_back('"');
    const char* p = text.data();
    const char* const end = p + text.size();
    const char* run = p;
    for (; p < end; ++p) {
        const char e = escape_letter(static_cast<unsigned char>(*p));
        if (e == 0)
            continue;
        out.append(run, static_cast<std::size_t>(p - run));
        out.push_back('\\');
        out.push_back(e);
        // For a, tab, b: appends a, then \t, and the new run starts at b.
        run = p + 1;
    }
    out.append(run, static_cast<std::size_t>(end - run));
    out.push_back('"');
}

std::string sexp_quote_string(std::string_view text)
{
    std::string out;
    sexp_append_quoted(out, text);
    return out;
}

} // namespace bsexp
