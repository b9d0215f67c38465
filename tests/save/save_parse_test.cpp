/*
 * Feeds save_parse the writer's own text, whole or with small edits, and checks the result, the
 * message and the stored fields. base_snapshot fills a snapshot, base_text serialises it and
 * replaced swaps one exact piece of that text before it is parsed. The edits depend on the
 * writer's spelling, order and spacing: when save_serialise changes its layout, replaced reports
 * the piece it can't find, and the tables here have to follow. Written times are compared with
 * Python and the date command instead of literal numbers.
 */
#include "save/save_parse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "save/save_snapshot.h"
#include "save/save_writer.h"

namespace {

// A save with one of everything the mutations touch: an item, two queue tickets, a queue
// of 72 tickets and a roster entry.
std::unique_ptr<SaveSnapshot> base_snapshot()
{
    auto s = std::make_unique<SaveSnapshot>();
    // The writer turns this into (item 0 (kind arm) (part 17) (tune 5) (garage 2) (name 30 31)),
    // so the -1 codes that fill up the name are left out. Several edits search for exactly this
    // text.
    s->garages.owned[0] = OwnedPart{2, 5, 2, 17, {30, 31, -1, -1, -1, -1, -1, -1, -1}};
    RumbleQueue& q = s->rumble[0].queues[0];
    q.count = 2;
    // The three kinds of ticket used here give the three spellings the edits need: this one
    // becomes (ticket 5 primary (pool 12)), the next (ticket 7 fixed (tournament 2)), and those of
    // the full queue (ticket 1 alternate (pool 3 4)). A place of -1 is not written.
    q.tickets[0] = RumbleTicket{5, 1, 12, -1, -1};
    q.tickets[1] = RumbleTicket{7, 2, -1, -1, 2};
    RumbleQueue& full = s->rumble[0].queues[1];
    // 72 tickets fill a queue, so one more in an edit is the first that has no slot.
    full.count = 72;
    for (RumbleTicket& t : full.tickets)
        t = RumbleTicket{1, 0, 3, 4, -1};
    BattleSlotEntry& e = s->rumble[0].roster[0];
    e.player = -1;
    // Copies the three letters without a terminator; the rest of the name is zero already.
    std::memcpy(e.name, "Ace", 3);
    e.ticket = RumbleTicket{9, 1, 40, -1, -1};
    return s;
}

std::string base_text()
{
    return save_serialise(*base_snapshot());
}

// Only the first occurrence changes. A short piece therefore hits the first form that contains it,
// and a later form is reached by naming its number, as "(garage 9 " does.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    // EXPECT is used because ASSERT can't stand in a function that returns a value. A missing
    // piece fails the test and the text comes back unchanged.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

TEST(SaveParse, TheWritersTextReadsBackEqual)
{
    const auto want = base_snapshot();
    auto got = std::make_unique<SaveSnapshot>();
    // A successful read must leave error alone, which only shows when something is in it
    // beforehand.
    std::string error = "earlier";
    ASSERT_TRUE(save_parse(base_text(), *got, error)) << error;
    EXPECT_EQ(error, "earlier");
    EXPECT_TRUE(got->in_use);
    EXPECT_EQ(save_serialise(*got), base_text());
    // Equal texts would not reveal a field that the writer leaves out, so the garages and the
    // rumble data are compared directly as well.
    EXPECT_EQ(got->garages, want->garages);
    EXPECT_EQ(std::memcmp(&got->rumble, &want->rumble, sizeof got->rumble), 0);
}

// One line edit of the base text per message.
TEST(SaveParse, EveryMessageFromOneEdit)
{
    // One letter too many: a name of 39 bytes is accepted further down, where the byte after it
    // has to stay zero.
    const std::string name40(40, 'n');
    const std::string tickets72 = "(ticket 1 alternate (pool 3 4)))";
    // The message depends on what the edit does to the forms, not just on where it is made.
    // Unknown heads are skipped, so renaming (garage 9 to (note 9 gives no complaint about the
    // word; the save then lacks a garage and is reported as missing forms.
    const struct {
        // Long pieces are there to reach a later form. "(entrants 0)" alone would be found in the
        // first rumble form, while a piece that starts with "(rumble 3 " can only be found in the
        // last.
        const char* from;
        // An empty text removes the piece.
        std::string to;
        // Compared in full, with the offending number or word. One zero fewer in (tournament-won)
        // leaves 55 of its 56 values, and the message gives the 55 that were found.
        std::string message;
    } cases[] = {
        // The document.
        {"(save (version 1)", "(save (version 2)", "save version 2, this game reads 1"},
        {"(save (version 1) (written \"1970-01-01T00:00:00Z\"))", "(save)", "missing (version)"},
        {"(version 1)", "(version \"1\")", "expected a number"},
        {"(garage 9 ", "(note 9 ", "the save is missing forms"},
        {"(rumble 3 ", "(note 3 ", "the save is missing forms"},
        {"(save (version 1)", "(version (version 1)", "the save is missing forms"},
        {"(records ", "(recorded ", "the save is missing forms"},
        // The story.
        {"(day 0)", "(day x)", "not a number: x"},
        {"(beaten false)", "(beaten no)", "missing (beaten true|false)"},
        {"(lineup -1 -1 -1 -1)", "(lineup -1)", "(lineup) has 1 values"},
        {"(tournament-won 0 0 0", "(tournament-won 0 0", "(tournament-won) has 55 values"},
        {"(events-done)", "(events-done 160)", "event row 160 out of range"},
        {"(events-done)", "", "missing (events-done)"},
        {"(songs)", "(songs (210 heard))", "song 210 out of range"},
        {"(songs)", "(songs (3 sold))", "unknown word: sold"},
        {"(songs)", "(songs 3)", "expected a number"},
        {"(songs)", "", "missing (songs)"},
        {"(pool 5 -1 ", "(pool 5 ", "bad (pool id primary alternate0..7)"},
        {"(pool 5 ", "(pool 272 ", "pool 272 out of range"},
        {"\n  (pool 5 -1 -1 -1 -1 -1 -1 -1 -1 -1)", "", "(pools) needs all 272"},
        {"(pools", "(pools\n  (pool 5 -1 -1 -1 -1 -1 -1 -1 -1 -1)", "(pools) needs all 272"},
        {"(tune-divisor 1)", "(tune-divisor 3)", "(tune-divisor) 3 is no choice"},
        {"(shop-divisor 1)", "(shop-divisor 0)", "(shop-divisor) 0 is no choice"},
        {"(money-won 1)", "(money-won 3)", "(money-won) 3 is no choice"},
        {"(cheated false)", "", "missing (cheated true|false)"},
        // The garages.
        {"(unlocked 0 1 2)", "(unlocked 32)", "garage bit 32 out of range"},
        {"(unlocked 0 1 2)", "", "missing (unlocked)"},
        {"(colors-owned)", "(colors-owned 57)", "colors-owned 57 out of range"},
        {"(stickers-owned)", "(stickers-owned (206 1))", "stickers-owned 206 out of range"},
        {"(stickers-owned)", "", "missing (stickers-owned)"},
        {"(garage 9 ", "(garage 10 ", "garage 10 out of range"},
        {"(garage 9 (name)", "(garage 9 (name 1 2 3 4 5 6 7 8 9 10)", "(name) has 10 values"},
        {"(garage 9 (name) (body -1) (leg -1) (arm -1 -1)", "(garage 9 (name) (body -1) (leg -1) (arm 4)",
         "(arm) has 1 values"},
        {"(garage 9 (name) (body -1)", "(garage 9 (name)", "missing (body)"},
        {"(item 0 ", "(item 255 ", "item 255 out of range"},
        {"(kind arm)", "(kind wheel)", "unknown word: wheel"},
        {"(kind arm)", "(kind)", "unknown word: "},
        // The pilot and the rest.
        {"(pilot (name 0 0 0 0 0 0 0 0 0 0))", "(pilot (name 0 0 0 0 0 0 0 0 0 0 0))",
         "(name) has 11 values"},
        {"(saves 0)", "", "missing (saves)"},
        {"(playlist 7 ", "(playlist 8 ", "playlist 8 out of range"},
        {"\n  (playlist 7 (name 0 0 0 0 0 0 0 0 0) (songs 0 0 0 0 0 0 0 0 0 0 0 0))", "",
         "(music) needs all eight playlists"},
        {"(sonic-amp-stock 0 0 0 0 0 0 0 0 0 0)", "(sonic-amp-stock 0)", "(sonic-amp-stock) has 1 values"},
        {"(screen-shift 0 0)", "(screen-shift 0)", "(screen-shift) has 1 values"},
        {"(camera-view 1)", "", "missing (camera-view)"},
        {"(control standard)", "(control Standard)", "unknown word: Standard"},
        {"(view-change normal)", "", "unknown word: "},
        {"(beginner 0)", "", "missing (beginner)"},
        {"(jump a)", "(jump start)", "unknown word: start"},
        {"(jump a)", "(jump 0b1)", "unknown word: 0b1"},
        // The rumble forms.
        {"(rumble 3 ", "(rumble 4 ", "rumble 4 out of range"},
        {"(rumble 3 ", "(rumble -1 ", "rumble -1 out of range"},
        {"(rumble 3 (regular-quota 0)", "(rumble 3", "missing (regular-quota)"},
        {"(rumble 3 (regular-quota 0) (entrants 0) (fixed-queued false)",
         "(rumble 3 (regular-quota 0) (entrants 0) (fixed-queued maybe)",
         "missing (fixed-queued true|false)"},
        {"(rumble 3 (regular-quota 0) (entrants 0) (fixed-queued false) (pool-queued 0 0 0 0 0 0 0 0)",
         "(rumble 3 (regular-quota 0) (entrants 0) (fixed-queued false) (pool-queued 1 0)",
         "(pool-queued) has 2 values"},
        {"(rumble 3 (regular-quota 0) (entrants 0) (fixed-queued false) (pool-queued 0 0 0 0 0 0 0 0)",
         "(rumble 3 (regular-quota 0) (entrants 0) (fixed-queued false)", "missing (pool-queued ...)"},
        {"(rumble 3 (regular-quota 0) (entrants 0) (fixed-queued false) (pool-queued 0 0 0 0 0 0 0 0)",
         "(rumble 3 (regular-quota 0) (entrants 0) (fixed-queued false) (pool-queued 0 0 0 0 0 0 0 z)",
         "not a number: z"},
        {"(queue 0 ", "(queue 3 ", "queue 3 out of range"},
        {"(roster 0 ", "(roster 6 ", "roster 6 out of range"},
        {"(queue 0 (drawable 0) (count 2)", "(queue 0 (drawable 0) (count 3)",
         "a queue's tickets don't match its count"},
        {"(queue 0 (drawable 0) (count 2) (out 0)", "(queue 0 (drawable 0) (count 2)", "missing (out)"},
        // A count no queue can hold is one its tickets can't match.
        {"(count 2) (out 0)", "(count -1) (out 0)", "a queue's tickets don't match its count"},
        {"(count 72) (out 0)", "(count 73) (out 0)", "a queue's tickets don't match its count"},
        {"(count 72) (out 0) (ready 0)", "(count 72) (out 0) (ready 0)\n    (ticket 1 alternate (pool 3 4))",
         "ticket 72 out of range"},
        {"(ticket 5 primary (pool 12))", "(ticket 5 PRIMARY (pool 12))", "unknown word: PRIMARY"},
        {"(ticket 5 primary (pool 12))", "(ticket 5 (primary) (pool 12))", "unknown word: "},
        {"(ticket 5 primary (pool 12))", "(ticket 5 primary)", "expected a number"},
        {"(ticket 5 primary (pool 12))", "(ticket five primary (pool 12))", "not a number: five"},
        {"(ticket 9 primary (pool 40))", "(tick 9 primary (pool 40))", "bad (ticket opponent role place)"},
        {"(name \"Ace\")", "(name \"" + name40 + "\")", "bad roster (name)"},
        {"(name \"Ace\")", "(nom \"Ace\")", "bad roster (name)"},
        {"(name \"Ace\") (level 0)", "(name \"Ace\")", "missing (level)"},
        {"(build (f_00 0)", "(build", "bad roster (build)"},
        {"(build (f_00 0) (body 0 0)", "(build (f_00 0) (body 0)", "bad roster (build)"},
        {"(option 0 0 0 0 0 0 0 0 0 0))\n    (pilot", "(option 0 0 0))\n    (pilot", "bad roster (build)"},
        {"(weapons (0 0) (0 0) (0 0) (0 0))", "(weapons (0 0) (0 0) (0 0))", "bad roster (build)"},
        {"(weapons (0 0) (0 0) (0 0) (0 0))", "(weapons (x 0) (0 0) (0 0) (0 0))", "not a number: x"},
        {"(pilot (identity 0)", "(pilot", "missing (identity)"},
        {"(destruction-value 0 0 0 0 0)", "(destruction-value 0 0 0 0)", "(destruction-value) has 4 values"},
        {"(start false 0 0 0)", "(start maybe 1 2 3)", "bad roster (start set x y z)"},
        {"(start false 0 0 0)", "(start false 1 2)", "bad roster (start set x y z)"},
        {"(start false 0 0 0)", "(start true 1 y 3)", "bad roster (start set x y z)"},
    };
    const std::string base = base_text();
    // Too many forms can be as wrong as too few: leaving out pool 5 and giving it twice both end
    // in "(pools) needs all 272".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from + std::string(" -> ") + c.to);
        // A new snapshot for each case, so nothing stored by an earlier one can hide what this one
        // did.
        auto snapshot = std::make_unique<SaveSnapshot>();
        std::string error;
        EXPECT_FALSE(save_parse(replaced(base, c.from, c.to), *snapshot, error));
        EXPECT_EQ(error, c.message);
        // A refused save must not be marked as in use, however far the reader got before the
        // error.
        EXPECT_FALSE(snapshot->in_use);
    }
}

