/*
 * Builds snapshots, queues and times in memory, has them written as save text and compares that
 * text with golden files, expected pieces or Python's calendar. The golden tests hold a whole save
 * to the exact byte, while the edge cases apply one change at a time to a default snapshot and
 * search the text for pieces. The queue writer and the time text are also called on their own, for
 * counts and times outside the normal range. Nothing is parsed back here, so these tests fix the
 * written form and not the round trip.
 */
#include "save/save_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "save/save_rumble_writer.h"
#include "save/save_samples.h"
#include "save/save_snapshot.h"
#include "support/test_support.h"

namespace {

std::string golden_text(const char* name)
{
    return qt_test::read_file(qt_test::fixtures_dir() / "save" / name);
}

TEST(SaveSerialise, DefaultSnapshotGivesTheGoldenText)
{
    const auto snapshot = std::make_unique<SaveSnapshot>();
    // The whole text is compared, so even a changed space or line break in the writer needs a new
    // golden file.
    EXPECT_EQ(save_serialise(*snapshot), golden_text("default_save.sexp"));
}

TEST(SaveSerialise, SeededSnapshotGivesTheGoldenText)
{
    const auto snapshot = std::make_unique<SaveSnapshot>();
    // The 7 and sample_save.sexp belong together: another number here, or a change in how the
    // sample is filled, calls for a new file.
    fill_sample_snapshot(*snapshot, 7);
    EXPECT_EQ(save_serialise(*snapshot), golden_text("sample_save.sexp"));
}

// One change to a default snapshot and the pieces its text must hold and must not hold.
struct WriterCase {
    const char* name;
    std::function<void(SaveSnapshot&)> change;
    // Many pieces include the line break before them or the closing brackets after them, so they
    // also fix the indentation and show that nothing follows in the list.
    std::vector<std::string> holds;
    std::vector<std::string> lacks;
};

// The name must be shorter than the field: strlen bytes are copied without a terminator, and the
// zero that ends the name comes from the memset before.
void set_name(BattleSlotEntry& entry, const char* name)
{
    std::memset(entry.name, 0, sizeof entry.name);
    std::memcpy(entry.name, name, std::strlen(name));
}

TEST(SaveSerialise, EdgeCasesOfTheFormats)
{
    const WriterCase cases[] = {
        {"time 0", [](SaveSnapshot&) {}, {"(save (version 1) (written \"1970-01-01T00:00:00Z\"))\n"}, {}},
        {"pilot name empty",
         [](SaveSnapshot& s) { s.profile.pilot_name.fill(-1); },
         {"(pilot (name))\n"},
         {}},
        {"pilot name of ten codes",
         [](SaveSnapshot& s) {
             // All ten places get different codes, so a lost last code or a wrong order would
             // show.
             for (int i = 0; i < 10; ++i)
                 s.profile.pilot_name[std::size_t(i)] = std::int16_t(i + 1);
         },
         {"(pilot (name 1 2 3 4 5 6 7 8 9 10))\n"},
         {}},
        {"garage name empty", [](SaveSnapshot&) {}, {"(garage 0 (name) (body -1)"}, {}},
        {"slot without a name",
         [](SaveSnapshot& s) { s.garages.owned[3].garage = 3; },
         {"(item 3 (kind -1) (part -1) (tune 0) (garage 3))\n"},
         {"(item 3 (kind -1) (part -1) (tune 0) (garage 3) (name"}},
        {"slot of garage -1 with a name",
         [](SaveSnapshot& s) { s.garages.owned[4].name[0] = 12; },
         {"(item 4 (kind -1) (part -1) (tune 0) (garage -1) (name 12))\n"},
         {}},
        {"the empty pattern with a kind but no part",
         [](SaveSnapshot& s) { s.garages.owned[5].kind = 2; },
         {},
         {"(item 5"}},
        {"a part bought and not yet fitted, named or tuned",
         [](SaveSnapshot& s) {
             // The kind is the same as in the case before; the part alone makes the item worth a
             // line. Leaving it out would lose a bought part that has no garage, name or tune yet.
             s.garages.owned[5].kind = 2;
             s.garages.owned[5].part = 9;
         },
         {"(item 5 (kind arm) (part 9) (tune 0) (garage -1))\n"},
         {}},
        {"playlist all empty",
         [](SaveSnapshot& s) {
             // A playlist without name or songs still gets its line, with both lists empty.
             s.profile.music.playlists[0].fill(-1);
             s.profile.music.names[0].fill(-1);
         },
         {"(playlist 0 (name) (songs))"},
         {}},
        {"playlist with holes",
         [](SaveSnapshot& s) {
             // A song's place matters, so the -1 holes before the last song are written and only
             // the empty tail is dropped: places 0 and 3 give 7 -1 -1 12.
             auto& p = s.profile.music.playlists[1];
             p.fill(-1);
             s.profile.music.names[1].fill(-1);
             p[0] = 7;
             p[3] = 12;
         },
         {"(playlist 1 (name) (songs 7 -1 -1 12))"},
         {}},
        {"song state 3",
         [](SaveSnapshot& s) {
             // States 1 and 2 have words and 3 has none, so it is written as a number. The songs
             // come out by index, not in the order set here, and those in state 0 are left out.
             s.story.songs[12] = 3;
             s.story.songs[2] = 1;
             s.story.songs[209] = 2;
         },
         {"(songs (2 bought) (12 3) (209 heard))"},
         {}},
        {"kind 6",
         [](SaveSnapshot& s) {
             // Kind 3 has the word back, while 6 has no word and stays a number, so the value
             // isn't lost. The odd tune of -99 is written as it is.
             s.garages.owned[0].kind = 6;
             s.garages.owned[0].tune = 5;
             s.garages.owned[1].kind = 3;
             s.garages.owned[1].tune = -99;
         },
         {"(item 0 (kind 6) ", "(item 1 (kind back) (part -1) (tune -99)"},
         {}},
        {"control 2 and jump -1",
         [](SaveSnapshot& s) {
             // Values without a word, here control 2 and button -1, are written as numbers beside
             // the words. Place 6 of the buttons is the one written as jump.
             s.profile.buttons.control = 2;
             s.profile.buttons.view_change = 1;
             s.profile.buttons.buttons[6] = -1;
         },
         {"(buttons (control 2) (view-change reverse) (beginner 0)\n", "(jump -1)"},
         {}},
        {"default buttons",
         [](SaveSnapshot&) {},
         {"(buttons (control standard) (view-change normal) (beginner 0)\n  (arm-a right-trigger) (arm-b "
          "left-trigger) (back-a b) (back-b y) (left-step black) (right-step white) (jump a) (camouflage "
          "x))\n"},
         {}},
        {"colour owned once and twice",
         [](SaveSnapshot& s) {
             // An entry of 1 is written as a bare index and any higher one as a pair of index and
             // value, so 1 and 2 give 0 (5 2). Entries of 0 are left out.
             s.garages.colors_owned[5] = 2;
             s.garages.colors_owned[0] = 1;
             s.garages.stickers_owned[205] = 255;
         },
         {"\n  (colors-owned 0 (5 2))\n  (stickers-owned (205 255)))\n"},
         {}},
        {"no garage unlocked", [](SaveSnapshot& s) { s.garages.unlocked = 0; }, {"(unlocked)"}, {}},
        {"garages 0, 1 and 31 unlocked",
         [](SaveSnapshot& s) { s.garages.unlocked = 0x80000003u; },
         {"(garages (selected -1) (unlocked 0 1 31)\n"},
         {}},
        {"a tournament flag of 255 reads -1",
         [](SaveSnapshot& s) { s.story.won_tournaments[0] = 255; },
         {"(tournament-won -1 0 0"},
         {}},
        // The reader takes only the rules' choices: any other value is written as retail.
        {"rules that are no choice are written as retail",
         [](SaveSnapshot& s) {
             // The last three values, 3, 200 and -7, are not among the choices, and each is
             // replaced by 1.
             s.story.rules = CheatRules{0, 0, 3, 200, -7};
         },
         {"(tune-divisor 1) (shop-divisor 1) (money-won 1))\n"},
         {}},
        {"rules that are choices",
         [](SaveSnapshot& s) {
             // 0, 4 and 10 are valid choices and must come through unchanged; a 0 divisor in
             // particular is not taken for a missing value.
             s.story.rules = CheatRules{1, 0, 0, 4, 10};
         },
         {"(cheated true) (infinite-money false) (tune-divisor 0) (shop-divisor 4) (money-won 10))\n"},
         {}},
        {"events 0 and 159",
         [](SaveSnapshot& s) {
             // The events are bits in 32-bit words: the top bit of word 4 is event 4 * 32 + 31 =
             // 159. The unlocked garages above work the same way within one word, where 0x80000003
             // gives 0, 1 and 31.
             s.story.events_done[0] = 1;
             s.story.events_done[4] = 0x80000000u;
         },
         {"\n  (events-done 0 159)\n"},
         {}},
        // The rumble forms.
        {"empty contexts are one line each",
         [](SaveSnapshot&) {},
         {"(rumble 3 (regular-quota 0) (entrants 0) (fixed-queued false) (pool-queued 0 0 0 0 0 0 0 0))\n"},
         {"(queue", "(roster"}},
        {"count 0 with drawable 1",
         [](SaveSnapshot& s) { s.rumble[0].queues[2].drawable = 1; },
         {"\n  (queue 2 (drawable 1) (count 0) (out 0) (ready 0)))\n"},
         {"(ticket"}},
        {"tournament wins over pool",
         [](SaveSnapshot& s) {
             // The first ticket has both a pool and a tournament, and only the tournament 12 is
             // written. A negative last value, -1 or -7, means the pool is written instead,
             // followed by the fourth value unless that is negative too: 40 alone, then 40 3.
             RumbleQueue& q = s.rumble[1].queues[0];
             q.count = 3;
             q.tickets[0] = RumbleTicket{4, 2, 40, 3, 12};
             q.tickets[1] = RumbleTicket{5, 1, 40, -1, -1};
             q.tickets[2] = RumbleTicket{6, 0, 40, 3, -7};
         },
         {"\n    (ticket 4 fixed (tournament 12))\n    (ticket 5 primary (pool 40))\n    (ticket 6 alternate "
          "(pool 40 3)))"},
         {}},
        {"kinds 5 and -1 as numbers",
         [](SaveSnapshot& s) {
             // Only the kinds 0, 1 and 2 are shown with words, in the case above; 5 and -1 have
             // none and must appear as plain numbers.
             RumbleQueue& q = s.rumble[1].queues[1];
             q.count = 2;
             q.tickets[0] = RumbleTicket{1, 5, 2, -1, -1};
             q.tickets[1] = RumbleTicket{1, -1, 2, -1, -1};
         },
         {"(ticket 1 5 (pool 2))\n    (ticket 1 -1 (pool 2)))"},
         {}},
        {"only the name differs",
         [](SaveSnapshot& s) { set_name(s.rumble[2].roster[4], "Ba\"r\\"); },
         {"\n  (roster 4 (player -2) (name \"Ba\\\"r\\\\\") (level 0) (ai-profile 0) (value 0) (queue 0)\n   "
          " "
          "(ticket 0 alternate (pool 0))\n    (build (f_00 0) (body 0 0) (leg 0 0) (weapons (0 0) (0 0) (0 "
          "0) "
          "(0 0)) (chip 0 0) (color 0) (sticker 0) (option 0 0 0 0 0 0 0 0 0 0))\n    (pilot (identity 0) "
          "(gantrek-identity 0) (team 0) (f_06 0) (destruction-value 0 0 0 0 0) (reaction 0) (f_1a 0))\n    "
          "(start false 0 0 0)))\n"},
         {"(roster 3"}},
        {"destruction values as integers",
         [](SaveSnapshot& s) {
             // The fractions are cut towards zero, so -2.5 gives -2 and not -3. 1e20 is held at
             // the largest 32-bit number, since converting a float out of range straight to an
             // integer is undefined in C++. The 200 comes out as -56, the same eight bits read as
             // signed.
             BattleSlotEntry& e = s.rumble[0].roster[0];
             e.destruction_base = 1500.75f;
             e.destruction_at_mid = -2.5f;
             e.destruction_at_max = 1e20f;
             e.destruction_mid = 200;
             e.destruction_negative = -3;
         },
         {"(destruction-value 1500 -2 2147483647 -56 -3)"},
         {}},
        {"a full 40-byte name stays in its field",
         [](SaveSnapshot& s) {
             // The name fills its field and leaves no zero to end it, so the writer has to stop by
             // the field's size and gives 39 letters. The X would show up as NX if the writer ran
             // on into reserved_173.
             BattleSlotEntry& e = s.rumble[0].roster[1];
             std::memset(e.name, 'N', sizeof e.name);
             e.reserved_173[0] = 'X';
         },
         {"(name \"" + std::string(39, 'N') + "\")"},
         {"NX"}},
    };
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new snapshot for each case keeps one case's change out of the next one's text.
        auto snapshot = std::make_unique<SaveSnapshot>();
        c.change(*snapshot);
        const std::string text = save_serialise(*snapshot);
        for (const std::string& piece : c.holds)
            EXPECT_NE(text.find(piece), std::string::npos) << piece;
        for (const std::string& piece : c.lacks)
            EXPECT_EQ(text.find(piece), std::string::npos) << piece;
    }
}

