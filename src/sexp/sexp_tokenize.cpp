/*
 * Walks the text once, choosing a branch by the byte at p and moving line and column along with p,
 * so each token can be stamped with the position where it starts. No state outlives a call.
 * Strings are unescaped byte by byte here, as a line feed inside one must also move the position.
 */
#include "sexp/sexp_tokenize.h"

#include <cstring>

#include "sexp/sexp_parser.h"
#include "sexp/sexp_scan.h"

namespace bsexp {

std::vector<SexpToken> sexp_tokenize(std::string_view text, std::vector<SexpError>* errors)
{
    std::vector<SexpToken> tokens;
    const char* const base = text.data();
    const char* const end = base + text.size();
    const char* p = base;
    std::int32_t line = 1;
    std::int32_t column = 1;
    while (p < end) {
        const char c = *p;
        if (c == '\n') {
            ++line;
            column = 1;
            ++p;
        } else if (detail::sexp_is_space(static_cast<unsigned char>(c))) {
            ++column;
            ++p;
        } else if (c == ';' || c == '#') {
            const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
            if (lf == nullptr)
                break;
            // Stops on the line feed, not past it, so the next turn counts the new line.
            column += static_cast<std::int32_t>(static_cast<const char*>(lf) - p);
            p = static_cast<const char*>(lf);
        } else if (c == '(' || c == ')') {
            tokens.push_back(SexpToken{c == '(' ? kTokenOpen : kTokenClose, std::string(1, c), line, column});
            ++column;
            ++p;
        } else if (c == '"') {
            // The position is taken before the quote is consumed; an unterminated string is
            // reported there too.
            SexpToken tok{kTokenString, std::string(), line, column};
            ++column;
            ++p;
            bool closed = false;
            while (p < end) {
                const char b = *p;
                if (b == '\n') {
                    tok.text.push_back('\n');
                    ++line;
                    column = 1;
                    ++p;
                } else if (b == '\\' && p + 1 < end) {
                    const char e = p[1];
                    p += 2;
                    // A backslash before a raw line feed gives that line feed and still starts a
                    // new line; any other escape is two columns wide but yields one byte.
                    if (e == '\n') {
                        tok.text.push_back('\n');
                        ++line;
                        column = 1;
                    } else {
                        tok.text.push_back(detail::sexp_escape_byte(e));
                        column += 2;
                    }
                } else if (b == '"') {
                    ++column;
                    ++p;
                    closed = true;
                    break;
                } else {
                    tok.text.push_back(b); // a backslash that is the last byte lands here too
                    ++column;
                    ++p;
                }
            }
            // Tokens found before the open string are still returned, and errors is appended to,
            // never cleared.
            if (!closed) {
                if (errors != nullptr) {
                    SexpError err;
                    err.code = 1;
                    err.message = std::string(kSexpErrUnterminatedString);
                    err.line = tok.line;
                    err.column = tok.column;
                    errors->push_back(std::move(err));
                }
                return tokens;
            }
            tokens.push_back(std::move(tok));
        } else {
            // At least one byte long, since the branches above took every stop byte. Quotes, ';'
            // and '#' do not end an atom: a#b is one token.
            const char* s = detail::scan_atom_end(p, end);
            tokens.push_back(
                SexpToken{kTokenAtom, std::string(p, static_cast<std::size_t>(s - p)), line, column});
            // An atom holds no line feed, so its length is the whole column change.
            column += static_cast<std::int32_t>(s - p);
            p = s;
        }
    }
    return tokens;
}

} // namespace bsexp
