/*
 * Keeps stick and trigger calibration per pad and maps raw readings through it. A device id is
 * turned into identity candidates, the most specific first, and these serve both as keys of the
 * in-memory store and, behind a prefix, as keys of the top-level settings. Loading rebuilds the
 * store from the settings text, and saving changes store and settings together. Both refuse
 * records that fail pad_calibration_valid.
 */
#include "pc/pads/pad_calibration.h"

#include <algorithm>
#include <cstdio>

#include <SDL3/SDL.h>
#include <SDL3/SDL_log.h>

#include "brindle/api/brindle.h"
#include "brindle/api/settings_store.h"

namespace {

constexpr std::int32_t kCalibrationAxisFull = 32767;
constexpr std::int32_t kAxisLowest = -32768;
constexpr std::size_t kStickAxes = 4;
constexpr std::size_t kCalibrationTriggerRest = 12;
constexpr std::size_t kTriggerFull = 14;
// save_pad_calibration also searches for this text to recognise an identity built from a serial.
constexpr const char* kSerialPart = ".serial.";
constexpr const char* kPathPart = ".path.";
// Text order of the values: the sticks, then rest and full of each trigger.
constexpr std::size_t kTextOrder[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 13, 15};

std::string calibration_key(const std::string& identity)
{
    std::string key(kPadCalibrationKeyPrefix);
    key += identity;
    return key;
}

// SDL returns null for an unknown serial or path, and building a std::string from null is
// undefined.
std::string sdl_text(const char* text)
{
    return text == nullptr ? std::string() : std::string(text);
}

} // namespace

std::string key_safe_text(const char* text)
{
    std::string out;
    if (text == nullptr)
        return out;
    for (const char* c = text; *c != '\0'; ++c) {
        const char ch = *c;
        // Plain ASCII ranges don't depend on the locale. "SN 12/3" becomes "SN_12_3", and each
        // byte of a multi-byte character becomes its own underscore.
        const bool keep = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
                          ch == '-' || ch == '.';
        out.push_back(keep ? ch : '_');
    }
    return out;
}

std::vector<std::string> pad_identity_candidates(const std::string& guid, const std::string& serial,
                                                 const std::string& path)
{
    // A serial takes precedence over the path. The bare GUID comes last in each list, as the
    // fallback entry that pads with equal GUIDs share.
    const std::string safe_serial = key_safe_text(serial.c_str());
    if (!safe_serial.empty())
        return {guid + kSerialPart + safe_serial, guid};
    if (!path.empty())
        return {guid + kPathPart + key_safe_text(path.c_str()), guid};
    return {guid};
}

// The returned reference lasts only until load_pad_calibration clears the cache.
const std::vector<std::string>& pad_identity(PadCalibrationStore& store, std::uint32_t device_id)
{
    const auto cached = store.identity_cache.find(device_id);
    if (cached != store.identity_cache.end())
        return cached->second;
    const SDL_JoystickID id = static_cast<SDL_JoystickID>(device_id);
    char guid[64] = {};
    SDL_GUIDToString(SDL_GetGamepadGUIDForID(id), guid, static_cast<int>(sizeof(guid)));
    std::string serial;
    // SDL finds only opened gamepads by id. For an unopened one the serial stays empty, and the
    // candidates cached are then those of the path or the bare GUID.
    if (SDL_Gamepad* pad = SDL_GetGamepadFromID(id))
        serial = sdl_text(SDL_GetGamepadSerial(pad));
    const std::string path = sdl_text(SDL_GetGamepadPathForID(id));
    return store.identity_cache.emplace(device_id, pad_identity_candidates(guid, serial, path)).first->second;
}

const PadCalibration* pad_calibration_for(PadCalibrationStore& store, std::uint32_t device_id)
{
    // With nothing stored, this also spares the SDL queries behind pad_identity.
    if (store.calibrations.empty())
        return nullptr;
    // Candidate order decides: a record for this very pad beats the shared GUID one. The pointer
    // leads into the store, so loading or resetting can end its life.
    for (const std::string& candidate : pad_identity(store, device_id)) {
        const auto found = store.calibrations.find(candidate);
        if (found != store.calibrations.end())
            return &found->second;
    }
    return nullptr;
}

std::int32_t calibrate_stick_axis(const std::int32_t* triple, std::int32_t raw)
{
    // Each side of the centre has its own span, so an off-centre stick still reaches full
    // deflection both ways. With centre 100, minimum -30000 and maximum 32000, raw 16050 gives
    // 15950 * 32767 / 31900 = 16383. The 64-bit type keeps the product from overflowing.
    const std::int64_t d = static_cast<std::int64_t>(raw) - triple[0];
    const std::int64_t span = d < 0 ? static_cast<std::int64_t>(triple[0]) - triple[1]
                                    : static_cast<std::int64_t>(triple[2]) - triple[0];
    // Also prevents a division by zero; an all-zero triple reads as a centred stick.
    if (span <= 0)
        return 0;
    const std::int64_t v = d * kCalibrationAxisFull / span;
    // Readings beyond the recorded minimum or maximum are limited here.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, kAxisLowest, kCalibrationAxisFull));
}