// The count in the text must equal the number of ticket forms after it, whatever the queue itself
// claims: 100 is written as 72 and -4 as 0. The forms are therefore counted as well as the number
// checked.
TEST(SaveWriteQueue, CountsAreClampedToTheTicketsWritten)
{
    RumbleContext context{};
    const struct {
        std::int32_t count, written;
    } cases[] = {{100, 72}, {72, 72}, {-4, 0}, {5, 5}};
    for (const auto& c : cases) {
        // Each case works on a fresh copy of a zeroed queue, so only the count differs between
        // them.
        RumbleQueue queue = context.queues[0];
        queue.count = c.count;
        const std::string text = save_write_queue(queue, 0);
        EXPECT_NE(text.find("(count " + std::to_string(c.written) + ")"), std::string::npos) << c.count;
        std::size_t tickets = 0;
        for (std::size_t at = text.find("(ticket"); at != std::string::npos;
             at = text.find("(ticket", at + 1))
            ++tickets;
        EXPECT_EQ(tickets, std::size_t(c.written)) << c.count;
    }
}

// The time string against Python's own calendar.
TEST(SaveTimeText, MatchesPythonsUtcCalendar)
{
    // Besides the leap day these are the epoch, the first second that doesn't fit a signed 32-bit
    // time, the second before the epoch, and the last second of the year 9999, the latest year
    // with four digits.
    const std::int64_t times[] = {0,  1700000000,    951782400 /* 2000-02-29 */, 2147483648LL,
                                  -1, 253402300799LL};
    // The script prints one line per time in the order of the list, so its output can be compared
    // as one text. The comma after the last number is allowed in a Python tuple.
    std::string script = "from datetime import datetime, timezone\nfor t in (";
    for (const std::int64_t t : times)
        script += std::to_string(t) + ",";
    // Without timezone.utc, Python would use the machine's own time zone and the result would
    // depend on where the test runs.
    script += "):\n    print(datetime.fromtimestamp(t, timezone.utc).strftime('%Y-%m-%dT%H:%M:%SZ'))\n";
    qt_test::TempDir dir;
    qt_test::write_file(dir / "times.py", script);
    const std::string command = std::string(QT_SYSTEM_PYTHON3) + " " + (dir / "times.py").string();
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        output += buffer;
    // The output is read to its end first, and a script that failed stops the test here instead of
    // showing up as a puzzling text difference.
    ASSERT_EQ(pclose(pipe), 0);
    std::string expected;
    for (const std::int64_t t : times)
        expected += save_time_text(t) + "\n";
    EXPECT_EQ(output, expected);
}

// At these extremes the year doesn't fit the int in struct tm, so gmtime reports failure instead
// of a date. The text must then be that of time 0, still a well-formed date.
TEST(SaveTimeText, ATimeGmtimeCannotHoldGivesTimeZero)
{
    EXPECT_EQ(save_time_text(INT64_MAX), "1970-01-01T00:00:00Z");
    EXPECT_EQ(save_time_text(INT64_MIN), "1970-01-01T00:00:00Z");
}

} // namespace
