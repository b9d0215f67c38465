/*
 * Checks the tokens' kind, decoded text and starting position, with lines and columns counted from
 * 1 and columns in bytes. The tokenizer does not match parens, so unbalanced text is no error to
 * it; an unterminated string is one, and the tokens before it are kept. The error sequence may be
 * left out. The last test compares the tokens with the parser's nodes for one text, so a change to
 * the scanning rules has to be made for both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sexp/sexp.h"

using namespace bsexp;

namespace {

// For a string, text is the decoded content without quotes, while column is that of the opening
// quote.
SexpToken tok(std::uint8_t kind, std::string text, int line, int column)
{
    return SexpToken{kind, std::move(text), line, column};
}

TEST(SexpTokenize, StringAcrossALineBreak)
{
    std::vector<SexpError> errors;
    const auto tokens = sexp_tokenize("(a \"b\nc\")", &errors);
    EXPECT_TRUE(errors.empty());
    const std::vector<SexpToken> expected = {
        tok(kTokenOpen, "(", 1, 1),
        tok(kTokenAtom, "a", 1, 2),
        tok(kTokenString, "b\nc", 1, 4),
        tok(kTokenClose, ")", 2, 3),
    };
    EXPECT_EQ(tokens, expected);
}

TEST(SexpTokenize, UnbalancedIsNoError)
{
    std::vector<SexpError> errors;
    const auto tokens = sexp_tokenize(")(", &errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(tokens, (std::vector<SexpToken>{tok(kTokenClose, ")", 1, 1), tok(kTokenOpen, "(", 1, 2)}));
}

TEST(SexpTokenize, UnterminatedString)
{
    std::vector<SexpError> errors;
    const auto tokens = sexp_tokenize("(x\n  \"abc\\\"", &errors);
    // The last quote is escaped and so does not close the string. No token is made for it, and the
    // error points at its opening quote.
    EXPECT_EQ(tokens, (std::vector<SexpToken>{tok(kTokenOpen, "(", 1, 1), tok(kTokenAtom, "x", 1, 2)}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].code, 1);
    EXPECT_EQ(errors[0].message, "unterminated string");
    EXPECT_EQ(errors[0].line, 2);
    EXPECT_EQ(errors[0].column, 3);
    // Without an error sequence: the same tokens, nothing reported.
    EXPECT_EQ(sexp_tokenize("(x\n  \"abc\\\""), tokens);
    // A backslash as the very last byte.
    errors.clear();
    EXPECT_TRUE(sexp_tokenize("\"a\\", &errors).empty());
    EXPECT_EQ(errors.size(), 1u);
}

TEST(SexpTokenize, CommentsCountInTheColumn)
{
    const auto tokens = sexp_tokenize("x ;c\ny # z\n  w");
    EXPECT_EQ(tokens, (std::vector<SexpToken>{tok(kTokenAtom, "x", 1, 1), tok(kTokenAtom, "y", 2, 1),
                                              tok(kTokenAtom, "w", 3, 3)}));
    // A comment that runs to the end ends the scan.
    EXPECT_EQ(sexp_tokenize("a ; no line feed (b)"), (std::vector<SexpToken>{tok(kTokenAtom, "a", 1, 1)}));
    // '#t' is a comment, a#b an atom.
    EXPECT_EQ(sexp_tokenize("a#b #t\nc"),
              (std::vector<SexpToken>{tok(kTokenAtom, "a#b", 1, 1), tok(kTokenAtom, "c", 2, 1)}));
}

TEST(SexpTokenize, Escapes)
{
    const auto tokens = sexp_tokenize("\"\\t\\n\\r\\\"\\\\\\q\" z");
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].text, "\t\n\r\"\\q");
    // Quote, six escapes of 2 columns each, quote: z at column 1 + 14 + 1.
    EXPECT_EQ(tokens[1].column, 16);
    // An escaped line feed moves to the next line.
    const auto lf = sexp_tokenize("\"a\\\nb\" c");
    ASSERT_EQ(lf.size(), 2u);
    EXPECT_EQ(lf[0].text, "a\nb");
    EXPECT_EQ(lf[1], tok(kTokenAtom, "c", 2, 4));
    // A raw carriage return is one column.
    const auto cr = sexp_tokenize("\"a\rb\" c");
    EXPECT_EQ(cr[1], tok(kTokenAtom, "c", 1, 7));
}

TEST(SexpTokenize, WhitespaceAndAtoms)
{
    // A tab counts as one column like other bytes: four control bytes and a space put a at 6. The
    // quote that ends "s" also ends the token, so c starts a new one at 13, but quotes within that
    // atom are ordinary bytes. The two-byte character at 18 puts y at 22.
    const auto tokens = sexp_tokenize("\t\v\f\r a(b)\"s\"c\"d\" \xc3\xa9x y");
    const std::vector<SexpToken> expected = {
        tok(kTokenAtom, "a", 1, 6),          tok(kTokenOpen, "(", 1, 7),    tok(kTokenAtom, "b", 1, 8),
        tok(kTokenClose, ")", 1, 9),         tok(kTokenString, "s", 1, 10), tok(kTokenAtom, "c\"d\"", 1, 13),
        tok(kTokenAtom, "\xc3\xa9x", 1, 18), tok(kTokenAtom, "y", 1, 22),
    };
    EXPECT_EQ(tokens, expected);
    EXPECT_TRUE(sexp_tokenize("").empty());
    EXPECT_TRUE(sexp_tokenize(" \n ").empty());
}

TEST(SexpTokenize, AgreesWithTheParser)
{
    const std::string text =
        "; header\n(table (row 1 \"two\\tthree\") #note\n (row \"x\ny\" z)) atom \"s\"\n(() (a (b (c))))";
    SexpDocument doc = sexp_parse_text(text);
    ASSERT_TRUE(doc.ok);
    const auto tokens = sexp_tokenize(text);
    // Every atom and string token matches the parser's nodes, in order.
    std::size_t t = 0;
    // Nodes are in pre-order, which is also the order of the opening, atom and string tokens.
    // Closing parens have no node, so they are skipped before each comparison.
    for (const SexpNode& n : doc.storage->nodes) {
        while (t < tokens.size() && tokens[t].kind == kTokenClose)
            ++t;
        ASSERT_LT(t, tokens.size());
        const SexpToken& k = tokens[t++];
        if (n.kind == kSexpList) {
            EXPECT_EQ(k.kind, kTokenOpen);
        } else {
            EXPECT_EQ(k.kind, n.kind == kSexpString ? kTokenString : kTokenAtom);
            // Works only because n is a reference into the vector; with a copy the pointer
            // difference would be meaningless.
            const std::uint32_t idx = static_cast<std::uint32_t>(&n - doc.storage->nodes.data());
            EXPECT_EQ(k.text, sexp_node_text(SexpRef{doc.storage.get(), idx}));
        }
    }
}

} // namespace