// Edits that the reader takes, and what they store.
TEST(SaveParse, AcceptedEditsAndWhatTheyStore)
{
    const std::string base = base_text();
    const struct {
        const char* name;
        // The edits run in order, each on the text the one before it left, so a later piece may
        // also be found in text put in earlier.
        std::vector<std::pair<std::string, std::string>> edits;
        // A lambda without captures converts to this plain pointer. It gives only true or false,
        // so a failure names the case but not the field.
        bool (*check)(const SaveSnapshot&);
    } cases[] = {
        {"pool-queued keeps whether the low bits are set",
         {{"(pool-queued 0 0 0 0 0 0 0 0)", "(pool-queued 1 0 2 0 0 0 0 -1)"}},
         [](const SaveSnapshot& s) {
             // Only whether a value is zero matters here: 2 and -1 are both stored as 1.
             const std::uint8_t want[8] = {1, 0, 1, 0, 0, 0, 0, 1};
             return std::memcmp(s.rumble[0].pool_queued, want, 8) == 0;
         }},
        {"ticket roles as numbers",
         {{"(ticket 5 primary (pool 12))", "(ticket 5 4 (pool 12 3))"},
          {"(ticket 7 fixed (tournament 2))", "(ticket 7 0x10 (tournament 2) (pool 1 1))"}},
         [](const SaveSnapshot& s) {
             // A role may be a number as well as a word, and 0x10 is read as hexadecimal 16. In
             // the second ticket the tournament comes first, and the (pool 1 1) behind it has no
             // effect, so its row and column stay at -1.
             const RumbleTicket& a = s.rumble[0].queues[0].tickets[0];
             const RumbleTicket& b = s.rumble[0].queues[0].tickets[1];
             return a.kind == 4 && a.pool_row == 12 && a.column == 3 && a.tournament == -1 && b.kind == 16 &&
                    b.pool_row == -1 && b.column == -1 && b.tournament == 2;
         }},
        {"a name of 39 bytes",
         {{"(name \"Ace\")", "(name \"" + std::string(39, 'q') + "\")"}},
         [](const SaveSnapshot& s) {
             // The 39 letters take up bytes 0 to 38, and byte 39 must still be the terminating
             // zero.
             const BattleSlotEntry& e = s.rumble[0].roster[0];
             return std::string(e.name, 39) == std::string(39, 'q') && e.name[39] == 0;
         }},
        {"low bits of a tune and a part row",
         {{"(tune 5)", "(tune 300)"}, {"(body 0 0)", "(body 70000 300)"}},
         [](const SaveSnapshot& s) {
             // Numbers too large for their field keep the low bits instead of being refused: 300 -
             // 256 = 44 in a byte and 70000 - 65536 = 4464 in 16 bits.
             return s.garages.owned[0].tune == 44 && s.rumble[0].roster[0].body.id == 4464 &&
                    s.rumble[0].roster[0].body.tune == 44;
         }},
        {"start coordinates and the destruction values as floats",
         {{"(start false 0 0 0)", "(start true 10 -20 30)"},
          {"(destruction-value 0 0 0 0 0)", "(destruction-value -7 16777217 5 200 -300)"}},
         [](const SaveSnapshot& s) {
             // 16777217 is 2 to the power of 24 plus one, the first whole number a float can't
             // hold, so it is stored as 16777216. The last two values are bytes: 200 fits the
             // unsigned one, and -300 + 256 = -44 lands in the signed one.
             const BattleSlotEntry& e = s.rumble[0].roster[0];
             return e.start_flag == 1 && e.start[0] == 10 && e.start[1] == -20 && e.start[2] == 30 &&
                    e.destruction_base == -7.0f && e.destruction_at_mid == 16777216.0f &&
                    e.destruction_mid == 200 && e.destruction_negative == -44;
         }},
        {"a queue given twice keeps the first form's later tickets",
         {{"(ticket 7 fixed (tournament 2)))",
           "(ticket 7 fixed (tournament 2)))\n  (queue 0 (drawable 0) (count 1) "
           "(out 0) (ready 0)\n    (ticket 8 primary (pool 1)))"}},
         [](const SaveSnapshot& s) {
             // The second form stores its own count and its one ticket but doesn't clear the
             // queue. Opponent 8 replaces 5 in slot 0, while slot 1 still holds opponent 7
             // although the count is now 1.
             const RumbleQueue& q = s.rumble[0].queues[0];
             return q.count == 1 && q.tickets[0].opponent == 8 && q.tickets[1].opponent == 7;
         }},
        {"songs and kinds by word and number",
         {{"(songs)", "(songs (3 bought) (7 heard) (9 2) (12 0x05) (13 none extra))"},
          {"(kind arm)", "(kind \"chip\")"}},
         [](const SaveSnapshot& s) {
             // The words stand for numbers, none for 0, bought for 1 and heard for 2, and either
             // spelling is taken. An additional word in a song's form is ignored, and a quoted
             // "chip" reads like the bare word.
             return s.story.songs[3] == 1 && s.story.songs[7] == 2 && s.story.songs[9] == 2 &&
                    s.story.songs[12] == 5 && s.story.songs[13] == 0 && s.garages.owned[0].kind == 4;
         }},
        {"buttons by word and number",
         {{"(jump a)", "(jump white)"},
          {"(camouflage x)", "(camouflage 0x7)"},
          {"(control standard)", "(control 2)"}},
         [](const SaveSnapshot& s) {
             // Index 6 holds the jump button and index 7 the camouflage button. The word white
             // gives 6, the same as writing the number.
             return s.profile.buttons.buttons[6] == 6 && s.profile.buttons.buttons[7] == 7 &&
                    s.profile.buttons.control == 2;
         }},
        // Numbers the screens and the fights only compare, or look up through checked rows:
        // a World holding them writes them, and they read back as they are.
        {"numbers carried as they are",
         {{"(garages (selected -1)", "(garages (selected 10)"},
          {"(garage 9 (name) (body -1)", "(garage 9 (name) (body 300)"},
          {"(color 0) (sticker 205)", "(color 57) (sticker 206)"},
          {"(lineup -1 -1 -1 -1)", "(lineup 56 -1 -1 -1)"},
          {"(area-selected 0)", "(area-selected 8)"},
          {"(jump a)", "(jump 8)"},
          {"(arm-a right-trigger)", "(arm-a -1)"},
          {"(part 17) (tune 5) (garage 2)", "(part -2) (tune 100) (garage 10)"},
          {"(queue 0 (drawable 0) (count 2) (out 0)", "(queue 0 (drawable 73) (count 2) (out -1)"}},
         [](const SaveSnapshot& s) {
             // None of these is clamped or refused: garage 10 is stored although the garage forms
             // end at 9, and drawable 73 although a queue has 72 tickets. The count has to stay at
             // 2, because it must match the tickets that follow.
             const OwnedPart& p = s.garages.owned[0];
             const RumbleQueue& q = s.rumble[0].queues[0];
             return s.garages.selected == 10 && s.garages.builds[9].body == 300 &&
                    s.garages.builds[0].color == 57 && s.garages.builds[0].sticker == 206 &&
                    s.story.lineup[0] == 56 && s.story.area_selected == 8 &&
                    s.profile.buttons.buttons[6] == 8 && s.profile.buttons.buttons[0] == -1 && p.part == -2 &&
                    p.tune == 100 && p.garage == 10 && q.drawable == 73 && q.count == 2 && q.out == -1;
         }},
        {"an empty queue with counters of its own",
         {{"(rumble 1 (regular-quota 0) (entrants 0) (fixed-queued false) (pool-queued 0 0 0 0 0 0 0 0)",
           "(rumble 1 (regular-quota 0) (entrants 0) (fixed-queued false) (pool-queued 0 0 0 0 0 0 0 0)\n"
           "  (queue 0 (drawable 73) (count 0) (out 0) (ready 0))"},
          {"(jump a)", "(jump -1)"}},
         [](const SaveSnapshot& s) {
             // With a count of 0 no ticket form is needed, and the other counters are kept without
             // regard to it.
             const RumbleQueue& q = s.rumble[1].queues[0];
             return q.drawable == 73 && q.count == 0 && s.profile.buttons.buttons[6] == -1;
         }},
        {"indexes at the top of their ranges",
         {{"(area-selected 0)", "(area-selected 7)"},
          {"(lineup -1 -1 -1 -1)", "(lineup 55 0 -1 -1)"},
          {"(garages (selected -1)", "(garages (selected 9)"},
          {"(garage 9 (name) (body -1) (leg -1) (arm -1 -1) (back -1 -1) (chip -1) (option -1",
           "(garage 9 (name) (body 254) (leg 0) (arm 254 -1) (back -1 254) (chip 254) (option 254"},
          {"(color 0) (sticker 205)", "(color 56) (sticker 461)"},
          {"(part 17) (tune 5) (garage 2)", "(part 32767) (tune 99) (garage 9)"},
          {"(jump a)", "(jump 7)"},
          {"(drawable 0) (count 72) (out 0) (ready 0)", "(drawable 72) (count 72) (out 72) (ready 72)"}},
         [](const SaveSnapshot& s) {
             // The sticker is the exception among these values: 461 doesn't fit its byte and 461 -
             // 256 = 205 is stored, the number the base text had. The others come back whole, up
             // to part 32767, the largest signed 16-bit number.
             const GarageBuild& b = s.garages.builds[9];
             const OwnedPart& p = s.garages.owned[0];
             const RumbleQueue& q = s.rumble[0].queues[1];
             return s.story.area_selected == 7 && s.story.lineup[0] == 55 && s.garages.selected == 9 &&
                    b.body == 254 && b.leg == 0 && b.arm[0] == 254 && b.back[1] == 254 && b.chip == 254 &&
                    b.option[0] == 254 && s.garages.builds[0].color == 56 &&
                    s.garages.builds[0].sticker == 205 && p.part == 32767 && p.tune == 99 && p.garage == 9 &&
                    s.profile.buttons.buttons[6] == 7 && q.drawable == 72 && q.out == 72 && q.ready == 72;
         }},
        {"indexes at the bottom of their ranges",
         {{"(area-selected 0)", "(area-selected -1)"},
          {"(part 17) (tune 5) (garage 2)", "(part -1) (tune -99) (garage -1)"},
          {"(jump a)", "(jump 0)"}},
         [](const SaveSnapshot& s) {
             // The lineup, the selected garage and the parts of garage 9 are not edited. They show
             // that the -1 in the base text is read back as -1 too.
             const OwnedPart& p = s.garages.owned[0];
             return s.story.area_selected == -1 && s.story.lineup[0] == -1 && s.garages.selected == -1 &&
                    s.garages.builds[9].body == -1 && s.garages.builds[9].option[9] == -1 && p.part == -1 &&
                    p.tune == -99 && p.garage == -1 && s.profile.buttons.buttons[6] == 0 &&
                    s.rumble[0].queues[0].count == 2;
         }},
        {"pc-rules choices",
         {{"(tune-divisor 1) (shop-divisor 1) (money-won 1)",
           "(tune-divisor 0) (shop-divisor 4) (money-won 10)"}},
         [](const SaveSnapshot& s) {
             // The values stand in the order cheated, infinite money, tune divisor, shop divisor,
             // money won. A tune divisor of 0 is a valid choice, whereas a shop divisor of 0 is
             // refused in the table of messages.
             return s.story.rules == CheatRules{0, 0, 0, 4, 10};
         }},
        {"no pc-rules form is retail",
         {{"(pc-rules (cheated false) (infinite-money false) (tune-divisor 1) (shop-divisor 1) (money-won "
           "1))",
           ""}},
         [](const SaveSnapshot& s) {
             // The form may be absent as a whole, and the rules are then off with factors of 1.
             // Once it is there it must be complete: without (cheated) it is an error.
             return s.story.rules == CheatRules{0, 0, 1, 1, 1};
         }},
        {"an item without a name keeps its codes",
         {{"(item 0 (kind arm) (part 17) (tune 5) (garage 2) (name 30 31))",
           "(item 0 (kind arm) (part 17) (tune 5) (garage 2) (name 30 31))\n(item 0 (kind leg) (part 1) "
           "(tune 5) "
           "(garage 2))"}},
         [](const SaveSnapshot& s) {
             // The later form sets the kind to 1 for leg. As it has no (name), the codes 30 and 31
             // from the first form stay in place.
             return s.garages.owned[0].kind == 1 && s.garages.owned[0].name[1] == 31;
         }},
        {"two story forms and no buttons",
         {{"(buttons (control standard)",
           "(story (day 3) (money 0) (beaten true) (cycles 0) (days-played 0) "
           "(area-selected 0) (map-spin-money 0) (lineup 1 2 3 4) (events-done 0 159) "
           "(songs) (tournament-won 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "
           "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0))\n(note "}},
         [](const SaveSnapshot& s) {
             // The added story form wins over the first. Events are bits in 32-bit words: 159 = 4
             // * 32 + 31, so it is the top bit of word 4, and event 0 is the lowest bit of word 0.
             // The opening (note takes in what is left of the buttons form, so the buttons keep
             // their defaults.
             return s.story.day == 3 && s.story.beaten == 1 && s.story.events_done[0] == 1 &&
                    s.story.events_done[4] == 0x80000000u && s.story.lineup[3] == 4 &&
                    s.profile.buttons == PlayerButtons{0, 0, 0, {5, 4, 1, 3, 7, 6, 0, 2}};
         }},
        {"two rumble forms of one number",
         {{"(rumble 2 (regular-quota 0)", "(rumble 1 (regular-quota 9)"}},
         [](const SaveSnapshot& s) {
             // The reader counts the rumble forms and not their different numbers. There are still
             // enough of them, so the later form for 1 wins with a quota of 9, and rumble 2 simply
             // keeps its 0.
             return s.rumble[1].regular_quota == 9 && s.rumble[2].regular_quota == 0;
         }},
        {"stray atoms and heads",
         {{"(pilot", "stray 12 \"text\" (unknown 1 2)\n(pilot"}},
         [](const SaveSnapshot& s) { return s.in_use; }},
        {"a playlist twice and one missing",
         {{"(playlist 5 ", "(playlist 2 "}},
         [](const SaveSnapshot& s) {
             // Playlists are counted in the same way: eight forms are present, so a second number
             // 2 is accepted and playlist 5 stays at zero.
             return s.profile.music.playlists[5][0] == 0 && s.profile.music.names[5][0] == 0;
         }},
        {"a form of another head inside a rumble, queue and roster",
         {{"(rumble 0 ", "(rumble 0 (note 1) "},
          {"(count 2) ", "(count 2) (note 1) "},
          {"(player -1)", "(player -1) (note 1)"}},
         [](const SaveSnapshot& s) { return s.rumble[0].roster[0].player == -1; }},
        {"the rumble forms first",
         {{"(save (version 1)", "(rumble 0 (regular-quota 4) (entrants 0) (fixed-queued true) (pool-queued 0 "
                                "0 0 0 0 0 0 0))\n(save (version 1)"},
          {"\n(rumble 0 (regular-quota 0) (entrants 0) (fixed-queued false) (pool-queued 0 0 0 0 0 0 0 0)",
           "\n(note"}},
         [](const SaveSnapshot& s) {
             // Forms before the (save ...) form are read like those after it. The old form for
             // rumble 0 becomes a note, or it would come later and overwrite the quota of 4.
             return s.rumble[0].regular_quota == 4 && s.rumble[0].fixed_queued == 1;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = base;
        for (const auto& [from, to] : c.edits)
            text = replaced(text, from, to);
        auto snapshot = std::make_unique<SaveSnapshot>();
        std::string error;
        // Stops at the first refused text, because the check would otherwise look at a snapshot
        // that was never fully read.
        ASSERT_TRUE(save_parse(text, *snapshot, error)) << error;
        EXPECT_TRUE(c.check(*snapshot));
    }
}

// What a command prints, trimmed; empty when it did not run or failed.
std::string command_output(const std::string& command)
{
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {};
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        out += buffer;
    // A failed command may have printed part of an answer, so its output is thrown away and
    // callers need to test for an empty string only.
    if (pclose(pipe) != 0)
        return {};
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

// The stamp's seconds as Python's calendar.timegm gives them for its six numbers.
std::string python_timegm(const std::string& stamp)
{
    // The expression collects the runs of digits and the first six are used, so a Z at the end
    // makes no difference. calendar.timegm takes them as UTC, whatever time zone the machine has.
    return command_output(std::string(QT_SYSTEM_PYTHON3) +
                          " -c \"import calendar,re,sys; print(calendar.timegm(tuple(int(n) for n in "
                          "re.findall(r'[0-9]+', sys.argv[1])[:6])))\" '" +
                          stamp + "'");
}

std::string date_seconds(const std::string& stamp)
{
    // The -u option is needed for stamps without a Z, which date would otherwise read as local
    // time.
    return command_output("date -u -d '" + stamp + "' +%s");
}

// The stamp against Python's calendar and date(1).
TEST(SaveParse, TheWrittenStamp)
{
    // The stamps cover the quoted and the bare form, a missing Z, a leap day and both ends of the
    // simple range. 2038-01-19T03:14:08Z is 2147483648, one more than a signed 32-bit number
    // holds, and the stamp from 1969 is negative, -14182940.
    const struct {
        const char* written;
        // The bare stamp for the two commands, without the form around it.
        const char* stamp;
    } cases[] = {
        {"(written \"2024-05-01T10:20:30Z\")", "2024-05-01T10:20:30Z"},
        {"(written 2024-05-01T10:20:30Z)", "2024-05-01T10:20:30Z"},
        {"(written \"2000-02-29T00:00:00\")", "2000-02-29T00:00:00"},
        {"(written \"1999-12-31T23:59:59Z\")", "1999-12-31T23:59:59Z"},
        {"(written \"2038-01-19T03:14:08Z\")", "2038-01-19T03:14:08Z"},
        {"(written \"1969-07-20T20:17:40Z\")", "1969-07-20T20:17:40Z"},
    };
    for (const auto& c : cases) {
        const std::string python = python_timegm(c.stamp);
        ASSERT_FALSE(python.empty()) << c.stamp;
        // Python and date have to agree first, so that a mismatch in the parsed value points at
        // the reader and not at the expected number.
        EXPECT_EQ(date_seconds(c.stamp), python) << c.stamp;
        const std::string text = replaced(base_text(), "(written \"1970-01-01T00:00:00Z\")", c.written);
        auto snapshot = std::make_unique<SaveSnapshot>();
        // None of the stamps gives 99, so a reader that left the field alone would be noticed.
        snapshot->written = 99;
        std::string error;
        ASSERT_TRUE(save_parse(text, *snapshot, error)) << c.written << " " << error;
        EXPECT_EQ(std::to_string(snapshot->written), python) << c.written;
    }
}

// A stamp that does not scan is no error and reads as time 0.
TEST(SaveParse, AnUnreadableStampIsTimeZero)
{
    // The three cases are words without a date, a nested form where the stamp should be, and no
    // (written) form at all.
    for (const char* written : {"(written \"yesterday\")", "(written (2024))", ""}) {
        const std::string text = replaced(base_text(), "(written \"1970-01-01T00:00:00Z\")", written);
        auto snapshot = std::make_unique<SaveSnapshot>();
        // The field starts at 99 to show that the reader stores 0 rather than leaving an old time
        // in place.
        snapshot->written = 99;
        std::string error;
        ASSERT_TRUE(save_parse(text, *snapshot, error)) << written << " " << error;
        EXPECT_EQ(snapshot->written, 0) << written;
    }
}

TEST(SaveParse, EmptyAndCommentOnlyTextsMissForms)
{
    // Both ; and # start a comment. A text without any form is not a syntax error, so the message
    // speaks of missing forms and not of a failed parse.
    for (const char* text : {"", ";; nothing here\n; nor here\n", "# a hash comment\n"}) {
        auto snapshot = std::make_unique<SaveSnapshot>();
        std::string error;
        EXPECT_FALSE(save_parse(text, *snapshot, error)) << text;
        EXPECT_EQ(error, "the save is missing forms") << text;
    }
}

TEST(SaveParse, ASyntaxErrorLeavesTheSnapshotAsPassed)
{
    // The doubled bracket opens a list that nothing closes: the last bracket of the buttons form
    // ends the inner list only.
    const std::string text =
        replaced(base_text(), "(buttons (control standard)", "((buttons (control standard)");
    const std::size_t at = text.find("((buttons");
    // The message names the line where the unclosed bracket stands, not the end of the text. That
    // line is one more than the number of line feeds before it.
    const long line = 1 + std::count(text.begin(), text.begin() + long(at), '\n');
    auto snapshot = std::make_unique<SaveSnapshot>();
    // Unusual values in several fields, so that a reader which cleared or filled the snapshot
    // before it found the error would change some bytes.
    snapshot->in_use = true;
    snapshot->written = 42;
    snapshot->story.day = 17;
    snapshot->story.talk_dst = -3;
    std::vector<unsigned char> before(sizeof(SaveSnapshot));
    std::memcpy(before.data(), snapshot.get(), before.size());
    std::string error = "old";
    EXPECT_FALSE(save_parse(text, *snapshot, error));
    EXPECT_EQ(error, "can't parse the save: missing closing ')' at line " + std::to_string(line));
    // Comparing the raw bytes covers the whole snapshot, including members that no check here
    // names.
    EXPECT_EQ(std::memcmp(before.data(), snapshot.get(), before.size()), 0);
}

} // namespace
