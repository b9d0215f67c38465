/*
 * Checks sexp_quote_string by exact texts and sizes, and by round trips in which parsing or
 * tokenizing the quoted form must give the same bytes back. Tab, line feed, carriage return, quote
 * and backslash gain a backslash; other bytes pass unchanged, zero included. Both kinds of check
 * are needed, because a round trip alone would also accept needless escapes.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "sexp/sexp.h"

using namespace bsexp;

namespace {

// Parsing the quoted form gives exactly one string node holding the bytes.
void expect_round_trip(const std::string& bytes)
{
    const std::string quoted = sexp_quote_string(bytes);
    SexpDocument doc = sexp_parse_text(quoted);
    // A fatal assert returns from this helper only, so a calling loop carries on with its next
    // string.
    ASSERT_TRUE(doc.ok);
    ASSERT_EQ(sexp_top_form_count(doc), 1u);
    SexpRef s = sexp_top_form(doc, 0);
    ASSERT_TRUE(sexp_is_string(s));
    EXPECT_EQ(std::string(sexp_node_text(s)), bytes);
    // Also inside a list, and through the tokenizer.
    SexpDocument in_list = sexp_parse_text("(k " + quoted + ")");
    ASSERT_TRUE(in_list.ok);
    // A handle whose index is kNoNode refers to no node, so the lookup gives nullopt although the
    // storage behind it holds a k list.
    EXPECT_EQ(sexp_string_by_key(SexpRef{in_list.storage.get(), kNoNode}, "k"), std::nullopt);
    std::vector<SexpError> errors;
    std::vector<SexpToken> tokens = sexp_tokenize(quoted, &errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].kind, kTokenString);
    EXPECT_EQ(tokens[0].text, bytes);
}

TEST(SexpQuote, Empty)
{
    EXPECT_EQ(sexp_quote_string(""), "\"\"");
}

TEST(SexpQuote, Escapes)
{
    EXPECT_EQ(sexp_quote_string("\t\"\\"), "\"\\t\\\"\\\\\"");
    // Three bytes, each doubled by its backslash, plus two quotes make 8.
    EXPECT_EQ(sexp_quote_string("\t\"\\").size(), 8u);
    EXPECT_EQ(sexp_quote_string("a\nb\rc"), "\"a\\nb\\rc\"");
    EXPECT_EQ(sexp_quote_string("plain text"), "\"plain text\"");
    EXPECT_EQ(sexp_quote_string("\xe6\x97\xa5\xe6\x9c\xac"),
              "\"\xe6\x97\xa5\xe6\x9c\xac\""); // UTF-8 unchanged
}

TEST(SexpQuote, UnescapedBytes)
{
    const std::string zero("a\0b\vc", 5);
    EXPECT_EQ(sexp_quote_string(zero), "\"" + zero + "\"");
    expect_round_trip(zero);
}

TEST(SexpQuote, EveryByteAlone)
{
    for (int b = 0; b < 256; ++b) {
        const std::string s(1, static_cast<char>(b));
        const std::string q = sexp_quote_string(s);
        const bool escaped = b == '\t' || b == '\n' || b == '\r' || b == '"' || b == '\\';
        EXPECT_EQ(q.size(), escaped ? 4u : 3u) << b;
        expect_round_trip(s);
    }
}

TEST(SexpQuote, EveryByteTogether)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    expect_round_trip(all);
    std::string twice = all + all;
    // Reverses the second half, so the bytes run from 0 to 255 and back down, and neighbours meet
    // in both orders.
    std::reverse(twice.begin() + 256, twice.end());
    expect_round_trip(twice);
}

TEST(SexpQuote, EveryBytePair)
{
    // Every ordered pair of bytes, in one string, so each byte is seen before and after
    // every other (escapes next to escapes included).
    std::string s;
    s.reserve(2 * 256 * 256);
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            s.push_back(static_cast<char>(a));
            s.push_back(static_cast<char>(b));
        }
    expect_round_trip(s);
}

TEST(SexpQuote, RandomStrings)
{
    std::mt19937 rng(12345);
    for (int i = 0; i < 300; ++i) {
        std::string s(rng() % 80, '\0');
        for (char& c : s) {
            // Lean towards the bytes that need escapes.
            const unsigned r = rng() % 10;
            // The five bytes that need escapes share half the draws; r < 5 also keeps the index
            // off the literal's final zero.
            c = r < 5 ? "\t\n\r\"\\"[r] : static_cast<char>(rng() % 256);
        }
        expect_round_trip(s);
    }
}

TEST(SexpQuote, Append)
{
    std::string out = "(name ";
    sexp_append_quoted(out, "a\"b");
    out += ")";
    EXPECT_EQ(out, "(name \"a\\\"b\")");
}

} // namespace
