/*
 * Pins down the text format of a layouts file from both directions and the way it is saved to and
 * loaded from disk. The writer is compared with golden texts and the reader with a table of inputs
 * and expected diagnostics; random layouts then go through both, and the model behind
 * run_layouts_model judges the text and the floats that come back. The file tests use the
 * DataFolderTest fixture and check that a failed save keeps the old file and a failed load keeps
 * the caller's list. One rule runs through the reader tests: a malformed layout or object is
 * dropped with a warning, while a missing root or a syntax error fails the whole read.
 */
#include "brindle/layouts/ui_layouts_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "brindle/support/data_folder.h"
#include "brindle/support/layouts_model.h"
#include "sexp/sexp_parser.h"
#include "sexp/sexp_tree.h"
#include "support/comma_decimal_locale.h"
#include "support/test_support.h"

namespace {

// Fills the aggregate by position, so the argument order has to follow the field order of
// UiLayout.
UiLayout file_layout(std::int32_t id, std::string label, std::int32_t width, std::int32_t height,
                     UiFormFactor form_factor, std::vector<UiLayoutObject> objects = {})
{
    return UiLayout{id, std::move(label), width, height, form_factor, std::move(objects)};
}

std::string file_root_text(const std::string& body)
{
    return "(ui_layouts\n" + body + ")\n";
}

// ---- writer ----------------------------------------------------------------------

struct LayoutsWriterCase {
    const char* name;
    std::vector<UiLayout> layouts;
    std::string expected;
};

// Cases are also picked by position: LabelsAndRoundedFloatsReadBack takes index 2 for the floats
// and index 3 for the labels, so a new case belongs at the end.
std::vector<LayoutsWriterCase> layouts_writer_cases()
{
    // Floats are written with six significant digits, as "%g" does: 1/3 becomes 0.333333, 0.00001
    // becomes 1e-05 and 1234567 becomes 1.23457e+06. A form factor outside the enum is written as
    // desktop. In labels the quote, backslash, newline, carriage return and tab are escaped and
    // the UTF-8 bytes pass unchanged. A backslash followed by the letter n must come out as two
    // backslashes and n, or it would read back as a newline.
    return {
        {"empty", {}, "(ui_layouts\n)\n"},
        {"no_objects",
         {file_layout(42, "Main", 1280, 720, UiFormFactor::Phone)},
         "(ui_layouts\n"
         "  (layout\n"
         "    (id 42)\n"
         "    (label \"Main\")\n"
         "    (resolution (width 1280) (height 720))\n"
         "    (form_factor phone)\n"
         "    (objects\n"
         "    )\n"
         "  )\n"
         ")\n"},
        {"spellings",
         {file_layout(-3, "Hud", -1, 0, static_cast<UiFormFactor>(7),
                      {{1, "a", 0.5f, 0.1f, 1.0f / 3.0f, 0.00001f},
                       {-2, "b", 0.0f, 0.1234567f, -0.25f, -1e-5f},
                       {3, "c", 1234567.0f, 100.0f, 1.0f, 2.5e-7f}})},
         "(ui_layouts\n"
         "  (layout\n"
         "    (id -3)\n"
         "    (label \"Hud\")\n"
         "    (resolution (width -1) (height 0))\n"
         "    (form_factor desktop)\n"
         "    (objects\n"
         "      (object (id 1) (label \"a\") (x 0.5) (y 0.1) (w 0.333333) (h 1e-05))\n"
         "      (object (id -2) (label \"b\") (x 0) (y 0.123457) (w -0.25) (h -1e-05))\n"
         "      (object (id 3) (label \"c\") (x 1.23457e+06) (y 100) (w 1) (h 2.5e-07))\n"
         "    )\n"
         "  )\n"
         ")\n"},
        {"labels",
         {file_layout(1, "q\"b\\n\nr\rt\t\xc3\xa9", 2, 3, UiFormFactor::Tablet, {{9, "\"\\", 0, 0, 0, 0}})},
         "(ui_layouts\n"
         "  (layout\n"
         "    (id 1)\n"
         "    (label \"q\\\"b\\\\n\\nr\\rt\\t\xc3\xa9\")\n"
         "    (resolution (width 2) (height 3))\n"
         "    (form_factor tablet)\n"
         "    (objects\n"
         "      (object (id 9) (label \"\\\"\\\\\") (x 0) (y 0) (w 0) (h 0))\n"
         "    )\n"
         "  )\n"
         ")\n"},
    };
}

TEST(UiLayoutsWriter, GoldenTexts)
{
    for (const LayoutsWriterCase& c : layouts_writer_cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(write_ui_layouts(c.layouts), c.expected);
    }
}

TEST(UiLayoutsWriter, SameBytesUnderACommaLocale)
{
    // Under such a locale printf-style output would give "0,5", which the format does not allow;
    // the golden texts must come out unchanged. A machine without such a locale skips the test.
    qt_test::CommaDecimalLocale locale;
    if (!locale.active())
        GTEST_SKIP() << "no comma-decimal locale";
    for (const LayoutsWriterCase& c : layouts_writer_cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(write_ui_layouts(c.layouts), c.expected);
    }
}

TEST(UiLayoutsWriter, LabelsAndRoundedFloatsReadBack)
{
    // The label case holds every escaped character, so equality after reading shows that the
    // reader undoes exactly what the writer did.
    const std::vector<UiLayout> layouts = layouts_writer_cases()[3].layouts;
    const UiLayoutsLoadResult back = read_ui_layouts(write_ui_layouts(layouts));
    ASSERT_TRUE(back.ok);
    ASSERT_EQ(back.layouts.size(), 1u);
    EXPECT_EQ(back.layouts[0].label, layouts[0].label);
    EXPECT_EQ(back.layouts[0].objects.at(0).label, "\"\\");

    // Six digits lose precision, so the floats are compared with the value of their text:
    // 0.1234567f is written as 0.123457 and reads back as 0.123457f, not as the original.
    const UiLayoutsLoadResult rounded = read_ui_layouts(write_ui_layouts(layouts_writer_cases()[2].layouts));
    ASSERT_TRUE(rounded.ok);
    EXPECT_EQ(rounded.layouts.at(0).objects.at(1).y, 0.123457f);
    EXPECT_EQ(rounded.layouts.at(0).objects.at(0).w, 0.333333f);
}

// ---- reader ----------------------------------------------------------------------

struct LayoutsReaderCase {
    const char* name;
    std::string text;
    bool ok;
    std::vector<std::int32_t> ids; // of the layouts read, in order
    std::vector<std::string> messages;
};

// A complete resolution for the cases that test something else, so that a skipped layout can be
// blamed on the field under test.
const std::string kFileRes = "(resolution (width 1280) (height 720))";

std::string file_layout_form(const std::string& fields)
{
    return "  (layout " + fields + ")\n";
}

std::vector<LayoutsReaderCase> layouts_reader_cases()
{
    // A bad layout costs just itself: with ids 1, 2, 3 and no height in the second, 1 and 3 remain
    // and ok stays true. Ids must be unquoted whole numbers that fit int32, so 2147483648, one
    // past the maximum, is refused while +5 reads as 5. The first ui_layouts form is the root, and
    // later ones are ignored. A duplicate is judged by id, size and form factor after defaulting,
    // so two layouts with the unknown "huge" collide as desktop, and both are still kept.
    return {
        {"empty_file", "", false, {}, {"missing ui_layouts root"}},
        {"root_only", "(ui_layouts)", true, {}, {}},
        {"other_root", "(settings (a 1))", false, {}, {"missing ui_layouts root"}},
        {"forms_around_root",
         "(x 1)\n" + file_root_text(file_layout_form("(id 1) (label a) " + kFileRes)) + "(ui_layouts " +
             file_layout_form("(id 2) (label b) " + kFileRes) + ")",
         true,
         {1},
         {}},
        {"missing_height_skipped",
         file_root_text(file_layout_form("(id 1) (label a) " + kFileRes) +
                        file_layout_form("(id 2) (label b) (resolution (width 1))") +
                        file_layout_form("(id 3) (label c) " + kFileRes)),
         true,
         {1, 3},
         {"skipping malformed layout"}},
        {"fields_in_any_order",
         file_root_text(file_layout_form(kFileRes + " (extra 5) (label a) (id 4)")),
         true,
         {4},
         {}},
        {"id_quoted",
         file_root_text(file_layout_form("(id \"1\") (label a) " + kFileRes)),
         true,
         {},
         {"skipping malformed layout"}},
        {"id_fraction",
         file_root_text(file_layout_form("(id 1.5) (label a) " + kFileRes)),
         true,
         {},
         {"skipping malformed layout"}},
        {"id_plus", file_root_text(file_layout_form("(id +5) (label a) " + kFileRes)), true, {5}, {}},
        {"id_beyond_int32",
         file_root_text(file_layout_form("(id 2147483648) (label a) " + kFileRes)),
         true,
         {},
         {"skipping malformed layout"}},
        {"label_missing",
         file_root_text(file_layout_form("(id 1) " + kFileRes)),
         true,
         {},
         {"skipping malformed layout"}},
        {"label_list",
         file_root_text(file_layout_form("(id 1) (label (a)) " + kFileRes)),
         true,
         {},
         {"skipping malformed layout"}},
        {"no_resolution",
         file_root_text(file_layout_form("(id 1) (label a)")),
         true,
         {},
         {"skipping malformed layout"}},
        {"form_factor_without_value",
         file_root_text(file_layout_form("(id 1) (label a) (form_factor) " + kFileRes)),
         true,
         {1},
         {}},
        {"form_factor_capital",
         file_root_text(file_layout_form("(id 1) (label a) (form_factor Phone) " + kFileRes)),
         true,
         {1},
         {"unknown form_factor 'Phone'; defaulting to desktop"}},
        {"form_factor_list",
         file_root_text(file_layout_form("(id 1) (label a) (form_factor (phone)) " + kFileRes)),
         true,
         {1},
         {"layout form_factor is not an atom/string; defaulting to desktop"}},
        {"object_without_h",
         file_root_text(file_layout_form("(id 1) (label Hud) " + kFileRes +
                                         " (objects (object (id 1) (label a) (x 0) (y 0) (w 1) (h 1))"
                                         " (object (id 2) (label b) (x 0) (y 0) (w 1))"
                                         " (other 1) x (object (id 1) (label a) (x 0) (y 0) (w 1) (h 1)))")),
         true,
         {1},
         {"skipping malformed object in layout Hud"}},
        {"non_numeric_coordinates",
         file_root_text(file_layout_form("(id 1) (label L) " + kFileRes +
                                         " (objects (object (id 1) (label a) (x nan) (y 0) (w 1) (h 1))"
                                         " (object (id 2) (label a) (x inf) (y 0) (w 1) (h 1))"
                                         " (object (id 3) (label a) (x 0x1p3) (y 0) (w 1) (h 1))"
                                         " (object (id 4) (label a) (x 1.17549e-38) (y 0) (w 1) (h 1)))")),
         true,
         {1},
         {"skipping malformed object in layout L", "skipping malformed object in layout L",
          "skipping malformed object in layout L", "skipping malformed object in layout L"}},
        {"other_children_of_root",
         file_root_text("  x \"s\" () (other (id 1)) (\"layout\" (id 1))\n" +
                        file_layout_form("(id 6) (label a) " + kFileRes)),
         true,
         {6},
         {}},
        {"duplicates_kept",
         file_root_text(file_layout_form("(id 42) (label a) " + kFileRes + " (form_factor phone)") +
                        file_layout_form("(id 42) (label b) " + kFileRes + " (form_factor desktop)") +
                        file_layout_form("(id 42) (label c) " + kFileRes + " (form_factor \"phone\")")),
         true,
         {42, 42, 42},
         {"duplicate layout variant 42:1280x720:phone; latest wins on update"}},
        {"diagnostics_in_order",
         file_root_text(
             file_layout_form("(id -1) (label M) (resolution (width -5) (height 9)) (form_factor huge)"
                              " (objects (object (id 1)))") +
             file_layout_form("(id -1) (label M) (resolution (width -5) (height 9)) (form_factor huge)")),
         true,
         {-1, -1},
         {"unknown form_factor 'huge'; defaulting to desktop", "skipping malformed object in layout M",
          "unknown form_factor 'huge'; defaulting to desktop",
          "duplicate layout variant -1:-5x9:desktop; latest wins on update"}},
    };
}

TEST(UiLayoutsReader, Table)
{
    for (const LayoutsReaderCase& c : layouts_reader_cases()) {
        SCOPED_TRACE(c.name);
        // The coordinate 1.17549e-38 is refused like nan and inf because it lies just below the
        // smallest normal float, 1.17549435e-38. That smallest normal float is itself written with
        // these six digits, so it does not survive a save and load.
        const UiLayoutsLoadResult result = read_ui_layouts(c.text);
        EXPECT_EQ(result.ok, c.ok);
        std::vector<std::int32_t> ids;
        for (const UiLayout& layout : result.layouts)
            ids.push_back(layout.id);
        EXPECT_EQ(ids, c.ids);
        std::vector<std::string> messages;
        for (const UiLayoutDiagnostic& d : result.diagnostics) {
            messages.push_back(d.message);
            EXPECT_EQ(d.line, 1);
            EXPECT_EQ(d.column, 1);
            // A missing root is the one error in this table, and it goes with ok being false;
            // everything else is a warning and leaves ok true.
            EXPECT_EQ(d.severity, d.message == "missing ui_layouts root" ? UiLayoutDiagnostic::Error
                                                                         : UiLayoutDiagnostic::Warning);
        }
        // Compares the order too. Within a layout the form factor warning comes before those of
        // its objects, and the duplicate warning follows the messages of the layout that repeats
        // the key.
        EXPECT_EQ(messages, c.messages);
    }
}

TEST(UiLayoutsReader, FieldsOfALayout)
{
    // The fields of the resolution and of the first object are out of their written order, and
    // labels and form factors appear both as bare atoms and as strings. The two objects share id
    // 9, and both are kept without a warning.
    const UiLayoutsLoadResult result = read_ui_layouts(file_root_text(file_layout_form(
        "(id 9) (label \"A b\") (resolution (height 720) (width 1280)) (form_factor \"phone\")"
        " (objects (object (h 0.25) (w 0.5) (y -2) (x 1e3) (label obj) (id 9))"
        " (object (id 9) (label \"\") (x 0) (y 0) (w 1) (h 1)))")));
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(result.layouts.size(), 1u);
    const UiLayout& layout = result.layouts[0];
    EXPECT_EQ(layout.label, "A b");
    EXPECT_EQ(layout.width, 1280);
    EXPECT_EQ(layout.height, 720);
    EXPECT_EQ(layout.form_factor, UiFormFactor::Phone);
    ASSERT_EQ(layout.objects.size(), 2u);
    EXPECT_EQ(layout.objects[0].label, "obj");
    EXPECT_EQ(layout.objects[0].x, 1000.0f);
    EXPECT_EQ(layout.objects[0].y, -2.0f);
    EXPECT_EQ(layout.objects[0].w, 0.5f);
    EXPECT_EQ(layout.objects[0].h, 0.25f);
    EXPECT_EQ(layout.objects[1].id, 9);
}

// As a keyed search: the first list of each name counts, a quoted head never does.
TEST(UiLayoutsReader, ObjectKeysTheFirstOfEachName)
{
    // In the first object the quoted ("x" 9) and the bare x are passed over, so (x 0.5) is the
    // first match and (x 2), (id 4) and (label r) are ignored. In the second object the first
    // match is (x) without a value; the search does not go on to (x 1), so the object is
    // malformed.
    const UiLayoutsLoadResult result = read_ui_layouts(file_root_text(file_layout_form(
        "(id 9) (label L) (resolution (width 1) (height 1))"
        " (objects (object (\"x\" 9) (x 0.5) (id 3) (x 2) x (label q) (y 0) (w 1) (h 1) (id 4) (label r))"
        " (object (id 5) (label a) (x) (x 1) (y 0) (w 1) (h 1)))")));
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(result.layouts.size(), 1u);
    const UiLayout& layout = result.layouts[0];
    ASSERT_EQ(layout.objects.size(), 1u);
    EXPECT_EQ(layout.objects[0].id, 3);
    EXPECT_EQ(layout.objects[0].label, "q");
    EXPECT_EQ(layout.objects[0].x, 0.5f);
    ASSERT_EQ(result.diagnostics.size(), 1u);
    EXPECT_EQ(result.diagnostics[0].message, "skipping malformed object in layout L");
}

TEST(UiLayoutsReader, UnclosedParenthesisIsTheParserError)
{
    const UiLayoutsLoadResult result = read_ui_layouts("(ui_layouts\n  (layout (id 1)\n");
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.layouts.empty());
    ASSERT_EQ(result.diagnostics.size(), 1u);
    EXPECT_EQ(result.diagnostics[0].severity, UiLayoutDiagnostic::Error);
    EXPECT_EQ(result.diagnostics[0].message, "missing closing ')'");
    EXPECT_EQ(result.diagnostics[0].line, 2);
    EXPECT_EQ(result.diagnostics[0].column, 3);
}

