/*
 * Drives the parser with a table of texts that must parse and a table of texts that must fail,
 * then inspects node records, buffers and limits in single tests. Accepted trees are compared as
 * the string that dump() builds, so a row needs two texts and no tree. Nodes sit in one vector in
 * pre-order and refer to each other by index, with kNoNode for "none"; that is why tests can name
 * a node by its number. A failed parse still hands back its storage and the forms finished before
 * the error, and several tests depend on that.
 */
#include <gtest/gtest.h>

#include <cctype>

#include <string>
#include <vector>

#include "sexp/sexp.h"
#include "sexp_test_util.h"

using namespace bsexp;
using sexp_test::dump;

namespace {

// The texts are std::string so that a row can hold a zero byte. Such a row has to pass the length,
// as std::string("(a\0b)", 5) does; converted from the bare literal, the text would end after
// "(a".
struct AcceptCase {
    const char* name;
    std::string text;
    std::string expected; // dump() of the document
};

class SexpParserAccepts : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(SexpParserAccepts, Parses)
{
    const AcceptCase& c = GetParam();
    SexpDocument doc = sexp_parse_text(c.text);
    ASSERT_TRUE(doc.ok) << c.name;
    EXPECT_TRUE(doc.errors.empty());
    // Fatal, because dump() goes on to read the nodes through this pointer.
    ASSERT_TRUE(doc.storage);
    EXPECT_EQ(dump(doc), c.expected) << c.name;
    // sexp_parse (moved in) gives the same tree.
    SexpDocument moved = sexp_parse(std::string(c.text));
    EXPECT_TRUE(moved.ok);
    EXPECT_EQ(dump(moved), c.expected);
}

// The expected text is in dump() form, not in the input's: comments and spacing are gone,
// top-level forms are joined by " | " and strings are quoted afresh. A raw line feed in a string
// is therefore expected as backslash and n, and "\q", which loses its backslash, as "q". A '#' or
// ';' opens a comment only where a new token could begin; inside an atom it is an ordinary byte,
// so a#b stays one atom.
const AcceptCase kAccepted[] = {
    {"empty", "", ""},
    {"whitespace only", " \t\n\v\f\r  ", ""},
    {"comment without final line feed", "; just a comment", ""},
    {"hash comment", "# also a comment", ""},
    {"hash t is a comment", "#t", ""},
    {"comment then form", "; c\n(a)", "(a)"},
    {"comment inside list", "(a ; c )\n b)", "(a b)"},
    {"hash comment inside list", "(a #b c\n d)", "(a d)"},
    {"comment at end inside text", "(a) ; trailing", "(a)"},
    {"atom with hash", "a#b", "a#b"},
    {"atom with semicolon", "x;y", "x;y"},
    {"atom glued to quotes", "abc\"def\"", "abc\"def\""},
    {"two lists glued", "(a)(b)", "(a) | (b)"},
    {"string then atom", "\"x\"y", "\"x\" | y"},
    {"nested", "(a (b (c)) \"d\" e)", "(a (b (c)) \"d\" e)"},
    {"empty list", "()", "()"},
    {"empty list in list", "(a () b)", "(a () b)"},
    {"top-level atoms", "1 2 three", "1 | 2 | three"},
    {"escaped tab", "\"a\\tb\"", "\"a\\tb\""},
    {"escapes", "\"\\\"\\\\\\n\\r\\t\"", "\"\\\"\\\\\\n\\r\\t\""},
    {"unknown escape is the byte", "\"\\q\"", "\"q\""},
    {"escaped line feed", "\"a\\\nb\"", "\"a\\nb\""},
    {"raw line feed", "\"a\nb\"", "\"a\\nb\""},
    {"raw carriage return", "\"a\rb\"", "\"a\\rb\""},
    {"empty string", "\"\"", "\"\""},
    {"semicolon in string", "\"a;b#c\"", "\"a;b#c\""},
    {"parens in string", "(\"(\" \")\")", "(\"(\" \")\")"},
    {"all whitespace bytes separate atoms", "(a\tb\nc\vd\fe\rf g)", "(a b c d e f g)"},
    {"zero byte in atom", std::string("(a\0b)", 5), std::string("(a\0b)", 5)},
    {"high bytes in atom", "(\xc3\xa9t\xc3\xa9 \xff)", "(\xc3\xa9t\xc3\xa9 \xff)"},
    {"control byte in atom", "(a\x01z)", "(a\x01z)"},
    {"long atom over 16 bytes", "(abcdefghijklmnopqrstuvwxyz0123456789)",
     "(abcdefghijklmnopqrstuvwxyz0123456789)"},
    {"long string over 16 bytes", "\"abcdefghijklmnopqrstuvwxyz0123456789\"",
     "\"abcdefghijklmnopqrstuvwxyz0123456789\""},
    {"long string with late escape", "\"abcdefghijklmnopqrstuvwxyz\\n0123456789abcdefghij\"",
     "\"abcdefghijklmnopqrstuvwxyz\\n0123456789abcdefghij\""},
    {"atom ends at paren after 16 bytes", "(aaaaaaaaaaaaaaaaaaaa)", "(aaaaaaaaaaaaaaaaaaaa)"},
    {"atom ends at each whitespace after 16 bytes", "bbbbbbbbbbbbbbbbbbbb\vc", "bbbbbbbbbbbbbbbbbbbb | c"},
    {"quote inside atom", "(a\"b)", "(a\"b)"},
};

INSTANTIATE_TEST_SUITE_P(Table, SexpParserAccepts, ::testing::ValuesIn(kAccepted),
                         [](const ::testing::TestParamInfo<AcceptCase>& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names and wants them unique within the suite. Row names must
                             // therefore differ in more than punctuation: "a b" and "a-b" would
                             // both turn into a_b.
                             std::string n;
                             // The cast matters for bytes above 127: where char is signed they are
                             // negative, and isalnum is undefined for such values.
                             for (const char* p = info.param.name; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

// The position is where the offending construct starts, counted from 1: the stray ')', the opening
// quote of the string, or the '(' of the innermost list still open.
struct RejectCase {
    const char* name;
    std::string text;
    std::string message;
    int line;
    int column;
    // A list counts only once it is closed: "(x)\n  (a (b) c" keeps 1, since the second list never
    // ends.
    std::size_t forms_kept; // top_level after the failure
};

class SexpParserRejects : public ::testing::TestWithParam<RejectCase> {};

TEST_P(SexpParserRejects, FailsWithOneError)
{
    const RejectCase& c = GetParam();
    SexpDocument doc = sexp_parse_text(c.text);
    EXPECT_FALSE(doc.ok);
    ASSERT_TRUE(doc.storage);
    // Fatal, since the checks below index errors[0].
    ASSERT_EQ(doc.errors.size(), 1u);
    EXPECT_EQ(doc.errors[0].code, 1);
    EXPECT_EQ(doc.errors[0].message, c.message);
    EXPECT_EQ(doc.errors[0].line, c.line);
    EXPECT_EQ(doc.errors[0].column, c.column);
    EXPECT_EQ(doc.top_level.size(), c.forms_kept);
}

const RejectCase kRejected[] = {
    {"lone close", ")", "unexpected ')'", 1, 1, 0},
    {"close after form", "(a) )", "unexpected ')'", 1, 5, 1},
    {"close after atoms", "a b\n  )", "unexpected ')'", 2, 3, 2},
    {"open list", "(", "missing closing ')'", 1, 1, 0},
    {"innermost open list", "(a\n(b", "missing closing ')'", 2, 1, 0},
    {"open list in comment", "(a ; )", "missing closing ')'", 1, 1, 0},
    {"open list after form", "(x)\n  (a (b) c", "missing closing ')'", 2, 3, 1},
    {"unterminated string", "x \"abc", "unterminated string", 1, 3, 1},
    {"unterminated string with escape", "(\"ab\\\"", "unterminated string", 1, 2, 0},
    {"backslash last byte", "\"ab\\", "unterminated string", 1, 1, 0},
    {"unterminated string with raw line feed", "\"a\nb", "unterminated string", 1, 1, 0},
    {"lines in strings count", "\"a\nb\" \"c\n\nd\" )", "unexpected ')'", 4, 4, 2},
    {"lines in comments count", "; one\n; two\n)", "unexpected ')'", 3, 1, 0},
    {"carriage return is an ordinary byte", "a\r\r)", "unexpected ')'", 1, 4, 1},
    {"column counts bytes", "\xc3\xa9\xc3\xa9 )", "unexpected ')'", 1, 6, 1},
};

INSTANTIATE_TEST_SUITE_P(Table, SexpParserRejects, ::testing::ValuesIn(kRejected),
                         [](const ::testing::TestParamInfo<RejectCase>& info) {
                             std::string n;
                             for (const char* p = info.param.name; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

TEST(SexpParser, NodeRecordsOfEachKind)
{
    SexpDocument doc = sexp_parse_text("(ab \"cd\" \"e\\tf\" ())");
    ASSERT_TRUE(doc.ok);
    const ParseStorage& st = *doc.storage;
    ASSERT_EQ(st.nodes.size(), 5u);
    // Pre-order: list, ab, "cd", "e\tf", ().
    const SexpNode& list = st.nodes[0];
    // A list has no text of its own, so text_offset holds the index of its last child instead; the
    // empty list in node 4 has kNoNode there.
    EXPECT_EQ(list.kind, kSexpList);
    EXPECT_EQ(list.text_offset, 4u); // last child
    EXPECT_EQ(list.text_length, 0u);
    EXPECT_EQ(list.first_child, 1u);
    EXPECT_EQ(list.next_sibling, kNoNode);
    EXPECT_EQ(list.child_count, 4u);

    const SexpNode& atom = st.nodes[1];
    EXPECT_EQ(atom.kind, kSexpAtom);
    EXPECT_EQ(atom.text_offset, 1u);
    EXPECT_EQ(atom.text_length, 2u);
    EXPECT_EQ(atom.storage, kSexpInText);
    EXPECT_EQ(atom.next_sibling, 2u);
    EXPECT_EQ(atom.first_child, kNoNode);

    const SexpNode& plain = st.nodes[2];
    EXPECT_EQ(plain.kind, kSexpString);
    EXPECT_EQ(plain.storage, kSexpInText);
    EXPECT_EQ(plain.text_offset, 5u); // after the opening quote
    EXPECT_EQ(plain.text_length, 2u);

    const SexpNode& escaped = st.nodes[3];
    EXPECT_EQ(escaped.kind, kSexpString);
    EXPECT_EQ(escaped.storage, kSexpInUnescaped);
    // Offsets are relative to the buffer that the storage field names. This is 0 because the
    // string is the first one in the unescaped buffer, and the length is 3 for e, tab and f,
    // although the source spells them with four bytes.
    EXPECT_EQ(escaped.text_offset, 0u);
    EXPECT_EQ(escaped.text_length, 3u);
    EXPECT_EQ(std::string(st.unescaped.begin(), st.unescaped.end()), "e\tf");
    EXPECT_EQ(st.unescaped_count, 1u);

    const SexpNode& empty = st.nodes[4];
    EXPECT_EQ(empty.kind, kSexpList);
    EXPECT_EQ(empty.first_child, kNoNode);
    EXPECT_EQ(empty.text_offset, kNoNode);
    EXPECT_EQ(empty.child_count, 0u);
    EXPECT_EQ(empty.next_sibling, kNoNode);
}

// Forms at the top are listed in top_level and not linked through next_sibling, which joins the
// children of one list. Node 1 is the a inside (a), so the second form is node 2.
TEST(SexpParser, TopLevelFormsAreNotChained)
{
    SexpDocument doc = sexp_parse_text("(a) b \"c\"");
    ASSERT_TRUE(doc.ok);
    ASSERT_EQ(doc.top_level.size(), 3u);
    for (std::uint32_t idx : doc.top_level)
        EXPECT_EQ(doc.storage->nodes[idx].next_sibling, kNoNode);
    EXPECT_EQ(doc.top_level[0], 0u);
    EXPECT_EQ(doc.top_level[1], 2u);
    EXPECT_EQ(doc.top_level[2], 3u);
}

TEST(SexpParser, StringKinds)
{
    SexpDocument doc = sexp_parse_text("\"a\\tb\" \"ab\" \"\" \"x\ny\"");
    ASSERT_TRUE(doc.ok);
    const ParseStorage& st = *doc.storage;
    SexpRef tab = sexp_top_form(doc, 0), ab = sexp_top_form(doc, 1), empty = sexp_top_form(doc, 2),
            lf = sexp_top_form(doc, 3);
    EXPECT_EQ(sexp_node_text(tab), "a\tb");
    EXPECT_EQ(st.nodes[tab.index].storage, kSexpInUnescaped);
    EXPECT_EQ(sexp_node_text(ab), "ab");
    EXPECT_EQ(st.nodes[ab.index].storage, kSexpInText);
    // The first string fills bytes 0 to 5, a space is byte 6 and the opening quote byte 7, so ab
    // begins at 8.
    EXPECT_EQ(sexp_node_text(ab).data(), st.text.data() + 8); // points into the text
    EXPECT_TRUE(sexp_is_string(empty));
    EXPECT_EQ(st.nodes[empty.index].text_length, 0u);
    EXPECT_EQ(st.nodes[empty.index].storage, kSexpInText);
    // The view of an empty string has a null data(), so the node kind, not the pointer, tells that
    // a string is there.
    EXPECT_EQ(sexp_node_text(empty).data(), nullptr);
    EXPECT_EQ(sexp_node_text(lf), "x\ny");
    // A raw line feed sends a string to the unescaped buffer just as an escape does, hence the
    // count of 2 below: this string and the one with the tab.
    EXPECT_EQ(st.nodes[lf.index].storage, kSexpInUnescaped);
    EXPECT_EQ(st.unescaped_count, 2u);
}

// The expected capacities fit three quarters of the text length with a floor of 32: 1000 * 3 / 4
// is 750, while the 4-byte text would get only 3. Without a string that needs the buffer nothing
// is reserved. reserve() may allocate more than asked, so the exact comparisons also rest on the
// standard library in use.
TEST(SexpParser, SideBufferReservation)
{
    std::string text = "\"a\\tb\"";
    text.resize(1000, ' ');
    SexpDocument doc = sexp_parse(std::move(text));
    ASSERT_TRUE(doc.ok);
    EXPECT_EQ(doc.storage->unescaped.capacity(), 750u);
    SexpDocument small = sexp_parse_text("\"\\n\"");
    EXPECT_EQ(small.storage->unescaped.capacity(), 32u);
    SexpDocument none = sexp_parse_text("\"plain\" atom");
    EXPECT_EQ(none.storage->unescaped.capacity(), 0u);
}

// The second string has passed an escape by the time the text runs out, yet none of its bytes may
// remain: the buffer must end with the three bytes of the first string, and the count must stay 1.
TEST(SexpParser, BrokenStringLeavesNoBytes)
{
    SexpDocument doc = sexp_parse_text("\"ok\\n\" \"broken\\t and never closed");
    EXPECT_FALSE(doc.ok);
    EXPECT_EQ(std::string(doc.storage->unescaped.begin(), doc.storage->unescaped.end()), "ok\n");
    EXPECT_EQ(doc.storage->unescaped_count, 1u);
    EXPECT_EQ(doc.storage->nodes.size(), 1u); // no node for the broken string
    EXPECT_EQ(doc.top_level.size(), 1u);

    SexpDocument plain = sexp_parse_text("x \"abc");
    EXPECT_TRUE(plain.storage->unescaped.empty());
}

TEST(SexpParser, FailedParseKeepsNodes)
{
    SexpDocument doc = sexp_parse_text("(a) (b (c d)");
    EXPECT_FALSE(doc.ok);
    ASSERT_EQ(doc.top_level.size(), 1u);
    // (a) a (b b (c c d
    EXPECT_EQ(doc.storage->nodes.size(), 7u);
    // Node 2 is the list left open at column 5. It never reached top_level, so the handle is made
    // from its index, and its count covers the two children read so far, b and (c d).
    SexpRef failing = sexp_make_handle(doc.storage.get(), 2);
    EXPECT_TRUE(sexp_is_list(failing));
    EXPECT_EQ(sexp_child_count(failing), 2u);
    EXPECT_EQ(doc.errors[0].column, 5);
}

TEST(SexpParser, ManyChildrenCounted)
{
    std::string text = "(";
    for (int i = 0; i < 70000; ++i)
        text += "a ";
    text += ")";
    SexpDocument doc = sexp_parse(std::move(text));
    ASSERT_TRUE(doc.ok);
    EXPECT_EQ(sexp_child_count(sexp_top_form(doc, 0)), 70000u);
    // The child_count field holds only a marker for a list this long. The real count is kept in
    // count_overflow under the node's index, and sexp_child_count has to look there.
    ASSERT_EQ(doc.storage->count_overflow.size(), 1u);
    EXPECT_EQ(doc.storage->count_overflow[0].node, 0u);
    EXPECT_EQ(doc.storage->count_overflow[0].count, 70000u);
    EXPECT_EQ(doc.storage->nodes[0].child_count, kSexpCountMarker);
}

TEST(SexpParser, ExactlyMarkerChildrenHasNoOverflowEntry)
{
    // The sizes lie below, at and above the largest count without an overflow entry. At 65535
    // there is no entry and the count must still come back exact, so a lookup that finds nothing
    // must not end in zero.
    for (std::uint32_t n : {65534u, 65535u, 65536u}) {
        std::string text = "(";
        for (std::uint32_t i = 0; i < n; ++i)
            text += "x ";
        text += ")";
        SexpDocument doc = sexp_parse(std::move(text));
        ASSERT_TRUE(doc.ok);
        EXPECT_EQ(sexp_child_count(sexp_top_form(doc, 0)), n);
        EXPECT_EQ(doc.storage->count_overflow.size(), n > 65535 ? 1u : 0u);
    }
}

TEST(SexpParser, NestedOverflowListsKeepTheirOwnCounts)
{
    // Two sibling lists of 70,000 and 66,000 children inside one list.
    std::string text = "(top (";
    for (int i = 0; i < 70000; ++i)
        text += "a ";
    text += ") (";
    for (int i = 0; i < 66000; ++i)
        text += "b ";
    text += "))";
    SexpDocument doc = sexp_parse(std::move(text));
    ASSERT_TRUE(doc.ok);
    SexpRef top = sexp_top_form(doc, 0);
    // The outer list has three children: the atom top and the two long lists. Those are nodes 2
    // and 70003, as 70,000 atoms lie between them, and the overflow counts must be matched to them
    // by node.
    EXPECT_EQ(sexp_child_count(top), 3u);
    EXPECT_EQ(sexp_child_count(sexp_nth_child(top, 1)), 70000u);
    EXPECT_EQ(sexp_child_count(sexp_nth_child(top, 2)), 66000u);
}

TEST(SexpParser, DepthLimit)
{
    // kSexpMaxDepth nested lists parse.
    std::string ok(kSexpMaxDepth, '(');
    ok += "x";
    ok += std::string(kSexpMaxDepth, ')');
    SexpDocument doc = sexp_parse(ok);
    ASSERT_TRUE(doc.ok);
    SexpRef r = sexp_top_form(doc, 0);
    // Starts at 1 because r is already the outermost list; after kSexpMaxDepth - 1 steps it is the
    // innermost, whose only child is x.
    for (std::uint32_t i = 1; i < kSexpMaxDepth; ++i)
        r = sexp_first_child(r);
    EXPECT_EQ(sexp_node_text(sexp_first_child(r)), "x");

    // One more fails at the '(' that goes too deep.
    std::string deep(kSexpMaxDepth + 1, '(');
    deep += std::string(kSexpMaxDepth + 1, ')');
    SexpDocument bad = sexp_parse(deep);
    EXPECT_FALSE(bad.ok);
    ASSERT_EQ(bad.errors.size(), 1u);
    EXPECT_EQ(bad.errors[0].message, "nesting too deep");
    EXPECT_EQ(bad.errors[0].line, 1);
    EXPECT_EQ(bad.errors[0].column, static_cast<int>(kSexpMaxDepth) + 1);
    // One node for each '(' within the limit; the one that goes too deep is refused before it gets
    // a node.
    EXPECT_EQ(bad.storage->nodes.size(), kSexpMaxDepth);

    // Many thousands of '(' do not exhaust anything.
    SexpDocument huge = sexp_parse(std::string(1000000, '('));
    EXPECT_FALSE(huge.ok);
    EXPECT_EQ(huge.errors[0].message, "nesting too deep");

    // Depth is counted per open list, not per list seen: many siblings at depth 2 are fine.
    std::string wide = "(";
    for (int i = 0; i < 5000; ++i)
        wide += "(a)";
    wide += ")";
    EXPECT_TRUE(sexp_parse(wide).ok);
}

// The limit is exclusive: the 5 bytes of "(abc)" are refused at 5 and accepted at 6. Passing the
// limit in lets the test reach this case without a huge text. Read the same way, kSexpMaxTextBytes
// admits at most 2^32 - 1 bytes, whose offsets fit in 32 bits.
TEST(SexpParser, TextTooLongIsRefused)
{
    SexpDocument doc = detail::sexp_parse_limited("(abc)", 5);
    EXPECT_FALSE(doc.ok);
    ASSERT_TRUE(doc.storage);
    EXPECT_EQ(doc.storage->text, "(abc)");
    EXPECT_TRUE(doc.storage->nodes.empty());
    ASSERT_EQ(doc.errors.size(), 1u);
    EXPECT_EQ(doc.errors[0].message, "text too long");
    EXPECT_EQ(doc.errors[0].line, 1);
    EXPECT_EQ(doc.errors[0].column, 1);
    EXPECT_TRUE(detail::sexp_parse_limited("(abc)", 6).ok);
    EXPECT_EQ(kSexpMaxTextBytes, 0x100000000ull);
}

TEST(SexpParser, NodeReservation)
{
    EXPECT_EQ(detail::sexp_node_estimate(""), 0u);
    // For texts of these sizes the estimate is a quarter of the length whatever they hold: 250 for
    // a single atom of 1,000 bytes.
    EXPECT_EQ(detail::sexp_node_estimate(std::string(1000, 'a')), 250u);
    EXPECT_EQ(detail::sexp_node_estimate(std::string(65535, ' ')), 65535u / 4);
    // Long text without tokens in the sample: 64.
    std::string blank(100000, ' ');
    EXPECT_EQ(detail::sexp_node_estimate(blank), 64u);
    // Dense text: tokens * n / 4096 * 1.02 + 16, unless n/4 is less than twice that.
    std::string dense;
    while (dense.size() < 200000)
        dense += "(a b) "; // 3 tokens per 6 bytes
    const std::size_t n = dense.size();
    // The sample (4,096 bytes) holds 682 full groups and "(a b" of the next: 2,049 tokens.
    const std::size_t est = static_cast<std::size_t>(2049.0 * static_cast<double>(n) / 4096.0 * 1.02) + 16;
    // Here n is 200,004, so n / 4 is 50,001 while est is 102,067; the quarter is far below twice
    // the estimate and is used.
    EXPECT_LT(n / 4, 2 * est);
    EXPECT_EQ(detail::sexp_node_estimate(dense), n / 4);
    // Sparse text: long comments, a few tokens, so the estimate wins over n/4.
    std::string sparse;
    while (sparse.size() < 200000)
        sparse += "; a comment line that holds no tokens at all ........\n(k v)\n";
    // Three counted tokens in about 60 bytes make one node per 20 bytes, so even twice the
    // estimate stays below m / 4, which allows one per 4 bytes.
    const std::size_t m = sparse.size();
    SexpDocument doc = sexp_parse_text(sparse);
    ASSERT_TRUE(doc.ok);
    EXPECT_LT(detail::sexp_node_estimate(sparse), m / 4);
    EXPECT_GE(doc.storage->nodes.capacity(), detail::sexp_node_estimate(sparse));
    // Short text: n / 4 (12 / 4 = 3 nodes reserved, 2 used).
    EXPECT_EQ(sexp_parse_text("(a)         ").storage->nodes.capacity(), 3u);
}

TEST(SexpParser, ParseMovesTheText)
{
    // The text must be long: a short one can be stored inside the std::string object itself, and
    // its bytes would then change address on a move.
    std::string text(100000, ' ');
    text[0] = 'a';
    const char* data = text.data();
    SexpDocument doc = sexp_parse(std::move(text));
    EXPECT_EQ(doc.storage->text.data(), data);
    EXPECT_EQ(sexp_node_text(sexp_top_form(doc, 0)), "a");
}

TEST(SexpParser, DocumentCopiesShareStorage)
{
    SexpDocument a = sexp_parse_text("(k 1)");
    SexpDocument b = a;
    EXPECT_EQ(a.storage.get(), b.storage.get());
    SexpRef r = sexp_top_form(b, 0);
    // A SexpRef holds a plain pointer to the storage and does not keep it alive. Here b still owns
    // the storage after a lets go, so r stays valid.
    a = SexpDocument{};
    EXPECT_EQ(sexp_node_text(sexp_nth_child(r, 1)), "1");
}

} // namespace
