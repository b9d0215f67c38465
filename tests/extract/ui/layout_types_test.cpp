/*
 * Checks how a descriptor string becomes a list of fields, then holds the whole built-in type
 * table to the rules that its rows must keep. The first test parses small hand-written
 * descriptors; the second parses each table row with the same function and checks that its fields
 * stay inside the row size.
 */
#include "extract/ui/layout_types.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DescriptorCase {
    const char* descriptor;
    const char* name;
    char letter;
    std::int32_t offset;
    std::int32_t count;
};

TEST(ParseLayoutDescriptor, TokensByColonAtAndStar)
{
    const DescriptorCase cases[] = {
        {"x:f@4*1", "x", 'f', 4, 1},
        {"lines:s@0*6", "lines", 's', 0, 6},
        {"plain@8*2", "plain@8*2", 'p', 8, 2}, // no colon: the token names and letters itself
        {"v:i", "v", 'i', 0, 0},               // no at sign, no star
        {"back:h@-4*3", "back", 'h', -4, 3},   // a signed offset
        {"n:B@12x*7z", "n", 'B', 12, 7},       // numbers stop at the first non-digit
    };
    for (const DescriptorCase& c : cases) {
        SCOPED_TRACE(c.descriptor);
        const extract::LayoutType type = extract::parse_layout_descriptor({"T", 16, c.descriptor});
        // Fatal on purpose: the lines below index the first field, which must exist.
        ASSERT_EQ(type.fields.size(), 1u);
        EXPECT_EQ(type.fields[0].name, c.name);
        EXPECT_EQ(type.fields[0].letter, c.letter);
        EXPECT_EQ(type.fields[0].offset, c.offset);
        EXPECT_EQ(type.fields[0].count, c.count);
    }
    // A run of three spaces separates two tokens just as one space does and yields no empty field
    // between them.
    const extract::LayoutType two = extract::parse_layout_descriptor({"Two", 8, "a:i@0*1   b:x@4*1"});
    EXPECT_EQ(two.name, "Two");
    EXPECT_EQ(two.size, 8);
    ASSERT_EQ(two.fields.size(), 2u);
    EXPECT_EQ(two.fields[1].name, "b");
}

TEST(LayoutTypeTable, EveryFieldFitsItsRowAndWordsRowsHaveOneWordPerField)
{
    const auto table = extract::layout_type_table();
    // The size and the first and last names pin the table, so adding, removing or moving an end
    // row means changing these lines too.
    ASSERT_EQ(table.size(), 49u);
    EXPECT_STREQ(table[0].name, "SpriteSlot");
    EXPECT_STREQ(table[48].name, "ScaleAlphaKey");
    bool saw_words_pi = false;
    for (const extract::LayoutTypeRow& row : table) {
        SCOPED_TRACE(row.name);
        const extract::LayoutType type = extract::parse_layout_descriptor(row);
        ASSERT_FALSE(type.fields.empty());
        for (const extract::LayoutField& field : type.fields) {
            // The letter c is text with one byte per count, so its width is given here and not
            // asked of layout_letter_width.
            const std::int32_t width = field.letter == 'c' ? 1 : extract::layout_letter_width(field.letter);
            EXPECT_GE(field.offset, 0) << field.name;
            // The end of a field may touch the row size but not pass it: f_04 of Words_pi ends at
            // 4 + 4 * 1 = 8, its full size.
            EXPECT_LE(field.offset + width * field.count, type.size) << field.name;
        }
        if (std::string(row.name).rfind("Words_", 0) == 0) {
            EXPECT_EQ(type.size, 4 * static_cast<std::int32_t>(type.fields.size()));
            for (std::size_t k = 0; k < type.fields.size(); ++k) {
                char name[8];
                // Field names carry their byte offset in two hex digits, so the field with k = 3
                // must be f_0c at offset 12.
                std::snprintf(name, sizeof name, "f_%02x", static_cast<unsigned>(4 * k));
                EXPECT_EQ(type.fields[k].name, name);
                EXPECT_EQ(type.fields[k].offset, static_cast<std::int32_t>(4 * k));
                EXPECT_EQ(type.fields[k].count, 1);
            }
        }
        if (std::string(row.name) == "Words_pi") {
            saw_words_pi = true;
            EXPECT_STREQ(row.descriptor, "f_00:p@0*1 f_04:i@4*1");
        }
    }
    // The Words_pi check sits inside the loop and would be skipped silently if that row were
    // renamed; the flag turns that into a failure.
    EXPECT_TRUE(saw_words_pi);
}

} // namespace