TEST(UiLayoutsReader, ReadLayoutLeavesOutAloneOnFailure)
{
    // The resolution has no height, so the layout fails. The unknown form factor would have
    // produced a warning had it been read, so the empty list shows that the required fields are
    // checked first.
    const bsexp::SexpDocument doc =
        bsexp::sexp_parse_text("(layout (id 1) (label a) (form_factor huge) (resolution (width 1)))");
    ASSERT_TRUE(doc.ok);
    // Starts with values that differ from the input, so a partial assignment before the failure
    // would show.
    UiLayout out = file_layout(5, "keep", 1, 2, UiFormFactor::Tablet);
    std::vector<UiLayoutDiagnostic> diagnostics;
    EXPECT_FALSE(read_ui_layout(bsexp::sexp_top_form(doc, 0), out, diagnostics));
    EXPECT_EQ(out.label, "keep");
    EXPECT_EQ(out.form_factor, UiFormFactor::Tablet);
    EXPECT_TRUE(diagnostics.empty()); // nothing further is read
}

TEST(UiFormFactorNames, BothWays)
{
    EXPECT_STREQ(form_factor_name(UiFormFactor::Desktop), "desktop");
    EXPECT_STREQ(form_factor_name(UiFormFactor::Tablet), "tablet");
    EXPECT_STREQ(form_factor_name(UiFormFactor::Phone), "phone");
    // A value outside the enum still yields a usable name, which lets the writer store any layout.
    EXPECT_STREQ(form_factor_name(static_cast<UiFormFactor>(-1)), "desktop");
    EXPECT_EQ(parse_form_factor("tablet", nullptr), UiFormFactor::Tablet);
    EXPECT_EQ(parse_form_factor("phonex", nullptr), UiFormFactor::Desktop);
    // The view is six bytes long including the NUL, so this shows that the whole length is
    // compared. A C-string comparison would stop at the NUL and accept it as phone.
    EXPECT_EQ(parse_form_factor(std::string_view("phone\0", 6), nullptr), UiFormFactor::Desktop);
    std::vector<UiLayoutDiagnostic> diagnostics;
    // Matching is case-sensitive. The diagnostics pointer may be null, as in the calls above, in
    // which case the default is returned without a message.
    EXPECT_EQ(parse_form_factor("TABLET", &diagnostics), UiFormFactor::Desktop);
    ASSERT_EQ(diagnostics.size(), 1u);
    EXPECT_EQ(diagnostics[0].message, "unknown form_factor 'TABLET'; defaulting to desktop");
}

