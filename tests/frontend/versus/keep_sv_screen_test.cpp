/*
 * Drives the versus-save screen one update at a time and checks its mode, cursor, cues, draw list
 * and the files it leaves on disk. KeepSvRig supplies the harness, a small catalogue, three
 * garages, made-up layouts and a temporary save folder; a test first keeps machines or sets the
 * remembered list place, then calls open or enter, then presses pads through step. Because a step
 * starts a new frame and clears the cues, a check sees only the last update. The made-up layouts
 * give rows their own textures and known positions, so a quad in the draw list can be traced back
 * to its row. Two helpers outside the rig fix the time zone and fetch reference dates from the
 * system's date command.
 */
#include "frontend/versus/keep_sv_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/options_harness.h"
#include "frontend/state_id.h"
#include "frontend/versus/keep_sv_layout.h"
#include "frontend/versus/vs_entry_draw.h"
#include "pc/pads/pad_state.h"
#include "save/save_snapshot.h"
#include "save/vs_save_store.h"
#include "support/test_support.h"
#include "tables/part_catalogue.h"
#include "ui/layouts/ui_numbers.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/support/seen_sprite.h"
#include "ui/text/ui_glyph_codes.h"
#include "ui/ui_frame.h"
#include "ui/widgets/ui_fade.h"
#include "world/world.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kKsHangar = state_number(StateId::kHangar);
constexpr std::int32_t kKsSystem = state_number(StateId::kSystem);
constexpr std::int32_t kKsSheet = state_number(StateId::kSpecGantrek);
// The save store's clock returns this moment, so a machine written during a test is told apart
// from one placed by keep, which uses small times such as 100.
constexpr std::int64_t kKsNow = 1700000000;
constexpr std::int32_t kKsSpriteBase = 3000; // keep_sv_sprites row n is texture 3000 + n
// Twenty fonts of 16 glyphs take images 1000 to 1319, well below the sprite rows at 3000, so an
// image number belongs to either a number glyph or a layout row and never to both.
constexpr std::int32_t kKsNumberImage = 1000;
constexpr std::int32_t kKsNumberFonts = 20;

// Glyph g of the font is ASCII 0x20 + g, so "AB" is 33 34.
std::int16_t ks_code(char c)
{
    return std::int16_t(c - 0x20);
}

// Unused places hold -1, so "AB" becomes 33, 34 and seven times -1. A text of nine or more
// characters is cut at nine and leaves no -1 at its end.
std::array<std::int16_t, 9> ks_name(const char* text)
{
    std::array<std::int16_t, 9> codes;
    codes.fill(-1);
    for (std::size_t i = 0; text[i] != '\0' && i < codes.size(); ++i)
        codes[i] = ks_code(text[i]);
    return codes;
}

// Puts a part into the first free slot of the owned list and returns the slot's index, or -1 when
// the list is full. Builds store this index, not the catalogue row given in part. Only the first
// glyph of the name is set; the tune of 2 is what the tests later find in the kept machine.
std::int16_t ks_own(Garages& g, std::int32_t garage, std::int16_t kind, std::int16_t part, std::int16_t name)
{
    for (std::int16_t slot = 0; slot < kOwnedPartSlotCount; ++slot) {
        OwnedPart& p = g.owned[std::size_t(slot)];
        if (p.part != -1)
            continue;
        // Resets the whole slot before the known fields are set, so nothing from its earlier
        // content stays in the fields not written here.
        p = empty_owned_part();
        p.kind = kind;
        p.part = part;
        p.tune = 2;
        p.garage = std::int8_t(garage);
        p.name[0] = name;
        return slot;
    }
    return -1;
}

LayoutTable ks_sprites()
{
    LayoutTable t;
    t.name = "keep_sv_sprites";
    t.layout = "SpriteRow";
    for (std::int32_t n = 0; n < 42; ++n) {
        // Row n gets texture 3000 + n and x 200 + n. With no two rows sharing a texture, counting
        // the quads of one texture counts the draws of one row.
        LayoutSprite row{kKsSpriteBase + n, 200.0f + float(n), 300.0f, 258, 0xFFFFFFFFu, 1.0f, 0};
        if (n == 3)
            row.sprite = -1; // the backdrop rows end here
        t.sprites.push_back(row);
    }
    // The keep and back buttons side by side below the list.
    t.sprites[kKeepSvKeepButtonRow].x = 100.0f;
    t.sprites[kKeepSvKeepButtonRow].y = 400.0f;
    t.sprites[kKeepSvBackButtonRow].x = 400.0f;
    t.sprites[kKeepSvBackButtonRow].y = 400.0f;
    // The arrows apart, at either end below the list.
    t.sprites[kKeepSvUpArrowRow].x = 20.0f;
    t.sprites[kKeepSvDownArrowRow].x = 480.0f;
    return t;
}

// Plate k at (105 k - 49, 193).
LayoutTable ks_places()
{
    // Seven places are stored as flat x, y pairs, but the window shows five. Place 0 at x -49 and
    // place 6 at x 581 lie one step outside it; the first visible plate is place 1 at 105 - 49 =
    // 56.
    LayoutTable t;
    t.name = "keep_sv_row_places";
    for (std::int32_t k = 0; k < 7; ++k) {
        t.values.push_back(105.0 * k - 49.0);
        t.values.push_back(193.0);
    }
    return t;
}

LayoutTable ks_boxes()
{
    LayoutTable t;
    t.name = "keep_sv_boxes";
    t.layout = "TextLayer";
    for (std::uint16_t n = 0; n < 15; ++n) {
        TextLayer layer;
        // Box n carries one glyph, the digit n % 10, since glyph 16 is ASCII 0x30. At y 200 it
        // stays out of the band from 333 to 352 in which ks_glyphs_drawn counts the machine's
        // name.
        layer.lines[0] = {std::uint16_t(16 + n % 10)};
        layer.x = 200;
        layer.y = 200;
        t.text_layers.push_back(layer);
    }
    return t;
}

LayoutTable ks_help()
{
    LayoutTable t;
    t.name = "keep_sv_help";
    t.layout = "Words";
    t.count = 1;
    t.strings = {"KEEP"};
    return t;
}

