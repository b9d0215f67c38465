/*
 * Runs small tables through the id table reader and checks the index it builds, where position n
 * holds the form for id n. id_index_values packs a text, reads it and reduces each indexed form to
 * its `v` number, so a case is just a text and a list of numbers. The last test calls the reader
 * itself to look at its errors.
 */
#include "battle/hud/id_table_read.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/hud/hud_test_packs.h"
#include "sexp/sexp.h"

namespace {

// The id index of a table text as the value of each entry's `v` key.
struct IdIndexRead {
    bool ok = false;
    std::string error;
    std::string printed;
    std::vector<std::int32_t> values;
};

IdIndexRead id_index_values(const std::string& text)
{
    HudTestPacks packs({{"tables/things.sexp", text}});
    EXPECT_TRUE(packs.opened()) << packs.error();
    std::vector<bsexp::SexpRef> index;
    bsexp::SexpDocument doc;
    IdIndexRead read;
    testing::internal::CaptureStderr();
    read.ok = hud::ui_read_id_table(packs.ui(), "tables/things.sexp", "thing", index, doc, read.error);
    read.printed = testing::internal::GetCapturedStderr();
    for (const bsexp::SexpRef form : index)
        read.values.push_back(bsexp::sexp_int_by_key(form, "v").value_or(-99));
    return read;
}

TEST(HudIdTableRead, IdsIndexTheirForms)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::int32_t> want;
    };
    // A form fills its own place and any empty places below it, and a later form replaces fillers
    // only at its own id. With id 2 and then id 0, the first gives {12, 12, 12} and the second
    // makes it {10, 12, 12}. Of the ids that do not read, +1 is the exception, so its 7 fills
    // places 0 and 1.
    const Case cases[] = {
        {"in order", "(thing (id 0) (v 10)) (thing (id 1) (v 11))", {10, 11}},
        {"a gap repeats the form past it", "(thing (id 0) (v 10)) (thing (id 2) (v 12))", {10, 12, 12}},
        {"a gap keeps the first form past it",
         "(thing (id 3) (v 13)) (thing (id 5) (v 15))",
         {13, 13, 13, 13, 15, 15}},
        {"a gap filled later", "(thing (id 2) (v 12)) (thing (id 0) (v 10))", {10, 12, 12}},
        {"the later of two ids; the gaps keep the first",
         "(thing (id 3) (v 1)) (thing (id 3) (v 2))",
         {1, 1, 1, 2}},
        {"other heads",
         "(other (id 0) (v 1)) (thing (id 0) (v 2)) (Thing (id 1) (v 3)) (\"thing\" (id 1))",
         {2}},
        {"ids that do not read",
         "(thing (v 1)) (thing (id -1) (v 2)) (thing (id 0x1) (v 3)) (thing (id 1.0) (v 4))"
         "(thing (id \"1\") (v 5)) (thing (id) (v 6)) (thing (id +1) (v 7))",
         {7, 7}},
        {"the key anywhere in the form", "(thing (v 4) (id 1))", {4, 4}},
        {"no forms", ";; nothing", {}},
    };
    for (const Case& c : cases) {
        const IdIndexRead read = id_index_values(c.text);
        EXPECT_TRUE(read.ok) << c.name << ": " << read.error;
        EXPECT_EQ(read.values, c.want) << c.name;
        EXPECT_EQ(read.printed, "") << c.name;
    }
}

TEST(HudIdTableRead, HugeIdsAreRefused)
{
    // 4095 is the last id accepted, and its single form fills all 4096 places.
    const IdIndexRead last = id_index_values("(thing (id 4095) (v 1))");
    EXPECT_EQ(last.values.size(), 4096u);
    EXPECT_EQ(last.printed, "");

    // Ids past the limit cost a line on stderr but do not fail the read, and the index keeps the
    // two places that id 1 gave it.
    const IdIndexRead read =
        id_index_values("(thing (id 1) (v 1)) (thing (id 2147483647) (v 2)) (thing (id 4096) (v 3))");
    EXPECT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.values, (std::vector<std::int32_t>{1, 1}));
    EXPECT_EQ(read.printed,
              "hud: tables/things.sexp: thing id 2147483647 is past the last id 4095, form skipped\n"
              "hud: tables/things.sexp: thing id 4096 is past the last id 4095, form skipped\n");
}

TEST(HudIdTableRead, UnreadableFiles)
{
    HudTestPacks packs({{"tables/broken.sexp", "(thing (id 0)"}});
    ASSERT_TRUE(packs.opened()) << packs.error();
    std::vector<bsexp::SexpRef> index;
    bsexp::SexpDocument doc;
    std::string error;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(hud::ui_read_id_table(packs.ui(), "tables/missing.sexp", "thing", index, doc, error));
    // The printed text is thrown away; this test looks at the error string alone.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(error, "no pack holds tables/missing.sexp");
    error.clear();
    EXPECT_FALSE(hud::ui_read_id_table(packs.ui(), "tables/broken.sexp", "thing", index, doc, error));
    EXPECT_NE(error.find("tables/broken.sexp"), std::string::npos) << error;
}

} // namespace
