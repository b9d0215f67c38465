/*
 * Measures one gamepad's sticks and triggers in three phases and stores the result for that pad.
 * stick_calibration_begin picks the pad and clears the measurement; stick_calibration_measure then
 * samples it on each update and turns accept, back and reset into phase changes. The first phase
 * gathers rest positions, the second the furthest reach; accepting the second computes a record
 * and tries to save it, after which the third shows the live reading. The state lives in
 * OptionsScreenState, which stick_calibration_help and stick_calibration_draw only read.
 */
#include "frontend/pc_config/stick_calibration.h"

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_gamepad.h>
#include <SDL3/SDL_log.h>
#include <SDL3/SDL_stdinc.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <optional>

#include "frontend/pc_config/glyph_text.h"
#include "frontend/pc_config/options_screen_state.h"
#include "frontend/pc_config/pc_sprites.h"
#include "pc/pads/pad_calibration.h"
#include "pc/settings/pc_settings.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/sprites/ui_textures.h"
#include "ui/ui.h"
#include "ui/widgets/ui_feedback.h"

namespace {

constexpr std::int32_t kCalibrationCueMove = 3;
constexpr std::int32_t kCalibrationCueAccept = 5;
constexpr std::int32_t kCueReset = 12;
constexpr std::int32_t kDialTextures = 1649;
constexpr std::int32_t kTitleWidth = 286;
// A stick must reach this far past its centre on both sides to be taken.
constexpr std::int32_t kMinRange = 12287;
constexpr std::uint32_t kCalibrationWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kCentred = 0x1c;
constexpr float kThrow = 56.4f; // a full throw on a dial, in pixels
constexpr float kDialY = 202.0f;
constexpr std::uint16_t kMenuY = 0x800;

// Also the index into kPhaseLabels, so the order matters. accept goes from one phase to the next
// and from kKept back to kLetGo.
enum CalibrationPhase : std::int32_t { kLetGo = 0, kTurn = 1, kKept = 2 };

// In the order in which stick_calibration_measure uses them: accept, back, reset.
constexpr std::array<SDL_GamepadButton, 3> kPadButtons = {SDL_GAMEPAD_BUTTON_SOUTH, SDL_GAMEPAD_BUTTON_EAST,
                                                          SDL_GAMEPAD_BUTTON_NORTH};

SDL_Gamepad* open_pad(std::uint32_t id)
{
    // SDL returns a pad here only if it has already been opened; the handle is borrowed and must
    // not be closed by the caller.
    SDL_Gamepad* pad = SDL_GetGamepadFromID(id);
    if (pad == nullptr || !SDL_GamepadConnected(pad))
        return nullptr;
    return pad;
}

std::array<std::int32_t, 6> read_axes(SDL_Gamepad* pad)
{
    // SDL's order: left x and y, right x and y, then the two triggers. Stick s therefore reads
    // axes 2s and 2s + 1, and trigger t reads 4 + t. A null pad reads as zeros, so drawing goes on
    // after an unplug.
    std::array<std::int32_t, 6> axes{};
    if (pad == nullptr)
        return axes;
    for (int i = 0; i < 6; ++i)
        axes[std::size_t(i)] = SDL_GetGamepadAxis(pad, SDL_GamepadAxis(i));
    return axes;
}

bool can_store(const PcSettings* settings)
{
    return settings != nullptr && settings->calibration != nullptr && settings->framework != nullptr;
}

// The record a pad with nothing stored reads through.
PadCalibration as_it_came()
{
    PadCalibration record;
    for (int axis = 0; axis < 4; ++axis) {
        // A record holds centre, low and high for the four stick axes in 0 to 11, the trigger lows
        // in 12 and 13 and the trigger highs in 14 and 15.
        record.values[std::size_t(axis * 3)] = 0;
        record.values[std::size_t(axis * 3 + 1)] = -32768;
        record.values[std::size_t(axis * 3 + 2)] = 32767;
    }
    record.values[12] = 0;
    record.values[13] = 0;
    record.values[14] = 32767;
    record.values[15] = 32767;
    return record;
}

PadCalibration calibration_from(const StickMeasurement& m)
{
    PadCalibration record;
    for (std::size_t axis = 0; axis < 4; ++axis) {
        const std::int32_t c = m.axis_centre[axis];
        record.values[axis * 3] = c;
        // The stored ends lie 3 percent inside the measured ones. With a centre of 500 and
        // extremes of -29500 and 30500, low becomes -28600 and high 29600.
        record.values[axis * 3 + 1] = c - (c - m.axis_low[axis]) * 97 / 100;
        record.values[axis * 3 + 2] = c + (m.axis_high[axis] - c) * 97 / 100;
    }
    for (std::size_t t = 0; t < 2; ++t) {
        const std::int32_t rest = m.trigger_rest[t];
        const std::int32_t range = m.trigger_max[t] - rest;
        std::int32_t low = 0;
        std::int32_t high = 32767;
        // A trigger that was not pulled far enough keeps the full 0 to 32767 instead of blocking
        // the calibration. Rest 100 and maximum 32100 give a range of 32000, so low is 1060 and
        // high 31140.
        if (range > kMinRange) {
            low = rest + range * 3 / 100;
            high = rest + range * 97 / 100;
        }
        record.values[12 + t] = low;
        record.values[14 + t] = high;
    }
    return record;
}

void sample_rest(StickMeasurement& m, const std::array<std::int32_t, 6>& axes)
{
    // Once the ring is full the oldest sample is overwritten, so the centre comes from the latest
    // readings and not from earlier movement.
    m.samples[std::size_t(m.sample_count % StickMeasurement::kRing)] = axes;
    ++m.sample_count;
}

void sample_range(StickMeasurement& m, const std::array<std::int32_t, 6>& axes)
{
    for (std::size_t axis = 0; axis < 4; ++axis) {
        m.axis_low[axis] = std::min(m.axis_low[axis], axes[axis]);
        m.axis_high[axis] = std::max(m.axis_high[axis], axes[axis]);
    }
    for (std::size_t t = 0; t < 2; ++t)
        m.trigger_max[t] = std::max(m.trigger_max[t], axes[4 + t]);
    for (std::size_t stick = 0; stick < 2; ++stick) {
        const double nx = double(axes[stick * 2] - m.axis_centre[stick * 2]) / 32768.0;
        const double ny = double(axes[stick * 2 + 1] - m.axis_centre[stick * 2 + 1]) / 32768.0;
        const double r = std::sqrt(nx * nx + ny * ny);
        if (r < 0.2)
            continue;
        const double turn = std::atan2(ny, nx) / (2.0 * std::numbers::pi);
        // Adding 1 keeps the value positive, so the cast rounds to the nearest sector on both
        // sides of zero. With 32 sectors, turn 0.25 gives 40.5, cut to 40, which is sector 8; turn
        // -0.25 gives sector 24.
        const auto k = std::size_t(std::int64_t((turn + 1.0) * 32.0 + 0.5) % StickMeasurement::kSectors);
        float& reach = m.sectors[stick][k];
        // Capped at 1.2, because the corners of a square range lie about 1.41 from the centre and
        // would put dots far outside the dial.
        reach = std::max(reach, float(std::min(r, 1.2)));
    }
}

void take_rest(StickMeasurement& m)
{
    // stick_calibration_measure samples before it accepts, so at least one sample is there. The
    // order of the ring does not matter to a mean or a maximum.
    const std::int32_t n = std::clamp(m.sample_count, 1, StickMeasurement::kRing);
    for (std::size_t axis = 0; axis < 4; ++axis) {
        std::int64_t sum = 0;
        for (std::int32_t i = 0; i < n; ++i)
            sum += m.samples[std::size_t(i)][axis];
        const auto mean = std::int32_t(sum / n);
        m.axis_centre[axis] = mean;
        m.axis_low[axis] = mean;
        m.axis_high[axis] = mean;
    }
    for (std::size_t t = 0; t < 2; ++t) {
        // The highest rest reading is taken, not the mean, so that a trigger that jitters at rest
        // stays at or below its rest value.
        std::int32_t most = m.samples[0][4 + t];
        for (std::int32_t i = 1; i < n; ++i)
            most = std::max(most, m.samples[std::size_t(i)][4 + t]);
        m.trigger_rest[t] = std::max(most, 0);
        m.trigger_max[t] = m.trigger_rest[t];
    }
    m.sectors = {};
}

bool ranges_full(const StickMeasurement& m)
{
    // The triggers are not tested here. For a centre of 1000, high must be above 13287 and low
    // below -11287.
    for (std::size_t axis = 0; axis < 4; ++axis) {
        if (m.axis_high[axis] - m.axis_centre[axis] <= kMinRange ||
            m.axis_centre[axis] - m.axis_low[axis] <= kMinRange)
            return false;
    }
    return true;
}

void accept(OptionsScreenState& state, Ui& ui, PcSettings* settings)
{
    ui_restart_pulse(ui);
    StickMeasurement& m = state.measurement;
    switch (state.calibration_phase) {
    case kLetGo:
        take_rest(m);
        state.calibration_phase = kTurn;
        state.calibration_status.clear();
        ui_play_sound(ui, 0, kCalibrationCueAccept);
        return;
    case kTurn: {
        // The phase and the reach so far are kept, so the player just goes on turning.
        if (!ranges_full(m)) {
            state.calibration_status = "Turn both sticks all the way round their edges first, then press A.";
            ui_play_sound(ui, 0, kCalibrationCueMove);
            return;
        }
        const PadCalibration record = calibration_from(m);
        const bool kept =
            can_store(settings) &&
            save_pad_calibration(*settings->calibration, *settings->framework, state.calibration_pad, record);
        // The phase moves on even when saving failed. An empty status makes stick_calibration_help
        // show the phase's own text; a filled one replaces it.
        state.calibration_phase = kKept;
        // A record that could not be stored must not read as kept: the pad goes on reading
        // through what was stored before.
        state.calibration_status = kept ? ""
                                        : "This calibration couldn't be kept; the pad reads as before. A "
                                          "measures again, B goes back.";
        ui_play_sound(ui, 0, kCalibrationCueAccept);
        return;
    }
    default:
        state.calibration_phase = kLetGo;
        // Setting the count to 0 is enough to forget the old samples, since the ring then fills
        // from its start and take_rest reads no further than the count.
        m.sample_count = 0;
        state.calibration_status.clear();
        ui_play_sound(ui, 0, kCalibrationCueAccept);
        return;
    }
}

void centred_text(Ui& ui, const GlyphArt& art, std::string_view text, float x, float y)
{
    const float w = float(glyph_text_width(art, text));
    glyph_text_draw(ui, art, text, 259, kCalibrationWhite, 0, std::floor(x - w / 2.0f), y);
}

void calibration_sprite_at(Ui& ui, std::int32_t texture, float x, float y, float scale_x, float scale_y,
                           float angle, std::int32_t layer, std::uint32_t colour)
{
    SpriteDraw s = ui_sprite(ui, texture);
    s.x = x;
    s.y = y;
    s.scale_x = scale_x;
    s.scale_y = scale_y;
    s.angle = angle;
    s.blend = layer;
    s.color = colour;
    s.flags = kCentred;
    ui_draw_sprite(ui, s);
}

// For 50 the division would give 16383, one short, so that value is set apart; 20 gives 6553.
std::int32_t dead_zone_raw(std::int32_t percent)
{
    // 50 is the game's own dead zone, a quarter of a half throw.
    return percent == 50 ? 16384 : std::int32_t(std::int64_t(percent) * 32767 / 100);
}

struct DialInput {
    float x;
    const char* label;
    const char* trigger_label;
    std::int32_t dead_zone;
    std::size_t stick;
};

void draw_dial(const OptionsScreenState& state, Ui& ui, const GlyphArt& art, const DialInput& dial,
               const std::array<std::int32_t, 6>& axes, const PadCalibration& stored)
{
    constexpr float kPi = std::numbers::pi_v<float>;
    const float x = dial.x;
    centred_text(ui, art, dial.label, x, 122.0f);
    calibration_sprite_at(ui, 1392, x, kDialY, 0.75f, 0.75f, 0.0f, 257, 0xc0ffffffu);

    const float d = float(dead_zone_raw(dial.dead_zone)) * kThrow / 32767.0f;
    const float s = std::clamp(d / 28.0f, 0.3f, 0.6f);
    // Places the corner sprites so that r + 16s equals d, the dead zone's radius on the dial in
    // pixels. A setting of 50 gives d of about 28.2, s held to 0.6 and r of about 18.6.
    const float r = d - 16.0f * s;
    // One corner picture serves four places: a and b choose the corner, a negative m mirrors it
    // and q turns it by half.
    struct Corner {
        float a, b, m, q;
    };
    for (const Corner c :
         {Corner{-1, -1, 1, 0}, Corner{1, -1, -1, 0}, Corner{1, 1, 1, kPi}, Corner{-1, 1, -1, kPi}})
        calibration_sprite_at(ui, 1377, x + r * c.a, kDialY + r * c.b, s * c.m, s, c.q, 258, 0xa0ffffffu);

    const std::size_t ax = dial.stick * 2;
    const StickMeasurement& m = state.measurement;
    float px = 0.0f;
    float py = 0.0f;
    std::uint32_t cross = 0xff00e0b0u;
    constexpr float kUnit = 1.0f / 32768.0f;
    // The first phase shows the raw position, the second the distance from the measured centre, so
    // a stick that rests off centre sits in the middle once its rest was taken.
    if (state.calibration_phase == kLetGo) {
        px = float(axes[ax]) * kUnit;
        py = float(axes[ax + 1]) * kUnit;
    } else if (state.calibration_phase == kTurn) {
        for (std::size_t k = 0; k < StickMeasurement::kSectors; ++k) {
            const float reach = m.sectors[dial.stick][k];
            if (reach <= 0.0f)
                continue;
            const float a = 2.0f * kPi * float(k) / 32.0f;
            calibration_sprite_at(ui, 1387, x + kThrow * reach * std::cos(a),
                                  kDialY + kThrow * reach * std::sin(a), 0.4f, 0.4f, 0.0f, 258, 0xff60c0ffu);
        }
        px = float(axes[ax] - m.axis_centre[ax]) * kUnit;
        py = float(axes[ax + 1] - m.axis_centre[ax + 1]) * kUnit;
    } else {
        calibration_sprite_at(ui, 1387, x + kThrow * float(axes[ax]) * kUnit,
                              kDialY + kThrow * float(axes[ax + 1]) * kUnit, 0.7f, 0.7f, 0.0f, 259,
                              0xe0909090u);
        // The pointer passed is to the axis's centre, low and high, three values in a row. They
        // come from the stored record and not from the measurement, so after a failed save the
        // earlier reading is shown.
        px = float(calibrate_stick_axis(&stored.values[ax * 3], axes[ax])) / 32767.0f;
        py = float(calibrate_stick_axis(&stored.values[(ax + 1) * 3], axes[ax + 1])) / 32767.0f;
        cross = 0xffffd040u;
    }
    const float cx = x + kThrow * px;
    const float cy = kDialY + kThrow * py;
    const std::array<std::array<float, 2>, 4> offsets = {{{-9, -9}, {9, -9}, {9, 9}, {-9, 9}}};
    for (std::size_t i = 0; i < 4; ++i)
        calibration_sprite_at(ui, 1390, cx + offsets[i][0], cy + offsets[i][1], 1.0f, 1.0f,
                              float(i) * kPi / 2.0f, 260, cross);
    calibration_sprite_at(ui, 1387, cx, cy, 0.8f, 0.8f, 0.0f, 260, kCalibrationWhite);

    glyph_text_draw(ui, art, dial.trigger_label, 259, kCalibrationWhite, 0, x - 92.0f, 296.0f);
    ui_draw_sliced(ui, 2509, 259, kCalibrationWhite, 0, x - 70.0f, 298.0f, 140);
    const auto trigger = std::int32_t(dial.stick);
    // Readings below 0 are drawn as 0. The second phase takes off the measured rest value, so a
    // trigger that rests at 300 still starts with an empty bar.
    std::int32_t v = std::max(axes[4 + dial.stick], 0);
    if (state.calibration_phase == kTurn)
        v = std::max(v - m.trigger_rest[dial.stick], 0);
    else if (state.calibration_phase == kKept)
        v = calibrate_trigger(stored, trigger, v);
    SpriteDraw fill = ui_sprite(ui, 2523);
    fill.x = x - 66.0f;
    fill.y = 302.0f;
    fill.blend = 260;
    fill.scale_x = float(std::min(v, 32767)) * 16.5f / 32767.0f;
    ui_draw_sprite(ui, fill);
}

} // namespace

