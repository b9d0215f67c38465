/*
 * Registers the game's actions, binds profiles and settings with the framework, and reads single
 * settings back for the rest of the program. Registration stores the stock profiles, makes
 * one-time edits to the players' profiles, then registers the schema and attaches a profile and
 * input sources to the first player. Each one-time edit is guarded by a marker in the top-level
 * settings. The readers look the profile up on each call and fall back to a default when there is
 * none.
 */
#include "pc/settings/game_settings.h"

#include <cmath>
#include <utility>
#include <variant>

#include "brindle/api/brindle.h"
#include "brindle/api/player_settings_view.h"
#include "brindle/api/setting_schema_entry.h"
#include "brindle/api/settings_store.h"
#include "pc/input/game_binds.h"
#include "pc/settings/pc_setting_keys.h"

namespace {

constexpr std::int32_t kPlayerOneProfile = 1;
// The floats that round into an int32.
constexpr float kIntLowest = -2147483520.0f;
// The next float up is 2147483648, one past the largest int32, so a wider bound would let the
// conversion overflow.
constexpr float kIntHighest = 2147483520.0f;
constexpr std::int32_t kMigratedProfiles[] = {1, 2, 3, 4};

constexpr const char* kShow = "show";
constexpr const char* kSkip = "skip";

// Stand-turning actions and their keys (legacy numbers V and B).
constexpr std::int32_t kStandLeftAction = 26;
constexpr std::int32_t kStandRightAction = 27;
constexpr std::int32_t kKeyV = 21;
constexpr std::int32_t kKeyB = 1;

// One bind moved from an old action to a new one.
struct MoveRule {
    std::int32_t input;
    std::int32_t old_action;
    std::int32_t new_action;
};

// No input appears in two rules, so a rule cannot pick up a bind that an earlier one has just
// moved.
constexpr MoveRule kStepRules[] = {{16, 12, 13}, {4, 13, 12}, {120, 12, 13}, {121, 13, 12}};
constexpr MoveRule kArmRules[] = {{106, 15, 14}, {107, 14, 15}};

BindsProfile built_in_profile(std::int32_t id, const char* name, bool keyboard_mouse, bool pad)
{
    BindsProfile profile(id, name);
    if (keyboard_mouse)
        add_default_keyboard_mouse_binds(profile);
    if (pad)
        add_default_pad_binds(profile);
    return profile;
}

// Called after the profiles are stored, so a run that is interrupted is repeated instead of being
// taken as done. The save follows at once because the marker has to outlive this run.
void mark_migrated(BrindleHandle& framework, const char* marker)
{
    brindle_top_level_settings(&framework).set_int(marker, 1);
    brindle_save_top_level_settings(&framework);
}

void give_stand_keys(BrindleHandle& framework)
{
    if (brindle_top_level_settings(&framework).get_int(kStandKeysGivenKey, 0) != 0)
        return;
    for (std::int32_t id : kMigratedProfiles) {
        const BindsProfile* found = brindle_find_binds_profile(&framework, id);
        // A profile with a bind on either action is left as it is, even if the other action has
        // none.
        if (found == nullptr || !found->inputs_for_action(kStandLeftAction).empty() ||
            !found->inputs_for_action(kStandRightAction).empty())
            continue;
        // The found profile is read-only, so the edit is made on a copy that is then stored under
        // the same id.
        BindsProfile copy = *found;
        copy.add_button_bind(ButtonBind{kKeyV, kStandLeftAction});
        copy.add_button_bind(ButtonBind{kKeyB, kStandRightAction});
        brindle_store_binds_profile(&framework, copy);
    }
    mark_migrated(framework, kStandKeysGivenKey);
}

template <std::size_t N>
void move_binds(BrindleHandle& framework, const char* marker, const MoveRule (&rules)[N])
{
    // The marker protects later choices: without it, a player who binds input 16 back to action 12
    // would have it moved to 13 again at the next registration.
    if (brindle_top_level_settings(&framework).get_int(marker, 0) != 0)
        return;
    for (std::int32_t id : kMigratedProfiles) {
        const BindsProfile* found = brindle_find_binds_profile(&framework, id);
        if (found == nullptr)
            continue;
        BindsProfile copy = *found;
        for (const MoveRule& rule : rules) {
            // The new bind is added only if the exact old pair was there. Input 16 on action 12
            // moves to 13, while input 16 on some other action stays put.
            if (copy.remove_button_bind(ButtonBind{rule.input, rule.old_action}))
                copy.add_button_bind(ButtonBind{rule.input, rule.new_action});
        }
        brindle_store_binds_profile(&framework, copy);
    }
    mark_migrated(framework, marker);
}

SettingSchemaEntry game_entry(const char* key, const char* label, const char* help, std::int32_t kind,
                              const char* category)
{
    SettingSchemaEntry entry;
    entry.scope = SettingScope::game_settings;
    entry.key = key;
    entry.label = label;
    entry.help = help;
    entry.kind = kind;
    entry.categories = {category};
    return entry;
}

// The default is given as a whole number although the bounds are floats; player_setting_int reads
// either form.
SettingSchemaEntry slider_entry(const char* key, const char* label, const char* help, float min, float max,
                                float step, std::int32_t fallback)
{
    SettingSchemaEntry entry = game_entry(key, label, help, SettingKind::slider, "Controls");
    entry.min = min;
    entry.max = max;
    entry.step = step;
    entry.display_precision = 0;
    entry.default_value.value = fallback;
    return entry;
}

// The stored value is the short word, not the label. Labels can be reworded freely, but changing
// the words would stop saved choices from matching what player_setting_is_skip compares against.
SettingSchemaEntry show_skip_entry(const char* key, const char* label, const char* help)
{
    SettingSchemaEntry entry = game_entry(key, label, help, SettingKind::choice, "Gameplay");
    entry.choices = {{kShow, "Show"}, {kSkip, "Skip"}};
    entry.default_value.value = std::string(kShow);
    return entry;
}

} // namespace

