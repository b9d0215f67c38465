/*
 * Reads timeline files out of a core pack made for the test and checks the Timeline that
 * ui_timeline returns for a name. TimelinesPacks turns a map of names and texts into that pack and
 * owns the Ui the requests go through. The first tests check how forms, defaults and odd values
 * are read. The last two check the cache in the Ui: a timeline once read is answered from there by
 * the same pointer, while a failed request leaves nothing behind.
 */
#include "ui/timelines/ui_timelines.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/support/ui_test_packs.h"
#include "ui/ui.h"

namespace {

// The timeline files of a test in the core pack, indexed as the image list would.
class TimelinesPacks {
public:
    // Starts from texts alone, so a test needs no files of its own. Check opened() before relying
    // on ui().
    explicit TimelinesPacks(const std::map<std::string, std::string>& files)
        : packs_(timelines_packs(files)), set_(packs_)
    {
        set_.index_entries(packs_);
    }
    Ui& ui() { return set_.ui(); }
    bool opened() const { return set_.opened(); }

private:
    static std::vector<ui_test::TestPack> timelines_packs(const std::map<std::string, std::string>& files)
    {
        // The key of the map becomes the path: "t" is stored as ui/timelines/t.sexp, the path
        // ui_timeline looks for when asked for "t".
        ui_test::TestPack core{"core", {}, {}};
        for (const auto& [name, text] : files)
            core.entries["ui/timelines/" + name + ".sexp"] = text;
        return {core};
    }
    // Has to stay above set_: members are built in the order they are declared, and set_ is built
    // from packs_.
    std::vector<ui_test::TestPack> packs_;
    ui_test::UiPacks set_;
};

// One file "t" of the text.
std::map<std::string, std::string> timelines_one(const std::string& text)
{
    return {{"t", text}};
}

TEST(UiTimelines, TheMeterExample)
{
    TimelinesPacks packs(timelines_one(
        ";; a comment\n(timeline meter (parts (part (sprite 7) (depth 2))) (frame (place (depth 2))))"));
    ASSERT_TRUE(packs.opened());
    // The form calls itself meter but is asked for as "t". The file's name decides, not the name
    // inside.
    const Timeline* t = ui_timeline(packs.ui(), "t");
    ASSERT_NE(t, nullptr);
    // The text gives no fps, so this is the default.
    EXPECT_EQ(t->fps, 60);
    EXPECT_EQ(t->sprites, std::vector<std::int32_t>{7});
    EXPECT_EQ(t->depths, std::vector<std::int32_t>{2});
    ASSERT_EQ(t->frames.size(), 1u);
    EXPECT_EQ(t->frames[0].command_count, 1);
    EXPECT_FALSE(t->frames[0].has_background);
    // Only the depth is set, so comparing with this place checks that every other field read from
    // the file has its default.
    TimelinePlace place;
    place.depth = 2;
    EXPECT_EQ(t->frames[0].places, std::vector<TimelinePlace>{place});
    // The comparison above would still hold if the defaults themselves changed, so they are
    // spelled out here: identity matrix, all colour factors 1.
    EXPECT_EQ(place.matrix, (std::array<float, 4>{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(place.color, (std::array<float, 4>{1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST(UiTimelines, FramesAndTheirCommands)
{
    TimelinesPacks packs(timelines_one(
        "(timeline m (fps 24) (va 0x1234) (frames 2) word\n"
        "  (parts (part (sprite 3) (depth 1) (handle 9)) stray (part (depth 4)) (part (sprite 5)))\n"
        "  (frame (background 0xff000000) (play) (place (depth 1) (x 10)))\n"
        "  (frame (background))\n"
        "  (frame (stop) (event 1) (command x) (whatever) atom\n"
        "    (place (character 3) (depth -2) (move 1) (matrix 2 0) (x 1.5) (y -2.25) (color 0.5 0x1p-1 "
        "junk))\n"
        "    (place (matrix 0.5 1 2 3 4) (x \"7\") (y 1e3) (color)))\n"
        "  (other (frame (place))))"));
    ASSERT_TRUE(packs.opened());
    const Timeline* t = ui_timeline(packs.ui(), "t");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->fps, 24);
    // The bare word between the parts is passed over. A part without a sprite gets -1 and one
    // without a depth gets 0, so both lists stay the same length and an index names the same part
    // in each.
    EXPECT_EQ(t->sprites, (std::vector<std::int32_t>{3, -1, 5}));
    EXPECT_EQ(t->depths, (std::vector<std::int32_t>{1, 4, 0}));
    // Three frame forms stand directly in the timeline. The written (frames 2) doesn't limit them,
    // and the frame nested inside (other ...) isn't counted.
    ASSERT_EQ(t->frames.size(), 3u);

    const TimelineFrame& f0 = t->frames[0];
    // Background, play and place: a command counts even when it leaves nothing else in the frame.
    EXPECT_EQ(f0.command_count, 3);
    EXPECT_TRUE(f0.has_background);
    EXPECT_EQ(f0.background, 0xFF000000u);
    ASSERT_EQ(f0.places.size(), 1u);
    EXPECT_EQ(f0.places[0].depth, 1);
    EXPECT_EQ(f0.places[0].x, 10.0f);

    const TimelineFrame& f1 = t->frames[1];
    // A background without a value still counts and still sets the flag, with colour 0.
    EXPECT_EQ(f1.command_count, 1);
    EXPECT_TRUE(f1.has_background);
    EXPECT_EQ(f1.background, 0u);
    EXPECT_TRUE(f1.places.empty());

    const TimelineFrame& f2 = t->frames[2];
    // Stop, event, command, whatever and two places make 6. Unknown forms count, the bare word
    // atom does not.
    EXPECT_EQ(f2.command_count, 6);
    ASSERT_EQ(f2.places.size(), 2u);
    const TimelinePlace& a = f2.places[0];
    EXPECT_EQ(a.depth, -2);
    EXPECT_EQ(a.move, 1);
    // Two values were given, so the last two keep the identity's 0 and 1.
    EXPECT_EQ(a.matrix, (std::array<float, 4>{2.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(a.x, 1.5f);
    EXPECT_EQ(a.y, -2.25f);
    // strtof's leading number: hexadecimal floats count, words give 0; missing values stay 1.
    EXPECT_EQ(a.color, (std::array<float, 4>{0.5f, 0.5f, 0.0f, 1.0f}));
    const TimelinePlace& b = f2.places[1];
    EXPECT_EQ(b.depth, 0);
    EXPECT_EQ(b.move, 0);
    // Five values were given; the fifth is dropped.
    EXPECT_EQ(b.matrix, (std::array<float, 4>{0.5f, 1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(b.x, 0.0f); // a quoted string is not a number
    EXPECT_EQ(b.y, 1000.0f);
    EXPECT_EQ(b.color, (std::array<float, 4>{1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST(UiTimelines, TheLastFormIsKept)
{
    TimelinesPacks packs(timelines_one("(timeline a (fps 30) (parts (part (sprite 1))) (frame) (frame))\n"
                                       "(other (fps 12))\n"
                                       "(timeline b (parts (part (sprite 2) (depth 5))))"));
    ASSERT_TRUE(packs.opened());
    const Timeline* t = ui_timeline(packs.ui(), "t");
    ASSERT_NE(t, nullptr);
    // Timeline b replaces a as a whole. It names no fps, so it gets the default 60, neither a's 30
    // nor the 12 of the other form, and a's two frames are gone as well.
    EXPECT_EQ(t->fps, 60);
    EXPECT_EQ(t->sprites, std::vector<std::int32_t>{2});
    EXPECT_EQ(t->depths, std::vector<std::int32_t>{5});
    EXPECT_TRUE(t->frames.empty());
}

TEST(UiTimelines, ANameIsReadOnce)
{
    TimelinesPacks packs(std::map<std::string, std::string>{{"meter", "(timeline meter (fps 30))"}});
    Ui& ui = packs.ui();
    const Timeline* first = ui_timeline(ui, "meter");
    ASSERT_NE(first, nullptr);
    // The file can no longer be had: a second request is answered from the cache.
    ui.file_packs.clear();
    testing::internal::CaptureStderr();
    // The same pointer, not just an equal timeline: callers may hold on to it. The empty stderr
    // shows that no pack was searched.
    EXPECT_EQ(ui_timeline(ui, "meter"), first);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(first->fps, 30);
    // A later entry does not move the first.
    ui.file_packs["ui/timelines/other.sexp"] = "core";
    // This request fails, since the core pack was built without such a file. Its message is
    // captured only to keep it out of the test's output.
    testing::internal::CaptureStderr();
    EXPECT_EQ(ui_timeline(ui, "other"), nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ui_timeline(ui, "meter"), first);
}

TEST(UiTimelines, MissingFilesAreReadAgainAtEveryRequest)
{
    TimelinesPacks packs(std::map<std::string, std::string>{{"empty", ";; nothing here\n(table x)"},
                                                            {"broken", "(timeline b"}});
    Ui& ui = packs.ui();
    // The second round must print the same line again, which it would not if the first failure had
    // been remembered.
    for (int i = 0; i < 2; ++i) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(ui_timeline(ui, "absent"), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "ui: no pack holds ui/timelines/absent.sexp\n");
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(ui_timeline(ui, "broken"), nullptr);
    // rfind from position 0 matches only at the start, so this checks the beginning of the message
    // and leaves the parser's own detail open.
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("ui: can't parse ui/timelines/broken.sexp", 0),
              0u);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ui_timeline(ui, "empty"), nullptr);
    // A file that parses but holds no timeline form gives null without a message.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // None of the failures left an entry, so a file that turns up later can still be read.
    EXPECT_TRUE(ui.timelines.empty());
}

} // namespace
