/*
 * Checks the 43 characters a note may hold and how typed text is added to front_end.report.note:
 * upper-cased, filtered to those characters and cut at 180.
 */
#include "frontend/pc_config/note_letters.h"

#include <string>

#include <gtest/gtest.h>

#include "frontend/front_end.h"

namespace {

TEST(NoteLetters, FortyThreeInOrderWithTheBlankAtThirtySix)
{
    // 26 letters, 10 digits, the blank and 6 signs make 43. The blank follows the digits at 26 +
    // 10 = 36 and is also the answer for an index outside the list.
    ASSERT_EQ(note_letter_count(), 43);
    std::string all;
    for (std::int32_t i = 0; i < note_letter_count(); ++i)
        all += note_letter_at(i);
    EXPECT_EQ(all, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,-/:+");
    EXPECT_EQ(note_letter_at(36), ' ');
    EXPECT_EQ(note_letter_at(-1), ' ');
    EXPECT_EQ(note_letter_at(43), ' ');
    for (const char c : all)
        EXPECT_TRUE(is_note_letter(c)) << c;
    for (const char c : {'\0', 'a', '!', '_', '\xe9', '\xc3'})
        EXPECT_FALSE(is_note_letter(c)) << int(c);
}

TEST(NoteLetters, TypingUpperCasesKeepsNoteLettersAndStopsAt180)
{
    struct Case {
        const char* what;
        std::string before;
        std::string typed;
        std::string after;
    };
    // Bytes are judged one at a time, so both bytes of a UTF-8 accented letter are dropped. From
    // 179 letters, "xyz" adds only X.
    const Case cases[] = {
        {"lower case and marks", "", "abc!\xc3\xa9", "ABC"},
        {"a Latin-1 accented byte", "", "\xe9x\xff", "X"},
        {"blank, digits and signs", "A", " 1.,-/:+?", "A 1.,-/:+"},
        {"the 181st letter dropped", std::string(179, 'Q'), "xyz", std::string(179, 'Q') + "X"},
        {"a full note takes nothing", std::string(180, 'Q'), "a", std::string(180, 'Q')},
        {"nothing typed", "AB", "", "AB"},
    };
    for (const Case& c : cases) {
        FrontEnd front_end;
        front_end.report.note = c.before;
        note_type_text(front_end, c.typed);
        EXPECT_EQ(front_end.report.note, c.after) << c.what;
    }
}

} // namespace
