/*
 * Describes the PC CONFIG settings in one table and derives the pages' texts, steps and resets
 * from it. A page and row are turned into an item id, which is the item's position in the table;
 * the item's rule then decides how its value is shown and changed. An accepted change or a page
 * reset is saved and applied through the options services, while the crash report consent is read
 * and set there directly. Rows that open something else have no setting, and callers recognise
 * them with the options_item_is functions.
 */
#include "frontend/pc_config/options_items.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "frontend/pc_config/options_services.h"
#include "pc/settings/pc_settings.h"
#include "pc/window/pc_window.h"

namespace {

// Selects the branch in fill_value and change_setting, so a new rule needs a case in both.
enum class Rule { Mode, Resolution, Refresh, Toggle, List, Range, Consent, Fixed };
enum class Form { Number, FrameCap, TextureFilter };
// Says how a value is mapped to the 0 to 100 gauge; None leaves the row without one.
enum class Level { None, Value, Brightness, FieldOfView };

// One setting of PcSettingsValues as an int, whatever its stored width.
struct Field {
    std::int32_t (*get)(const PcSettingsValues&) = nullptr;
    void (*set)(PcSettingsValues&, std::int32_t) = nullptr;
};

// Makes a getter and setter pair from a member path such as video.vsync. The lambdas capture
// nothing, so they convert to the plain function pointers of Field, and decltype casts the int
// back to the member's own type.
#define QT_FIELD(f)                                                                                          \
    Field                                                                                                    \
    {                                                                                                        \
        [](const PcSettingsValues& v) { return std::int32_t(v.f); },                                         \
            [](PcSettingsValues& v, std::int32_t n) { v.f = decltype(v.f)(n); }                              \
    }

// These lists must not be empty and must ascend: left and right move by position, and
// nearest_entry resolves a tie to the earlier entry.
constexpr std::int32_t kFrameCaps[] = {0, 30, 60, 75, 90, 120, 144, 165, 240};
constexpr std::int32_t kRenderScales[] = {50, 75, 100, 125, 150, 175, 200};
constexpr std::int32_t kAnisotropies[] = {0, 2, 4, 8, 16};

// The helpers and some table entries initialise this by position, so the order of the members up
// to off_text must stay as it is. New members belong after them, with a default.
struct Item {
    const char* name;
    const char* help;
    Rule rule;
    Field field{};
    const char* on_text = "ON"; // toggles; also the fixed text of the other rows
    const char* off_text = "OFF";
    Form form = Form::Number;
    std::int32_t step = 0;
    std::int32_t lo = 0;
    std::int32_t hi = 0;
    std::span<const std::int32_t> list{};
    Level level = Level::None;
    bool arrows = true;
};

Item toggle(const char* name, const char* help, Field field, const char* on = "ON", const char* off = "OFF")
{
    return Item{name, help, Rule::Toggle, field, on, off};
}

// Without a level the row shows its number but no gauge, as HUD SIZE does.
Item range(const char* name, const char* help, Field field, std::int32_t step, std::int32_t lo,
           std::int32_t hi, Level level = Level::None)
{
    Item item{name, help, Rule::Range, field};
    item.step = step;
    item.lo = lo;
    item.hi = hi;
    item.level = level;
    return item;
}

Item options_listed(const char* name, const char* help, Field field, std::span<const std::int32_t> list,
                    Form form)
{
    Item item{name, help, Rule::List, field};
    item.list = list;
    item.form = form;
    return item;
}

// Leaves both field pointers null. That holds because fill_value and change_setting call neither
// for Rule::Fixed; on_text carries the shown value.
Item fixed(const char* name, const char* help, const char* text, bool arrows)
{
    Item item{name, help, Rule::Fixed, {}, text};
    item.arrows = arrows;
    return item;
}

// An item's position here is its id, used by the constants and row lists below. Inserting or
// moving an entry means renumbering all of those. The table is built once, on the first call.
const Item* item_table()
{
    static const Item items[kPcConfigItems] = {
        {"DISPLAY MODE", "Window, borderless over the desktop, or fullscreen at a mode of its own.",
         Rule::Mode},
        {"RESOLUTION", "The window's size, or the screen's in fullscreen. Borderless is the desktop's.",
         Rule::Resolution},
        {"REFRESH RATE", "How many times a second the screen redraws. FULLSCREEN picks it.", Rule::Refresh},
        toggle("VSYNC", "Wait for the screen: no tearing, a little more lag.", QT_FIELD(video.vsync)),
        options_listed(
            "FRAME LIMIT",
            "At most this many frames a second. MAX: up to 500 in a fight, the screen's rate in menus.",
            QT_FIELD(frame_cap), kFrameCaps, Form::FrameCap),
        toggle("SHOW FRAME RATE", "The frames drawn each second, in the top right corner.",
               QT_FIELD(show_fps)),
        range("HUD WIDTH",
              "How far the HUD and the menus' side pieces reach into a wide window. 0 keeps the 4:3 middle.",
              QT_FIELD(video.hud_width), 10, 0, 100, Level::Value),
        range("HUD SIZE", "How big the fight's gauges and readouts are, each grown from its own corner.",
              QT_FIELD(video.hud_size), 10, 70, 130),
        options_listed("RENDER SCALE",
                       "Pixels drawn for every hundred the window has. Over 100 smooths edges.",
                       QT_FIELD(video.render_scale), kRenderScales, Form::Number),
        toggle("ANTI-ALIASING", "FXAA smooths the 3D's jagged edges. The menus and the HUD stay sharp.",
               QT_FIELD(video.fxaa), "FXAA"),
        toggle("ASPECT", "WIDE fills the window with the 3D. 4:3 keeps the original's shape with bars.",
               QT_FIELD(video.fit_43), "4:3", "WIDE"),
        toggle("SAFE FRAME", "The 3D in the original's TV-safe 576x448 with a black border, as on the Xbox.",
               QT_FIELD(safe_area)),
        range("BRIGHTNESS",
              "Lifts or lowers the 3D. The menus and the HUD stay as they are. 100 is the original.",
              QT_FIELD(video.brightness), 5, 50, 150, Level::Brightness),
        range("FLASHES", "How bright blasts and shots light the scene, the sun's flare and a hit's flicker.",
              QT_FIELD(video.flashes), 10, 0, 100, Level::Value),
        range("CAMERA SHAKE", "How hard the cockpit view shakes when hit. 100 is the original, 0 none.",
              QT_FIELD(video.camera_shake), 10, 0, 100, Level::Value),
        range("FIELD OF VIEW",
              "How wide the fight camera sees, in degrees across a 16:9 screen. 82 is the original.",
              QT_FIELD(video.fov), 2, 82, 130, Level::FieldOfView),
        options_listed("TEXTURE FILTER", "How sharp the ground and walls stay in the distance.",
                       QT_FIELD(video.anisotropy), kAnisotropies, Form::TextureFilter),
        toggle("SOFT FOCUS", "The original's soft, hazy battle picture. OFF draws it sharp.",
               QT_FIELD(video.soft_focus)),
        range("MASTER VOLUME", "Everything together. BGM and SE are the original's, in SOUND CONFIG.",
              QT_FIELD(master_volume), 5, 0, 100, Level::Value),
        range("MUSIC VOLUME", "The music and the movies, over the original's BGM volume.",
              QT_FIELD(music_volume), 5, 0, 100, Level::Value),
        range("EFFECTS VOLUME", "Everything else, over the original's SE volume.", QT_FIELD(effects_volume),
              5, 0, 100, Level::Value),
        toggle("MUTE IN BACKGROUND", "Silent while another window has the keyboard.",
               QT_FIELD(mute_unfocused)),
        range("MOUSE SPEED", "How far the upper body turns for a move of the mouse.",
              QT_FIELD(mouse_sensitivity), 10, 10, 500),
        toggle("MOUSE UP DOWN", "REVERSE looks down when the mouse goes up.", QT_FIELD(invert_y), "REVERSE",
               "NORMAL"),
        toggle("AIR TURN",
               "MOUSE: in the air the mouse alone turns you, not A and D. KEYS: they turn you too.",
               QT_FIELD(air_turn_mouse), "MOUSE", "KEYS"),
        toggle(
            "DOUBLE TAP STEP",
            "Under STANDARD, a double flick of the stick (A or D twice) steps. OFF: only the step buttons (Q "
            "and E) do.",
            QT_FIELD(double_tap_step)),
        range("LEFT DEAD ZONE",
              "How far the left stick moves before it counts. 50 is the original's; less suits newer pads.",
              QT_FIELD(left_dead_zone), 5, 5, 50),
        range("RIGHT DEAD ZONE",
              "How far the right stick moves before it counts. 50 is the original's; less suits newer pads.",
              QT_FIELD(right_dead_zone), 5, 5, 50),
        range(
            "OUTER DEAD ZONE",
            "How much of a stick's far end already counts as full, for a worn stick. The original has none.",
            QT_FIELD(outer_dead_zone), 5, 0, 30),
        fixed("STICK CALIBRATION",
              "Teach the game where a pad's sticks rest and how far they reach. Pick the pad, press A.",
              "PAD", true),
        range("VIBRATION STRENGTH",
              "How hard the pad shakes when hit. OPTION's VIBRATION turns it on and off.",
              QT_FIELD(vibration), 10, 0, 100, Level::Value),
        toggle("STORY TALK", "SKIP: the story's conversations never show. The story goes on the same.",
               QT_FIELD(skip_conversations), "SKIP", "SHOW"),
        toggle("BATTLE CHATTER", "SKIP: the pilots' lines during fights never show.",
               QT_FIELD(skip_battle_chatter), "SKIP", "SHOW"),
        toggle("PAUSE IN BACKGROUND", "A fight stops while another window has the keyboard.",
               QT_FIELD(focus_pause)),
        {"CRASH REPORTS",
         "SEND: a crash, a hang or a failed start sends the log's end, the build, the system, the GPU, the "
         "settings and the fight's inputs. No names.",
         Rule::Consent,
         {},
         "SEND",
         "OFF"},
        fixed("REPORT A BUG", "Tell the developer what went wrong, with the log's end and the build.", "",
              false),
        fixed("MUSIC", "The fights' music: the song playing, the mode, and the playlists.", "OPEN", false),
        fixed("CHEATS",
              "Money, songs, paints, garages, days and cheaper prices. A game that uses them says so in its "
              "save.",
              "OPEN", false),
        fixed("DEFAULT", "Put this page back as it was.", "", false),
    };
    return items;
}

#undef QT_FIELD

// Positions in item_table of the items the code treats specially. VSYNC, for example, is id 3 and
// needs no name here because its rule says all there is.
constexpr int kDisplayMode = 0;
constexpr int kResolution = 1;
constexpr int kRefreshRate = 2;
constexpr int kSafeFrame = 11;
constexpr int kOptionsDoubleTapStep = 25;
constexpr int kStickCalibration = 29;
constexpr int kReportBug = 35;
constexpr int kMusic = 36;
constexpr int kCheats = 37;
constexpr int kDefault = 38;

// Page 4 is not among these, so page_rows gives it no rows and its items count as 0.
constexpr int kScreenPage = 0;
constexpr int kPicturePage = 1;
constexpr int kSoundPage = 2;
constexpr int kInputPage = 3;
constexpr int kGamePage = 5;

constexpr int kScreenRows[] = {0, 1, 2, 3, 4, 5, 6, 7, kDefault};
constexpr int kPictureRows[] = {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, kDefault};
constexpr int kSoundRows[] = {18, 19, 20, 21, kMusic, kDefault};
constexpr int kInputRows[] = {22, 23, 24, 25, 26, 27, 28, kStickCalibration, 30, kDefault};
// The consent and bug report rows appear only when reports are configured. That moves CHEATS from
// row 3 to row 5, and options_cheats_row must follow any change to either list.
constexpr int kGameRowsReporting[] = {31, 32, 33, 34, kReportBug, kCheats, kDefault};
constexpr int kGameRows[] = {31, 32, 33, kCheats, kDefault};

// The spans point at constants with static lifetime, so callers may keep them. The game page can
// change its length with the report configuration, so its rows should be looked up afresh.
std::span<const int> page_rows(int page)
{
    switch (page) {
    case kScreenPage:
        return kScreenRows;
    case kPicturePage:
        return kPictureRows;
    case kSoundPage:
        return kSoundRows;
    case kInputPage:
        return kInputRows;
    case kGamePage:
        if (options_services().reports_configured())
            return kGameRowsReporting;
        return kGameRows;
    default:
        return {};
    }
}

// The item a row shows; -1 outside the pages.
int row_item(int page, int row)
{
    const std::span<const int> rows = page_rows(page);
    if (row < 0 || std::size_t(row) >= rows.size())
        return -1;
    return rows[std::size_t(row)];
}

// The list entry nearest the value, the lower one on a tie.
std::size_t nearest_entry(std::span<const std::int32_t> list, std::int32_t value)
{
    std::size_t best = 0;
    for (std::size_t i = 1; i < list.size(); ++i) {
        // The subtraction is done in 64 bits because a stored value far out of range could
        // overflow 32. The strict comparison keeps the earlier entry on a tie: a cap of 105 lies
        // 15 from both 90 and 120 and gives 90.
        if (std::llabs(std::int64_t(list[i]) - value) < std::llabs(std::int64_t(list[best]) - value))
            best = i;
    }
    return best;
}

// Also decides whether a step counts as a change, since options_apply_item compares these texts.
std::string number_text(const Item& item, std::int32_t value)
{
    if (item.form == Form::FrameCap && value < 1)
        return "MAX";
    if (item.form == Form::TextureFilter)
        return value <= 1 ? "TRILINEAR" : "ANISOTROPIC " + std::to_string(value);
    return std::to_string(value);
}

// Scales the item's own range to the gauge. Brightness 50 to 150 becomes 0 to 100, so 100 sits at
// 50.
std::int32_t level_of(const Item& item, std::int32_t value)
{
    switch (item.level) {
    case Level::Value:
        return value;
    case Level::Brightness:
        return value - 50;
    case Level::FieldOfView:
        // The range 82 to 130 is 48 degrees wide: 82 gives 0, 106 gives 50 and 130 gives 100.
        // Multiplying before dividing keeps the integer division from losing everything below the
        // top.
        return (value - 82) * 100 / 48;
    case Level::None:
        break;
    }
    return -1;
}

const char* const kOptionsModeNames[] = {"WINDOW", "BORDERLESS", "FULLSCREEN"};

void fill_value(OptionsItemText& text, const Item& item, const PcSettings& settings)
{
    const PcSettingsValues& v = settings.values;
    text.arrows = item.arrows;
    switch (item.rule) {
    case Rule::Mode:
        // A stored mode outside 0 to 2 is shown as WINDOW instead of indexing past the names.
        text.value = kOptionsModeNames[v.window_mode >= 0 && v.window_mode <= 2 ? v.window_mode : 0];
        break;
    case Rule::Resolution: {
        const ModeChoice size = target_window_size(settings);
        text.value = std::to_string(size.width) + "x" + std::to_string(size.height);
        // Borderless takes the desktop's size.
        text.dimmed = v.window_mode == 1;
        text.arrows = !text.dimmed;
        break;
    }
    case Rule::Refresh: {
        const ModeChoice size = target_window_size(settings);
        text.value = refresh_rate_text(size.refresh_hz);
        // The rate can be changed only in fullscreen, mode 2, and only when the size offers at
        // least two rates.
        text.dimmed =
            v.window_mode != 2 || refresh_rates_for_size(settings, size.width, size.height).size() < 2;
        text.arrows = !text.dimmed;
        break;
    }
    case Rule::Toggle:
        text.value = item.field.get(v) != 0 ? item.on_text : item.off_text;
        break;
    case Rule::List:
    case Rule::Range: {
        const std::int32_t value = item.field.get(v);
        text.value = number_text(item, value);
        text.level = level_of(item, value);
        break;
    }
    case Rule::Consent:
        // Only state 1 counts as agreed; any other state reads as OFF.
        text.value = options_services().consent_state() == 1 ? item.on_text : item.off_text;
        break;
    case Rule::Fixed:
        text.value = item.on_text;
        break;
    }
}

OptionsItemText item_text(const PcSettings& settings, int id)
{
    OptionsItemText text;
    // A row outside the page gives a text with an empty name and value, without touching the
    // table.
    if (id < 0)
        return text;
    const Item& item = item_table()[id];
    text.name = item.name;
    text.help = item.help;
    fill_value(text, item, settings);
    return text;
}

// Changes the setting by the item's rule; false when the rule made no change at all.
bool change_setting(PcSettings& settings, const Item& item, int direction)
{
    PcSettingsValues& v = settings.values;
    switch (item.rule) {
    case Rule::Mode:
        // Wraps both ways: left from WINDOW is (0 - 1) % 3 = -1, then 2, which is FULLSCREEN. The
        // inner + 3 is needed because % keeps the sign in C++.
        v.window_mode = ((v.window_mode + direction) % 3 + 3) % 3;
        return true;
    case Rule::Resolution:
        return step_window_size(settings, direction);
    case Rule::Refresh:
        return step_refresh_rate(settings, direction);
    case Rule::Toggle:
        // The direction does not matter with two states; left and right both flip the setting.
        item.field.set(v, item.field.get(v) != 0 ? 0 : 1);
        return true;
    case Rule::List: {
        const auto last = std::int64_t(item.list.size()) - 1;
        // A value not in the list is first taken to its nearest entry and then stepped: a frame
        // cap of 100 counts as 90, so right gives 120 and left 75. The ends stop and do not wrap.
        std::int64_t i = std::int64_t(nearest_entry(item.list, item.field.get(v))) + direction;
        i = i < 0 ? 0 : (i > last ? last : i);
        item.field.set(v, item.list[std::size_t(i)]);
        return true;
    }
    case Rule::Range: {
        // Steps from the stored value, not from a grid, so a volume of 73 goes to 78. The limits
        // cut the last step short: 98 goes to 100.
        std::int64_t n = std::int64_t(item.field.get(v)) + std::int64_t(item.step) * direction;
        n = n < item.lo ? item.lo : (n > item.hi ? item.hi : n);
        item.field.set(v, std::int32_t(n));
        return true;
    }
    // Consent is handled by options_apply_item before it gets here, and fixed rows have no setting
    // to change.
    case Rule::Consent:
    case Rule::Fixed:
        break;
    }
    return false;
}

// The flag is passed on so that the window is applied only for changes that concern it.
void save_and_apply(PcSettings& settings, bool apply_window)
{
    const OptionsServices& services = options_services();
    services.save(settings);
    services.apply(settings, apply_window);
}

} // namespace

