/*
 * Turns the program's arguments into LaunchOptions by walking them once against two tables, flags
 * first and then options that take a value. Each table row carries a handler that parses and
 * stores its own value, and a mark that switches options.tool on when the row is used. A handler
 * that refuses its value, or a word in neither table, ends the walk with the usage text. Defaults
 * that depend on other options are worked out only after the walk. Number parsing runs under a
 * thread-local "C" numeric locale, which the text parsers rely on.
 */
#include "app/command_line.h"

#include "app/pref_folder.h"
#include "pc/pads/pad_state.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <string>

// The ranges shown here are not checked by the handlers: --stage 9 is stored as 9.
const std::string_view usage_text =
    "gravelstorm [--data DIR] [--cooked DIR] [--stage 0..7] [--build N]\n"
    "             [--size WxH] [--camera x,y,z,yaw,pitch] [--day N] [--safe-rect]\n"
    "             [--capture out.png --frames N] [--script pad.txt] [--trace N]\n"
    "             [--dummy BUILD [--dummy-distance D] [--dummy-away]]\n"
    "             [--talk NAME [--talk-press N] [--talk-chord FRAME]]\n"
    "             [--viewer] [--state HEX] [--press U:KEY+KEY,...]\n"
    "             [--click U:X:Y,...] [--hover U:X:Y,...] [--drag U:X:Y:X2:Y2,...]\n"
    "             [--no-dialogue | --dialogue]\n"
    "             [--opponents N,oN,...] [--ai-level L] [--demo] [--follow N]\n"
    "             [--ai-reach R] [--trace-ai N] [--pose-compare] [--intro]\n"
    "             [--battle-script pad.txt] [--route route.txt] [--pose scene.txt]\n"
    "             [--seed N] [--vs N] [--hash N]\n"
    "             [--dance FILE [--dance-white]]\n";

namespace {

// Numbers on the command line always use a dot, whatever locale a library may have set.
class CNumericLocale {
public:
    // uselocale switches the calling thread only, so other threads keep their number format. When
    // newlocale fails, the handle stays 0 and the current locale remains in force.
    CNumericLocale() : c_locale_(newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0)))
    {
        if (c_locale_ != static_cast<locale_t>(0))
            previous_ = uselocale(c_locale_);
    }
    // The old locale goes back in before the new one is freed, because a locale must not be freed
    // while the thread still uses it.
    ~CNumericLocale()
    {
        if (c_locale_ != static_cast<locale_t>(0)) {
            uselocale(previous_);
            freelocale(c_locale_);
        }
    }
    // A copy would free the same locale handle twice.
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    locale_t c_locale_;
    locale_t previous_ = static_cast<locale_t>(0);
};