std::vector<std::uint32_t> connected_pad_ids()
{
    std::vector<std::uint32_t> ids;
    int count = 0;
    SDL_JoystickID* pads = SDL_GetGamepads(&count);
    if (pads != nullptr && count > 0)
        ids.assign(pads, pads + count);
    // SDL allocates the list and the caller frees it; the ids were copied out above.
    SDL_free(pads);
    return ids;
}

std::string calibration_pad_text(OptionsScreenState& state)
{
    const std::vector<std::uint32_t> pads = connected_pad_ids();
    if (pads.empty())
        return "NO PAD";
    // The choice is written back, so with two of three pads unplugged PAD 3 becomes PAD 1 and
    // later steps start from there.
    state.pad_choice = std::clamp(state.pad_choice, 0, std::int32_t(pads.size()) - 1);
    return "PAD " + std::to_string(state.pad_choice + 1);
}

bool calibration_pad_step(OptionsScreenState& state, int step)
{
    const auto count = std::int32_t(connected_pad_ids().size());
    // With no pad the upper bound is held at 0, since clamp needs a low bound that is not above
    // the high one.
    const std::int32_t next = std::clamp(state.pad_choice + step, 0, std::max(count - 1, 0));
    if (next == state.pad_choice)
        return false;
    state.pad_choice = next;
    return true;
}