// For random layouts, the written text is what Python's '%g' and quoting give, and
// reading it back gives every float as libc's strtof of its %g text (an object whose
// text would read as a denormal, infinite or NaN is refused and so absent), every label
// byte for byte (Python's model, on the files our writer wrote).
TEST(UiLayoutsReader, RandomLayoutsReadBackAsPythonSays)
{
    // A fixed seed gives the same sequence of engine values in each run, so a failing round can be
    // reproduced on the same standard library.
    std::mt19937 random(20261217);
    std::uniform_int_distribution<std::uint32_t> any_bits;
    std::uniform_int_distribution<int> small(0, 5);
    std::uniform_int_distribution<int> byte(0, 255);
    // One draw in six uses raw bits, which can be NaN, infinite or denormal. Otherwise clearing
    // bit 30 and setting bits 27 to 29 leaves an exponent field of 112 to 127, so the magnitude
    // lies between 2^-15 and just under 2, with a random sign. The OR binds tighter than the
    // conditional, so it does not touch the raw bits.
    const auto random_float = [&]() {
        const std::uint32_t bits =
            small(random) == 0 ? any_bits(random) : (any_bits(random) & 0xbfffffffu) | 0x38000000u;
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    };
    // Comparing bit patterns instead of values tells -0 from 0 and leaves no room for rounding.
    // Eight hex digits and the terminator fit easily in the buffer.
    const auto float_bits = [](float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        char text[16];
        std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(bits));
        return std::string(text);
    };
    // Joins an even number of pieces, from none to ten. About half are single random bytes,
    // including NUL and bytes that are not valid UTF-8; the rest come from the nine strings that
    // matter to quoting and parsing.
    const auto random_label = [&]() {
        static const char* const kPieces[] = {"\"", "\\", "\n", "\r", "\t", "\xc3\xa9", ")", " ", "a"};
        std::string label;
        for (int n = small(random) * 2; n > 0; --n)
            label += small(random) < 3 ? std::string(1, static_cast<char>(byte(random)))
                                       : std::string(kPieces[static_cast<std::size_t>(byte(random)) % 9]);
        return label;
    };
    const qt_test::TempDir dir;
    std::vector<std::vector<UiLayout>> rounds;
    // The argument list is the mode followed by a .lisp and a .txt path for each round, so one run
    // of the model covers all rounds.
    std::vector<std::string> args = {"text"};
    for (int round = 0; round < 40; ++round) {
        std::vector<UiLayout> layouts;
        std::string values;
        for (int i = small(random); i > 0; --i) {
            UiLayout layout = file_layout(static_cast<std::int32_t>(any_bits(random)), random_label(),
                                          static_cast<std::int32_t>(any_bits(random)),
                                          static_cast<std::int32_t>(any_bits(random)),
                                          static_cast<UiFormFactor>(small(random) % 3));
            // Fields are separated by spaces and records by line breaks, and a random label can
            // contain both, so it goes through layouts_model_hex first.
            values += "L " + std::to_string(layout.id) + " " + brindle_test::layouts_model_hex(layout.label) +
                      " " + std::to_string(layout.width) + " " + std::to_string(layout.height) + " " +
                      std::to_string(static_cast<int>(layout.form_factor)) + "\n";
            for (int k = small(random) * 4; k > 0; --k) {
                const UiLayoutObject object{static_cast<std::int32_t>(any_bits(random)),
                                            random_label(),
                                            random_float(),
                                            random_float(),
                                            random_float(),
                                            random_float()};
                // Floats are passed as bit patterns, so the model starts from the exact values and
                // not from a decimal text that was already rounded.
                values += "O " + std::to_string(object.id) + " " +
                          brindle_test::layouts_model_hex(object.label) + " " + float_bits(object.x) + " " +
                          float_bits(object.y) + " " + float_bits(object.w) + " " + float_bits(object.h) +
                          "\n";
                layout.objects.push_back(object);
            }
            layouts.push_back(layout);
        }
        const std::string name = "round" + std::to_string(round);
        qt_test::write_file(dir / (name + ".lisp"), write_ui_layouts(layouts));
        qt_test::write_file(dir / (name + ".txt"), values);
        args.push_back((dir / (name + ".lisp")).string());
        args.push_back((dir / (name + ".txt")).string());
        rounds.push_back(std::move(layouts));
    }
    const std::vector<std::string> model = brindle_test::run_layouts_model(args);
    ASSERT_FALSE(model.empty()) << "the model did not run";

    // A single cursor runs through the model's output: a "file" line for each round, then one line
    // for each object written. It has to advance for refused objects as well, or all later lines
    // would be matched with the wrong objects.
    std::size_t line = 0;
    for (std::size_t round = 0; round < rounds.size(); ++round) {
        const std::vector<UiLayout>& layouts = rounds[round];
        ASSERT_LT(line, model.size());
        ASSERT_EQ(model[line++], "file") << "round " << round;
        // Writes the same list again instead of reading the file from disk; the model checks the
        // file's text, and this checks what the reader makes of it.
        const UiLayoutsLoadResult back = read_ui_layouts(write_ui_layouts(layouts));
        ASSERT_TRUE(back.ok) << "round " << round;
        ASSERT_EQ(back.layouts.size(), layouts.size());
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            const UiLayout& got = back.layouts[i];
            const UiLayout& written = layouts[i];
            ASSERT_EQ(got.id, written.id);
            ASSERT_EQ(got.label, written.label);
            ASSERT_EQ(got.width, written.width);
            ASSERT_EQ(got.height, written.height);
            ASSERT_EQ(got.form_factor, written.form_factor);
            // Counts the objects that were read back. It lags behind the written ones whenever the
            // model says that an object is refused.
            std::size_t next = 0;
            for (const UiLayoutObject& object : written.objects) {
                ASSERT_LT(line, model.size());
                const std::string& expected = model[line++];
                // "bad ..." names the first line where the text differs from Python's.
                ASSERT_TRUE(expected.rfind("0 ", 0) == 0 || expected.rfind("1 ", 0) == 0)
                    << "round " << round << ": " << expected;
                // The reader must have dropped this object, so there is nothing to compare and
                // next stays where it is.
                if (expected[0] == '0')
                    continue;
                ASSERT_LT(next, got.objects.size()) << "round " << round << " layout " << i;
                const UiLayoutObject& a = got.objects[next++];
                ASSERT_EQ(a.id, object.id);
                ASSERT_EQ(a.label, object.label);
                ASSERT_EQ("1 " + float_bits(a.x) + " " + float_bits(a.y) + " " + float_bits(a.w) + " " +
                              float_bits(a.h),
                          expected)
                    << "round " << round << " layout " << i;
            }
            // Catches an object that the model expected to be refused but that the reader kept at
            // the end of the list.
            ASSERT_EQ(next, got.objects.size()) << "round " << round << " layout " << i;
        }
    }
    // Every line must have been consumed. The last line is printed because it is the likeliest to
    // explain a surplus.
    ASSERT_EQ(line, model.size()) << model.back();
}