// Sliders that run from 0 to 1 in steps of 1 serve as switches. A default here should agree with
// the fallback its reader passes to player_setting_int; double tap step has 1 in both places.
std::vector<SettingSchemaEntry> game_settings_entries()
{
    return {
        slider_entry(kLeftDeadZoneKey, "Left stick dead zone",
                     "How far the left stick moves before it counts, per axis. The original is 50%.", 5, 50,
                     5, 50),
        slider_entry(kRightDeadZoneKey, "Right stick dead zone",
                     "How far the right stick moves before it counts, per axis. The original is 50%.", 5, 50,
                     5, 50),
        slider_entry(kOuterDeadZoneKey, "Outer dead zone",
                     "The end of each stick's travel that already counts as full. The original has none.", 0,
                     30, 5, 0),
        slider_entry(
            kAirTurnMouseKey, "Air turn",
            "In the air with the mouse aiming: 1, the mouse alone turns the machine (A and D don't); 0, "
            "the keys turn it too.",
            0, 1, 1, 1),
        slider_entry(
            kDoubleTapStepKey, "Double tap step",
            "Under Standard: 1, a double flick of the left stick (A or D tapped twice) steps, as the "
            "original; 0, only the step buttons do.",
            0, 1, 1, 1),
        show_skip_entry(kConversationsKey, "Story conversations",
                        "Skip: conversations never appear. The story goes on exactly as if you read them."),
        show_skip_entry(kBattleChatterKey, "Battle chatter",
                        "Skip: the pilots' lines during fights never appear."),
    };
}

