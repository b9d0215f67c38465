/*
 * Reads a text route into a flat list of steps and then plays it, at most one step per update, as
 * pad buttons, clicks, fight commands, shots and a quit request left in the RouteRunner for its
 * caller. Reading is recursive: an include adds its steps at the place of its line, and one
 * RouteReading carries the limits through the nested files. Actions are checked while reading, so
 * an unknown one stops the reading instead of turning up in play. Playing compares the front-end
 * state and a count of updates with the current step, then hands the action to the win, every or
 * plain handler.
 */
#include "app/route_runner.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <SDL3/SDL_log.h>

#include "app/route_world.h"
#include "sexp/regular_file.h"
#include "world/fixed/fixed_point.h"
#include "world/world.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kDefaultWinKills = 30;

struct ButtonName {
    std::string_view name;
    std::uint32_t bit;
};

// One bit per name, so several buttons held together are the OR of their bits: "a+start" is 0x100
// | 0x10 = 0x110. run_plain_step tests the start bit as a literal 0x10, so the two must change
// together.
constexpr ButtonName kButtonNames[] = {
    {"up", 0x1},  {"down", 0x2}, {"left", 0x4}, {"right", 0x8}, {"start", 0x10}, {"back", 0x20},
    {"lt", 0x40}, {"rt", 0x80},  {"a", 0x100},  {"b", 0x200},   {"x", 0x400},    {"y", 0x800},
};

bool starts_with(std::string_view text, std::string_view start)
{
    // substr cuts its count to what is there, so a text shorter than start just compares unequal.
    return text.substr(0, start.size()) == start;
}

std::vector<std::string> words_of(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        // The cast matters: isspace is undefined for a negative char, which bytes from 0x80 up can
        // be. A carriage return counts as space, so lines ending in CR LF split cleanly.
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
        std::size_t end = at;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])))
            ++end;
        // False only when trailing space ran to the end of the text, which must not add an empty
        // word.
        if (end > at)
            words.emplace_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// A whole unsigned number: decimal, hexadecimal after "0x" or octal after a leading 0.
bool parse_whole_number(std::string_view text, std::uint32_t& value)
{
    int base = 10;
    // from_chars doesn't know the "0x" prefix, so it is cut off here. "0x30" gives 48, "010" gives
    // 8, and a lone "0" stays decimal. A bare "0x" is too short for this branch, goes on as octal
    // "x" and is refused below.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.size() > 1 && text[0] == '0') {
        base = 8;
        text.remove_prefix(1);
    }
    if (text.empty() || !std::isxdigit(static_cast<unsigned char>(text[0])))
        return false;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Both tests are needed: the first refuses a value past 32 bits, the second a number with
    // something behind it, such as "12k" or the octal "18".
    return problem == std::errc() && end == text.data() + text.size();
}

// A whole decimal integer with an optional minus sign.
bool parse_decimal(std::string_view text, std::int32_t& value)
{
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    return problem == std::errc() && end == text.data() + text.size() && !text.empty();
}

// The leading decimal number of a text, 0 without digits, saturated.
std::int32_t leading_decimal(std::string_view text)
{
    // strtoll needs a terminated string, which a string_view doesn't promise, hence the copy. It
    // saturates at the 64-bit limits itself, so the two tests below are enough for a number of any
    // length.
    const long long value = std::strtoll(std::string(text).c_str(), nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return std::int32_t(value);
}

// A state word: "*" for any, else hexadecimal with an optional "0x", up to the first
// character that is not a digit; no digits give 0.
std::int32_t parse_state_word(std::string_view word)
{
    if (word == "*")
        return -1;
    if (starts_with(word, "0x") || starts_with(word, "0X"))
        word.remove_prefix(2);
    std::uint32_t value = 0;
    for (char c : word) {
        const unsigned char digit = static_cast<unsigned char>(c);
        if (!std::isxdigit(digit))
            break;
        const std::uint32_t nibble = std::isdigit(digit) ? digit - '0' : (std::tolower(digit) - 'a' + 10);
        // Each digit moves the earlier ones up by four bits: "2a" goes 0, 2, then 2 * 16 + 10 =
        // 42. With more than eight digits the first ones are shifted out, and "ffffffff" comes out
        // as -1, the same value as "*".
        value = (value << 4) | nibble;
    }
    return std::int32_t(value);
}

// Decides at reading time whether run_plain_step and its neighbours will know the action. For
// "win", "shot:", "click:" and "every:" only the start of the word is looked at; what follows is
// left to the handler, or to name_confined for a shot. Anything else must be a button expression,
// whose bits are thrown away here.
bool action_accepted(const std::string& action)
{
    static constexpr std::string_view kPlain[] = {"-", "kill", "door", "killall", "die", "quit", "pose"};
    for (std::string_view word : kPlain) {
        if (action == word)
            return true;
    }
    if (action.size() >= 3 && starts_with(action, "win"))
        return true;
    if (starts_with(action, "shot:") || starts_with(action, "click:") || starts_with(action, "every:"))
        return true;
    std::uint32_t bits = 0;
    return parse_pad_buttons(action, bits);
}

// Include and shot names stay below their folder: relative, without "..".
bool name_confined(std::string_view name)
{
    // A NUL inside the name would end it early for file functions that take C strings, so the name
    // checked and the name opened could differ.
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos)
        return false;
    // Going by path elements refuses "a/../b" but lets a name such as "a..b" through. This looks
    // at the text alone; links are the business of resolves_inside.
    for (const fs::path& part : fs::path(name)) {
        if (part == "..")
            return false;
    }
    return true;
}