void stick_calibration_begin(OptionsScreenState& state, Ui& ui, const GlyphArt& art)
{
    const std::vector<std::uint32_t> pads = connected_pad_ids();
    if (pads.empty()) {
        ui_play_sound(ui, 0, kCalibrationCueMove);
        return;
    }
    state.calibrating = false;
    state.measurement = StickMeasurement{};
    state.calibration_phase = kLetGo;
    state.calibration_pad = 0;
    state.pad_title.clear();
    state.calibration_status.clear();
    const std::size_t chosen = std::size_t(std::clamp(state.pad_choice, 0, std::int32_t(pads.size()) - 1));
    state.calibration_pad = pads[chosen];
    ui_use_texture_set(ui, kDialTextures, -1);

    if (const char* name = SDL_GetGamepadNameForID(state.calibration_pad)) {
        for (const char* p = name; *p != '\0'; ++p) {
            // toupper takes values in the range of unsigned char, so a negative char from a UTF-8
            // name must be converted first. Characters the font lacks are left out below.
            const char ch = char(std::toupper(static_cast<unsigned char>(*p)));
            if (glyph_char_available(art, ch))
                state.pad_title.push_back(ch);
        }
    }
    while (!state.pad_title.empty() && glyph_text_width(art, state.pad_title) > kTitleWidth)
        state.pad_title.pop_back();

    if (SDL_Gamepad* pad = open_pad(state.calibration_pad)) {
        // Buttons already down are noted, so the press that opened the calibration is not taken as
        // a fresh accept in the first update.
        for (std::size_t i = 0; i < kPadButtons.size(); ++i)
            state.measurement.button_down[i] = SDL_GetGamepadButton(pad, kPadButtons[i]);
    }
    state.calibrating = true;
    state.calibration_phase = kLetGo;
    state.measurement.sample_count = 0;
    ui_play_sound(ui, 0, kCalibrationCueAccept);
    ui_restart_pulse(ui);
}