void register_game_settings(BrindleHandle& framework)
{
    ActionRegistry registry;
    build_game_action_registry(registry);
    brindle_register_actions(&framework, registry);

    const BindsProfile pad = built_in_profile(101, "Xbox pad", false, true);
    const BindsProfile keyboard_mouse = built_in_profile(102, "Keyboard and mouse", true, false);
    const BindsProfile both = built_in_profile(100, "Keyboard, mouse and pad", true, true);
    // Profiles 100 to 102 are stored on every call, whereas profile 1 is created only when it is
    // missing, so a player's own binds in it survive.
    brindle_store_binds_profile(&framework, both);
    brindle_store_binds_profile(&framework, pad);
    brindle_store_binds_profile(&framework, keyboard_mouse);
    if (brindle_find_binds_profile(&framework, kPlayerOneProfile) == nullptr)
        brindle_store_binds_profile(&framework, built_in_profile(kPlayerOneProfile, "Player 1", true, true));

    // These run once profile 1 has been stored, so a first start passes its new profile through
    // the same steps before the markers are set.
    give_stand_keys(framework);
    move_binds(framework, kStepsSidedKey, kStepRules);
    move_binds(framework, kArmsSidedKey, kArmRules);

    brindle_register_settings_schema(&framework, game_settings_entries());
    brindle_refresh_players(&framework);
    brindle_set_player_binds_profile(&framework, 0, kPlayerOneProfile);
    for (std::int32_t kind : {kInputSourceKeyboard, kInputSourceMouse}) {
        // Fetched anew for each kind, because adding the keyboard may have changed the player's
        // inputs. The check below adds a source only when the player has none of that kind.
        const SessionState& session = brindle_local_players(&framework);
        if (session.players.empty())
            break;
        bool has_kind = false;
        for (const InputSource& source : session.players.front().inputs)
            has_kind = has_kind || source.kind == kind;
        if (!has_kind)
            brindle_add_player_input(&framework, 0, InputSource{kind, 0});
    }
}

// Sets both story switches of the first player together and saves them; without a settings profile
// nothing happens.
void apply_story_switches(BrindleHandle& framework, bool skip)
{
    PlayerSettingsView view = brindle_player_settings(&framework, 0);
    if (view.game_settings == nullptr)
        return;
    const char* value = skip ? kSkip : kShow;
    view.game_settings->set_string(kConversationsKey, value);
    view.game_settings->set_string(kBattleChatterKey, value);
    view.game_settings->save();
}

namespace {

// Null means there is no profile to read, and both readers below answer it with a default.
const GameSettingsProfile* player_game_settings(BrindleHandle& framework, std::int32_t player)
{
    // A handle without a framework object (tests of the update step) has no profiles.
    if (framework.context == nullptr)
        return nullptr;
    return brindle_player_game_settings(&framework, player);
}

} // namespace

// Reads the first player's choice only. A missing profile or key counts as "show", so text is
// skipped only where "skip" is actually stored.
bool player_setting_is_skip(BrindleHandle& framework, const std::string& key)
{
    const GameSettingsProfile* profile = player_game_settings(framework, 0);
    return profile != nullptr && profile->get_string(key, kShow) == kSkip;
}

bool story_conversations_skipped(BrindleHandle& framework)
{
    return player_setting_is_skip(framework, kConversationsKey);
}

bool battle_chatter_skipped(BrindleHandle& framework)
{
    return player_setting_is_skip(framework, kBattleChatterKey);
}

// Returns the fallback when the profile or key is missing or a stored float cannot become an
// int32. A stored 35.0 gives 35, and 34.6 also gives 35, because floats are rounded and not cut.
std::int32_t player_setting_int(BrindleHandle& framework, std::int32_t player, const std::string& key,
                                std::int32_t fallback)
{
    const GameSettingsProfile* profile = player_game_settings(framework, player);
    if (profile == nullptr)
        return fallback;
    // Resolving the player's settings view turns every stored slider value into a float;
    // the whole number it holds is still the setting.
    const SettingValue* value = profile->values.find(key);
    if (value != nullptr && value->kind() == SettingValueKind::Float) {
        const float number = std::get<float>(value->value);
        // Tested before rounding, since lround has no defined result for NaN, infinities or values
        // too large for a long, which may be only 32 bits wide.
        if (!std::isfinite(number) || number < kIntLowest || number > kIntHighest)
            return fallback;
        return static_cast<std::int32_t>(std::lround(number));
    }
    // Reached for a missing key and for values not held as floats.
    return profile->get_int(key, fallback);
}