// A word as messages quote it: cut to a readable length.
std::string cut_for_message(std::string_view word)
{
    if (word.size() <= kRouteQuoteMax)
        return std::string(word);
    return std::string(word.substr(0, kRouteQuoteMax)) + "...";
}

// The absolute path with every symbolic link of its existing part resolved; empty when
// that can't be found out.
fs::path resolved(const fs::path& path)
{
    std::error_code error;
    // Made absolute first, because weakly_canonical can leave a relative path relative when
    // nothing of it exists, and resolves_inside needs two paths from the same root.
    const fs::path absolute = fs::absolute(path.empty() ? fs::path(".") : path, error);
    if (error)
        return {};
    fs::path canonical = fs::weakly_canonical(absolute, error);
    return error ? fs::path() : canonical;
}

// True when path, with every symbolic link resolved, lies inside folder.
bool resolves_inside(const fs::path& path, const fs::path& folder)
{
    const fs::path inner = resolved(path);
    fs::path outer = resolved(folder);
    // A path that can't be resolved counts as outside.
    if (inner.empty() || outer.empty())
        return false;
    // A folder that ends in a separator has an empty last element, dropped here so that only real
    // elements are compared. The root itself has no relative path and is left alone.
    if (!outer.has_filename() && outer.has_relative_path())
        outer = outer.parent_path();
    const fs::path relative = inner.lexically_relative(outer);
    // From /r/a, the file /r/a/x gives "x" and is inside, while /r/b gives "../b" and is not.
    // Comparing elements rather than characters keeps /r/ab from passing as a part of /r/a.
    return !relative.empty() && *relative.begin() != "..";
}

// A name to compare files by, so that two spellings or a link to the same file are seen as one. If
// the path can't be resolved, the tidied text has to do.
std::string identity_of(const std::string& path)
{
    const fs::path canonical = resolved(path);
    return canonical.empty() ? fs::path(path).lexically_normal().string() : canonical.string();
}

// What one reading of a route has used so far, for the bounds above.
struct RouteReading {
    fs::path folder; // the first file's folder: includes must resolve inside it
    // Identities of the files being read right now, outermost first. A file leaves the list when
    // it is finished, so including it twice in a row is allowed and only a cycle is refused.
    std::vector<std::string> open_files;
    int files = 0;
    std::size_t lines = 0;
};