int options_item_count(int page)
{
    return int(page_rows(page).size());
}

bool options_item_is_calibration(int page, int row)
{
    return row_item(page, row) == kStickCalibration;
}

// These two settings do not affect a fight already running; the caller can use this to say so.
bool options_item_waits_next_fight(int page, int row)
{
    const int id = row_item(page, row);
    return id == kSafeFrame || id == kOptionsDoubleTapStep;
}

bool options_item_is_report_bug(int page, int row)
{
    return row_item(page, row) == kReportBug;
}

bool options_item_is_music(int page, int row)
{
    return row_item(page, row) == kMusic;
}

bool options_item_is_cheats(int page, int row)
{
    return row_item(page, row) == kCheats;
}

// The row of CHEATS in the game page's list that page_rows picks under the same condition.
int options_cheats_row()
{
    return options_services().reports_configured() ? 5 : 3;
}

// Equals the index of MUSIC in kSoundRows, after the four sound settings. close_music_pages puts
// the cursor there, so a new row above MUSIC must raise it.
int options_music_page_count()
{
    return 4;
}

int cheats_item_count()
{
    return 10;
}

OptionsItemText options_value_text(const PcSettings& settings, int page, int row)
{
    return item_text(settings, row_item(page, row));
}

// Changes one setting and then saves and applies it, but only if the shown value differs
// afterwards. Returns false for a zero direction, a row outside the page or a press that showed no
// change.
bool options_apply_item(PcSettings& settings, int page, int row, int direction)
{
    const int id = row_item(page, row);
    if (direction == 0 || id < 0)
        return false;
    const Item& item = item_table()[id];
    // Consent goes directly to the services and skips the save and apply below. From any state but
    // 1 the press turns it on.
    if (item.rule == Rule::Consent) {
        const OptionsServices& services = options_services();
        services.set_consent(services.consent_state() != 1);
        return true;
    }
    // The text is taken before the change, because a rule may report success even when a limit
    // held the value: a volume of 100 stepped right stays 100, so nothing is saved or applied.
    const std::string before = item_text(settings, id).value;
    if (!change_setting(settings, item, direction))
        return false;
    if (item_text(settings, id).value == before)
        return false;
    // Only the mode, size and refresh rate items ask for the window to be applied; a volume step
    // leaves it alone.
    save_and_apply(settings, id == kDisplayMode || id == kResolution || id == kRefreshRate);
    return true;
}