// ---- files -----------------------------------------------------------------------

using UiLayoutsFile = brindle_test::DataFolderTest;

TEST_F(UiLayoutsFile, MissingFile)
{
    const std::string path = file("ui_layouts/layouts.lisp").string();
    const UiLayoutsLoadResult result = load_ui_layouts_file(path);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.layouts.empty());
    // One error that names the path, and no second message about a missing root in an empty text.
    ASSERT_EQ(result.diagnostics.size(), 1u);
    EXPECT_EQ(result.diagnostics[0].message, "failed to open layout file: " + path);
    EXPECT_EQ(result.diagnostics[0].severity, UiLayoutDiagnostic::Error);
}

TEST_F(UiLayoutsFile, SaveCreatesTheFolderAndLoadsBack)
{
    const std::string path = file("ui_layouts/layouts.lisp").string();
    ASSERT_FALSE(std::filesystem::exists(file("ui_layouts")));
    const std::vector<UiLayout> layouts = {
        file_layout(3, "a", 640, 480, UiFormFactor::Tablet, {{1, "x", 0.5f, 0.25f, 0.125f, 1.0f}})};
    ASSERT_TRUE(save_ui_layouts_file(path, layouts));
    // The file must hold exactly the writer's bytes, with nothing added by the save.
    EXPECT_EQ(qt_test::read_file(path), write_ui_layouts(layouts));
    const UiLayoutsLoadResult back = load_ui_layouts_file(path);
    ASSERT_TRUE(back.ok);
    ASSERT_EQ(back.layouts.size(), 1u);
    EXPECT_EQ(back.layouts[0].objects.at(0).w, 0.125f);
    // Just the final file may remain in the folder, so a save that works through a temporary file
    // has to leave none behind.
    EXPECT_EQ(names_in(file("ui_layouts")), std::vector<std::string>{"layouts.lisp"});
}