// Reads one file and calls itself for each include, appending steps in the order met. A false
// return goes straight up through all levels with the error of the innermost one; open_files is
// then left as it is, since the whole reading is given up.
bool read_route_file_nested(RouteRunner& route, const std::string& path, RouteReading& reading,
                            std::string& error)
{
    std::string text;
    const RegularFileResult read = read_regular_file(path, kRouteFileBytesMax, text);
    if (read != RegularFileResult::ok) {
        error = regular_file_error(path, read, kRouteFileBytesMax);
        return false;
    }
    ++reading.files;
    const std::size_t slash = path.rfind('/');
    // The folder keeps its "/", so an include is taken relative to the file that names it: "sub/a"
    // including "b" reads "sub/b". The limit in resolves_inside is still the first file's folder.
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    reading.open_files.push_back(identity_of(path));

    int line_number = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t stop = text.find('\n', at);
        if (stop == std::string::npos)
            stop = text.size();
        std::string_view line(text.data() + at, stop - at);
        // For a last line without a newline this goes one past the end, which also stops the loop.
        // A text that ends in a newline gets no extra empty line.
        at = stop + 1;
        ++line_number;
        const std::string label = name + ":" + std::to_string(line_number);
        // Measured before the comment is cut off, so a long comment counts too. The line total
        // below likewise includes blank and comment lines.
        if (line.size() > kRouteLineBytesMax) {
            error = label + ": line longer than " + std::to_string(kRouteLineBytesMax) + " bytes";
            return false;
        }
        if (++reading.lines > kRouteLinesMax) {
            error = label + ": the route runs past " + std::to_string(kRouteLinesMax) + " lines";
            return false;
        }
        // A '#' cuts the line wherever it stands, even inside a word, so no action or file name
        // can hold one.
        const std::size_t comment = line.find('#');
        if (comment != std::string_view::npos)
            line = line.substr(0, comment);
        const std::vector<std::string> words = words_of(line);
        if (words.empty())
            continue;

        // An "include" without a name isn't taken here and fails below as a step with too few
        // words. Words after the name are ignored.
        if (words[0] == "include" && words.size() >= 2) {
            const std::string& included = words[1];
            const std::string included_path = folder + included;
            if (!name_confined(included) || !resolves_inside(included_path, reading.folder)) {
                error = label + ": include " + cut_for_message(included) +
                        " is not a relative path inside the route's folder";
                return false;
            }
            const std::string identity = identity_of(included_path);
            // Tested ahead of the depth limit, so that a cycle is reported as one. The current
            // file is in the list already, which catches a file naming itself.
            for (const std::string& open : reading.open_files) {
                if (open == identity) {
                    error = label + ": include " + cut_for_message(included) + " includes itself";
                    return false;
                }
            }
            // The list holds the current file as well: with 16 files open a 17th is refused.
            if (reading.open_files.size() >= std::size_t(kRouteIncludeDepthMax)) {
                error = label + ": include " + cut_for_message(included) + " nests deeper than " +
                        std::to_string(kRouteIncludeDepthMax) + " files";
                return false;
            }
            if (reading.files >= kRouteFilesMax) {
                error = label + ": include " + cut_for_message(included) + " goes past the " +
                        std::to_string(kRouteFilesMax) + " files a route may read";
                return false;
            }
            if (!read_route_file_nested(route, included_path, reading, error))
                return false;
            continue;
        }

        RouteStep step;
        // Words after the third are ignored. The wait may be negative; route_step then treats it
        // like 0.
        if (words.size() < 3 || !parse_decimal(words[1], step.wait)) {
            error = label + ": want STATE WAIT ACTION";
            return false;
        }
        step.state = parse_state_word(words[0]);
        step.action = words[2];
        if (!action_accepted(step.action)) {
            error = label + ": no action " + cut_for_message(step.action);
            return false;
        }
        if (starts_with(step.action, "shot:") && !name_confined(std::string_view(step.action).substr(5))) {
            error = label + ": shot " + cut_for_message(step.action.substr(5)) +
                    " is not a relative path inside the capture folder";
            return false;
        }
        step.label = label;
        route.steps.push_back(std::move(step));
    }
    reading.open_files.pop_back();
    return true;
}

// A 32-bit angle in degrees, through the game's 16.16 radians.
double angle_degrees(std::uint32_t angle)
{
    const float whole = fixed::to_float(fixed::angle_to_radians16(angle));
    return double(whole) * 57.29577951308238;
}

// Prints where player one stands as one line; without a player one in the World it prints nothing.
void print_pose(const World& world)
{
    const int slot = route_player_one(world);
    if (slot < 0)
        return;
    const RouteSlotFacts facts = route_slot_facts(world, slot);
    std::printf("route: pose: at %.3f %.3f %.3f heading %.2f pitch %.2f aim %.2f motion %d step %lld\n",
                fixed::to_double(facts.position[0]), fixed::to_double(facts.position[1]),
                fixed::to_double(facts.position[2]), angle_degrees(facts.heading), angle_degrees(facts.pitch),
                angle_degrees(facts.aim), facts.motion, static_cast<long long>(world.step_count));
}