// Acts only on the DEFAULT row. Each page copies back the settings of its own rows, so a setting
// added to a page needs a line here too, or DEFAULT will pass over it.
bool options_item_reset_page(PcSettings& settings, int page, int row)
{
    if (row_item(page, row) != kDefault)
        return false;
    // The default values come from a freshly constructed object, so they are kept in one place,
    // the settings type itself.
    const PcSettingsValues d;
    PcSettingsValues& v = settings.values;
    switch (page) {
    case kScreenPage:
        v.window_mode = d.window_mode;
        v.window_width = d.window_width;
        // The window's size and the fullscreen mode are stored apart, so both sets go back,
        // whichever display mode is in use.
        v.window_height = d.window_height;
        v.fullscreen_width = d.fullscreen_width;
        v.fullscreen_height = d.fullscreen_height;
        v.fullscreen_refresh = d.fullscreen_refresh;
        v.video.vsync = d.video.vsync;
        v.frame_cap = d.frame_cap;
        v.show_fps = d.show_fps;
        v.video.hud_width = d.video.hud_width;
        v.video.hud_size = d.video.hud_size;
        break;
    case kPicturePage:
        v.video.render_scale = d.video.render_scale;
        v.video.fit_43 = d.video.fit_43;
        v.video.anisotropy = d.video.anisotropy;
        v.video.soft_focus = d.video.soft_focus;
        v.video.fxaa = d.video.fxaa;
        v.video.brightness = d.video.brightness;
        v.video.flashes = d.video.flashes;
        v.video.camera_shake = d.video.camera_shake;
        v.video.fov = d.video.fov;
        v.safe_area = d.safe_area;
        break;
    case kSoundPage:
        v.master_volume = d.master_volume;
        v.music_volume = d.music_volume;
        v.effects_volume = d.effects_volume;
        v.mute_unfocused = d.mute_unfocused;
        break;
    case kInputPage:
        v.mouse_sensitivity = d.mouse_sensitivity;
        v.invert_y = d.invert_y;
        v.air_turn_mouse = d.air_turn_mouse;
        v.double_tap_step = d.double_tap_step;
        v.vibration = d.vibration;
        v.left_dead_zone = d.left_dead_zone;
        v.right_dead_zone = d.right_dead_zone;
        v.outer_dead_zone = d.outer_dead_zone;
        break;
    // The crash report consent is not a member of these values and stays as the player set it.
    case kGamePage:
        v.focus_pause = d.focus_pause;
        v.skip_conversations = d.skip_conversations;
        v.skip_battle_chatter = d.skip_battle_chatter;
        break;
    default:
        break;
    }
    // Any reset on the screen page applies the window, since its size and mode may have changed.
    save_and_apply(settings, page == kScreenPage);
    return true;
}

std::string refresh_rate_text(float hz)
{
    // A rate of zero or less stands for no rate of its own and is shown as the desktop's.
    if (hz <= 0.0f)
        return "DESKTOP";
    char text[32];
    // Rates within a hundredth of a whole number drop their decimals: 60.0 gives "60 HZ", while
    // 59.94 is 0.06 away and gives "59.94 HZ".
    const bool whole = std::fabs(hz - std::round(hz)) < 0.01f;
    std::snprintf(text, sizeof text, whole ? "%.0f HZ" : "%.2f HZ", double(hz));
    return text;
}
