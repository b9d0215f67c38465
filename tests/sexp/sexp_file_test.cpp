#include <gtest/gtest.h>

#include <string>

#include "sexp/sexp.h"
#include "support/test_support.h"

using namespace bsexp;

namespace {

TEST(ReadSexpFile, Missing)
{
    qt_test::TempDir dir;
    const std::string path = (dir / "missing.sexp").string();
    SexpDocument doc = sexp_parse_text("(kept)");
    std::string error;
    EXPECT_FALSE(read_sexp_file(path, doc, error));
    EXPECT_EQ(error, "can't open " + path);
    // The document keeps its earlier contents.
    EXPECT_TRUE(doc.ok);
    EXPECT_TRUE(sexp_node_valid(sexp_find_top_form(doc, "kept")));
}

TEST(ReadSexpFile, Folder)
{
    qt_test::TempDir dir;
    SexpDocument doc;
    std::string error;
    EXPECT_FALSE(read_sexp_file(dir.path().string(), doc, error));
    EXPECT_EQ(error, "can't open " + dir.path().string());
}

TEST(ReadSexpFile, Empty)
{
    qt_test::TempDir dir;
    const std::string path = (dir / "empty.sexp").string();
    qt_test::write_file(path, "");
    SexpDocument doc = sexp_parse_text("(old)");
    std::string error = "untouched";
    EXPECT_TRUE(read_sexp_file(path, doc, error));
    EXPECT_EQ(error, "untouched");
    EXPECT_TRUE(doc.ok);
    EXPECT_EQ(sexp_top_form_count(doc), 0u);
}

TEST(ReadSexpFile, Parses)
{
    qt_test::TempDir dir;
    const std::string path = (dir / "table.sexp").string();
    qt_test::write_file(path, "; rows\n(row (id 1) (name \"one\"))\n(row (id 2))\n");
    SexpDocument doc;
    std::string error;
    ASSERT_TRUE(read_sexp_file(path, doc, error));
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(sexp_top_form_count(doc), 2u);
    EXPECT_EQ(sexp_int_by_key(sexp_top_form(doc, 1), "id"), 2);
    EXPECT_EQ(sexp_string_by_key(sexp_top_form(doc, 0), "name"), "one");
}

struct BadFile {
    const char* name;
    std::string text;
    std::string suffix; // after "can't parse " P
};

class ReadSexpFileErrors : public ::testing::TestWithParam<BadFile> {};

TEST_P(ReadSexpFileErrors, Message)
{
    const BadFile& c = GetParam();
    qt_test::TempDir dir;
    const std::string path = (dir / "bad.sexp").string();
    qt_test::write_file(path, c.text);
    SexpDocument doc = sexp_parse_text("(old)");
    std::string error;
    EXPECT_FALSE(read_sexp_file(path, doc, error));
    EXPECT_EQ(error, "can't parse " + path + c.suffix);
    EXPECT_FALSE(doc.ok); // replaced
    EXPECT_FALSE(sexp_node_valid(sexp_find_top_form(doc, "old")));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadSexpFileErrors,
    ::testing::Values(BadFile{"open_on_line_2", "(a)\n(b (c)\n", ": missing closing ')' at line 2"},
                      BadFile{"close_on_line_3", "(a)\n(b)\n  )\n", ": unexpected ')' at line 3"},
                      BadFile{"string", "(a \"b\n\nc", ": unterminated string at line 1"},
                      BadFile{"too_deep", std::string(2000, '('), ": nesting too deep at line 1"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST(ReadSexpFile, ZeroByteInAtom)
{
    qt_test::TempDir dir;
    const std::string path = (dir / "zero.sexp").string();
    const std::string text("(k a\0b)", 7);
    qt_test::write_file(path, text);
    SexpDocument doc;
    std::string error;
    ASSERT_TRUE(read_sexp_file(path, doc, error));
    EXPECT_EQ(doc.storage->text, text);
    EXPECT_EQ(sexp_node_text(sexp_value_by_key(SexpRef{doc.storage.get(), kNoNode}, "k", 0)), "");
    EXPECT_EQ(sexp_node_text(sexp_nth_child(sexp_top_form(doc, 0), 1)), std::string("a\0b", 3));
}

TEST(ReadSexpFile, LargeFileReadWhole)
{
    qt_test::TempDir dir;
    const std::string path = (dir / "large.sexp").string();
    std::string text;
    for (int i = 0; i < 50000; ++i)
        text += "(row (id " + std::to_string(i) + "))\n";
    qt_test::write_file(path, text);
    SexpDocument doc;
    std::string error;
    ASSERT_TRUE(read_sexp_file(path, doc, error)) << error;
    EXPECT_EQ(doc.storage->text, text);
    EXPECT_EQ(sexp_top_form_count(doc), 50000u);
}

TEST(SexpReadTextFile, Cases)
{
    qt_test::TempDir dir;
    EXPECT_EQ(read_text_file((dir / "missing.lisp").string()), std::nullopt);
    qt_test::write_file(dir / "empty.lisp", "");
    EXPECT_EQ(read_text_file((dir / "empty.lisp").string()), "");
    const std::string bytes("line 1\r\nline 2\0\xff\n", 17);
    qt_test::write_file(dir / "bytes.lisp", bytes);
    EXPECT_EQ(read_text_file((dir / "bytes.lisp").string()), bytes);
    EXPECT_EQ(read_text_file(dir.path().string()), std::nullopt);
}

} // namespace