void stick_calibration_measure(OptionsScreenState& state, Ui& ui, PcSettings* settings)
{
    SDL_Gamepad* pad = open_pad(state.calibration_pad);
    // The pad is looked up on each update, so pulling it out ends the calibration here instead of
    // sampling zeros.
    if (pad == nullptr) {
        state.calibrating = false;
        state.status.clear();
        ui_play_sound(ui, 0, kCalibrationCueMove);
        return;
    }
    const std::array<std::int32_t, 6> axes = read_axes(pad);
    StickMeasurement& m = state.measurement;
    if (state.calibration_phase == kLetGo)
        sample_rest(m, axes);
    else if (state.calibration_phase == kTurn)
        sample_range(m, axes);

    std::array<bool, 3> fresh{};
    for (std::size_t i = 0; i < kPadButtons.size(); ++i) {
        const bool down = SDL_GetGamepadButton(pad, kPadButtons[i]);
        // Fresh means down now and up at the last update, so a held button acts once.
        fresh[i] = down && !m.button_down[i];
        m.button_down[i] = down;
    }
    const bool accepted = ui_accept_pressed(ui, nullptr) || fresh[0];
    // Back is tested before reset and reset before accept, and the first that applies returns, so
    // pressing several at once does one thing.
    if (ui_back_pressed(ui) || fresh[1]) {
        state.calibrating = false;
        ui_play_sound(ui, 0, kCalibrationCueMove);
        ui_restart_pulse(ui);
        return;
    }
    if ((ui.pads[0].pressed & kMenuY) != 0 || fresh[2]) {
        stick_calibration_reset(state, ui, settings);
        return;
    }
    if (accepted)
        accept(state, ui, settings);
}