TuneCurve ks_flat(double value)
{
    TuneCurve curve;
    curve.mode = 2;
    curve.base = value;
    return curve;
}

// The versus-save screen over the recording Ui: a font of ASCII, number font f glyph k
// as image 1000 + 16 f + k, the screen's layout, garages 0 "AB" and 1 "CD" complete
// (body class 3 and 5), garage 2 a body only, and the saves in a folder of their own.
struct KeepSvRig {
    frontend_test::OptionsHarness h;
    qt_test::TempDir dir;
    std::unique_ptr<World> world = std::make_unique<World>();
    // These references bind to members of h, so h has to be declared before them: members are
    // initialised in the order of declaration.
    Ui& ui = h.ui;
    FrontEnd& front_end = h.front_end;

    KeepSvRig()
    {
        // One size for all images keeps the expected geometry simple: an unsqueezed plate is 128
        // by 32. The count of 4000 covers both the number glyphs from 1000 and the sprite rows
        // from 3000.
        ui_test::seed_texture_sizes(ui, 4000, 128.0f, 32.0f);
        for (char32_t c = 0x20; c <= 0x7E; ++c)
            ui.font.glyphs[c] = std::int32_t(c - 0x20);
        LayoutTable numbers;
        numbers.name = kNumberFontTable;
        numbers.layout = "NumberFontEntry";
        for (std::int32_t i = 0; i < 16 * kKsNumberFonts; ++i)
            numbers.font_rows.push_back(NumberFontEntry{kKsNumberImage + i, 10});
        ui.layouts[kNumberFontLayout] = LayoutFile{numbers};
        ui.layouts[kKeepSvLayout] = LayoutFile{ks_sprites(), ks_places(), ks_boxes(), ks_help()};

        PartCatalogue& c = *front_end.catalogue;
        c.bodies.resize(2);
        c.bodies[0].body_class = 3;
        c.bodies[1].body_class = 5;
        for (BodyRow& b : c.bodies)
            b.weight = ks_flat(10);
        c.legs.resize(1);
        c.legs[0].weight = ks_flat(5);
        c.legs[0].capacity = ks_flat(100);
        c.arm_weapons.resize(1);
        c.back_weapons.resize(1);
        c.chips.resize(1);
        c.options.resize(1);

        Garages& g = world->garages;
        g = save_default_garages();
        // Bit n stands for garage n, so 0x7 owns garages 0 to 2. A test narrows it to 0x4 to leave
        // only the incomplete garage 2.
        g.unlocked = 0x7;
        // Fills a garage with a body, legs, a chip and one arm weapon; the third argument of
        // ks_own is the part kind, and the build keeps the slot it returns. The other weapon
        // places stay as the defaults left them, and the chip is named "Z" so that its name can be
        // followed into the save.
        const auto machine = [&](std::int32_t n, std::int16_t body, const char* name) {
            GarageBuild& b = g.builds[std::size_t(n)];
            b.body = ks_own(g, n, 0, body, -1);
            b.leg = ks_own(g, n, 1, 0, -1);
            b.chip = ks_own(g, n, 4, 0, ks_code('Z'));
            b.arm[0] = ks_own(g, n, 2, 0, -1);
            b.name = ks_name(name);
        };
        machine(0, 0, "AB");
        machine(1, 1, "CD");
        g.builds[2].body = ks_own(g, 2, 0, 0, -1);
        world->profile.pilot_name = {ks_code('P'), ks_code('I'), -1, -1, -1, -1, -1, -1, -1, -1};
        // The eight values run down from 7 to 0, so a copy that shifted or reversed them would
        // show in the comparison with the kept machine.
        world->profile.buttons = PlayerButtons{1, 0, 1, {7, 6, 5, 4, 3, 2, 1, 0}};

        front_end.world = world.get();
        front_end.saves.folder = (dir / "saves").string();
        front_end.saves.clock = [] { return kKsNow; };
        front_end.state = state_number(StateId::kKeepSv);
    }

    // Throws if the front end holds another screen. The reference is to the object inside the
    // variant, so fetch it again after enter, which assigns a fresh screen.
    KeepSvScreen& s() { return std::get<KeepSvScreen>(front_end.screen); }

    // Enters the screen from a state, coming out of the black of the last screen's fade.
    void enter(std::int32_t from, std::int32_t hangar_garage = -1)
    {
        front_end.previous_state = from;
        front_end.hangar_garage = hangar_garage;
        front_end.screen = KeepSvScreen{};
        front_end.exit_index = -1;
        keep_sv_screen_enter(front_end, ui);
        ui.fade_phase = 2;
    }

    // One update with these pad presses; the pointer's presses are then cleared.
    void step(std::uint16_t pressed = 0, std::int32_t wheel = 0)
    {
        ui_begin_frame(ui);
        // Without this the cues of earlier updates would pile up, and the tests compare the exact
        // list of one update.
        ui.cues.clear();
        ui.pads[0].pressed = pressed;
        ui.pads[0].repeat = pressed;
        ui.pointer.wheel = wheel;
        keep_sv_screen_update(front_end, ui);
        ui_fade_step(ui);
        ui.tick += 1;
        ui.pads[0] = SeatPad{};
        ui.pointer.clicked = false;
        ui.pointer.moved = false;
        ui.pointer.wheel = 0;
    }

    // Through the set-up, the opening and the fade-in.
    void open(std::int32_t from, std::int32_t hangar_garage = -1)
    {
        enter(from, hangar_garage);
        for (int i = 0; i < 200 && (s().step != 2 || ui.fade_phase != 0); ++i)
            step();
        ASSERT_EQ(s().step, 2);
    }

    // Updates until the mode's box has opened.
    void box_open()
    {
        const std::int32_t box = keep_sv_mode_box(s().mode);
        ASSERT_GE(box, 0);
        for (int i = 0; i < 100 && !s().boxes[std::size_t(box)].done; ++i)
            step();
        ASSERT_TRUE(s().boxes[std::size_t(box)].done);
    }

    // Updates until a fade-out has ended in an exit.
    void run_out()
    {
        for (int i = 0; i < 100 && front_end.exit_index < 0; ++i)
            step();
    }