// Saturates instead of wrapping: 3000000000 becomes 2147483647. strtoll itself stops at the long
// long limits, so even longer digit strings end at the same bounds.
std::int32_t clamp_int32(long long value)
{
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// Leading digits with an optional sign; no digits give 0, trailing text is ignored.
std::int32_t to_int(const char* text, int base = 10)
{
    return clamp_int32(std::strtoll(text, nullptr, base));
}

// strtof follows the thread's decimal point, so this must run while a CNumericLocale is alive;
// parse_command_line holds one around every handler. Text without a number gives 0.
float to_real(const char* text)
{
    return std::strtof(text, nullptr);
}

struct ButtonWord {
    std::string_view word;
    std::uint32_t bit;
};

// The two turn inputs ride above the pad's own 16 bits.
constexpr std::uint32_t kPressTurnLeft = 0x10000;
constexpr std::uint32_t kPressTurnRight = 0x20000;

// Words match exactly and in lower case. "A" matches none of them and is read as a number, which
// yields no bits.
constexpr ButtonWord kButtonWords[] = {
    {"up", kPadUp},
    {"down", kPadDown},
    {"left", kPadLeft},
    {"right", kPadRight},
    {"start", kPadStart},
    {"back", kPadBack},
    {"a", kPadA},
    {"b", kPadB},
    {"x", kPadX},
    {"y", kPadY},
    {"turnl", kPressTurnLeft},
    {"turnr", kPressTurnRight},
};

// Tries the words first, then a number with automatic base: "0x30" gives 48, "010" is octal and
// gives 8. A token that is neither gives 0 and adds no button.
std::uint32_t token_bits(const std::string& token)
{
    for (const ButtonWord& button : kButtonWords) {
        if (token == button.word)
            return button.bit;
    }
    return static_cast<std::uint32_t>(std::strtoull(token.c_str(), nullptr, 0));
}

// "U:KEY+KEY,...": U with automatic base, then key words or numbers joined by '+'.
bool parse_press_events(const char* text, std::vector<PressEvent>& events)
{
    // "12:a+right,0x20:start" gives two events: update 12 with kPadA and kPadRight set, then
    // update 32 with kPadStart. Events read before a malformed item stay in the list.
    const char* at = text;
    while (*at != '\0') {
        char* end = nullptr;
        long long update = std::strtoll(at, &end, 0);
        // Only the colon is tested, so an item with no number before it, such as ":a", counts as
        // update 0.
        if (*end != ':')
            return false;
        at = end + 1;
        PressEvent press;
        press.update = clamp_int32(update);
        for (;;) {
            // The token ends at '+', ',' or the closing NUL. Only '+' keeps the inner loop going,
            // so the other two finish this event.
            const char* token_end = at + std::strcspn(at, "+,");
            press.buttons |= token_bits(std::string(at, token_end));
            at = token_end;
            if (*at != '+')
                break;
            ++at;
        }
        events.push_back(press);
        // The comma is skipped only if present, which also lets the list end in one.
        if (*at == ',')
            ++at;
    }
    return true;
}

// Reads "U:X:Y:X2:Y2" items, so "30:10:20:110:20" drags from 10,20 to 110,20 at update 30. The
// floats need the caller's CNumericLocale, as this function sets none itself.
bool parse_drag_events(const char* text, std::vector<DragEvent>& events)
{
    const char* at = text;
    while (*at != '\0') {
        DragEvent drag;
        int used = 0;
        // %n stores how many characters were used and is not counted in the result, so a whole
        // item returns 5. That count moves the cursor on; it is set only once all five numbers
        // have been read.
        if (std::sscanf(at, "%d:%f:%f:%f:%f%n", &drag.update, &drag.x, &drag.y, &drag.x2, &drag.y2, &used) <
            5)
            return false;
        events.push_back(drag);
        at += used;
        if (*at == ',')
            ++at;
    }
    return true;
}

// Splits at commas and drops empty pieces: "3,,o5," adds "3" and "o5". The pieces are appended as
// text, so repeating the option extends the list.
void split_opponents(const char* text, std::vector<std::string>& opponents)
{
    std::string_view rest(text);
    while (!rest.empty()) {
        std::size_t comma = rest.find(',');
        std::string_view piece = rest.substr(0, comma);
        if (!piece.empty())
            opponents.emplace_back(piece);
        // Without a comma, substr has already taken the whole rest as the last piece; going on
        // would wrap npos + 1 to 0 and loop for ever.
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
}

// A value option's handler; false when the value does not parse.
using ValueHandler = bool (*)(LaunchOptions&, const char*);
// A flag option's handler.
using FlagHandler = void (*)(LaunchOptions&);

// The handler gets the argument after the word. sets_tool is added to options.tool and never
// clears it, so the order of the options does not matter for it.
struct ValueOption {
    std::string_view word;
    bool sets_tool;
    ValueHandler handle;
};

// A flag takes no value, so the argument after it is read as an option of its own.
struct FlagOption {
    std::string_view word;
    bool sets_tool;
    FlagHandler handle;
};

// The handlers are lambdas without captures, since only those convert to the plain function
// pointer in the table. Repeating an option that stores one value keeps the last; --press,
// --click, --hover, --drag and --opponents add to what is there.
const ValueOption value_options[] = {
    {"--data", false,
     [](LaunchOptions& o, const char* v) {
         o.data_dir = v;
         return true;
     }},
    {"--cooked", false,
     [](LaunchOptions& o, const char* v) {
         o.cooked_dir = v;
         return true;
     }},
    {"--stage", true,
     [](LaunchOptions& o, const char* v) {
         o.stage = to_int(v);
         return true;
     }},
    {"--build", true,
     [](LaunchOptions& o, const char* v) {
         o.build = to_int(v);
         return true;
     }},
    {"--size", false,
     [](LaunchOptions& o, const char* v) {
         int width = 0;
         int height = 0;
         // Both numbers must be read before either is stored: "1280x720" passes, "1280" is refused
         // and leaves the window size alone.
         if (std::sscanf(v, "%dx%d", &width, &height) < 2)
             return false;
         o.window_width = width;
         o.window_height = height;
         return true;
     }},
    {"--camera", true,
     [](LaunchOptions& o, const char* v) {
         // Parsed into a local array first, so a list with fewer than five numbers leaves the
         // stored camera untouched.
         float c[5] = {};
         if (std::sscanf(v, "%f,%f,%f,%f,%f", &c[0], &c[1], &c[2], &c[3], &c[4]) < 5)
             return false;
         std::memcpy(o.camera, c, sizeof c);
         o.camera_set = true;
         return true;
     }},
    {"--day", true,
     [](LaunchOptions& o, const char* v) {
         o.day = to_int(v);
         return true;
     }},
    {"--capture", false,
     [](LaunchOptions& o, const char* v) {
         o.capture_path = v;
         return true;
     }},
    {"--frames", false,
     [](LaunchOptions& o, const char* v) {
         o.frames = to_int(v);
         return true;
     }},
    {"--script", true,
     [](LaunchOptions& o, const char* v) {
         o.script_path = v;
         return true;
     }},
    {"--trace", true,
     [](LaunchOptions& o, const char* v) {
         o.trace = to_int(v);
         return true;
     }},
    {"--dummy", true,
     [](LaunchOptions& o, const char* v) {
         o.dummy_build = to_int(v);
         return true;
     }},
    {"--dummy-distance", false,
     [](LaunchOptions& o, const char* v) {
         o.dummy_distance = to_real(v);
         return true;
     }},
    {"--talk", false,
     [](LaunchOptions& o, const char* v) {
         o.talk_name = v;
         return true;
     }},
    {"--talk-press", false,
     [](LaunchOptions& o, const char* v) {
         o.talk_press = to_int(v);
         return true;
     }},
    {"--talk-chord", false,
     [](LaunchOptions& o, const char* v) {
         o.talk_chord = to_int(v);
         return true;
     }},
    {"--state", false,
     [](LaunchOptions& o, const char* v) {
         // Base 16 takes the number with or without a prefix: "1F" and "0x1F" both give 31.
         o.start_state = to_int(v, 16);
         return true;
     }},
    {"--press", false, [](LaunchOptions& o, const char* v) { return parse_press_events(v, o.presses); }},
    {"--click", false, [](LaunchOptions& o, const char* v) { return parse_pointer_events(v, o.clicks); }},
    {"--hover", false, [](LaunchOptions& o, const char* v) { return parse_pointer_events(v, o.hovers); }},
    {"--drag", false, [](LaunchOptions& o, const char* v) { return parse_drag_events(v, o.drags); }},
    {"--opponents", true,
     [](LaunchOptions& o, const char* v) {
         split_opponents(v, o.opponents);
         return true;
     }},
    {"--ai-level", false,
     [](LaunchOptions& o, const char* v) {
         o.ai_level = to_int(v);
         return true;
     }},
    {"--follow", false,
     [](LaunchOptions& o, const char* v) {
         o.follow = to_int(v);
         return true;
     }},
    {"--ai-reach", false,
     [](LaunchOptions& o, const char* v) {
         o.ai_reach = to_real(v);
         return true;
     }},
    {"--trace-ai", true,
     [](LaunchOptions& o, const char* v) {
         o.trace_ai = to_int(v);
         return true;
     }},
    {"--battle-script", false,
     [](LaunchOptions& o, const char* v) {
         o.battle_script_path = v;
         return true;
     }},
    {"--route", false,
     [](LaunchOptions& o, const char* v) {
         o.route_path = v;
         return true;
     }},
    {"--pose", true,
     [](LaunchOptions& o, const char* v) {
         o.pose_path = v;
         return true;
     }},
    {"--seed", false,
     [](LaunchOptions& o, const char* v) {
         o.seed = to_int(v);
         return true;
     }},
    {"--vs", false,
     [](LaunchOptions& o, const char* v) {
         o.vs = to_int(v);
         return true;
     }},
    {"--hash", false,
     [](LaunchOptions& o, const char* v) {
         o.hash_every = to_int(v);
         return true;
     }},
    {"--dance", true,
     [](LaunchOptions& o, const char* v) {
         o.dance_path = v;
         return true;
     }},
};

// --viewer has an empty handler because its whole effect is the tool mark. --dialogue and
// --no-dialogue write the same field, so the later one on the line wins.
const FlagOption flag_options[] = {
    {"--safe-rect", true, [](LaunchOptions& o) { o.safe_rect = true; }},
    {"--dummy-away", false, [](LaunchOptions& o) { o.dummy_away = true; }},
    {"--viewer", true, [](LaunchOptions&) {}},
    {"--no-dialogue", false, [](LaunchOptions& o) { o.dialogue = 1; }},
    {"--dialogue", false, [](LaunchOptions& o) { o.dialogue = 0; }},
    {"--demo", true, [](LaunchOptions& o) { o.demo = true; }},
    {"--pose-compare", true, [](LaunchOptions& o) { o.pose_compare = true; }},
    {"--intro", false, [](LaunchOptions& o) { o.intro = true; }},
    {"--dance-white", false, [](LaunchOptions& o) { o.dance_white = true; }},
};

// Gives back false so that callers can print and fail in one statement. The text is a string_view,
// so it is written by its length and not up to a NUL.
bool reject()
{
    std::fwrite(usage_text.data(), 1, usage_text.size(), stderr);
    std::fflush(stderr);
    return false;
}

} // namespace

// Declared in the header and so callable without parse_command_line, hence its own locale guard.
// Nested inside the other guard it simply restores that one on leaving. "10:0.5:20,11:30:40" adds
// two events; those read before a malformed item stay.
bool parse_pointer_events(const char* text, std::vector<PointerEvent>& events)
{
    CNumericLocale numeric_locale;
    const char* at = text;
    while (*at != '\0') {
        PointerEvent event;
        int used = 0;
        if (std::sscanf(at, "%d:%f:%f%n", &event.update, &event.x, &event.y, &used) < 3)
            return false;
        events.push_back(event);
        at += used;
        if (*at == ',')
            ++at;
    }
    return true;
}

bool parse_command_line(int argc, const char* const* argv, LaunchOptions& options)
{
    // Must outlive the walk, because the handlers read their decimal numbers through it.
    CNumericLocale numeric_locale;
    // The folder defaults are filled in after the walk, so that a rejected command line
    // touches nothing on disk (asking SDL for the pref folder creates it).
    bool data_given = false;
    bool cooked_given = false;

    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Null when the word is the last argument. A value option then matches nothing below and
        // the line is rejected.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool matched = false;
        for (const FlagOption& flag : flag_options) {
            if (arg == flag.word) {
                flag.handle(options);
                options.tool = options.tool || flag.sets_tool;
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        for (const ValueOption& option : value_options) {
            // The next argument is taken as the value whatever it looks like: "--data --intro"
            // sets the data folder to "--intro" and does not turn the intro on.
            if (arg == option.word && value != nullptr) {
                if (!option.handle(options, value))
                    return reject();
                options.tool = options.tool || option.sets_tool;
                // Records that the option was used, not what it held, so an empty value also keeps
                // the default from being filled in.
                data_given = data_given || arg == "--data";
                cooked_given = cooked_given || arg == "--cooked";
                matched = true;
                // Steps over the value, which would otherwise be looked up as an option in the
                // next round.
                ++i;
                break;
            }
        }
        if (!matched)
            return reject();
    }

    // capture_file_name gives no name while frames is 0 or less, so a plain "--capture out.png"
    // would save nothing. One frame is assumed unless a script or a pose file is given.
    if (!options.capture_path.empty() && options.frames < 1 && options.script_path.empty() &&
        options.pose_path.empty())
        options.frames = 1;
    // Without an absolute user folder a default stays empty rather than becoming a folder
    // relative to wherever the program was started; the entry point refuses to run then.
    if (!data_given || !cooked_given) {
        // Asked for once, and only if a folder is still open. The names are appended directly, so
        // the returned path has to end in a separator.
        std::string pref = pref_folder();
        if (!data_given)
            options.data_dir = pref.empty() ? std::string() : pref + "data";
        if (!cooked_given)
            options.cooked_dir = pref.empty() ? std::string() : pref + "cooked";
    }
    return true;
}
