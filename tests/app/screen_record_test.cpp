#include "frontend/screen_record.h"

#include <gtest/gtest.h>

#include <memory>

#include "frontend/front_end.h"
#include "ui/text_block.h"
#include "ui/ui.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define QT_LEAK_CHECK() EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0)
#else
#define QT_LEAK_CHECK() (void)0
#endif

namespace {

void fill(ScreenRecord& record, int n)
{
    record.title = std::string(100, char('a' + n % 26));
    record.lines.assign(8, std::string(64, 'x'));
    record.tables.assign(4, std::vector<std::int32_t>(50, n));
    record.values["one"] = std::vector<std::int32_t>(30, n);
    record.values[std::string(40, 'k')] = {1, 2, 3};
    for (ScreenPanel& panel : record.panels) {
        panel.items.assign(20, n);
        panel.caption = std::string(50, 'c');
    }
    for (TextBlock& text : record.texts) {
        for (auto& line : text.lines)
            line.assign(40, std::int16_t(n));
        text.x = n;
    }
    record.link = &record.tables;
    record.cursor = n;
}

bool is_default(const ScreenRecord& record)
{
    bool lines_empty = true;
    for (const TextBlock& text : record.texts) {
        for (const auto& line : text.lines)
            lines_empty = lines_empty && line.empty();
        lines_empty = lines_empty && text.x == 0;
    }
    bool panels_empty = true;
    for (const ScreenPanel& panel : record.panels)
        panels_empty = panels_empty && panel.items.empty() && panel.caption.empty();
    return record.title.empty() && record.lines.empty() && record.tables.empty() && record.values.empty() &&
           panels_empty && lines_empty && record.link == nullptr && record.cursor == 0;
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
        fill(front_end->screen, n);
        enter_front_end_state(*front_end, ui, n % kFrontEndStateCount);
        EXPECT_TRUE(is_default(front_end->screen)) << n;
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
    QT_LEAK_CHECK();
}

} // namespace