TEST_F(UiLayoutsFile, FifoFolderAndLargeFileRefusedAtOnce)
{
    std::filesystem::create_directories(file("ui_layouts"));
    const std::string fifo = file("ui_layouts/fifo.lisp").string();
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so a
    // plain open would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = file("ui_layouts").string();
    const std::string large = file("ui_layouts/large.lisp").string();
    // The content is a valid root followed by 4 MiB of spaces, 4194316 bytes in all, so its size
    // is the one reason left for refusing it.
    qt_test::write_file(large, "(ui_layouts)" + std::string(4u << 20, ' '));
    for (const std::string& path : {fifo, folder, large}) {
        SCOPED_TRACE(path);
        const UiLayoutsLoadResult result = load_ui_layouts_file(path);
        EXPECT_FALSE(result.ok);
        ASSERT_EQ(result.diagnostics.size(), 1u);
        EXPECT_EQ(result.diagnostics[0].message, "failed to open layout file: " + path);
    }
}

TEST_F(UiLayoutsFile, FailedWriteLeavesTheOldFile)
{
    const std::string path = file("ui_layouts/layouts.lisp").string();
    const std::string old_text = write_ui_layouts({file_layout(1, "old", 1, 1, UiFormFactor::Desktop)});
    qt_test::write_file(path, old_text);
    // Each of these layouts takes 126 bytes of text, so the whole is 25214 bytes and far exceeds
    // the limit of 1024 set below.
    std::vector<UiLayout> many(200, file_layout(2, "new", 1, 1, UiFormFactor::Desktop));
    {
        // The inner block ends the lifetime of the limit before the folder is examined.
        brindle_test::FileSizeLimit limit(1024);
        EXPECT_FALSE(save_ui_layouts_file(path, many));
    }
    // The old text must survive unshortened, which rules out truncating the target before the new
    // content is complete.
    EXPECT_EQ(qt_test::read_file(path), old_text);
    EXPECT_EQ(names_in(file("ui_layouts")), std::vector<std::string>{"layouts.lisp"});
}

