/*
 * Fills a SaveSnapshot with pseudo-random but repeatable values, so a test that fails for one seed
 * fails again for that seed. One SampleRandom is passed by reference through the helpers and each
 * draw moves its state on, so the order and number of draws decide the values: a draw added in the
 * middle changes what follows for the same seed. fill_sample_snapshot resets the snapshot, then
 * fills story, garages, profile, rumble contexts and options in turn. sample_fit_ranges works on a
 * finished snapshot and draws nothing.
 */
#include "save/save_samples.h"

#include <cstring>

#include "save/save_snapshot.h"

namespace {

// splitmix-style steps: the same numbers on every library.
struct SampleRandom {
    // The whole state of the generator: two generators started at the same number give the same
    // sequence.
    std::uint64_t state;

    // The state grows by an odd constant with unsigned wrap-around, and the shifts and
    // multiplications scramble a copy of it. The scrambled value is not fed back into the state.
    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1.
    std::int64_t below(std::int64_t n) { return static_cast<std::int64_t>(next() % std::uint64_t(n)); }
    // Both ends count: between(-1, 1) is -1 + below(3), so -1, 0 or 1. hi must not be below lo,
    // since hi = lo - 1 would take a remainder by zero. between(0, 0) gives 0 and still uses up a
    // draw.
    std::int64_t between(std::int64_t lo, std::int64_t hi) { return lo + below(hi - lo + 1); }
    // below(100) gives 0 to 99, so chance(80) holds for 0 to 79.
    bool chance(int percent) { return below(100) < percent; }
    std::int32_t any32() { return static_cast<std::int32_t>(next()); }
    std::int16_t any16() { return static_cast<std::int16_t>(next()); }
    std::int8_t any8() { return static_cast<std::int8_t>(next()); }
    // Mostly small numbers, at times the extremes of the width.
    std::int32_t field32()
    {
        // Results 3, 4 and 5 share the default case, so about half of the draws are small numbers.
        switch (below(6)) {
        case 0:
            return -1;
        case 1:
            return any32();
        case 2:
            // The lowest 32-bit value and the two above it. It is spelled -2147483647 - 1 because
            // the literal 2147483648 does not fit a 32-bit int, and the minus sign applies only
            // after the literal is read.
            return static_cast<std::int32_t>(between(-2147483647 - 1, -2147483647 - 1 + 2));
        default:
            return static_cast<std::int32_t>(between(-5, 1000));
        }
    }
};

// A name of 0 to `most` codes (never -1), then -1.
template <class Codes>
void fill_name(SampleRandom& r, Codes& codes, int most)
{
    // With n = 3, places 0 to 2 get codes and the places from 3 on get -1; with n = 0 the whole
    // array is -1. `most` must be below the size of the array, or a name of full length has no -1
    // after it.
    const int n = static_cast<int>(r.between(0, most));
    for (int i = 0; i < int(codes.size()); ++i) {
        std::int16_t code = -1;
        if (i < n) {
            // any16 can give -1, which would end the name early and leave codes behind its end, so
            // such a draw is repeated.
            do
                code = r.chance(80) ? static_cast<std::int16_t>(r.between(0, 400)) : r.any16();
            while (code == -1);
        }
        codes[std::size_t(i)] = code;
    }
}

// About 30 tickets in 100 name a tournament and have -1 as pool row and column; the others have -1
// as tournament and draw a pool row, with a column about half of the time.
RumbleTicket sample_ticket(SampleRandom& r)
{
    RumbleTicket t{};
    t.opponent = r.chance(80) ? static_cast<std::int32_t>(r.between(-1, 300)) : r.any32();
    t.kind = r.chance(85) ? static_cast<std::int32_t>(r.between(0, 2)) : r.field32();
    if (r.chance(30)) {
        t.tournament = static_cast<std::int32_t>(r.between(0, 55));
        t.pool_row = -1;
        t.column = -1;
    } else {
        t.tournament = -1;
        t.pool_row = r.chance(90) ? static_cast<std::int32_t>(r.between(0, 271)) : r.field32();
        t.column = r.chance(50) ? static_cast<std::int32_t>(r.between(0, 7)) : -1;
    }
    return t;
}

// Overwrites the entry in place. `queue_count` is itself a possible result for e.queue, since
// between counts both ends: the 3 that fill_sample_snapshot passes gives 0 to 3.
void fill_entry(SampleRandom& r, BattleSlotEntry& e, std::int32_t queue_count)
{
    e.f_00 = r.any16();
    for (BattleSlotEntry::Part* part :
         {&e.body, &e.leg, &e.weapons[0], &e.weapons[1], &e.weapons[2], &e.weapons[3], &e.chip}) {
        part->id = static_cast<std::int16_t>(r.between(-1, 120));
        part->tune = static_cast<std::int8_t>(r.between(-99, 99));
    }
    e.color = static_cast<std::int16_t>(r.between(0, 56));
    e.sticker = static_cast<std::int16_t>(r.between(0, 205));
    for (std::int16_t& option : e.options)
        option = static_cast<std::int16_t>(r.between(-1, 60));
    e.pilot_identity = r.any16();
    e.pilot_gantrek_identity = r.any16();
    e.pilot_team = static_cast<std::int16_t>(r.between(-1, 30));
    e.pilot_f_06 = r.any16();
    // Integers a float holds exactly, as the roster reader gives them.
    e.destruction_base = static_cast<float>(r.between(-16777216, 16777216));
    // The bound above, 16777216, is 2 to the 24th: up to there a float holds each integer, while
    // 16777217 would be rounded. The two ranges here lie well inside it.
    e.destruction_at_mid = static_cast<float>(r.between(0, 100000));
    e.destruction_at_max = static_cast<float>(r.between(-1000, 1000));
    e.destruction_mid = static_cast<std::uint8_t>(r.next());
    e.destruction_negative = r.any8();
    e.reaction = r.any16();
    e.f_1a = r.any16();
    e.level = static_cast<std::int16_t>(r.between(0, 50));
    e.ai_profile = static_cast<std::int16_t>(r.between(0, 20));
    e.player = static_cast<std::int16_t>(r.between(-2, 3));
    e.value = r.field32();
    e.ticket = sample_ticket(r);
    e.queue = static_cast<std::int32_t>(r.between(0, queue_count));
    for (std::int32_t& s : e.start)
        s = r.field32();
    e.start_flag = r.chance(50) ? 1 : 0;
    // Clearing the full array first makes the byte after the last drawn one the terminator, and
    // leaves zeros behind it whatever the entry held before.
    std::memset(e.name, 0, sizeof e.name);
    // Up to 39 bytes before the terminator; quotes, backslashes, line breaks and high bytes.
    const int length = r.chance(10) ? 39 : static_cast<int>(r.between(0, 39));
    // sizeof counts the literal's closing zero, and the draw below leaves it out with - 1: a zero
    // inside the name would cut it short.
    static constexpr char kBytes[] = "ABCxyz019 \"\\\n\r\t-_(); \x7f\xc3\xa9\x01";
    for (int i = 0; i < length; ++i)
        e.name[i] = kBytes[r.below(sizeof kBytes - 1)];
}

// v folded into lo..hi; values inside stay.
template <class Field>
void fold(Field& v, std::int64_t lo, std::int64_t hi)
{
    // n is the number of values in the range. For 0..72 it is 73, so 80 becomes 7 and 73 becomes
    // 0. The remainder of a negative number is negative or zero in C++, hence the + n and the
    // second remainder: -1 gives -1, then 72.
    const std::int64_t n = hi - lo + 1;
    v = static_cast<Field>(lo + ((std::int64_t(v) - lo) % n + n) % n);
}

} // namespace

