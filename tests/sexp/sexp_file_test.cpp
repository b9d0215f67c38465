/*
 * Checks how files are read from disk: read_sexp_file, which turns one into a document, and
 * read_text_file, which returns raw bytes under a size limit. The tests write files, links and a
 * FIFO into a temporary folder and compare the results and exact messages. How far a read gets
 * decides what happens to the output: a file that can't be opened leaves the old document in
 * place, while one that doesn't parse replaces it with a failed one.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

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
    EXPECT_EQ(error, "can't read " + dir.path().string() + ": not a regular file");
}

TEST(ReadSexpFile, Empty)
{
    qt_test::TempDir dir;
    const std::string path = (dir / "empty.sexp").string();
    qt_test::write_file(path, "");
    SexpDocument doc = sexp_parse_text("(old)");
    // Preset so the test can tell that a successful read doesn't write to error. An empty file is
    // a valid document with no forms.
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
    // Becomes part of the gtest name, so it may hold only letters, digits and underscores.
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
    // The length 7 keeps the zero byte and what follows it.
    const std::string text("(k a\0b)", 7);
    qt_test::write_file(path, text);
    SexpDocument doc;
    std::string error;
    ASSERT_TRUE(read_sexp_file(path, doc, error));
    EXPECT_EQ(doc.storage->text, text);
    // A lookup from a reference with no node finds nothing, and its text is empty. The atom itself
    // is reached through the top form, where child 0 is k and child 1 the value with its zero
    // byte.
    EXPECT_EQ(sexp_node_text(sexp_value_by_key(SexpRef{doc.storage.get(), kNoNode}, "k", 0)), "");
    EXPECT_EQ(sexp_node_text(sexp_nth_child(sexp_top_form(doc, 0), 1)), std::string("a\0b", 3));
}

TEST(ReadSexpFile, LargeFileReadWhole)
{
    qt_test::TempDir dir;
    const std::string path = (dir / "large.sexp").string();
    std::string text;
    // Makes 838890 bytes, so a reader that stopped after a first small block would fail the
    // comparison.
    for (int i = 0; i < 50000; ++i)
        text += "(row (id " + std::to_string(i) + "))\n";
    qt_test::write_file(path, text);
    SexpDocument doc;
    std::string error;
    ASSERT_TRUE(read_sexp_file(path, doc, error)) << error;
    EXPECT_EQ(doc.storage->text, text);
    EXPECT_EQ(sexp_top_form_count(doc), 50000u);
}

struct TextFileCase {
    const char* name;
    TextFileRead expected;
    std::string text;  // expected text when read
    std::string error; // expected message after the path when unreadable
};

TEST(SexpReadTextFile, Cases)
{
    qt_test::TempDir dir;
    qt_test::write_file(dir / "empty.lisp", "");
    // These 17 bytes hold a CR LF, a NUL and 0xFF, which have to come back unchanged, with no line
    // ending conversion and no stop at the NUL.
    const std::string bytes("line 1\r\nline 2\0\xff\n", 17);
    qt_test::write_file(dir / "bytes.lisp", bytes);
    qt_test::write_file(dir / "big.lisp", std::string(65, 'x'));
    qt_test::write_file(dir / "limit.lisp", std::string(64, 'x'));
    std::filesystem::create_symlink(dir / "nowhere", dir / "dangling.lisp");
    // This link leads to a device whose data never ends, and the FIFO made next has no writer, so
    // a plain blocking open of it would hang. Both have to be refused by file type.
    std::filesystem::create_symlink("/dev/zero", dir / "zero.lisp");
    ASSERT_EQ(::mkfifo((dir / "fifo.lisp").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder.lisp");
    const std::vector<TextFileCase> cases = {
        {"missing.lisp", TextFileRead::missing, "", ""},
        {"dangling.lisp", TextFileRead::missing, "", ""},
        {"empty.lisp", TextFileRead::read, "", ""},
        {"bytes.lisp", TextFileRead::read, bytes, ""},
        {"limit.lisp", TextFileRead::read, std::string(64, 'x'), ""},
        {"big.lisp", TextFileRead::unreadable, "", ": larger than 64 bytes"},
        {"zero.lisp", TextFileRead::unreadable, "", ": not a regular file"},
        {"fifo.lisp", TextFileRead::unreadable, "", ": not a regular file"},
        {"folder.lisp", TextFileRead::unreadable, "", ": not a regular file"},
    };
    for (const TextFileCase& c : cases) {
        const std::string path = (dir / c.name).string();
        // Keeps this value unless the file is read; missing and unreadable files mustn't touch it.
        std::string text = "old";
        std::string error;
        EXPECT_EQ(read_text_file(path, 64, text, error), c.expected) << c.name;
        if (c.expected == TextFileRead::read) {
            EXPECT_EQ(text, c.text) << c.name;
        } else {
            EXPECT_EQ(text, "old") << c.name;
        }
        if (c.expected == TextFileRead::unreadable) {
            EXPECT_EQ(error, "can't read " + path + c.error) << c.name;
        }
    }
}

TEST(SexpReadTextFile, UnreadableFileIsNotMissing)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions don't bind root";
    qt_test::TempDir dir;
    const std::string path = (dir / "closed.lisp").string();
    qt_test::write_file(path, "(a)");
    std::filesystem::permissions(path, std::filesystem::perms::none);
    std::string text;
    std::string error;
    EXPECT_EQ(read_text_file(path, 64, text, error), TextFileRead::unreadable);
    EXPECT_EQ(error, "can't open " + path);
}

TEST(ReadSexpFile, PastItsBound)
{
    qt_test::TempDir dir;
    const std::string path = (dir / "big.sexp").string();
    qt_test::write_file(path, "(a b c d)");
    SexpDocument doc;
    std::string error;
    // The optional fourth argument is the limit in bytes; the text is 9 bytes long, one over.
    EXPECT_FALSE(read_sexp_file(path, doc, error, 8));
    EXPECT_EQ(error, "can't read " + path + ": larger than 8 bytes");
}

} // namespace