void stick_calibration_reset(OptionsScreenState& state, Ui& ui, PcSettings* settings)
{
    if (can_store(settings))
        save_pad_calibration(*settings->calibration, *settings->framework, state.calibration_pad,
                             std::nullopt);
    state.calibration_phase = kLetGo;
    state.measurement.sample_count = 0;
    state.calibration_status = "This pad reads as it came again. Let go of the sticks, then press A.";
    ui_play_sound(ui, 0, kCueReset);
    ui_restart_pulse(ui);
}

bool stick_calibration_key_event(OptionsScreenState& state, Ui& ui, PcSettings* settings,
                                 const SDL_Event& event)
{
    if (event.type != SDL_EVENT_KEY_DOWN || event.key.repeat || event.key.scancode != SDL_SCANCODE_DELETE)
        return false;
    stick_calibration_reset(state, ui, settings);
    return true;
}

std::string stick_calibration_help(const OptionsScreenState& state)
{
    if (!state.calibration_status.empty())
        return state.calibration_status;
    switch (state.calibration_phase) {
    case kLetGo:
        return "Let go of both sticks and triggers, then press A. B goes back, Y or Delete puts this pad "
               "back as "
               "it came.";
    case kTurn:
        return "Turn both sticks slowly round their edges and pull both triggers all the way, then press A.";
    default:
        return "Kept for this pad. The dots show what the game reads now. A measures again, B goes back.";
    }
}

