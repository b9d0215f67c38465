/*
 * Parses small S-expression texts and checks the tree, the key look-ups and the memory figures
 * that come out of them. A parsed document owns one storage, and a handle is a storage pointer
 * plus a node index, so handles are compared by both parts and are used while their document is
 * alive. Look-ups by key scan a short list directly, while a list of 16 or more children gets a
 * sorted index on its first look-up, kept in the same storage. Several tests therefore read
 * storage fields after a look-up, and there the order of the calls is part of the check. Others
 * damage nodes by hand to reach states that the parser doesn't give for such short texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sexp/sexp.h"
#include "sexp_test_util.h"

using namespace bsexp;
using sexp_test::parse_ok;

namespace {

// A list headed `t` with rows (k0 0) (k1 1) ... of n rows, each row's key given.
std::string table_text(const std::vector<std::string>& keys)
{
    // Each row's value is its position, so a look-up result tells which row was found: the keys
    // {"a", "b"} give "(t (a 0) (b 1))".
    std::string text = "(t";
    for (std::size_t i = 0; i < keys.size(); ++i)
        text += " (" + keys[i] + " " + std::to_string(i) + ")";
    text += ")";
    return text;
}

TEST(SexpTree, ThreeAtomList)
{
    auto p = parse_ok("(a b c)");
    SexpRef l = p.top();
    EXPECT_EQ(sexp_child_count(l), 3u);
    EXPECT_EQ(sexp_node_text(sexp_nth_child(l, 0)), "a");
    EXPECT_EQ(sexp_node_text(sexp_nth_child(l, 2)), "c");
    EXPECT_FALSE(sexp_node_valid(sexp_nth_child(l, 3)));
    EXPECT_FALSE(sexp_node_valid(sexp_nth_child(l, 100)));
    EXPECT_EQ(sexp_node_text(sexp_nth_value(l, 0)), "b");
    EXPECT_EQ(sexp_node_text(sexp_nth_value(l, 1)), "c");
    // Value n is child n + 1, because the head is not a value. With three children, value 2 would
    // be child 3, which doesn't exist.
    EXPECT_FALSE(sexp_node_valid(sexp_nth_value(l, 2)));
    // The largest index guards that n + 1 step: a 32-bit sum would wrap to 0 and hand back the
    // head "a" as a value.
    EXPECT_FALSE(sexp_node_valid(sexp_nth_value(l, 0xFFFFFFFFu)));
    EXPECT_EQ(sexp_node_text(sexp_second_child(l)), "b");
    EXPECT_TRUE(sexp_symbol_equals(sexp_first_child(l), "a"));
    EXPECT_TRUE(sexp_symbol_equals(sexp_first_child_of(l), "a"));
    EXPECT_EQ(sexp_node_text(sexp_next_sibling(sexp_first_child(l))), "b");
    EXPECT_FALSE(sexp_node_valid(sexp_next_sibling(sexp_nth_child(l, 2))));
    // Stepping past the last sibling keeps the storage pointer and clears just the index, so this
    // end handle is not equal to a default SexpRef{}.
    EXPECT_EQ(sexp_next_sibling(sexp_nth_child(l, 2)).storage, p.doc.storage.get());
}

TEST(SexpTree, InvalidHandle)
{
    const SexpRef none{};
    EXPECT_FALSE(sexp_node_valid(none));
    EXPECT_TRUE(sexp_node_invalid(none));
    // An invalid handle reports the atom kind, so the kind alone can't tell whether a node exists;
    // callers need the validity check for that.
    EXPECT_EQ(sexp_node_kind(none), kSexpAtom);
    EXPECT_FALSE(sexp_is_list(none));
    EXPECT_FALSE(sexp_is_list_of(none));
    EXPECT_FALSE(sexp_is_string(none));
    EXPECT_TRUE(sexp_node_text(none).empty());
    // The view is not just empty but has a null data pointer, which tells "no node" from a node
    // whose text is empty.
    EXPECT_EQ(sexp_node_text(none).data(), nullptr);
    EXPECT_EQ(sexp_child_count(none), 0u);
    EXPECT_EQ(sexp_first_child(none), SexpRef{});
    EXPECT_EQ(sexp_next_sibling(none), SexpRef{});
    EXPECT_EQ(sexp_second_child(none), SexpRef{});
    EXPECT_EQ(sexp_find_list(none, "a"), SexpRef{});
    EXPECT_EQ(sexp_value_by_key(none, "a", 0), SexpRef{});
    EXPECT_FALSE(sexp_symbol_equals(none, "a"));

    // Index past the node count and index none with storage are invalid too.
    auto p = parse_ok("(a)");
    ParseStorage* st = p.doc.storage.get();
    // "(a)" makes two nodes, the list at 0 and the atom at 1, so 2 is the first index past the
    // end. The third handle has a plausible index but no storage.
    for (SexpRef r : {sexp_make_handle(st, 2), sexp_make_handle(st, kNoNode), sexp_make_handle(nullptr, 0)}) {
        EXPECT_FALSE(sexp_node_valid(r));
        EXPECT_EQ(sexp_node_kind(r), kSexpAtom);
        EXPECT_EQ(sexp_child_count(r), 0u);
        EXPECT_TRUE(sexp_node_text(r).empty());
    }
    EXPECT_TRUE(sexp_node_valid(sexp_make_handle(st, 1)));
    const auto pair = sexp_handle_get(sexp_make_handle(st, 1));
    EXPECT_EQ(pair.first, st);
    EXPECT_EQ(pair.second, 1u);
}

TEST(SexpTree, KindsAndTexts)
{
    auto p = parse_ok("(l \"s\" atom ())");
    SexpRef l = p.top();
    EXPECT_TRUE(sexp_is_list(l));
    EXPECT_EQ(sexp_node_kind(l), kSexpList);
    // A list has no text of its own; its content is reached through its children.
    EXPECT_TRUE(sexp_node_text(l).empty());
    SexpRef s = sexp_nth_child(l, 1);
    EXPECT_TRUE(sexp_is_string(s));
    EXPECT_EQ(sexp_node_kind(s), kSexpString);
    EXPECT_EQ(sexp_node_text(s), "s");
    EXPECT_FALSE(sexp_symbol_equals(s, "s")); // strings are never symbols
    SexpRef a = sexp_nth_child(l, 2);
    EXPECT_EQ(sexp_node_kind(a), kSexpAtom);
    EXPECT_TRUE(sexp_symbol_equals(a, "atom"));
    EXPECT_FALSE(sexp_symbol_equals(a, "Atom"));
    // The next checks try a shorter, a longer and an empty name, so that a comparison over just
    // the common length would be caught.
    EXPECT_FALSE(sexp_symbol_equals(a, "ato"));
    EXPECT_FALSE(sexp_symbol_equals(a, "atoms"));
    EXPECT_FALSE(sexp_symbol_equals(a, ""));
    EXPECT_TRUE(sexp_symbol_equals_at(p.doc.storage.get(), a.index, "atom"));
    SexpRef e = sexp_nth_child(l, 3);
    EXPECT_TRUE(sexp_is_list(e));
    EXPECT_EQ(sexp_child_count(e), 0u);
    // An empty list gives an end handle that still carries the storage, whereas asking the same
    // list for its second child gives a default handle. The two forms of "nothing" are both pinned
    // here.
    EXPECT_EQ(sexp_first_child(e), (SexpRef{p.doc.storage.get(), kNoNode}));
    EXPECT_EQ(sexp_child_count(a), 0u);
    EXPECT_EQ(sexp_first_child(a), (SexpRef{p.doc.storage.get(), kNoNode}));
    EXPECT_EQ(sexp_second_child(e), SexpRef{});
}

TEST(SexpTree, TextIsCutToItsBuffer)
{
    auto p = parse_ok("(abcdef)");
    ParseStorage& st = *p.doc.storage;
    // Node 0 is the list and node 1 its atom, whose text starts at offset 1 of the 8-byte buffer.
    SexpNode& n = st.nodes[1];
    n.text_length = 100; // runs past the text
    // From offset 1 there are 7 bytes left, so a length of 100 is cut to 7 and the closing
    // parenthesis shows up in the text.
    EXPECT_EQ(sexp_node_text(SexpRef{&st, 1}), "abcdef)");
    // The name has exactly the damaged length of 100, so a test of equal lengths passes on the raw
    // field; the comparison must still keep to the buffer.
    EXPECT_FALSE(sexp_symbol_equals(SexpRef{&st, 1}, std::string(100, 'a')));
    n.text_offset = 100; // past the end
    // Once the offset itself lies outside the buffer nothing is left to cut, and the text is the
    // same null view that an invalid handle gives.
    EXPECT_EQ(sexp_node_text(SexpRef{&st, 1}).data(), nullptr);
    EXPECT_FALSE(sexp_symbol_equals(SexpRef{&st, 1}, "a"));
}

TEST(SexpTree, Iteration)
{
    auto p = parse_ok("(a (b) \"c\") () (x)");
    std::vector<std::string> seen;
    SexpRef l = p.top();
    // The end is made from the begin iterator because equality compares the storage as well as the
    // index; an end without the storage would never be reached.
    for (SexpIter it = sexp_children_begin(l), end = sexp_iter_end(it); sexp_iter_not_equal(it, end);
         sexp_iter_next(it)) {
        std::string s;
        sexp_test::dump_node(sexp_iter_deref(it), s);
        seen.push_back(s);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "(b)", "\"c\""}));

    auto count = [](SexpRef r) {
        int n = 0;
        for (SexpIter it = sexp_children_begin(r), end = sexp_iter_end(it); sexp_iter_not_equal(it, end);
             sexp_iter_next(it))
            ++n;
        return n;
    };
    EXPECT_EQ(count(SexpRef{}), 0);
    // Form 1 is the empty list and form 2 is (x), which count 0 and 1.
    EXPECT_EQ(count(sexp_top_form(p.doc, 1)), 0);
    EXPECT_EQ(count(sexp_top_form(p.doc, 2)), 1);
    EXPECT_EQ(count(sexp_nth_child(l, 0)), 0); // an atom

    // An invalid list gives begin == end == (no storage, none).
    SexpIter b = sexp_children_begin(SexpRef{});
    EXPECT_EQ(b, SexpIter{});
    EXPECT_TRUE(sexp_iter_equal(b, sexp_iter_end(b)));

    // sexp_iter_at on a handle walks it and its following siblings.
    int n = 0;
    // Starting at child 1 leaves out "a" and visits (b) and "c", hence the count of 2 below.
    for (SexpIter it = sexp_iter_at(sexp_nth_child(l, 1)), end = sexp_iter_end(it);
         sexp_iter_not_equal(it, end); sexp_iter_next(it))
        ++n;
    EXPECT_EQ(n, 2);
    SexpIter it = sexp_children_begin(l);
    EXPECT_EQ(sexp_iter_at(it), it);

    // Next on a broken iterator ends it.
    SexpIter broken{p.doc.storage.get(), 999};
    sexp_iter_next(broken);
    EXPECT_EQ(broken.index, kNoNode);
    SexpIter nostore{nullptr, 0};
    sexp_iter_next(nostore);
    EXPECT_EQ(nostore.index, kNoNode);
    // Equality needs the same storage too.
    EXPECT_FALSE(sexp_iter_equal(SexpIter{nullptr, kNoNode}, SexpIter{p.doc.storage.get(), kNoNode}));
}

TEST(SexpTree, TopForms)
{
    auto p = parse_ok("(row 1) atom (other 2) (row 3) (\"row\" 4)");
    EXPECT_EQ(sexp_top_form_count(p.doc), 5u);
    // Two lists are headed row, with 1 and 3 as values; the search runs in document order and
    // stops at the first.
    EXPECT_EQ(sexp_node_text(sexp_nth_child(sexp_find_top_form(p.doc, "row"), 1)), "1");
    EXPECT_EQ(sexp_node_text(sexp_nth_child(sexp_find_top_form(p.doc, "other"), 1)), "2");
    EXPECT_EQ(sexp_find_top_form(p.doc, "atom"), SexpRef{}); // not a list
    EXPECT_EQ(sexp_find_top_form(p.doc, "missing"), SexpRef{});
    EXPECT_EQ(sexp_find_top_form(p.doc, ""), SexpRef{});
    // With five forms the last index is 4, so 5 is the first one outside.
    EXPECT_EQ(sexp_top_form(p.doc, 5), SexpRef{});
    EXPECT_EQ(sexp_top_form(p.doc, 1).storage, p.doc.storage.get());
    // A default document has neither forms nor storage, so these calls must answer without
    // touching a storage.
    SexpDocument empty;
    EXPECT_EQ(sexp_top_form_count(empty), 0u);
    EXPECT_EQ(sexp_top_form(empty, 0), SexpRef{});
    EXPECT_EQ(sexp_find_top_form(empty, "row"), SexpRef{});
}

// Both look-up paths must give the same answers.
class SexpKeyLookup : public ::testing::TestWithParam<int> {};

// Runs once for each size in the list below and asks the same questions on both sides of the index
// threshold. Every key's row number is known beforehand, so both paths are checked against the
// same expected answers instead of against each other.
TEST_P(SexpKeyLookup, LinearAndIndexedAgree)
{
    const int rows = GetParam(); // the list has rows + 1 children
    std::vector<std::string> keys;
    for (int i = 0; i < rows; ++i)
        keys.push_back("k" + std::to_string((i * 7919) % rows));
    keys[rows - 1] = keys[0]; // a duplicate key: the earlier row wins
    auto p = parse_ok(table_text(keys));
    SexpRef t = p.top();
    ASSERT_EQ(sexp_child_count(t), static_cast<std::uint32_t>(rows + 1));
    // The last row is left out because its own key was overwritten with that of row 0. A search
    // for it finds row 0 and would give "0".
    for (int i = 0; i < rows - 1; ++i) {
        SexpRef row = sexp_find_list(t, keys[i]);
        ASSERT_TRUE(sexp_node_valid(row)) << keys[i];
        EXPECT_EQ(sexp_node_text(sexp_nth_child(row, 1)), std::to_string(i)) << keys[i];
        EXPECT_EQ(sexp_node_text(sexp_value_by_key(t, keys[i], 0)), std::to_string(i));
    }
    EXPECT_EQ(sexp_node_text(sexp_value_by_key(t, keys[0], 0)), "0");
    EXPECT_EQ(sexp_find_list(t, "t"), (SexpRef{p.doc.storage.get(), kNoNode})); // the head is no row
    EXPECT_EQ(sexp_find_list(t, "zz"), (SexpRef{p.doc.storage.get(), kNoNode}));
    EXPECT_EQ(sexp_find_list(t, ""), (SexpRef{p.doc.storage.get(), kNoNode}));
    EXPECT_EQ(sexp_find_list(t, "k"), (SexpRef{p.doc.storage.get(), kNoNode})); // a prefix
    // A longer key that starts with the existing k0 must miss, just as the shorter prefix does.
    EXPECT_EQ(sexp_find_list(t, "k00"), (SexpRef{p.doc.storage.get(), kNoNode}));
    // The head counts as a child, so 15 rows make the 16 children at which an index is built.
    const bool indexed = rows + 1 >= 16;
    EXPECT_EQ(p.doc.storage->key_ranges.size(), indexed ? 1u : 0u);
    // The slot table stays empty until a first index is built, so documents with just short lists
    // don't pay for it.
    EXPECT_EQ(p.doc.storage->key_slots.empty(), !indexed);
}

// 14 rows give 15 children and stay linear, 15 rows give 16 and are indexed; the neighbours on
// both sides catch a threshold that is off by one.
INSTANTIATE_TEST_SUITE_P(Sizes, SexpKeyLookup, ::testing::Values(2, 5, 14, 15, 16, 17, 18, 30, 1000));

TEST(SexpKeyLookupRules, DuplicateKeyFirstWinsOnBothPaths)
{
    // Without filler the list has 3 children and is scanned; with 20 filler rows it has 23 and
    // goes through the index.
    for (int filler : {0, 20}) {
        std::string text = "(t (k 1) (k 2)";
        for (int i = 0; i < filler; ++i)
            text += " (f" + std::to_string(i) + " x)";
        text += ")";
        auto p = parse_ok(text);
        EXPECT_EQ(sexp_node_text(sexp_value_by_key(p.top(), "k", 0)), "1") << filler;
    }
    // Also when the duplicates sort among many equal-prefix keys (binary search path).
    std::string text = "(t";
    for (int i = 0; i < 40; ++i)
        text += " (k x" + std::to_string(i) + ")";
    text += ")";
    auto p = parse_ok(text);
    // All 40 rows have the same key, so the sort must keep them in document order and the search
    // must land on the front of the run, not on whichever entry it meets first.
    EXPECT_EQ(sexp_node_text(sexp_value_by_key(p.top(), "k", 0)), "x0");
}

// Short lists answer from the keys of the list searched last: keys that share their
// first 8 bytes, differ only in length or hold a zero byte, with look-ups alternating
// between two lists and back.
TEST(SexpKeyLookupRules, ShortListsAlternating)
{
    std::string text = "(t (setting_10 a) (setting_11 b) (x 1) (x 2) (abcdefgh 3) (abcdefg 4) (\"q\" 5) "
                       "(setting_1 c) (z";
    // The zero byte is added as a character, because appending a literal that holds it would stop
    // there. The row's key is then "z" plus a zero byte, different from the plain z after it.
    text += '\0';
    text += " 6) (z 7))\n(u (x 9) (setting_11 y))";
    auto p = parse_ok(text);
    const SexpRef t = sexp_top_form(p.doc, 0);
    const SexpRef u = sexp_top_form(p.doc, 1);
    struct Case {
        SexpRef list;
        std::string key;
        const char* value; // nullptr: no such row
    };
    // The order matters: look-ups jump between t and u, so keys remembered from the other list
    // would give wrong answers. For example x must be 9 in u and then 1 in t. The setting_ keys
    // agree in their first 8 bytes and differ just after them, while abcdefg, abcdefgh and
    // abcdefghi lie on both sides of that width.
    const Case cases[] = {
        {t, "setting_11", "b"},
        {u, "x", "9"},
        {t, "x", "1"},
        {t, "setting_1", "c"},
        {u, "setting_11", "y"},
        {t, "abcdefg", "4"},
        {t, "abcdefgh", "3"},
        {t, "q", nullptr},
        {t, "setting_12", nullptr},
        {t, "setting_10", "a"},
        {u, "setting_10", nullptr},
        {t, std::string("z\0", 2), "6"},
        {t, "z", "7"},
        {t, "abcdefghi", nullptr},
        {u, "x", "9"},
    };
    for (const Case& c : cases) {
        const SexpRef v = sexp_value_by_key(c.list, c.key, 0);
        if (c.value == nullptr) {
            EXPECT_FALSE(sexp_node_valid(v)) << c.key;
        } else {
            EXPECT_EQ(sexp_node_text(v), c.value) << c.key;
        }
    }
}

TEST(SexpKeyLookupRules, FifteenLinearSixteenIndexed)
{
    // The loop starts at 1 because the head is child 0, so 15 and 16 count all children, not rows.
    for (int children : {15, 16}) {
        std::string text = "(t";
        for (int i = 1; i < children; ++i)
            text += " (k" + std::to_string(i) + " " + std::to_string(i) + ")";
        text += ")";
        auto p = parse_ok(text);
        ASSERT_EQ(sexp_child_count(p.top()), static_cast<std::uint32_t>(children));
        EXPECT_EQ(sexp_node_text(sexp_value_by_key(p.top(), "k7", 0)), "7");
        EXPECT_EQ(p.doc.storage->key_ranges.size(), children == 16 ? 1u : 0u);
    }
}

TEST(SexpKeyLookupRules, SkippedChildren)
{
    // The rows that don't count are the same for both paths: 7 children are scanned, 27 go through
    // the index, and the index must leave out what the scan skips.
    for (int filler : {0, 20}) {
        std::string text = "(k (\"k\" s) \"k\" k () ((k) n) (k v)";
        for (int i = 0; i < filler; ++i)
            text += " (f" + std::to_string(i) + ")";
        text += ")";
        auto p = parse_ok(text);
        // Only (k v) is a row keyed k: the head, a string-headed list, a string, an atom, an
        // empty list and a list-headed list are skipped.
        EXPECT_EQ(sexp_node_text(sexp_value_by_key(p.top(), "k", 0)), "v") << filler;
        // Quotes are not part of a string node's text, and a key written with them doesn't reach a
        // string-headed list either.
        SexpRef s = sexp_find_list(p.top(), "\"k\"");
        EXPECT_FALSE(sexp_node_valid(s));
    }
}

TEST(SexpKeyLookupRules, StringHeadNeverMatches)
{
    auto p = parse_ok("(t (\"name\" 1))");
    EXPECT_FALSE(sexp_node_valid(sexp_find_list(p.top(), "name")));
}

// The look-ups in the list searched last take a short road; an invalid handle never
// does, before any search (when no list is the last one) or after one.
TEST(SexpKeyLookupRules, InvalidHandlesBeforeAndAfterASearch)
{
    auto p = parse_ok("(t (a 1) (b 2))");
    ParseStorage* st = p.doc.storage.get();
    // Three ways to be invalid: no index, an index past the 8 nodes of this text, and no storage
    // at all.
    const SexpRef invalid[] = {sexp_make_handle(st, kNoNode), sexp_make_handle(st, 99), SexpRef{}};
    for (const SexpRef r : invalid)
        EXPECT_EQ(sexp_value_by_key(r, "a", 0), SexpRef{});
    EXPECT_EQ(sexp_node_text(sexp_value_by_key(p.top(), "b", 0)), "2");
    // By now the search for "b" has made the top list the one searched last, so this round checks
    // that its remembered keys don't answer for handles that name no list.
    for (const SexpRef r : invalid)
        EXPECT_EQ(sexp_value_by_key(r, "a", 0), SexpRef{});
    // An empty key in a real list gives an end handle with storage, unlike the default handle that
    // an invalid list gives.
    EXPECT_EQ(sexp_value_by_key(p.top(), "", 0), (SexpRef{st, kNoNode}));
    EXPECT_EQ(sexp_node_text(sexp_value_by_key(p.top(), "a", 0)), "1");
}

TEST(SexpKeyLookupRules, EdgeResults)
{
    auto p = parse_ok("(t (one 1) (empty) (two a b)) atom");
    ParseStorage* st = p.doc.storage.get();
    SexpRef t = p.top();
    SexpRef atom = sexp_top_form(p.doc, 1);
    // Searching in a node that isn't a list gives a default handle, while a missing key in a real
    // list gives one with storage. Code that compares handles instead of testing validity depends
    // on this difference.
    EXPECT_EQ(sexp_find_list(atom, "one"), SexpRef{});
    EXPECT_EQ(sexp_find_list(t, "three"), (SexpRef{st, kNoNode}));
    EXPECT_FALSE(sexp_node_valid(sexp_find_list(atom, "one")));
    EXPECT_FALSE(sexp_node_valid(sexp_find_list(t, "three")));
    EXPECT_EQ(sexp_node_text(sexp_value_by_key(t, "one", 0)), "1");
    EXPECT_EQ(sexp_value_by_key(t, "one", 1), (SexpRef{st, kNoNode}));
    // The row exists but holds just its head, so there is no value 0; the result looks the same as
    // for a missing key.
    EXPECT_EQ(sexp_value_by_key(t, "empty", 0), (SexpRef{st, kNoNode}));
    EXPECT_EQ(sexp_node_text(sexp_value_by_key(t, "two", 1)), "b");
    EXPECT_EQ(sexp_value_by_key(t, "two", 2), (SexpRef{st, kNoNode}));
    // For an atom, this call keeps the storage in its result, although sexp_find_list drops it for
    // the same atom.
    EXPECT_EQ(sexp_value_by_key(atom, "one", 0), (SexpRef{st, kNoNode}));
    EXPECT_EQ(sexp_value_by_key(t, "none", 0), (SexpRef{st, kNoNode}));
}

TEST(SexpKeyLookupRules, IndexOrderIsBytewise)
{
    // Keys that differ in case, length and high bytes.
    std::vector<std::string> keys = {"b",  "B",  "ba", "a",    "\xc3\xa9", "\xff", "aa", "a0", "A",  "_",
                                     "-1", "zz", "z",  "\x7f", "ab",       "b0",   "bb", "bA", "Ba", "~"};
    auto p = parse_ok(table_text(keys));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(sexp_node_text(sexp_value_by_key(p.top(), keys[i], 0)), std::to_string(i)) << keys[i];
    }
    // Sorted by unsigned bytes, shorter first on equal prefixes.
    const ParseStorage& st = *p.doc.storage;
    // Twenty rows and the head make 21 children, so the look-ups above have built an index for
    // this one list.
    ASSERT_EQ(st.key_ranges.size(), 1u);
    for (std::size_t i = 1; i < st.key_entries.size(); ++i) {
        std::string_view a(st.text.data() + st.key_entries[i - 1].text_offset,
                           st.key_entries[i - 1].text_length);
        std::string_view b(st.text.data() + st.key_entries[i].text_offset, st.key_entries[i].text_length);
        // string_view compares bytes as unsigned and puts the shorter of two equal prefixes first,
        // the same order the index needs. With signed bytes \xff would sort before "a" and a
        // binary search would miss keys.
        EXPECT_LE(a, b);
    }
}

TEST(SexpKeyLookupRules, IndexBuiltOncePerList)
{
    std::string inner = "(in";
    for (int i = 0; i < 20; ++i)
        inner += " (i" + std::to_string(i) + " " + std::to_string(i) + ")";
    inner += ")";
    std::string text = "(t";
    for (int i = 0; i < 20; ++i)
        text += " (o" + std::to_string(i) + " " + std::to_string(i) + ")";
    text += " " + inner + ")";
    auto p = parse_ok(text);
    SexpRef t = p.top();
    const ParseStorage& st = *p.doc.storage;
    EXPECT_EQ(sexp_node_text(sexp_value_by_key(t, "o3", 0)), "3");
    EXPECT_EQ(st.key_ranges.size(), 1u);
    // One slot per node, so the list's node index leads straight to its range number.
    EXPECT_EQ(st.key_slots.size(), st.nodes.size());
    // The text has 124 nodes, 62 in the outer part and 62 in the inner list, so at least 41
    // entries are reserved. That is just what the two lists need together, 21 and 20.
    EXPECT_GE(st.key_entries.capacity(), st.nodes.size() / 3);
    EXPECT_EQ(sexp_node_text(sexp_value_by_key(t, "o19", 0)), "19");
    EXPECT_EQ(st.key_ranges.size(), 1u);
    // This is a search in the outer list, which already has its index; the second range appears
    // with the first search inside the inner list.
    SexpRef in = sexp_find_list(t, "in");
    EXPECT_EQ(sexp_node_text(sexp_value_by_key(in, "i7", 0)), "7");
    EXPECT_EQ(st.key_ranges.size(), 2u);
    EXPECT_EQ(st.key_entries.size(), 21u + 20u);
    // Ranges lie one after another in a shared entry array: the outer list has 20 o rows and the
    // in row, so the inner range starts at 21.
    EXPECT_EQ(st.key_ranges[1].first, 21u);
    EXPECT_EQ(st.key_slots[in.index], 1u);
}

TEST(SexpKeyLookupRules, ListWithoutKeysGetsEmptyRange)
{
    std::string text = "(t";
    for (int i = 0; i < 20; ++i)
        text += " x";
    text += ")";
    auto p = parse_ok(text);
    EXPECT_FALSE(sexp_node_valid(sexp_find_list(p.top(), "x")));
    ASSERT_EQ(p.doc.storage->key_ranges.size(), 1u);
    // The range is stored even though no child is a keyed row, so a list without keys still counts
    // as indexed.
    EXPECT_EQ(p.doc.storage->key_ranges[0].count, 0u);
}

TEST(SexpKeyLookupRules, RangeLimitFallsBackToLinear)
{
    // 65,536 lists of 16 children each: the last one cannot get an index.
    const int lists = 65536;
    std::string text;
    text.reserve(static_cast<std::size_t>(lists) * 40);
    text += "(all";
    for (int i = 0; i < lists; ++i)
        text += " (l (a) (b) (c) (d) (e) (f) (g) (h) (i) (j) (k) (m) (n) (o) (z 1))";
    text += ")";
    SexpDocument doc = sexp_parse(std::move(text));
    ASSERT_TRUE(doc.ok);
    SexpRef all = sexp_top_form(doc, 0);
    int found = 0;
    // Starts at the second child because the first is the head atom all, which is no list.
    for (SexpIter it = sexp_iter_at(sexp_second_child(all)), end = sexp_iter_end(it);
         sexp_iter_not_equal(it, end); sexp_iter_next(it)) {
        if (sexp_node_valid(sexp_value_by_key(sexp_iter_deref(it), "z", 0)))
            ++found;
    }
    EXPECT_EQ(found, lists);
    EXPECT_EQ(doc.storage->key_ranges.size(), ParseStorage::kMaxKeyRanges);
    // The last list has no index, and look-ups in it stay correct.
    const std::uint32_t last = sexp_nth_child(all, lists).index;
    EXPECT_EQ(doc.storage->key_slots[last], ParseStorage::kNoKeySlot);
    EXPECT_EQ(sexp_node_text(sexp_value_by_key(SexpRef{doc.storage.get(), last}, "z", 0)), "1");
    EXPECT_TRUE(sexp_node_valid(sexp_find_list(SexpRef{doc.storage.get(), last}, "a")));
    // A key that is missing must also be answered by the scan, not just the keys that exist.
    EXPECT_FALSE(sexp_node_valid(sexp_find_list(SexpRef{doc.storage.get(), last}, "y")));
}

TEST(SexpTree, ChildCountFromOverflowTable)
{
    auto p = parse_ok("(a)");
    ParseStorage& st = *p.doc.storage;
    // The node's own count field holds a marker when the count doesn't fit; the real number is
    // then looked up in a side table of node index and count.
    st.nodes[0].child_count = kSexpCountMarker;
    EXPECT_EQ(sexp_child_count(p.top()), 65535u); // no entry in the table
    st.count_overflow.push_back({0, 123456});
    EXPECT_EQ(sexp_child_count(p.top()), 123456u);
}

TEST(SexpTree, LargeListLookups)
{
    std::string text = "(big";
    for (int i = 0; i < 70000; ++i)
        text += " (r" + std::to_string(i) + " " + std::to_string(i) + ")";
    text += ")";
    SexpDocument doc = sexp_parse(std::move(text));
    ASSERT_TRUE(doc.ok);
    SexpRef big = sexp_top_form(doc, 0);
    // 70,000 rows and the head are more than the 65,535 that the node's own field can show, so
    // this count comes through the side table from a real parse.
    EXPECT_EQ(sexp_child_count(big), 70001u);
    // The rows around 65,535 would be mixed up if any row position were kept in 16 bits.
    for (int i : {0, 1, 65533, 65534, 65535, 69999}) {
        EXPECT_EQ(sexp_node_text(sexp_value_by_key(big, "r" + std::to_string(i), 0)), std::to_string(i));
    }
    EXPECT_FALSE(sexp_node_valid(sexp_find_list(big, "r70000")));
}

TEST(SexpMemoryStats, Fields)
{
    SexpDocument none;
    // The forms are listed in the document itself, so they are counted even without a storage,
    // while the other figures stay zero.
    none.top_level = {1, 2};
    SexpMemoryStats z = sexp_memory_stats(none);
    EXPECT_EQ(z.top_level_count, 2u);
    EXPECT_EQ(z.total_bytes, 0u);
    EXPECT_EQ(z.node_size, 0u);

    std::string text = "(t \"a\\nb\"";
    for (int i = 0; i < 20; ++i)
        text += " (k" + std::to_string(i) + " 1.5)";
    text += ") x";
    SexpDocument doc = sexp_parse(std::move(text));
    ASSERT_TRUE(doc.ok);
    // One keyed float read fills the key index and the float cache, which makes the range, slot,
    // key and float figures below describe real tables. The numbers must be taken after it.
    EXPECT_TRUE(sexp_float_by_key(sexp_top_form(doc, 0), "k3").has_value());
    const ParseStorage& st = *doc.storage;
    SexpMemoryStats s = sexp_memory_stats(doc);
    EXPECT_EQ(s.text_bytes, st.text.size());
    EXPECT_EQ(s.node_size, 20u);
    EXPECT_EQ(s.node_count, st.nodes.size());
    EXPECT_EQ(s.node_capacity, st.nodes.capacity());
    // Bytes are counted from the capacity, not the number of nodes, since the reserved memory is
    // what the document occupies.
    EXPECT_EQ(s.node_bytes, st.nodes.capacity() * 20);
    EXPECT_DOUBLE_EQ(s.node_bytes_per_text_byte,
                     static_cast<double>(s.node_bytes) / static_cast<double>(s.text_bytes));
    EXPECT_EQ(s.overflow_count, 0u);
    EXPECT_EQ(s.unescaped_strings, 1u);
    // The escape in the string becomes one newline, so a, newline and b take 3 bytes.
    EXPECT_EQ(s.unescaped_bytes, 3u);
    EXPECT_EQ(s.range_count, 1u);
    EXPECT_EQ(s.range_bytes, s.range_capacity * 8);
    EXPECT_EQ(s.slot_capacity, st.key_slots.capacity());
    EXPECT_EQ(s.slot_bytes, s.slot_capacity * 2);
    // The list has 22 children, but the head and the string are no keyed rows, which leaves 20.
    EXPECT_EQ(s.key_count, 20u);
    EXPECT_EQ(s.key_bytes, s.key_capacity * 12);
    EXPECT_EQ(s.float_capacity, st.float_cache.capacity());
    EXPECT_EQ(s.float_bytes, s.float_capacity * 4);
    EXPECT_EQ(s.top_level_count, 2u);
    // The total takes the text's capacity, although text_bytes reports its size, so the two must
    // not be swapped here.
    EXPECT_EQ(s.total_bytes, st.text.capacity() + st.unescaped.capacity() + s.node_bytes + s.overflow_bytes +
                                 s.range_bytes + s.slot_bytes + s.key_bytes + s.float_bytes);
    SexpDocument empty = sexp_parse_text("");
    // An empty text has no bytes to divide by, and the ratio is given as 0 instead.
    EXPECT_EQ(sexp_memory_stats(empty).node_bytes_per_text_byte, 0.0);
}

} // namespace
