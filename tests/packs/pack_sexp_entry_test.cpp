/*
 * Writes a small pack into a temporary folder, opens it, and loads entries by name into one
 * document that is reused from call to call. The good load comes first, so that the later failures
 * can show whether the document and the error string were touched. A failed lookup and a failed
 * parse are told apart by what they leave in the document.
 */
#include "packs/pack_sexp_entry.h"

#include <gtest/gtest.h>

#include "packs/pack_file.h"
#include "packs/pack_test_bytes.h"
#include "packs/pack_writer.h"
#include "support/test_support.h"

TEST(PackSexpEntry, LoadsParsesAndReports)
{
    qt_test::TempDir dir;
    PackBuilder builder;
    builder.add_entry(pack_kind_sexp, -1, "tables/a.sexp", bytes_of("(row (id 1))"));
    // One closing parenthesis short, so the entry is found but does not parse.
    builder.add_entry(pack_kind_sexp, -1, "tables/bad.sexp", bytes_of("(row (id 1)"));
    // Stored as a texture: the name matches but the kind does not, and the load must report it as
    // absent.
    builder.add_entry(pack_kind_texture, -1, "tables/tex.sexp", bytes_of("(x)"));
    const std::string path = (dir / "core.pack").string();
    std::uint64_t size = 0;
    std::string error;
    ASSERT_TRUE(write_pack_file(builder, path, dir.path().string(), 0, size, error));
    PackFile pack;
    ASSERT_TRUE(pack_file_open(path, pack, error));

    bsexp::SexpDocument doc;
    error = "before";
    EXPECT_TRUE(pack_load_sexp_entry(pack, "tables/a.sexp", doc, error));
    EXPECT_TRUE(doc.ok);
    EXPECT_EQ(doc.top_level.size(), 1u);
    EXPECT_EQ(error, "before");

    // A failed lookup must leave the document as it was, while a failed parse replaces it.
    bsexp::SexpDocument untouched = doc;
    EXPECT_FALSE(pack_load_sexp_entry(pack, "tables/a", doc, error));
    EXPECT_EQ(error, "pack core has no tables/a");
    EXPECT_EQ(doc.storage, untouched.storage);
    EXPECT_FALSE(pack_load_sexp_entry(pack, "tables/tex.sexp", doc, error));
    EXPECT_EQ(error, "pack core has no tables/tex.sexp");

    EXPECT_FALSE(pack_load_sexp_entry(pack, "tables/bad.sexp", doc, error));
    EXPECT_EQ(error, "can't parse tables/bad.sexp");
    EXPECT_FALSE(doc.ok);
    EXPECT_EQ(doc.errors.size(), 1u);
    EXPECT_NE(doc.storage, untouched.storage);
}
