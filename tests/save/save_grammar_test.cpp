/*
 * Writes 200 snapshots twice, as save text by save_serialise and as plain numbers by fields_of,
 * and lets a Python script check the pairs. As the script reads the save text by itself, a mistake
 * shared by the C++ writer and reader can still show. fields_of walks through the snapshot and
 * FieldLines turns each record into one line of a name and its numbers. The names and the order of
 * the lines and numbers are an agreement with the script, so both sides must change together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "save/save_samples.h"
#include "save/save_snapshot.h"
#include "save/save_writer.h"
#include "support/test_support.h"

namespace {

// The snapshot's fields as plain numbers, one record a line, for the Python reader.
class FieldLines {
public:
    // The fold appends the values from left to right, each after a space: line("queue", 72, 2)
    // adds "queue 72 2". The cast gives booleans, bytes and wider integers one format.
    template <class... Values>
    void line(const char* name, Values... values)
    {
        text_ += name;
        ((text_ += ' ', text_ += std::to_string(static_cast<long long>(values))), ...);
        text_ += '\n';
    }
    // An empty range still leaves a line with the name alone, so the number of lines doesn't
    // shrink with the data.
    template <class Range>
    void range(const char* name, const Range& values)
    {
        text_ += name;
        for (const auto v : values)
            text_ += ' ' + std::to_string(static_cast<long long>(v));
        text_ += '\n';
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// The destruction values as their integers (the samples hold integral values).
long long whole(float v)
{
    return static_cast<long long>(std::trunc(v));
}

std::string fields_of(const SaveSnapshot& s)
{
    FieldLines f;
    f.line("written", s.written);
    const StoryProgress& st = s.story;
    f.line("story.day", st.day);
    f.line("story.money", st.money);
    f.line("story.beaten", st.beaten);
    f.line("story.cycles", st.cycles);
    f.line("story.days_played", st.days_played);
    f.line("story.area_selected", st.area_selected);
    f.line("story.map_spin_money", st.map_spin_money);
    f.range("story.lineup", st.lineup);
    f.range("story.events", st.events_done);
    f.range("story.songs", st.songs);
    f.range("story.won", st.won_tournaments);
    // The lines carry no row number; a pool is known by its place among them.
    for (const auto& pool : st.pool_states)
        f.range("pool", pool);
    f.line("rules", st.rules.cheated, st.rules.infinite_money, st.rules.tune_divisor, st.rules.shop_divisor,
           st.rules.money_won);
    f.line("garages", s.garages.selected, s.garages.unlocked);
    f.range("colors", s.garages.colors_owned);
    f.range("stickers", s.garages.stickers_owned);
    // The numbers of a build stand without labels, so a field put in the middle shifts the meaning
    // of all that follow.
    for (const GarageBuild& b : s.garages.builds) {
        std::vector<long long> v = {b.body, b.leg, b.arm[0], b.arm[1], b.back[0], b.back[1], b.chip};
        v.insert(v.end(), b.option.begin(), b.option.end());
        v.insert(v.end(), b.name.begin(), b.name.end());
        v.push_back(b.color);
        v.push_back(b.sticker);
        f.range("build", v);
    }
    for (const OwnedPart& o : s.garages.owned) {
        std::vector<long long> v = {o.garage, o.tune, o.kind, o.part};
        v.insert(v.end(), o.name.begin(), o.name.end());
        f.range("owned", v);
    }
    const PilotProfile& p = s.profile;
    f.range("pilot", p.pilot_name);
    f.line("records", p.total_earned, p.best_payout, p.battles, p.wins, p.kills, p.drones_shot_down,
           p.play_time, p.longest_battle, p.shortest_battle, p.saves, p.enemy_weapons_destroyed,
           p.weapons_destroyed, p.play_clock);
    std::vector<long long> music = {p.music.selected, p.music.random};
    music.insert(music.end(), p.music.sonic_amp_stock.begin(), p.music.sonic_amp_stock.end());
    f.range("music", music);
    for (int k = 0; k < MusicState::kPlaylists; ++k) {
        std::vector<long long> v(p.music.playlists[std::size_t(k)].begin(),
                                 p.music.playlists[std::size_t(k)].end());
        // The numbers of names follow those of playlists here, although the save text has the
        // (name) form before the (songs) form.
        v.insert(v.end(), p.music.names[std::size_t(k)].begin(), p.music.names[std::size_t(k)].end());
        f.range("playlist", v);
    }
    const GameOptions& o = s.options;
    // The camera view belongs to the profile but travels on the options line.
    f.line("options", o.music_volume, o.effects_volume, o.screen_adjust_x, o.screen_adjust_y, o.vibration,
           o.flag_31, p.camera_view);
    std::vector<long long> buttons = {p.buttons.control, p.buttons.view_change, p.buttons.beginner};
    buttons.insert(buttons.end(), std::begin(p.buttons.buttons), std::end(p.buttons.buttons));
    f.range("buttons", buttons);
    for (const RumbleContext& c : s.rumble) {
        std::vector<long long> head = {c.regular_quota, c.entrants, c.fixed_queued};
        head.insert(head.end(), std::begin(c.pool_queued), std::end(c.pool_queued));
        f.range("rumble", head);
        for (const RumbleQueue& q : c.queues) {
            f.line("queue", q.drawable, q.count, q.out, q.ready);
            std::vector<long long> tickets;
            // The whole ticket array goes out, also the entries past the queue's count.
            for (const RumbleTicket& t : q.tickets)
                tickets.insert(tickets.end(), {t.opponent, t.kind, t.pool_row, t.column, t.tournament});
            f.range("tickets", tickets);
        }
        for (const BattleSlotEntry& e : c.roster) {
            std::vector<long long> v = {e.player, e.level,   e.ai_profile, e.value,  e.queue,
                                        e.f_00,   e.body.id, e.body.tune,  e.leg.id, e.leg.tune};
            for (const BattleSlotEntry::Part& w : e.weapons)
                v.insert(v.end(), {w.id, w.tune});
            v.insert(v.end(), {e.chip.id, e.chip.tune, e.color, e.sticker});
            v.insert(v.end(), std::begin(e.options), std::end(e.options));
            // The cast turns destruction_mid into a signed byte, so a stored 200 is listed as -56.
            v.insert(v.end(),
                     {e.pilot_identity, e.pilot_gantrek_identity, e.pilot_team, e.pilot_f_06,
                      whole(e.destruction_base), whole(e.destruction_at_mid), whole(e.destruction_at_max),
                      static_cast<std::int8_t>(e.destruction_mid), e.destruction_negative, e.reaction, e.f_1a,
                      e.start[0], e.start[1], e.start[2], e.start_flag});
            v.insert(v.end(), {e.ticket.opponent, e.ticket.kind, e.ticket.pool_row, e.ticket.column,
                               e.ticket.tournament});
            f.range("roster", v);
            std::vector<long long> name;
            // Each byte of the fixed array is listed, zeros included. Without the cast a byte such
            // as c3 would come out as -61 instead of 195 where char is signed.
            for (const char ch : e.name)
                name.push_back(static_cast<unsigned char>(ch));
            f.range("name", name);
        }
    }
    return f.text();
}

TEST(SaveGrammar, AnIndependentReaderAgreesOverSeededSnapshots)
{
    qt_test::TempDir dir;
    auto snapshot = std::make_unique<SaveSnapshot>();
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        // The sample seeds run from 1000 to 1199, and the last argument is true for ten of them:
        // 0, 20 and so on up to 180.
        fill_sample_snapshot(*snapshot, 1000 + seed, seed % 20 == 0);
        if (seed == 1)
            *snapshot = SaveSnapshot(); // the defaults too
        qt_test::write_file(dir / (std::to_string(seed) + ".sexp"), save_serialise(*snapshot));
        qt_test::write_file(dir / (std::to_string(seed) + ".fields"), fields_of(*snapshot));
    }
    // Error output joins the pipe, so a Python traceback ends up in the failure message.
    const std::string command =
        std::string(QT_SYSTEM_PYTHON3) + " " + QT_SAVE_GRAMMAR + " " + dir.path().string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    // The output is read to its end before pclose, since closing early could stop the script with
    // a broken pipe.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        output += buffer;
    EXPECT_EQ(pclose(pipe), 0) << output;
    // A zero exit code is not enough: the script must also have counted all 200 pairs, so a run
    // that found too few files fails.
    EXPECT_EQ(output, "ok 200\n");
}

} // namespace
