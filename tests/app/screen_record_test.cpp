/*
 * Checks that a ScreenRecord gives back what it holds on each way out: explicit release, entry
 * into a state, front_end_release and destruction. fill puts a fully allocated BattleScreen in the
 * record, the code under test replaces it, and is_default compares the result with a fresh record.
 * The TextBlock test covers the move of the text lines by itself.
 */
#include "frontend/screen_record.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <variant>

#include "frontend/front_end.h"
#include "frontend/screen_table.h"
#include "ui/text/text_block.h"
#include "ui/ui.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// Returns nonzero if anything has leaked so far, and lets the process go on. Without the sanitizer
// the macro is an empty statement, so its use still compiles.
#define QT_LEAK_CHECK() EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0)
#else
#define QT_LEAK_CHECK() (void)0
#endif

namespace {

// Fills the record as a fight screen's, everything it holds allocated.
void fill(ScreenRecord& record, int n)
{
    BattleScreen& battle = record.emplace<BattleScreen>();
    // For n from 0 up, the timer is at least 1 and the result runs from 1 to 6, so neither can
    // pass for the default 0.
    battle.timer = n + 1;
    battle.result = n % 6 + 1;
    battle.quit_box_open = true;
    for (auto& line : battle.quit_box.lines)
        line.assign(40, std::int16_t(n));
    battle.quit_box.x = n;
    battle.song.shown = true;
    battle.song.track = n;
    battle.song.box.codes.assign(64, std::int16_t(n));
}

// A track of 0 counts as changed, because the default is -2.
bool head_is_default(ScreenRecord& record)
{
    const SongCaption& song = screen_head(record).song;
    return !song.shown && song.track == -2 && song.box.codes.empty();
}

// The record as a fresh one of that kind: the kind's defaults, nothing allocated.
bool is_default(ScreenRecord& record, std::size_t kind)
{
    if (record.index() != kind || !head_is_default(record))
        return false;
    const BattleScreen* battle = std::get_if<BattleScreen>(&record);
    // For other kinds only the kind and the head are compared, so their own fields aren't covered
    // here.
    if (battle == nullptr)
        return true;
    bool lines_empty = true;
    for (const auto& line : battle->quit_box.lines)
        lines_empty = lines_empty && line.empty();
    return lines_empty && battle->timer == 0 && battle->result == 0 && !battle->quit_box_open &&
           battle->quit_box.x == 0;
}

bool is_default(ScreenRecord& record)
{
    // A default-constructed variant holds its first alternative, which is what a released record
    // must go back to.
    return is_default(record, ScreenRecord{}.index());
}

TEST(ScreenRecord, ReleaseFreesEverything)
{
    ScreenRecord record;
    fill(record, 3);
    screen_record_release(record);
    EXPECT_TRUE(is_default(record));
}

TEST(ScreenRecord, TextBlockMoveHandsOverItsLines)
{
    TextBlock source;
    source.lines[0] = {1, 2, 3};
    source.lines[5] = {9};
    source.size = 12;
    // Finding this same address in the target proves that the storage was handed over and not
    // copied.
    const std::int16_t* storage = source.lines[0].data();
    TextBlock target;
    target.lines[0] = {7, 7};
    target = std::move(source);
    EXPECT_EQ(target.lines[0].data(), storage);
    EXPECT_EQ(target.lines[5], std::vector<std::int16_t>{9});
    EXPECT_EQ(target.size, 12);
    for (const auto& line : source.lines)
        EXPECT_TRUE(line.empty());
    EXPECT_EQ(source.size, 12); // plain fields are copied

    TextBlock built(std::move(target));
    EXPECT_EQ(built.lines[0].data(), storage);
    EXPECT_TRUE(target.lines[0].empty());
}

TEST(ScreenRecord, RepeatedStateEntriesLeakNothing)
{
    auto front_end = std::make_unique<FrontEnd>();
    Ui ui;
    for (int n = 0; n < 200; ++n) {
        // Filling before each entry gives every state change a BattleScreen's allocations to drop.
        fill(front_end->screen, n);
        enter_front_end_state(*front_end, ui, n % kFrontEndStateCount);
        const std::size_t kind = screen_row(n % kFrontEndStateCount).fresh_record().index();
        EXPECT_TRUE(is_default(front_end->screen, kind)) << n;
        EXPECT_EQ(front_end->state, n % kFrontEndStateCount);
    }
    fill(front_end->screen, 1);
    front_end->glyph_art.loaded = true;
    front_end->glyph_art.thin.glyphs[std::int8_t('A')] = Glyph{1, 0, 8, 10, 12};
    front_end_release(*front_end);
    EXPECT_TRUE(is_default(front_end->screen));
    EXPECT_FALSE(front_end->glyph_art.loaded);
    EXPECT_TRUE(front_end->glyph_art.thin.glyphs.empty());
    fill(front_end->screen, 2);
    front_end.reset(); // the destructor releases a filled record too
    // Comes after the reset, so memory the destructor failed to free would count as leaked.
    QT_LEAK_CHECK();
}

#undef QT_LEAK_CHECK

} // namespace