// Changes the count alone: drawable, out and the tickets stay as they are. A second call changes
// nothing, since a folded count is already inside the range.
void sample_fit_ranges(SaveSnapshot& snapshot)
{
    for (RumbleContext& context : snapshot.rumble) {
        for (RumbleQueue& queue : context.queues)
            fold(queue.count, 0, RumbleQueue::kTickets);
    }
}

void fill_sample_snapshot(SaveSnapshot& snapshot, std::uint32_t seed, bool full)
{
    // The 32-bit seed is added in 64 bits, so two different seeds cannot start from the same
    // state.
    SampleRandom r{0x5A17E000ull + seed};
    // Slots, contexts, queues and entries skipped further down keep these defaults, so nothing
    // from an earlier fill remains.
    snapshot = SaveSnapshot();
    snapshot.in_use = true;
    // The upper end is 2 to the 35th seconds, so stamps too large for 32 bits occur as well.
    snapshot.written = r.between(0, (std::int64_t{1} << 35));

    StoryProgress& story = snapshot.story;
    for (auto& pool : story.pool_states) {
        for (std::int8_t& state : pool)
            state = r.chance(90) ? static_cast<std::int8_t>(r.between(-1, 1)) : r.any8();
    }
    for (std::uint8_t& won : story.won_tournaments)
        won = r.chance(90) ? static_cast<std::uint8_t>(r.below(2)) : static_cast<std::uint8_t>(r.next());
    story.day = static_cast<std::int32_t>(r.between(0, 59));
    story.money = r.field32();
    story.beaten = r.chance(50) ? 1 : 0;
    // About 70 in 100 are 0, 24 are 1 or 2, and the last 6 can be any byte.
    for (std::uint8_t& song : story.songs)
        song =
            r.chance(70) ? 0 : static_cast<std::uint8_t>(r.chance(80) ? r.between(1, 2) : r.between(0, 255));
    for (std::uint32_t& word : story.events_done)
        word = static_cast<std::uint32_t>(r.next());
    for (std::int32_t& entry : story.lineup)
        entry = r.chance(80) ? static_cast<std::int32_t>(r.between(-1, 55)) : r.field32();
    story.cycles = r.field32();
    story.days_played = r.field32();
    // The numbers given to below() for these three tables are their lengths, 6, 3 and 4. They must
    // change with the tables: too small and the last choices are not drawn, too large and the read
    // runs past the end.
    static constexpr std::int16_t kTunes[] = {0, 1, 10, 20, 100, 200};
    static constexpr std::uint8_t kShops[] = {1, 2, 4};
    static constexpr std::int8_t kWon[] = {1, 2, 5, 10};
    story.rules.cheated = r.chance(50) ? 1 : 0;
    story.rules.infinite_money = r.chance(50) ? 1 : 0;
    story.rules.tune_divisor = kTunes[r.below(6)];
    story.rules.shop_divisor = kShops[r.below(3)];
    story.rules.money_won = kWon[r.below(4)];
    story.map_spin_money = r.field32();
    story.area_selected = static_cast<std::int32_t>(r.between(-1, 7));

    Garages& garages = snapshot.garages;
    for (OwnedPart& part : garages.owned) {
        // With `full` set, chance is not called here, so the same seed gives other values with
        // `full` than without it, not the same ones with the gaps filled.
        if (!full && r.chance(60))
            continue; // stays the empty slot
        part.garage = static_cast<std::int8_t>(r.between(-1, 9));
        part.tune = static_cast<std::int8_t>(r.between(-99, 99));
        part.kind = r.chance(90) ? static_cast<std::int16_t>(r.between(0, 5)) : r.any16();
        part.part = static_cast<std::int16_t>(r.between(-1, 200));
        fill_name(r, part.name, OwnedPart::kNameCodes);
        // kind is not part of this test: a slot that looks empty by these four values would be
        // left out, and the kind drawn for it lost.
        if (part.part == -1 && part.garage == -1 && part.tune == 0 && part.name[0] == -1)
            part.tune = 1; // an empty slot is not written
    }
    for (GarageBuild& build : garages.builds) {
        build.body = static_cast<std::int16_t>(r.between(-1, 254));
        build.leg = static_cast<std::int16_t>(r.between(-1, 254));
        for (std::int16_t& slot : build.arm)
            slot = static_cast<std::int16_t>(r.between(-1, 254));
        for (std::int16_t& slot : build.back)
            slot = static_cast<std::int16_t>(r.between(-1, 254));
        build.chip = r.chance(90) ? static_cast<std::int16_t>(r.between(-1, 254)) : r.any16();
        for (std::int16_t& slot : build.option)
            slot = static_cast<std::int16_t>(r.between(-1, 254));
        fill_name(r, build.name, GarageBuild::kNameCodes);
        build.color = static_cast<std::uint8_t>(r.between(0, 56));
        build.sticker = static_cast<std::uint8_t>(r.next());
    }
    garages.unlocked = static_cast<std::uint32_t>(r.next());
    garages.selected = static_cast<std::int32_t>(r.between(-1, 9));
    for (std::uint8_t& c : garages.colors_owned)
        c = r.chance(60) ? 0 : static_cast<std::uint8_t>(r.chance(60) ? 1 : r.next());
    for (std::uint8_t& s : garages.stickers_owned)
        s = r.chance(60) ? 0 : static_cast<std::uint8_t>(r.chance(60) ? 1 : r.next());

    PilotProfile& profile = snapshot.profile;
    fill_name(r, profile.pilot_name, PilotProfile::kNameCodes);
    // The records draw in the order of this list, so moving a name in it changes which value that
    // record gets for a seed.
    for (std::int32_t* record :
         {&profile.total_earned, &profile.best_payout, &profile.battles, &profile.wins, &profile.kills,
          &profile.drones_shot_down, &profile.play_time, &profile.longest_battle, &profile.shortest_battle,
          &profile.saves, &profile.enemy_weapons_destroyed, &profile.weapons_destroyed, &profile.play_clock})
        *record = r.field32();
    MusicState& music = profile.music;
    for (auto& playlist : music.playlists) {
        // Partly filled: the last used slot holds a song, holes of -1 below it.
        const int used = static_cast<int>(r.between(0, MusicState::kSlots));
        // With used = 5, slot 4 gets a song, slots 0 to 3 get one about three times in four and
        // are -1 otherwise, and the slots from 5 on are -1. With used = 0 the playlist is -1
        // throughout.
        for (int i = 0; i < MusicState::kSlots; ++i) {
            std::int32_t song = -1;
            if (i < used)
                song = i == used - 1 || r.chance(75) ? static_cast<std::int32_t>(r.between(0, 80)) : -1;
            playlist[std::size_t(i)] = song;
        }
    }
    music.random = r.chance(50) ? 1 : 0;
    music.selected = static_cast<std::int32_t>(r.between(-1, 8));
    for (auto& name : music.names)
        fill_name(r, name, MusicState::kNameCodes);
    for (std::int16_t& song : music.sonic_amp_stock)
        song = r.chance(90) ? static_cast<std::int16_t>(r.between(-1, 76)) : r.any16();
    profile.camera_view = static_cast<std::int32_t>(r.between(0, 4));
    PlayerButtons& buttons = profile.buttons;
    buttons.control = r.chance(90) ? static_cast<std::int32_t>(r.below(2)) : r.field32();
    buttons.view_change = r.chance(90) ? static_cast<std::int32_t>(r.below(2)) : r.field32();
    buttons.beginner = static_cast<std::int32_t>(r.below(3));
    for (std::int32_t& b : buttons.buttons)
        b = r.chance(90) ? static_cast<std::int32_t>(r.below(8)) : r.field32();

    for (RumbleContext& context : snapshot.rumble) {
        if (!full && r.chance(25))
            continue; // stays empty
        context.regular_quota = static_cast<std::int32_t>(r.between(0, 10));
        context.entrants = static_cast<std::int32_t>(r.between(0, 6));
        context.fixed_queued = r.chance(50) ? 1 : 0;
        for (std::uint8_t& q : context.pool_queued)
            q = r.chance(50) ? 1 : 0;
        for (RumbleQueue& queue : context.queues) {
            if (!full && r.chance(30))
                continue;
            // The count comes first because it is the upper bound for drawable and out; with a
            // count of 0 both are 0.
            queue.count = full ? RumbleQueue::kTickets : static_cast<std::int32_t>(r.between(0, 72));
            queue.drawable = static_cast<std::int32_t>(r.between(0, queue.count));
            queue.out = static_cast<std::int32_t>(r.between(0, queue.count));
            queue.ready = static_cast<std::int32_t>(r.between(0, 1));
            // Tickets from the count on keep their defaults.
            for (std::int32_t t = 0; t < queue.count; ++t)
                queue.tickets[t] = sample_ticket(r);
        }
        for (BattleSlotEntry& entry : context.roster) {
            if (!full && r.chance(30))
                continue;
            fill_entry(r, entry, 3);
        }
    }

    GameOptions& options = snapshot.options;
    options.music_volume = static_cast<std::int32_t>(r.between(0, 255));
    options.effects_volume = static_cast<std::int32_t>(r.between(0, 255));
    options.screen_adjust_x = static_cast<std::int32_t>(r.between(-32, 32));
    options.screen_adjust_y = static_cast<std::int32_t>(r.between(-32, 32));
    options.vibration = static_cast<std::int32_t>(r.below(2));
    // About one draw in ten goes through field32, so negative and extreme values turn up here too.
    options.flag_31 = r.chance(90) ? 0 : r.field32();
}