// Plays "win" or "win:N": asks for kills until N is reached or the fixed opponent is down, then
// for the door. With "win:12", 11 kills still ask for a kill and 12 ask for the door. Without a
// number the target is kDefaultWinKills.
void run_win_step(RouteRunner& route, const std::string& action, const World& world)
{
    const std::int32_t target =
        action.size() > 4 ? leading_decimal(std::string_view(action).substr(4)) : kDefaultWinKills;
    // Set before the early return below, so the step stays current and its hold is in force even
    // on updates when no fight is running yet.
    route.sticky = true;
    route.hold = kRouteCommandImmune;
    const int slot = route_player_one(world);
    if (slot < 0 || !route_battle_running(world))
        return;
    const RouteSlotFacts facts = route_slot_facts(world, slot);
    const bool down = route_fixed_opponent_down(world);
    const bool door = down || facts.kills >= target;
    // Added to the flags, not assigned, so a command not yet taken by the update step isn't lost.
    route.command_flags |= door ? kRouteCommandDoor : kRouteCommandKill;
    std::printf("route: win: %d kills, fixed opponent %s, durability %d, scene 0x%x: %s\n", facts.kills,
                down ? "down" : "up", facts.durability, unsigned(facts.scene_id), door ? "door" : "kill");
    print_route_slots(world);
}

// Plays a comma list such as "kill,a+start", here as the kill flag plus 0x110. The step stays
// current, so its wait becomes the gap between two runs.
void run_every_step(RouteRunner& route, std::string_view rest)
{
    route.sticky = true;
    std::size_t at = 0;
    // The "<=" lets an empty piece at the end pass through harmlessly. For "kill,a", at goes 0, 5,
    // 7 and the loop ends. A piece that is neither "kill" nor a button expression is skipped
    // without a message.
    while (at <= rest.size()) {
        std::size_t comma = rest.find(',', at);
        if (comma == std::string_view::npos)
            comma = rest.size();
        const std::string_view piece = rest.substr(at, comma - at);
        std::uint32_t bits = 0;
        if (piece == "kill")
            route.command_flags |= kRouteCommandKill;
        else if (parse_pad_buttons(piece, bits))
            route.buttons |= bits;
        at = comma + 1;
    }
}

void run_plain_step(RouteRunner& route, const std::string& action, const World& world)
{
    if (action == "-")
        return;
    if (action == "kill" || action == "door" || action == "killall" || action == "die") {
        // Printed before the flag is set, so the dump shows the slots as they were when the
        // command was given.
        print_route_slots(world);
        if (action == "kill")
            route.command_flags |= kRouteCommandKill;
        else if (action == "door")
            route.command_flags |= kRouteCommandDoor;
        else if (action == "killall")
            route.command_flags |= kRouteCommandKillAll;
        else
            route.command_flags |= kRouteCommandDie;
        return;
    }
    if (action == "pose") {
        print_pose(world);
        return;
    }
    if (action == "quit") {
        route.quit = true;
        return;
    }
    if (starts_with(action, "shot:")) {
        const std::string rest = action.substr(5);
        // A name with a "/" is taken from the current folder, a plain one goes below shot_folder:
        // with "out/", "shot:a.png" gives "out/a.png" and "shot:x/a.png" stays "x/a.png".
        const bool unchanged = rest.find('/') != std::string::npos;
        const std::string path = unchanged ? rest : route.shot_folder + rest;
        // Checked again when taken: a link made since the reading must not lead outside either.
        const fs::path folder =
            unchanged || route.shot_folder.empty() ? fs::path(".") : fs::path(route.shot_folder);
        if (!resolves_inside(path, folder)) {
            SDL_Log("route: shot %s leads outside its folder", cut_for_message(rest).c_str());
            return;
        }
        route.shot_path = path;
        return;
    }
    if (starts_with(action, "click:")) {
        float x = 0.0f;
        float y = 0.0f;
        // Both numbers must be read before anything is stored; otherwise the step passes without a
        // click.
        if (std::sscanf(action.c_str() + 6, "%f:%f", &x, &y) == 2) {
            route.click_x = x;
            route.click_y = y;
            route.click = true;
        }
        return;
    }
    std::uint32_t bits = 0;
    // The result needs no check, because action_accepted let the word through with this same
    // function.
    parse_pad_buttons(action, bits);
    route.buttons = bits;
    route.start = (bits & 0x10) != 0;
}

} // namespace