    // Keeps a machine as if an earlier run had: its stem, its time and its body row.
    void keep(const std::string& stem, std::int64_t written, std::int16_t body = 0)
    {
        VsSave m;
        m.name = stem;
        m.valid = true;
        m.written = written;
        m.body = {body, 1};
        m.mech = ks_name(stem.substr(0, stem.find(' ')).c_str());
        std::string error;
        ASSERT_TRUE(store_vs_save(front_end.saves, m, error)) << error;
    }

    std::string kept_path(const std::string& stem) const
    {
        return front_end.saves.folder + "/vs/" + stem + ".sexp";
    }

    std::vector<std::string> listed() const
    {
        std::vector<std::string> names;
        for (const VsSave& m : std::get<KeepSvScreen>(front_end.screen).machines)
            names.push_back(m.name);
        return names;
    }

    // The kept machine's date and time in font 0 on layer 257: the first ten glyphs drawn
    // are the date, the rest the time, each read left to right.
    std::pair<std::string, std::string> date_and_time() const
    {
        std::vector<std::pair<float, char>> glyphs;
        for (const SpriteQuad& quad : ui.draw_list) {
            // Image quads carry their image number plus 0x10000 as key. What is left after taking
            // off both bases is 16 f + k, so the range check below keeps font 0 only: slash is 14,
            // colon is 15, and glyphs 10 to 13 become a question mark that fails the comparison.
            const std::int32_t k = quad.key - 0x10000 - kKsNumberImage;
            if (quad.blend != 257 || k < 0 || k >= 16)
                continue;
            glyphs.emplace_back(quad.x, k <= 9 ? char('0' + k) : k == 14 ? '/' : k == 15 ? ':' : '?');
        }
        const auto text_of = [](std::vector<std::pair<float, char>> part) {
            // Sorting by x makes the text independent of the order in which the digits were drawn,
            // for example from the last digit to the first.
            std::stable_sort(part.begin(), part.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            std::string text;
            for (const auto& [x, c] : part)
                text += c;
            return text;
        };
        const std::size_t split = std::min<std::size_t>(glyphs.size(), 10);
        return {text_of({glyphs.begin(), glyphs.begin() + std::ptrdiff_t(split)}),
                text_of({glyphs.begin() + std::ptrdiff_t(split), glyphs.end()})};
    }

    std::int32_t drawn(std::int32_t row) const
    {
        return std::int32_t(h.sprites_of(kKsSpriteBase + row).size());
    }
};

// The zone of the run for one test.
class KsZone {
public:
    // Changes TZ for the whole process until the object goes, so it is declared before the rig
    // that will show a time. The tzset call makes the C library take up the new zone at once.
    explicit KsZone(const char* zone)
    {
        // The old value is copied into a string because setenv may make the pointer from getenv
        // invalid. The flag keeps an unset TZ apart from one set to an empty text, so that the
        // destructor can put back either.
        const char* was = std::getenv("TZ");
        had_ = was != nullptr;
        if (had_)
            old_ = was;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~KsZone()
    {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // A copy would restore the old zone a second time, possibly while the first object is still
    // meant to be in force.
    KsZone(const KsZone&) = delete;
    KsZone& operator=(const KsZone&) = delete;

private:
    std::string old_;
    bool had_ = false;
};

// What coreutils' date shows for a moment in UTC.
std::string ks_date_of(std::int64_t t, const char* format)
{
    const std::string command = "TZ=UTC date -d @" + std::to_string(t) + " +" + format;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return "";
    char line[64] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    std::string text = read ? line : "";
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// The lines of a text that start with a prefix.
std::string ks_lines_of(const std::string& text, const std::string& prefix)
{
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        if (text.compare(at, prefix.size(), prefix) == 0)
            out += text.substr(at, end - at);
        at = end;
    }
    return out;
}

TEST(KeepSvScreen, EntryByTheStateItCameFrom)
{
    struct Case {
        const char* what;
        std::int32_t from;
        std::int32_t garage;
        std::int32_t mode;
        float opening;
        std::vector<std::string> listed;
    };
    // Garage 10 is not one of the garages, so the hangar entry keeps nothing and lands on the
    // list. The sheet entry passes garage 0 and still keeps nothing: only an entry from the hangar
    // writes a file. An opening of 75 is the finished state, which skips the animation.
    const Case cases[] = {
        {"the system menu", kKsSystem, -1, kKeepSvKeepButton, 0.0f, {}},
        {"the hangar with garage 0", kKsHangar, 0, kKeepSvKept, 75.0f, {"AB for VS"}},
        {"the hangar with no garage", kKsHangar, 10, kKeepSvList, 75.0f, {}},
        {"the machine sheet", kKsSheet, 0, kKeepSvKeepButton, 75.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeepSvRig rig;
        // A remembered place on row 3 of an unmoved window. Entries from the hangar and the sheet
        // must bring it back, while the system menu must ignore it and start on row 0 with the
        // keep button.
        rig.front_end.keep_sv_place = {0, 0, 3, 0, 3};
        rig.enter(c.from, c.garage);
        EXPECT_EQ(rig.s().came_from, c.from);
        rig.step();
        EXPECT_EQ(rig.s().mode, c.mode);
        EXPECT_EQ(rig.s().opening, c.opening);
        EXPECT_EQ(rig.s().row, c.from == kKsSystem ? 0 : 3) << "the list place comes back";
        EXPECT_EQ(rig.s().column, c.from == kKsSystem ? 1 : 0);
        EXPECT_EQ(rig.listed(), c.listed);
        EXPECT_EQ(fs::exists(rig.kept_path("AB for VS")), !c.listed.empty());
        rig.step();
        EXPECT_EQ(rig.s().step, c.from == kKsSystem ? 1 : 2) << "the opening runs only from the system menu";
    }
}

TEST(KeepSvScreen, KeepingWritesTheGaragesMachineWithThePilot)
{
    KeepSvRig rig;
    rig.open(kKsHangar, 0);
    ASSERT_EQ(rig.s().mode, kKeepSvKept);
    ASSERT_EQ(rig.s().machines.size(), 1u);
    const VsSave& m = rig.s().machines[0];
    EXPECT_TRUE(m.valid);
    EXPECT_EQ(m.written, kKsNow);
    // The save holds catalogue row and tune, not the owned slot. Body, legs, chip and weapon sit
    // in four different slots, so saved slot numbers could not all be 0 as these rows are.
    EXPECT_EQ(m.body, (VsSave::Part{0, 2}));
    EXPECT_EQ(m.leg, (VsSave::Part{0, 2}));
    EXPECT_EQ(m.chip, (VsSave::Part{0, 2}));
    EXPECT_EQ(m.weapons[0], (VsSave::Part{0, 2}));
    EXPECT_EQ(m.weapons[1].row, -1);
    EXPECT_EQ(m.mech, ks_name("AB"));
    EXPECT_EQ(m.chip_name, ks_name("Z"));
    EXPECT_EQ(m.pilot,
              (std::array<std::int16_t, 10>{ks_code('P'), ks_code('I'), -1, -1, -1, -1, -1, -1, -1, -1}));
    // The three single settings come first and the array of eight follows, eleven numbers in one
    // row.
    EXPECT_EQ(m.buttons, (std::array<std::int32_t, 11>{1, 0, 1, 7, 6, 5, 4, 3, 2, 1, 0}));

    rig.box_open();
    rig.step(kPadA);
    EXPECT_EQ(rig.h.cues(), (std::vector<int>{5}));
    EXPECT_EQ(rig.s().mode, kKeepSvKeepButton) << "back to the keep button";
}

TEST(KeepSvScreen, ASecondMachineOfTheNameAsksBeforeReplacing)
{
    struct Case {
        const char* what;
        std::uint16_t move; // to the answer
        std::int32_t mode;
        std::int64_t written;
    };
    const Case cases[] = {
        {"no", 0, kKeepSvKeepButton, 100},
        {"yes", kPadLeft, kKeepSvKept, kKsNow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeepSvRig rig;
        // The earlier file uses body row 1 and time 100, while garage 0 would write body row 0 and
        // the clock's time. Either answer can therefore be read from the file's content, and the
        // second machine shows that the list keeps its length.
        rig.keep("AB for VS", 100, 1);
        rig.keep("CD for VS", 200);
        rig.open(kKsHangar, 0);
        ASSERT_EQ(rig.s().mode, kKeepSvReplaceQuestion);
        // Cursor 1 is "no" and 0 is "yes", so pressing A at once changes nothing on disk; "yes"
        // takes a move to the left first.
        EXPECT_EQ(rig.s().question_cursor, 1) << "no first";
        rig.box_open();
        if (c.move != 0) {
            rig.step(c.move);
            EXPECT_EQ(rig.h.cues(), (std::vector<int>{4}));
        }
        rig.step(kPadA);
        EXPECT_EQ(rig.s().mode, c.mode);
        ASSERT_EQ(rig.s().machines.size(), 2u) << "replaced, not added";
        // Looked up by name, so the check does not depend on where a replaced machine ends up in
        // the list.
        const auto kept = std::find_if(rig.s().machines.begin(), rig.s().machines.end(),
                                       [](const VsSave& m) { return m.name == "AB for VS"; });
        ASSERT_NE(kept, rig.s().machines.end());
        EXPECT_EQ(kept->written, c.written);
        EXPECT_EQ(kept->body.row, c.written == kKsNow ? 0 : 1);
    }
}

TEST(KeepSvScreen, TheKeepButtonAsksOrSaysThereIsNothingToKeep)
{
    struct Case {
        const char* what;
        std::uint32_t unlocked;
        std::int32_t mode;
        std::uint16_t answer;
        std::int32_t exit;
    };
    // Unlike the replace and delete questions, this one starts on "yes": A alone leaves with exit
    // 1, and "no" needs a move to the right.
    const Case cases[] = {
        {"a complete garage, yes", 0x7, kKeepSvKeepQuestion, 0, 1},
        {"a complete garage, no", 0x7, kKeepSvKeepQuestion, kPadRight, -1},
        {"only the incomplete garage is owned", 0x4, kKeepSvNothingToKeep, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeepSvRig rig;
        rig.world->garages.unlocked = c.unlocked;
        rig.open(kKsSystem);
        ASSERT_EQ(rig.s().mode, kKeepSvKeepButton);
        rig.step(kPadA);
        EXPECT_EQ(rig.h.cues(), (std::vector<int>{5, 12})) << "the box pops in with its sound";
        EXPECT_EQ(rig.s().mode, c.mode);
        rig.box_open();
        if (c.answer != 0)
            rig.step(c.answer);
        rig.step(kPadA);
        // After "yes" the mode stays on the question while the screen fades out; the other two
        // cases drop back to the list at once.
        EXPECT_EQ(rig.s().mode, c.exit < 0 ? kKeepSvList : kKeepSvKeepQuestion);
        rig.run_out();
        EXPECT_EQ(rig.front_end.exit_index, c.exit);
    }
}

TEST(KeepSvScreen, TheCursorRunsOverFiveRowsAndAnEmptyRowRefuses)
{
    KeepSvRig rig;
    rig.keep("AB for VS", 100);
    rig.keep("CD for VS", 200);
    rig.open(kKsSystem);
    rig.step(kPadUp); // from the keep button to the list
    EXPECT_EQ(rig.s().mode, kKeepSvList);
    rig.step();
    EXPECT_EQ(rig.s().selected, 0);
    // Six presses from row 0: four reach row 4 and two are ignored. The cursor may stand on empty
    // rows, since there are two machines for five rows.
    for (int i = 0; i < 6; ++i)
        rig.step(kPadRight);
    EXPECT_EQ(rig.s().row, 4) << "stopped at the fifth row";
    EXPECT_EQ(rig.s().first, 0) << "no slide with two machines";
    rig.step(kPadA);
    EXPECT_EQ(rig.h.cues(), (std::vector<int>{8}));
    EXPECT_EQ(rig.s().mode, kKeepSvList);
    // Three presses take the cursor from row 4 to row 1, the second and last machine, so the same
    // A press that was refused now opens the menu.
    rig.step(kPadLeft);
    rig.step(kPadLeft);
    rig.step(kPadLeft);
    EXPECT_EQ(rig.s().row, 1);
    rig.step(kPadA);
    EXPECT_EQ(rig.h.cues(), (std::vector<int>{5, 12}));
    EXPECT_EQ(rig.s().mode, kKeepSvMachineMenu);
    // The menu runs view 0, delete 1, cancel 2. B only moves the cursor to cancel; it takes the A
    // press below to close the menu.
    rig.step(kPadB);
    EXPECT_EQ(rig.s().question_cursor, 2) << "back goes to cancel";
    rig.box_open();
    rig.step(kPadA);
    EXPECT_EQ(rig.s().mode, kKeepSvList);
    rig.step(kPadB);
    EXPECT_EQ(rig.s().mode, kKeepSvBackButton);
    EXPECT_EQ(rig.s().column, 2);
    rig.step(kPadA);
    rig.run_out();
    EXPECT_EQ(rig.front_end.exit_index, 0) << "back to the system menu";
}

TEST(KeepSvScreen, DeletingAtTheEndSlidesTheWindowBack)
{
    KeepSvRig rig;
    for (int i = 0; i < 7; ++i)
        rig.keep(std::string(1, char('A' + i)) + " for VS", 100 + i);
    // The window starts at machine 2 and the cursor is on row 4, so it stands on machine 2 + 4 =
    // 6, "G", the last of the seven.
    rig.front_end.keep_sv_place = {2, 2, 4, 0, 6};
    rig.open(kKsSheet);
    rig.step(); // the keep button's mode gives way to the list the place left
    ASSERT_EQ(rig.s().mode, kKeepSvList);
    EXPECT_EQ(rig.drawn(kKeepSvUpArrowRow), 1) << "machines before the window";
    EXPECT_EQ(rig.drawn(kKeepSvDownArrowRow), 0) << "the window shows the end";
    rig.step(kPadA);
    ASSERT_EQ(rig.s().mode, kKeepSvMachineMenu);
    rig.box_open();
    rig.step(kPadRight);
    rig.step(kPadA);
    ASSERT_EQ(rig.s().mode, kKeepSvDeleteQuestion);
    EXPECT_EQ(rig.s().question_cursor, 1);
    rig.box_open();
    rig.step(kPadLeft);
    rig.step(kPadA);
    EXPECT_EQ(rig.s().mode, kKeepSvList);
    EXPECT_FALSE(fs::exists(rig.kept_path("G for VS")));
    EXPECT_EQ(rig.listed(), (std::vector<std::string>{"A for VS", "B for VS", "C for VS", "D for VS",
                                                      "E for VS", "F for VS"}));
    // Six machines in a window of five leave 6 - 5 = 1 as the last possible start, so the window
    // must slide back by one from 2. The target is set at once; first is checked only after the
    // slide has run.
    EXPECT_EQ(rig.s().target_first, 1);
    EXPECT_EQ(rig.s().slide, 1);
    for (int i = 0; i < 20 && rig.s().slide != 0; ++i)
        rig.step();
    rig.step();
    EXPECT_EQ(rig.s().first, 1);
    EXPECT_EQ(rig.s().row, 4);
    EXPECT_EQ(rig.s().selected, 5) << "the last machine under the cursor";
}

TEST(KeepSvScreen, WriteAndDeleteFailuresShowTheirBoxes)
{
    // Made to fail without permissions, which a root run ignores: the versus folder is a
    // file, or the kept file has gone when it is deleted.
    KeepSvRig write;
    // The keep happens during the entry, so the obstacle has to be in place before open.
    qt_test::write_file(fs::path(write.front_end.saves.folder) / "vs", "not a folder");
    testing::internal::CaptureStderr();
    write.open(kKsHangar, 0);
    // Comparing the complete text also proves that the failure is reported once and not again in
    // each update.
    EXPECT_EQ(ks_lines_of(testing::internal::GetCapturedStderr(), "keep sv: "),
              "keep sv: can't write " + write.kept_path("AB for VS") + "\n");
    EXPECT_EQ(write.s().mode, kKeepSvWriteFailed);
    EXPECT_TRUE(write.listed().empty());
    write.box_open();
    write.step(kPadA);
    EXPECT_EQ(write.s().mode, kKeepSvList);

    KeepSvRig del;
    del.keep("AB for VS", 100);
    del.front_end.keep_sv_place = {0, 0, 0, 0, 0};
    del.open(kKsSheet);
    del.step();
    del.step(kPadA);
    ASSERT_EQ(del.s().mode, kKeepSvMachineMenu);
    // The swap comes after the list has been read, so the machine is still listed and can be
    // chosen. A folder with something inside takes the file's place, and a plain remove of a
    // folder that is not empty fails for root as well.
    fs::remove(del.kept_path("AB for VS"));
    fs::create_directories(del.kept_path("AB for VS") + "/inside");
    del.box_open();
    del.step(kPadRight);
    del.step(kPadA);
    del.box_open();
    del.step(kPadLeft);
    del.step(kPadA);
    EXPECT_EQ(del.s().mode, kKeepSvDeleteFailed);
    EXPECT_EQ(del.listed(), (std::vector<std::string>{"AB for VS"})) << "the list stays";
    EXPECT_TRUE(fs::exists(del.kept_path("AB for VS") + "/inside"));
    del.box_open();
    del.step(kPadA);
    EXPECT_EQ(del.s().mode, kKeepSvList);
}

TEST(KeepSvScreen, TheDateAndTimeAreLocal)
{
    KsZone zone("UTC");
    // The second is 2000-02-29 11:59:59, a leap day. The third is 2099-12-31 23:59:59, above
    // 2147483647, so a time cut to 32 bits would show a wrong date.
    const std::int64_t times[] = {kKsNow, 951825599, 4102444799};
    for (const std::int64_t t : times) {
        SCOPED_TRACE(t);
        KeepSvRig rig;
        rig.keep("AB for VS", t);
        rig.front_end.keep_sv_place = {0, 0, 0, 0, 0};
        rig.open(kKsSheet);
        rig.step();
        rig.step();
        ASSERT_EQ(rig.s().selected, 0);
        const std::string date = ks_date_of(t, "%Y/%m/%d");
        // Stops the test when the date command gave nothing usable, which would otherwise look
        // like a fault of the screen.
        ASSERT_EQ(date.size(), 10u) << "date runs";
        EXPECT_EQ(rig.date_and_time(), std::pair(date, ks_date_of(t, "%H:%M:%S")));
        rig.step(kPadDown);
        rig.step();
        EXPECT_EQ(rig.s().mode, kKeepSvKeepButton);
        EXPECT_EQ(rig.date_and_time().first, "") << "not with the focus on the keep button";
    }
}

// The game's number font table holds four whole fonts and two glyphs of a fifth: the date
// and the time are drawn in font 0, with its slash (glyph 14) and colon (glyph 15).
TEST(KeepSvScreen, TheDateAndTimeShowWithTheShippedNumberFonts)
{
    KsZone zone("UTC");
    KeepSvRig rig;
    // 66 is 4 * 16 + 2, so font 4 keeps only its glyphs 0 and 1. A slash in that font would need
    // entry 4 * 16 + 14 = 78, which is no longer there.
    rig.ui.layouts[kNumberFontLayout][0].font_rows.resize(66);
    // 2000-02-29: 10957 days to 2000, 59 more to the 29th, 43199 s into the day.
    rig.keep("AB for VS", 946684800 + 59 * 86400 + 43199);
    rig.front_end.keep_sv_place = {0, 0, 0, 0, 0};
    rig.open(kKsSheet);
    rig.step();
    rig.step();
    ASSERT_EQ(rig.s().selected, 0);
    const auto [date, time] = rig.date_and_time();
    EXPECT_EQ(date, "2000/02/29");
    EXPECT_EQ(time, "11:59:59");
}

TEST(KeepSvScreen, TheListPlaceSurvivesTheMachineSheet)
{
    KeepSvRig rig;
    for (int i = 0; i < 6; ++i)
        rig.keep(std::string(1, char('A' + i)) + " for VS", 100 + i);
    rig.open(kKsSystem);
    rig.step(kPadUp);
    // Four presses bring the cursor to row 4, and the fifth slides the window from 0 to 1 instead.
    // The cursor then stands on machine 1 + 4 = 5, "F".
    for (int i = 0; i < 5; ++i)
        rig.step(kPadRight);
    for (int i = 0; i < 20 && rig.s().slide != 0; ++i)
        rig.step();
    ASSERT_EQ(rig.s().first, 1);
    ASSERT_EQ(rig.s().row, 4);
    rig.step(kPadA);
    rig.box_open();
    rig.step(kPadA); // view
    rig.run_out();
    EXPECT_EQ(rig.front_end.exit_index, 3);
    EXPECT_EQ(rig.front_end.spec_machine.name, ks_name("F"));
    // Leaving has to come before the next enter: enter replaces the screen object, so the place
    // lives on only through what leaving stored in the front end.
    keep_sv_screen_leave(rig.front_end, rig.ui);

    rig.enter(kKsSheet);
    rig.step();
    rig.step();
    EXPECT_EQ(rig.s().step, 2) << "no opening animation";
    EXPECT_EQ(rig.s().first, 1);
    EXPECT_EQ(rig.s().target_first, 1);
    EXPECT_EQ(rig.s().row, 4);
    EXPECT_EQ(rig.s().column, 0);
    EXPECT_EQ(rig.s().selected, 5);

    // Leaves with the window at 1 and the cursor on row 4 once more, so the zeros below come from
    // the system menu entry and not from an empty memory.
    keep_sv_screen_leave(rig.front_end, rig.ui);
    rig.enter(kKsSystem);
    rig.step();
    EXPECT_EQ(rig.s().first, 0) << "afresh from the system menu";
    EXPECT_EQ(rig.s().row, 0);
    EXPECT_EQ(rig.s().column, 1);
}

TEST(KeepSvScreen, SlideOffsets)
{
    // The offset is 47.5 f. For slide 1 at time 1, g is 0.75 and so is f, giving 35.625; for slide
    // 2 at the same time f is -0.25, giving -11.875. Slide 0 means no movement, whatever the time.
    struct Case {
        std::int32_t slide;
        float time;
        float offset;
    };
    // g = 1 - time / 4; f = g, g - 1, -g, 1 - g for slides 1 to 4.
    const Case cases[] = {{0, 2.0f, 0.0f},     {1, 4.0f, 0.0f},     {1, 1.0f, 35.625f}, {2, 4.0f, -47.5f},
                          {2, 1.0f, -11.875f}, {3, 3.0f, -11.875f}, {4, 3.0f, 35.625f}, {4, 4.0f, 47.5f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(vs_slide_offset(c.slide, c.time), c.offset) << c.slide << " " << c.time;
}

// The glyphs of the kept machine's name line.
std::int32_t ks_glyphs_drawn(const Ui& ui)
{
    // The band in y picks the name line out of all the text in the frame, so "AB" counts as 2.
    return std::int32_t(std::count_if(ui.draw_list.begin(), ui.draw_list.end(), [](const SpriteQuad& q) {
        return q.key == kGlyphFontKey && q.y >= 333.0f && q.y < 352.0f;
    }));
}

TEST(KeepSvScreen, PlatesByBodyClass)
{
    struct Case {
        const char* what;
        std::int16_t body; // -2: a file that does not read
        std::int32_t plate;
        bool name;
    };
    // The plate row is the dark version and the next row the lit one, so class 3 uses 16 and 17.
    // Body 40 is outside the catalogue and falls back to the plate of class 0. Body 6 has the
    // unknown class 7, at which drawing of the plates ends, empty ones included.
    const Case cases[] = {
        {"class 0", 0, 10, true},       {"class 1", 1, 12, true},   {"class 2", 2, 8, true},
        {"class 3", 3, 16, true},       {"class 4", 4, 18, true},   {"class 5", 5, 14, true},
        {"no such body", 40, 10, true}, {"damaged", -2, 20, false}, {"class 7", 6, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeepSvRig rig;
        PartCatalogue& catalogue = *rig.front_end.catalogue;
        catalogue.bodies.resize(7);
        // Rows 0 to 5 have their own index as class and row 6 has class 7, so the body number in a
        // case chooses the class directly.
        for (std::int32_t i = 0; i < 7; ++i)
            catalogue.bodies[std::size_t(i)].body_class = i < 6 ? i : 7;
        if (c.body == -2)
            qt_test::write_file(rig.kept_path("AB for VS"), "(not a machine");
        else
            rig.keep("AB for VS", 100, c.body);
        rig.front_end.keep_sv_place = {0, 0, 0, 0, 0};
        rig.open(kKsSheet);
        rig.step();
        ASSERT_EQ(rig.s().mode, kKeepSvList);
        if (c.plate < 0) {
            EXPECT_EQ(rig.drawn(kKeepSvEmptyPlateRow), 0) << "the plates stop at the unknown class";
            EXPECT_EQ(rig.drawn(kKeepSvCursorFrameRow), 0);
        } else {
            const auto plate = rig.h.sprites_of(kKsSpriteBase + c.plate);
            ASSERT_EQ(plate.size(), 1u);
            EXPECT_EQ(plate[0].x, 56.0f) << "the window's first place";
            EXPECT_EQ(plate[0].y, 193.0f);
            const auto lit = rig.h.sprites_of(kKsSpriteBase + c.plate + 1);
            ASSERT_EQ(lit.size(), 1u) << "the cursor's highlight";
            EXPECT_NE(lit[0].flags & kSpritePulseHigh, 0u);
            EXPECT_EQ(rig.drawn(kKeepSvCursorFrameRow), 1);
            // One machine takes one of the five visible rows and the rest get the empty plate.
            EXPECT_EQ(rig.drawn(kKeepSvEmptyPlateRow), 4) << "the other four rows";
        }
        EXPECT_EQ(ks_glyphs_drawn(rig.ui), c.name ? 2 : 0) << "the name of a machine that reads";
    }
}

TEST(KeepSvScreen, ThePointerPicksRowsButtonsAndScrolls)
{
    struct Case {
        const char* what;
        float x;
        float y;
        bool click;
        std::int32_t wheel;
        std::int32_t mode;
        std::int32_t column;
        std::int32_t row;
        std::vector<int> cues;
    };
    // Plate 3 spans x 266 to 394 and y 193 to 225, so the first point lies on it alone and gives
    // row 2. The wheel points at y 230 are just below the plates and still count as over the list;
    // y 100 does not. Wheel and arrow also move the focus from the keep button to the list, and at
    // the first row they do so without a cue.
    const Case cases[] = {
        {"onto the third plate", 300.0f, 210.0f, false, 0, kKeepSvList, 0, 2, {4}},
        {"onto the back button", 450.0f, 410.0f, false, 0, kKeepSvBackButton, 2, 0, {3}},
        {"onto the keep button it is on", 150.0f, 410.0f, false, 0, kKeepSvKeepButton, 1, 0, {}},
        {"the wheel turned down over the list", 170.0f, 230.0f, false, -1, kKeepSvList, 0, 1, {4}},
        {"the wheel turned up at the first row", 170.0f, 230.0f, false, 1, kKeepSvList, 0, 0, {}},
        {"a click on the down arrow", 500.0f, 310.0f, true, 0, kKeepSvList, 0, 1, {4}},
        {"the wheel away from the list", 300.0f, 100.0f, false, -1, kKeepSvKeepButton, 1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeepSvRig rig;
        for (int i = 0; i < 3; ++i)
            rig.keep(std::string(1, char('A' + i)) + " for VS", 100 + i);
        rig.open(kKsSystem);
        ASSERT_EQ(rig.s().mode, kKeepSvKeepButton);
        if (c.click)
            rig.h.click(c.x, c.y);
        else
            rig.h.move_pointer(c.x, c.y);
        // The wheel goes through step because step overwrites the pointer's wheel; a value set
        // beforehand would be lost.
        rig.step(0, c.wheel);
        EXPECT_EQ(rig.s().mode, c.mode);
        EXPECT_EQ(rig.s().column, c.column);
        EXPECT_EQ(rig.s().row, c.row);
        EXPECT_EQ(rig.h.cues(), c.cues);
    }
}

TEST(KeepSvScreen, AMachineThatDoesNotReadCanOnlyBeDeleted)
{
    struct Case {
        const char* what;
        std::uint16_t move;
        std::int32_t mode;
    };
    // This menu has two entries, delete at 0 and cancel to its right, so A without a move leads to
    // the delete question.
    const Case cases[] = {{"delete", 0, kKeepSvDeleteQuestion}, {"cancel", kPadRight, kKeepSvList}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeepSvRig rig;
        // The list is opened and never closed, so the file can't be read as a machine but still
        // takes a place in the screen's list.
        qt_test::write_file(rig.kept_path("AB for VS"), "(vs");
        rig.front_end.keep_sv_place = {0, 0, 0, 0, 0};
        rig.open(kKsSheet);
        rig.step();
        rig.step(kPadA);
        ASSERT_EQ(rig.s().mode, kKeepSvDamagedMenu);
        EXPECT_EQ(rig.s().question_cursor, 0);
        rig.box_open();
        EXPECT_EQ(rig.drawn(kKeepSvDeleteRow), 1);
        EXPECT_EQ(rig.drawn(kKeepSvDeleteRow + 1), 1) << "delete lit";
        EXPECT_EQ(rig.drawn(kKeepSvViewRow), 0) << "no view";
        if (c.move != 0)
            rig.step(c.move);
        rig.step(kPadA);
        EXPECT_EQ(rig.s().mode, c.mode);
        if (c.mode == kKeepSvDeleteQuestion) {
            EXPECT_EQ(rig.s().question_cursor, 1) << "no first";
            rig.box_open();
            rig.step(kPadLeft);
            rig.step(kPadA);
            EXPECT_TRUE(rig.listed().empty());
            EXPECT_FALSE(fs::exists(rig.kept_path("AB for VS")));
        }
    }
}

TEST(KeepSvScreen, TheStateMachineEntersItForState43)
{
    KeepSvRig rig;
    // The rig starts in the versus-save state itself. Setting the system menu here gives the state
    // change an earlier state to hand on as came_from.
    rig.front_end.state = kKsSystem;
    enter_front_end_state(rig.front_end, rig.ui, state_number(StateId::kKeepSv));
    ASSERT_TRUE(std::holds_alternative<KeepSvScreen>(rig.front_end.screen));
    EXPECT_EQ(rig.s().came_from, kKsSystem);
}

TEST(KeepSvScreen, ViewingHandsTheKeptMachineToTheSheet)
{
    KeepSvRig rig;
    // Leftovers of a machine viewed before. The kept machine brings no such texts, so viewing it
    // has to empty both fields or the sheet would go on with the old name.
    rig.front_end.spec_machine.build.name_sjis = "old";
    rig.front_end.spec_machine.build.name_glyphs = {1, -1};
    rig.open(kKsHangar, 1);
    ASSERT_EQ(rig.s().mode, kKeepSvKept);
    rig.box_open();
    // The first A closes the notice and returns to the keep button, Up moves to the list, and the
    // A after the empty update opens the menu on "view".
    rig.step(kPadA);
    rig.step(kPadUp);
    rig.step();
    rig.step(kPadA);
    ASSERT_EQ(rig.s().mode, kKeepSvMachineMenu);
    rig.box_open();
    rig.step(kPadA);
    rig.run_out();
    EXPECT_EQ(rig.front_end.exit_index, 3);
    const SpecMachine& spec = rig.front_end.spec_machine;
    // Garage 1 was built with body row 1, while its legs and chip use row 0, so the body shows
    // that the right garage was kept.
    EXPECT_EQ(spec.build.body, 1);
    EXPECT_EQ(spec.build.body_tune, 2);
    EXPECT_EQ(spec.build.leg, 0);
    EXPECT_EQ(spec.build.chip, 0);
    // Only the first arm weapon was fitted; the three empty places must come through as -1,
    // because 0 is a real catalogue row.
    EXPECT_EQ(spec.build.weapon_rows, (std::array<std::int32_t, 4>{0, -1, -1, -1}));
    EXPECT_EQ(spec.build.weapon_tunes[0], 2);
    EXPECT_EQ(spec.build.sticker, 205);
    EXPECT_EQ(spec.name, ks_name("CD"));
    EXPECT_EQ(spec.chip_name, ks_name("Z"));
    EXPECT_TRUE(spec.build.name_sjis.empty()) << "no name text of an earlier machine";
    EXPECT_TRUE(spec.build.name_glyphs.empty());
}

TEST(KeepSvScreen, TheOpeningFadesThePanelsAndPlatesIn)
{
    struct Case {
        float opening; // after the draw's step
        float a;       // the large panel's scale and alpha
        float b;       // the second panel's alpha, 0 not drawn
        float plate1;  // the first window plate's fade, 0 not drawn
        float plate5;
    };
    // a = o / 16 to 1; b from 16 to 26; plate k from 26 + 7 k over 7.
    const Case cases[] = {{10.0f, 0.625f, 0.0f, 0.0f, 0.0f},
                          {21.0f, 1.0f, 0.5f, 0.0f, 0.0f},
                          {36.5f, 1.0f, 1.0f, 0.5f, 0.0f},
                          {64.5f, 1.0f, 1.0f, 1.0f, 0.5f},
                          {75.0f, 1.0f, 1.0f, 1.0f, 1.0f}};
    const auto quads_of = [](const Ui& ui, std::int32_t row) {
        std::vector<SpriteQuad> out;
        for (const SpriteQuad& q : ui.draw_list) {
            if (q.key == 0x10000 + kKsSpriteBase + row)
                out.push_back(q);
        }
        // Sorted from left to right, so that front is the window's first plate and back its last,
        // whatever the order of drawing.
        std::sort(out.begin(), out.end(), [](const SpriteQuad& l, const SpriteQuad& r) { return l.x < r.x; });
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opening);
        KeepSvRig rig;
        rig.open(kKsSystem);
        // Empties the draw list that open left behind; otherwise the quads of the finished screen
        // would be counted too.
        ui_begin_frame(rig.ui);
        // The draw itself moves the opening on by 1 before using it, so it is set one short of the
        // wanted value.
        rig.s().opening = c.opening - 1.0f;
        keep_sv_screen_draw(rig.front_end, rig.ui, rig.s());
        EXPECT_FLOAT_EQ(rig.s().opening, c.opening);
        const auto large = rig.h.sprites_of(kKsSpriteBase + kKeepSvLargePanelRow);
        ASSERT_EQ(large.size(), 1u);
        EXPECT_FLOAT_EQ(large[0].scale_x, c.a);
        EXPECT_FLOAT_EQ(quads_of(rig.ui, kKeepSvLargePanelRow)[0].alpha, c.a);
        const auto second = quads_of(rig.ui, kKeepSvSecondPanelRow);
        ASSERT_EQ(second.size(), c.b > 0.0f ? 1u : 0u);
        if (c.b > 0.0f) {
            EXPECT_FLOAT_EQ(second[0].alpha, c.b);
        }
        const auto plates = quads_of(rig.ui, kKeepSvEmptyPlateRow);
        // The visible plates start at 33, 40, 47, 54 and 61, and one that has not started is not
        // drawn at all. At 36.5 that makes one plate, at 64.5 all five.
        const std::size_t shown = std::size_t(c.plate1 > 0.0f) + std::size_t(c.opening > 40.0f) +
                                  std::size_t(c.opening > 47.0f) + std::size_t(c.opening > 54.0f) +
                                  std::size_t(c.plate5 > 0.0f);
        ASSERT_EQ(plates.size(), shown);
        if (c.plate1 > 0.0f) {
            EXPECT_FLOAT_EQ(plates.front().alpha, c.plate1);
            // At a fade of 0.5 the plate is 16 high and its top is at 193 + 8 = 201, so its middle
            // stays at 209 throughout.
            EXPECT_FLOAT_EQ(plates.front().h, 32.0f * c.plate1) << "squeezed upright";
            EXPECT_FLOAT_EQ(plates.front().y, 193.0f + 16.0f * (1.0f - c.plate1)) << "about its middle";
        }
        if (c.plate5 > 0.0f) {
            EXPECT_FLOAT_EQ(plates.back().alpha, c.plate5);
        }
    }
}

} // namespace