std::int32_t calibrate_trigger(const PadCalibration& record, std::int32_t trigger, std::int32_t raw)
{
    const std::int64_t lo = record.values[kCalibrationTriggerRest + static_cast<std::size_t>(trigger)];
    const std::int64_t hi = record.values[kTriggerFull + static_cast<std::size_t>(trigger)];
    // Unlike a stick axis, a trigger without a usable range passes its raw value through.
    if (lo >= hi)
        return raw;
    // With rest 2000 and full 30000, raw 16000 gives 14000 * 32767 / 28000 = 16383; anything below
    // rest is clamped to 0.
    const std::int64_t v = (static_cast<std::int64_t>(raw) - lo) * kCalibrationAxisFull / (hi - lo);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, kCalibrationAxisFull));
}

bool pad_calibration_valid(const PadCalibration& record)
{
    for (std::size_t axis = 0; axis < kStickAxes; ++axis) {
        const std::int32_t* t = &record.values[axis * 3];
        // The strict comparisons make both spans positive, so calibrate_stick_axis has a real
        // range on each side. A default, all-zero record fails here.
        if (!(t[1] < t[0] && t[0] < t[2]))
            return false;
    }
    for (std::size_t trigger = 0; trigger < 2; ++trigger) {
        if (!(record.values[kCalibrationTriggerRest + trigger] < record.values[kTriggerFull + trigger]))
            return false;
    }
    return true;
}

std::string pad_calibration_text(const PadCalibration& record)
{
    std::string text;
    // The text pairs rest and full per trigger while the record groups the two rests, so text
    // positions 13 and 14 swap places in the array.
    for (std::size_t index : kTextOrder) {
        if (!text.empty())
            text.push_back(' ');
        text += std::to_string(record.values[index]);
    }
    return text;
}

std::optional<PadCalibration> parse_pad_calibration(const std::string& text)
{
    int t[16] = {};
    const int read = std::sscanf(text.c_str(), "%d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d", &t[0],
                                 &t[1], &t[2], &t[3], &t[4], &t[5], &t[6], &t[7], &t[8], &t[9], &t[10],
                                 &t[11], &t[12], &t[13], &t[14], &t[15]);
    // Numbers after the sixteenth are ignored.
    if (read != 16)
        return std::nullopt;
    PadCalibration record;
    // Undoes the order used for writing: the number at text position 13, the left trigger's full,
    // lands in values[14].
    for (std::size_t i = 0; i < 16; ++i)
        record.values[kTextOrder[i]] = t[i];
    if (!pad_calibration_valid(record))
        return std::nullopt;
    return record;
}

void load_pad_calibration(PadCalibrationStore& store, BrindleHandle& framework)
{
    store.calibrations.clear();
    // Cleared too, so the next lookup asks SDL for each pad's identity again.
    store.identity_cache.clear();
    for (const auto& [key, value] : brindle_top_level_settings(&framework).entries()) {
        const std::string* text = std::get_if<std::string>(&value.value);
        if (text == nullptr || !std::string_view(key).starts_with(kPadCalibrationKeyPrefix))
            continue;
        // Unreadable or invalid text is skipped, leaving that identity without a record. The key
        // without its prefix is exactly a candidate string from pad_identity_candidates.
        if (std::optional<PadCalibration> record = parse_pad_calibration(*text))
            store.calibrations[key.substr(kPadCalibrationKeyPrefix.size())] = *record;
    }
}

bool save_pad_calibration(PadCalibrationStore& store, BrindleHandle& framework, std::uint32_t device_id,
                          const std::optional<PadCalibration>& record)
{
    // A record loading would refuse would zero part of an axis for the rest of the run.
    if (record && !pad_calibration_valid(*record))
        return false;
    const std::vector<std::string> candidates = pad_identity(store, device_id);
    // A pad with a serial writes only its own entry and leaves the shared GUID entry alone. One
    // known by its path writes both, so its record is still found if the path changes.
    const bool own_serial = candidates.front().find(kSerialPart) != std::string::npos;
    SettingsStore& settings = brindle_top_level_settings(&framework);
    if (record) {
        const std::string text = pad_calibration_text(*record);
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            if (i != 0 && own_serial)
                continue;
            store.calibrations[candidates[i]] = *record;
            settings.set_string(calibration_key(candidates[i]), text);
        }
    } else {
        // Every candidate goes, the shared bare-GUID entry too: left in place, it would keep
        // this pad calibrated after its reset.
        for (const std::string& candidate : candidates) {
            store.calibrations.erase(candidate);
            settings.remove(calibration_key(candidate));
        }
    }
    // A failed write is only logged, and the result is still true because the store and the
    // in-memory settings have already changed.
    if (!brindle_save_top_level_settings(&framework))
        SDL_Log("settings: couldn't write the pad's calibration");
    return true;
}
