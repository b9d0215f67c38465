#include "brindle/players/player_labels.h"

#include "brindle/core/brindle_context.h"

namespace {

constexpr std::uint32_t kWordCount = 64;

constexpr const char* kAdjectives[kWordCount] = {
    "Brave",  "Bright", "Bouncy", "Calm",   "Cheery", "Clever", "Cozy",   "Curious", "Daring", "Dizzy",
    "Dreamy", "Fancy",  "Fuzzy",  "Gentle", "Golden", "Happy",  "Jolly",  "Kind",    "Lucky",  "Merry",
    "Mighty", "Nimble", "Odd",    "Peppy",  "Plucky", "Quick",  "Quiet",  "Rapid",   "Round",  "Shiny",
    "Sleepy", "Snappy", "Soft",   "Sunny",  "Tiny",   "Toasty", "Wavy",   "Wild",    "Witty",  "Wobbly",
    "Zesty",  "Bold",   "Chilly", "Dapper", "Eager",  "Feisty", "Frosty", "Glowing", "Humble", "Jumpy",
    "Loopy",  "Misty",  "Nifty",  "Proud",  "Rusty",  "Silly",  "Swift",  "Tidy",    "Velvet", "Warm",
    "Wise",   "Zippy",  "Lunar",  "Magic"};

constexpr const char* kNouns[kWordCount] = {
    "Anchor",  "Apple",   "Beacon", "Bridge",   "Bucket", "Button", "Candle",   "Canyon", "Castle", "Cloud",
    "Comet",   "Cookie",  "Drum",   "Feather",  "Garden", "Gear",   "Harbor",   "Hat",    "Hill",   "Kettle",
    "Key",     "Lantern", "Lemon",  "Marble",   "Meadow", "Moon",   "Mushroom", "Noodle", "Pebble", "Penny",
    "Pickle",  "Pillow",  "Planet", "Puddle",   "Ribbon", "River",  "Rocket",   "Rope",   "Shell",  "Spoon",
    "Star",    "Stone",   "Tunnel", "Umbrella", "Vault",  "Wagon",  "Walnut",   "Window", "Wizard", "Yarn",
    "Zipper",  "Bell",    "Branch", "Cup",      "Door",   "Flute",  "Hammer",   "Island", "Jacket", "Ladder",
    "Pumpkin", "Sail",    "Torch",  "Tower"};

} // namespace

std::string gamepad_label(const InputSource& source)
{
    if (source.kind == kInputSourceKeyboard)
        return "Keyboard";
    if (source.kind == kInputSourceMouse)
        return "Mouse";
    return "Gamepad " + std::to_string(source.device_id);
}

std::string player_label(const BrindleContext& context, std::int32_t i)
{
    std::string label = "Player " + std::to_string(static_cast<std::int64_t>(i) + 1);
    if (const LocalPlayer* player = context.local_player(i)) {
        if (const UserProfile* profile = context.find_user_profile(player->user_profile_id))
            label += ": " + profile->name;
    }
    return label;
}

std::string display_name_from_draws(std::uint32_t a, std::uint32_t b, std::uint32_t noun)
{
    a %= kWordCount;
    b %= kWordCount;
    if (b == a)
        b = (a + 1) % kWordCount;
    return std::string(kAdjectives[a]) + " " + kAdjectives[b] + " " + kNouns[noun % kWordCount];
}

std::string random_display_name()
{
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::uint32_t> word(0, kWordCount - 1);
    const std::uint32_t a = word(generator);
    const std::uint32_t b = word(generator);
    const std::uint32_t noun = word(generator);
    return display_name_from_draws(a, b, noun);
}