void stick_calibration_draw(const OptionsScreenState& state, Ui& ui, const PcSettings* settings,
                            const GlyphArt& art)
{
    const std::array<std::int32_t, 6> axes = read_axes(open_pad(state.calibration_pad));
    PadCalibration stored = as_it_came();
    // Without settings, or with nothing stored for this pad, the full-range record stands in, so
    // the dials still have something to read through.
    if (settings != nullptr && settings->calibration != nullptr) {
        if (const PadCalibration* found = pad_calibration_for(*settings->calibration, state.calibration_pad))
            stored = *found;
    }
    centred_text(ui, art, state.pad_title, 430.0f, 102.0f);
    static constexpr std::array<const char*, 3> kPhaseLabels = {"LET GO", "TURN THE STICKS", "CALIBRATED"};
    centred_text(ui, art, kPhaseLabels[std::size_t(std::clamp(state.calibration_phase, 0, 2))], 430.0f,
                 330.0f);
    const std::int32_t left_zone = settings != nullptr ? settings->values.left_dead_zone : 50;
    const std::int32_t right_zone = settings != nullptr ? settings->values.right_dead_zone : 50;
    draw_dial(state, ui, art, {341.0f, "LEFT", "LT", left_zone, 0}, axes, stored);
    draw_dial(state, ui, art, {519.0f, "RIGHT", "RT", right_zone, 1}, axes, stored);
}
