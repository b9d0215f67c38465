// libFuzzer target for the s-expression parser: parses the input, walks the tree
// with the accessors, key look-ups and typed getters, and checks the library's
// invariants (quote round trip, tokenizer agreement, writer round trip).

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "sexp/sexp.h"

using namespace bsexp;

namespace {

// Writes a node back as text: lists in parentheses, strings quoted, atoms as they are.
void write_node(SexpRef root, std::string& out)
{
    // One list whose "(" is written and whose ")" is still due: where its children go on, where
    // they end, and whether the next one is the first and so takes no space before it.
    struct Item {
        SexpIter it;
        SexpIter end;
        bool first;
    };
    // Open lists wait on this heap stack instead of in recursive calls, so deep nesting can't use
    // up the call stack.
    std::vector<Item> stack;
    // An atom or string is written whole here. A list gets just its "(" and an entry on the stack;
    // the loop below writes its children and its ")".
    auto emit = [&](SexpRef r, bool first) {
        if (!first)
            out += ' ';
        if (sexp_is_list(r)) {
            out += '(';
            SexpIter b = sexp_children_begin(r);
            stack.push_back({b, sexp_iter_end(b), true});
        } else if (sexp_is_string(r)) {
            sexp_append_quoted(out, sexp_node_text(r));
        } else {
            out += sexp_node_text(r);
        }
    };
    // For a lone atom or string this writes the whole text, the stack stays empty and the loop
    // doesn't run.
    emit(root, true);
    while (!stack.empty()) {
        Item& top = stack.back();
        // An empty list is already at its end on its first turn, so it comes out as "()".
        if (!sexp_iter_not_equal(top.it, top.end)) {
            out += ')';
            stack.pop_back();
            continue;
        }
        const SexpRef child = sexp_iter_deref(top.it);
        const bool first = top.first;
        // The entry must be moved past the child before the child is written: if the child is a
        // list, it goes on top, and this entry is next looked at when that list has closed. For (a
        // (b) c) the entry already points at c while (b) is written.
        top.first = false;
        sexp_iter_next(top.it);
        emit(child, first); // may grow the stack: `top` is not used after this
    }
}

// Quoted bytes must parse as exactly one string form with the same bytes in it, whatever quotes,
// backslashes or control bytes they hold.
void check_quote_round_trip(std::string_view bytes)
{
    const std::string quoted = sexp_quote_string(bytes);
    SexpDocument doc = sexp_parse_text(quoted);
    CHECK(doc.ok);
    CHECK(sexp_top_form_count(doc) == 1);
    const SexpRef s = sexp_top_form(doc, 0);
    CHECK(sexp_is_string(s));
    CHECK(sexp_node_text(s) == bytes);
}

// The typed getters on one row key of a list, against each other.
void check_keyed(SexpRef list, std::string_view key)
{
    const SexpRef row = sexp_find_list(list, key);
    if (!sexp_node_valid(row)) {
        CHECK(!sexp_node_valid(sexp_value_by_key(list, key, 0)));
        CHECK(!sexp_int_by_key(list, key) && !sexp_float_by_key(list, key) && !sexp_string_by_key(list, key));
        CHECK(!sexp_int_at_key(list, key) && !sexp_float_at_key(list, key) && !sexp_string_at_key(list, key));
        // This getter returns a plain number, so a missing row shows as 0 and can't be told from a
        // stored 0.
        CHECK(sexp_int_value_at(list, key, 0) == 0);
        std::string error;
        std::int16_t one = 0;
        CHECK(!sexp_read_keyed_number(error, list, key, one) && !error.empty());
        return;
    }
    CHECK(sexp_is_list(row));
    CHECK(sexp_symbol_equals(sexp_first_child(row), key));
    const SexpRef v0 = sexp_value_by_key(list, key, 0);
    // Two refs that are both invalid pass without being compared, so they needn't be equal.
    CHECK(v0 == sexp_nth_value(row, 0) || (!sexp_node_valid(v0) && !sexp_node_valid(sexp_nth_value(row, 0))));
    const SexpRef v1 = sexp_value_by_key(list, key, 1);
    CHECK(sexp_node_valid(v1) == sexp_node_valid(sexp_nth_value(row, 1)));

    const std::optional<std::int32_t> ik = sexp_int_by_key(list, key);
    const std::optional<std::int32_t> ia = sexp_int_at_key(list, key);
    // Checked one way: a number from the by-key getter must also come from the at-key getter, but
    // the second may answer where the first doesn't.
    if (ik)
        CHECK(ia && *ia == *ik);
    const std::optional<float> fk = sexp_float_by_key(list, key);
    const std::optional<float> fk2 = sexp_float_by_key(list, key); // cached
    CHECK(fk.has_value() == fk2.has_value());
    if (fk) {
        // Being finite also rules out NaN, which would fail the equality checks below even against
        // itself.
        CHECK(std::isfinite(*fk));
        CHECK(*fk == *fk2);
        const std::optional<float> fa = sexp_float_at_key(list, key);
        CHECK(fa && *fa == *fk);
    }
    const std::optional<std::string> sk = sexp_string_by_key(list, key);
    const std::optional<std::string_view> tk = sexp_text_by_key(list, key);
    CHECK(sk.has_value() == tk.has_value());
    if (sk)
        CHECK(*sk == *tk);
    const std::optional<std::string> sa = sexp_string_at_key(list, key);
    CHECK(sa == sk);

    std::string error;
    std::int16_t one = 0;
    const bool ok1 = sexp_read_keyed_number(error, list, key, one);
    CHECK(ok1 == error.empty());
    // A reason left by the first read would make the check after the second one fail although that
    // read succeeded.
    error.clear();
    std::int16_t three[3] = {0, 0, 0};
    const bool ok3 = sexp_read_keyed_numbers(error, list, key, three, 3, 7, true);
    CHECK(ok3 == error.empty());
    (void)sexp_int_value_at(list, key, 0);
    (void)sexp_int_value_at(list, key, 2);
}

// Checks one node against its direct children. The caller passes each node index in turn, so there
// is no descent here.
void check_node(SexpRef r)
{
    CHECK(sexp_node_valid(r));
    const std::uint8_t kind = sexp_node_kind(r);
    CHECK(kind <= 2);
    const std::string_view text = sexp_node_text(r);
    if (kind == kSexpList) {
        CHECK(text.empty());
        std::uint32_t n = 0;
        for (SexpIter it = sexp_children_begin(r), end = sexp_iter_end(it); sexp_iter_not_equal(it, end);
             sexp_iter_next(it)) {
            const SexpRef c = sexp_iter_deref(it);
            CHECK(sexp_node_valid(c));
            CHECK(c.index > r.index); // pre-order
            // Look-up by position is tried on the first 40 children, which bounds the work on a
            // very wide list.
            if (n < 40)
                CHECK(sexp_nth_child(r, n) == c);
            ++n;
        }
        CHECK(n == sexp_child_count(r));
        // After the loop n is one past the last child, or 0 for an empty list, and must give an
        // invalid ref.
        CHECK(sexp_node_valid(sexp_nth_child(r, n)) == false);

        // Key look-ups: every keyed child is found, and the earliest one with its key.
        std::uint32_t seen = 0;
        for (SexpIter it = sexp_children_begin(r), end = sexp_iter_end(it); sexp_iter_not_equal(it, end);
             sexp_iter_next(it)) {
            const SexpRef c = sexp_iter_deref(it);
            // The count includes the head, so children 2 to 64 are looked up, at most 63 rows.
            if (seen++ == 0 || seen > 64)
                continue; // the head is no row; bound the work
            const SexpRef head = sexp_first_child(c);
            if (!sexp_is_list(c) || sexp_node_kind(head) != kSexpAtom || !sexp_node_valid(head))
                continue;
            const std::string_view key = sexp_node_text(head);
            const SexpRef found = sexp_find_list(r, key);
            CHECK(sexp_node_valid(found));
            // Exactly the earliest child after the head with this key, on either path.
            SexpRef expected{};
            // A plain scan gives the answer to compare with. In (x (a 1) (a 2)) the look-up made
            // for the second row must still return (a 1).
            for (SexpRef k = sexp_second_child(r); sexp_node_valid(k); k = sexp_next_sibling(k)) {
                if (sexp_is_list(k) && sexp_symbol_equals(sexp_first_child(k), key)) {
                    expected = k;
                    break;
                }
            }
            CHECK(found == expected);
            check_keyed(r, key);
        }
        CHECK(!sexp_node_valid(sexp_find_list(r, "")));
        check_keyed(r, "id"); // usually missing
    } else {
        if (kind == kSexpAtom)
            CHECK(!text.empty());
        CHECK(sexp_child_count(r) == 0);
        CHECK(!sexp_node_valid(sexp_first_child(r)));
        // A quoted string never counts as a symbol, even when its text is the same.
        CHECK(sexp_symbol_equals(r, text) == (kind == kSexpAtom));
        if (text.size() < 256)
            check_quote_round_trip(text);

        const std::optional<std::int32_t> ai = sexp_atom_int(r);
        const std::optional<float> af = sexp_atom_float(r);
        if (ai && sexp_is_integer_text(text))
            CHECK(af.has_value());
        // The text of a quoted "12" looks like a number too, but just an atom is required to read
        // as a float.
        if (sexp_is_integer_text(text) || sexp_is_decimal_text(text))
            CHECK(kind != kSexpAtom || af.has_value());
        std::string error;
        std::int64_t v = 0;
        const bool ok = sexp_read_number(error, r, v);
        CHECK(ok == error.empty());
        // The 64-bit value is cut to its low 32 bits before comparing: if v is 4294967295,
        // sexp_node_int must give -1.
        if (ok)
            CHECK(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)) == sexp_node_int(r));
        (void)actor_index_by_name(text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SexpDocument doc = sexp_parse_text(text);
    // Storage must be there after a failed parse too, as both branches below read nodes from it.
    CHECK(doc.storage);
    CHECK(doc.storage->text == text);
    const SexpMemoryStats stats = sexp_memory_stats(doc);
    CHECK(stats.node_count == doc.storage->nodes.size());

    std::vector<SexpError> token_errors;
    const std::vector<SexpToken> tokens = sexp_tokenize(text, &token_errors);
    CHECK(token_errors.size() <= 1);

    if (!doc.ok) {
        CHECK(doc.errors.size() == 1);
        const SexpError& e = doc.errors[0];
        CHECK(e.code == 1 && e.line >= 1 && e.column >= 1);
        // The messages are matched word for word, so rewording one in the parser means changing
        // this list as well.
        CHECK(e.message == "unexpected ')'" || e.message == "missing closing ')'" ||
              e.message == "unterminated string" || e.message == "nesting too deep");
        if (e.message == "unterminated string")
            CHECK(token_errors.size() == 1);
        // Nodes of a failed parse stay readable through their indexes.
        for (std::uint32_t i = 0; i < doc.storage->nodes.size() && i < 2000; ++i) {
            (void)sexp_node_text(SexpRef{doc.storage.get(), i});
            (void)sexp_child_count(SexpRef{doc.storage.get(), i});
        }
    } else {
        CHECK(doc.errors.empty());
        CHECK(token_errors.empty());
        // The tokenizer sees the same atoms and strings, in order.
        std::size_t t = 0;
        for (std::uint32_t i = 0; i < doc.storage->nodes.size(); ++i) {
            // A closing token has no node of its own. For (a (b) c) the nodes are list, a, list,
            // b, c, and the ")" after b is skipped before c is matched. Closing tokens after the
            // last node are left over.
            while (t < tokens.size() && tokens[t].kind == kTokenClose)
                ++t;
            CHECK(t < tokens.size());
            const SexpToken& k = tokens[t++];
            const SexpRef r{doc.storage.get(), i};
            if (sexp_is_list(r)) {
                CHECK(k.kind == kTokenOpen);
            } else {
                CHECK(k.kind == (sexp_is_string(r) ? kTokenString : kTokenAtom));
                CHECK(k.text == sexp_node_text(r));
            }
        }
        // Every node is checked.
        for (std::uint32_t i = 0; i < doc.storage->nodes.size(); ++i)
            check_node(SexpRef{doc.storage.get(), i});
        // Writing the forms back and parsing again gives the same text.
        std::string written;
        for (std::uint32_t i = 0; i < sexp_top_form_count(doc); ++i) {
            // The line break keeps neighbouring atoms apart: forms a and b would otherwise be read
            // back as one atom, ab.
            if (i)
                written += '\n';
            write_node(sexp_top_form(doc, i), written);
        }
        SexpDocument again = sexp_parse_text(written);
        CHECK(again.ok);
        CHECK(again.storage->nodes.size() == doc.storage->nodes.size());
        std::string rewritten;
        for (std::uint32_t i = 0; i < sexp_top_form_count(again); ++i) {
            if (i)
                rewritten += '\n';
            write_node(sexp_top_form(again, i), rewritten);
        }
        // The second writing is compared with the first, not with the input, whose spacing may
        // differ from the writer's.
        CHECK(rewritten == written);
        // Top-level look-up finds the first form with each head.
        for (std::uint32_t i = 0; i < sexp_top_form_count(doc) && i < 64; ++i) {
            const SexpRef form = sexp_top_form(doc, i);
            const SexpRef head = sexp_first_child(form);
            if (sexp_is_list(form) && sexp_node_kind(head) == kSexpAtom && sexp_node_valid(head)) {
                const SexpRef found = sexp_find_top_form(doc, sexp_node_text(head));
                // With (a 1) (a 2), the look-up for the second form returns the first, so an
                // earlier index is accepted.
                CHECK(sexp_node_valid(found) && found.index <= form.index);
            }
        }
    }
    // The raw input is quoted as a whole whether or not it parsed, up to a size that keeps a run
    // short.
    if (size <= 4096)
        check_quote_round_trip(text);
    return 0;
}