TEST_F(UiLayoutsFile, ReadOnlyFolderLeavesTheOldFile)
{
    // Permission bits do not stop root, so the save would succeed and the test would prove
    // nothing.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const std::string path = file("ui_layouts/layouts.lisp").string();
    const std::string old_text = write_ui_layouts({file_layout(1, "old", 1, 1, UiFormFactor::Desktop)});
    qt_test::write_file(path, old_text);
    // Just the folder loses its write permission, not the old file. A save that rewrote the file
    // in place would still succeed, so the expected failure shows that saving needs to create an
    // entry in the folder.
    std::filesystem::permissions(file("ui_layouts"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(save_ui_layouts_file(path, {}));
    // Restored before the checks, so that the folder can be cleaned up afterwards. The save is
    // checked with EXPECT and not ASSERT so that this step runs even if it fails.
    std::filesystem::permissions(file("ui_layouts"), std::filesystem::perms::owner_all);
    EXPECT_EQ(qt_test::read_file(path), old_text);
}

TEST_F(UiLayoutsFile, LoadIntoKeepsTheListOnFailure)
{
    const std::string path = file("ui_layouts/layouts.lisp").string();
    // The list passes through three loads: a missing file, a syntax error and a good file. The
    // first two must leave "mine" in place, and the third replaces the list rather than appending
    // to it, so its size stays 1.
    std::vector<UiLayout> list = {file_layout(8, "mine", 1, 1, UiFormFactor::Desktop)};
    UiLayoutsLoadResult result = load_ui_layouts_into(list, path);
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].label, "mine");
    ASSERT_EQ(result.diagnostics.size(), 1u);
    EXPECT_EQ(result.diagnostics[0].message, "failed to open layout file: " + path);

    qt_test::write_file(path, "(ui_layouts (layout (id 1) (label a) (resolution (width 1) (height 1)))");
    result = load_ui_layouts_into(list, path);
    EXPECT_FALSE(result.ok); // unclosed root
    EXPECT_EQ(list[0].label, "mine");

    qt_test::write_file(path, "(ui_layouts (layout (id 1) (label a) (resolution (width 1) (height 1))))");
    result = load_ui_layouts_into(list, path);
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].label, "a");
    // The result still holds the layouts after a successful load, so they are copied into the list
    // and not moved out.
    EXPECT_EQ(result.layouts.size(), 1u);
}

} // namespace