// Splits at "+" and ORs the pieces together, each a name from the table or a number: "a+0x30" is
// 0x100 | 0x30 = 0x130. An empty piece at the start or in the middle is refused, but a single "+"
// at the very end is accepted.
bool parse_pad_buttons(std::string_view text, std::uint32_t& buttons)
{
    buttons = 0;
    std::size_t at = 0;
    while (true) {
        std::size_t plus = text.find('+', at);
        const std::string_view piece =
            text.substr(at, plus == std::string_view::npos ? text.npos : plus - at);
        if (piece.empty())
            return false;
        bool named = false;
        for (const ButtonName& button : kButtonNames) {
            if (piece == button.name) {
                buttons |= button.bit;
                named = true;
            }
        }
        std::uint32_t number = 0;
        if (!named) {
            if (!parse_whole_number(piece, number))
                return false;
            buttons |= number;
        }
        if (plus == std::string_view::npos || plus + 1 == text.size())
            return true;
        at = plus + 1;
    }
}

bool read_route_file(RouteRunner& route, const std::string& path, std::string& error)
{
    RouteReading reading;
    const std::size_t slash = path.rfind('/');
    reading.folder = slash == std::string::npos ? fs::path(".") : fs::path(path.substr(0, slash + 1));
    return read_route_file_nested(route, path, reading, error);
}

// Call once per update, since the waits are counted in calls. Buttons and the click last for one
// call, while command flags stay until the caller takes them. A fade holds steps back, but the
// count of updates goes on during it.
void route_step(RouteRunner& route, std::int32_t state, bool fading, const World& world)
{
    route.buttons = 0;
    route.click = false;
    if (state == route.last_state) {
        if (route.updates_in_state < INT32_MAX)
            ++route.updates_in_state;
    } else {
        route.last_state = state;
        // The first update in a new state counts as 1, so a step with wait 3 runs on the third. A
        // wait of 1 or less runs at the first chance.
        route.updates_in_state = 1;
    }

    const RouteStep* step = nullptr;
    if (route.sticky && route.index < route.steps.size()) {
        const RouteStep& current = route.steps[route.index];
        // A repeating step lasts until the state changes. Then its hold is dropped and the index
        // moves on, and the next step may already run in this same update.
        if (current.state == state) {
            if (fading)
                return;
            step = &current;
        } else {
            route.sticky = false;
            route.hold = 0;
            ++route.index;
        }
    }
    if (step == nullptr) {
        if (route.index >= route.steps.size() || fading)
            return;
        step = &route.steps[route.index];
        if (step->state != -1 && step->state != state)
            return;
    }
    if (step->wait > route.updates_in_state)
        return;

    // Waits are measured from the last step run, not only from entering the state: two steps of
    // wait 3 in one state run on updates 3 and 6.
    route.updates_in_state = 0;
    const std::string action = step->action;
    std::printf("route: %s in state 0x%x: %s\n", step->label.c_str(), unsigned(state), action.c_str());
    if (action.size() >= 3 && starts_with(action, "win")) {
        run_win_step(route, action, world);
        return;
    }
    if (starts_with(action, "every:")) {
        run_every_step(route, std::string_view(action).substr(6));
        return;
    }
    // Moved on before the action runs, so a plain step is used up even if its shot is refused. The
    // win and every steps return above without this and stay current.
    ++route.index;
    run_plain_step(route, action, world);
}

void print_route_slots(const World& world)
{
    // Only the variable's presence counts; its value isn't read.
    if (std::getenv("GRAVELSTORM_DEV_ROUTE_SLOTS") == nullptr || !route_battle_running(world))
        return;
    for (int slot = 0; slot < kRouteFighterSlots; ++slot) {
        const RouteSlotFacts facts = route_slot_facts(world, slot);
        std::printf(
            "  slot %d: %s opponent %d role %d queue %d scene 0x%x/%d durability %d immune %d parked %d "
            "kills %d\n",
            slot, facts.in_use ? "in" : "--", facts.opponent, facts.role, facts.queue,
            unsigned(facts.scene_id), facts.scene_number, facts.durability, int(facts.immune),
            facts.parked ? 1 : 0, facts.kills);
    }
}
