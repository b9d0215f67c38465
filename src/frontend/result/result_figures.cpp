/*
 * Works out the result screen's numbers from values passed in: the grade, the money target, the
 * counting steps, the trophy of a tournament and the trophy's camera, caption and cover. No state
 * is kept between calls; the caller holds the shown figures and the timers and asks again on each
 * update. The counting functions take one step and return the new figure, so they are called until
 * it equals the target. The trophy functions depend on a timer that runs down through zero, where
 * the held view turns into the moving one.
 */
#include "frontend/result/result_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "sexp/sexp_number_text.h"
#include "world/flow/fight_result.h"
#include "world/game_state/story_progress.h"

namespace {

constexpr std::int32_t kTopKills = 39;
constexpr std::int32_t kManyKills = 19;
constexpr std::int32_t kSomeKills = 4;
constexpr float kCameraBlendTicks = 30.0f;
constexpr float kCaptionSlideStart = 150.0f;
constexpr float kCaptionSlideSpeed = 30.0f;
constexpr float kScreenWidth = 640.0f;
constexpr float kCoverFadeTicks = 100.0f;
constexpr float kCoverAlpha = 160.0f;

using CameraSetUp = std::array<std::array<float, 6>, 2>;
// Each set-up is a start row and an end row; trophy_camera blends them column by column, so both
// rows must keep the same order of values.
constexpr CameraSetUp kSmallTrophies = {
    {{0.0f, -2.0f, -3.0f, -0.39f, 0.0f, 0.0f}, {4.6f, 0.1f, 3.6f, -0.4f, 0.0f, 0.11f}}};
constexpr CameraSetUp kMiddleTrophy = {
    {{0.0f, -0.6f, -3.0f, -0.25f, 0.0f, 0.0f}, {4.3f, 0.6f, 2.3f, -0.33f, 0.0f, 0.07f}}};
constexpr CameraSetUp kLargeTrophies = {
    {{0.0f, -0.8f, -4.0f, -0.33f, 0.0f, 0.0f}, {3.2f, 0.2f, -0.7f, -0.33f, 0.0f, 0.07f}}};

std::int32_t figures_half_cadence(std::int32_t cadence)
{
    // At least 1, since both step functions divide by it: a cadence of 0 or 1 gives 1, 60 gives
    // 30.
    return std::max(cadence / 2, 1);
}

// A whole atom as a number; false for anything else.
bool trophy_number(bsexp::SexpRef node, std::int64_t& out)
{
    if (!bsexp::sexp_node_valid(node) || bsexp::sexp_is_list(node) || bsexp::sexp_is_string(node))
        return false;
    const std::string_view text = bsexp::sexp_node_text(node);
    std::size_t used = 0;
    out = leading_int_auto_base(text, used);
    // The number must use up the whole atom, so a number with letters after it is refused.
    return used != 0 && used == text.size();
}

} // namespace

std::int32_t result_grade(const FightResult& result)
{
    // Destruction outranks kills and the beaten opponent alike. The limits below are exclusive:
    // with that opponent beaten 40 kills give 6, 20 to 39 give 5 and fewer give 4, even none.
    if (result.standing == 0)
        return 0;
    const std::uint32_t kills = result.ko_count;
    if (result.special_defeated == 1)
        return kills > kTopKills ? 6 : kills > kManyKills ? 5 : 4;
    if (kills > kManyKills)
        return 3;
    if (kills > kSomeKills)
        return 2;
    return kills >= 1 ? 1 : kNoGrade;
}

std::int32_t result_target_money(std::int32_t money_before, std::int32_t settlement)
{
    // The sum is made in 64 bits so it cannot overflow before the clamp; 500 with a settlement of
    // -800 gives 0.
    return std::int32_t(
        std::clamp<std::int64_t>(std::int64_t{money_before} + settlement, 0, StoryProgress::kMoneyMax));
}

std::int32_t result_count_step(std::int32_t shown, std::int32_t target, std::int32_t cadence)
{
    // A target of 9000 at cadence 60 moves by 300 a step; a target of 20 divides to 0 and is
    // raised to 1, or it would never arrive.
    const std::int64_t step =
        std::max<std::int64_t>(1, std::min<std::int64_t>(target, target / figures_half_cadence(cadence)));
    return std::int32_t(std::min<std::int64_t>(shown + step, target));
}

std::int32_t result_money_step(std::int32_t money, std::int32_t settlement, std::int32_t target,
                               std::int32_t cadence)
{
    const std::int32_t half = figures_half_cadence(cadence);
    // At cadence 60 a settlement of -9000 moves by -300 a step, while one of 20, not above 30, is
    // applied whole.
    const std::int64_t step = std::abs(std::int64_t{settlement}) > half ? settlement / half : settlement;
    // A settlement too small to move the money (the money no longer where the fight left
    // it) would count for ever: the money goes to the target at once.
    if (step == 0)
        return target;
    const std::int64_t next = std::int64_t{money} + step;
    if (money <= target)
        return std::int32_t(std::min<std::int64_t>(next, target));
    return std::int32_t(std::max<std::int64_t>(next, target));
}

std::int32_t trophy_for_tournament(const bsexp::SexpDocument& doc, std::int32_t tournament)
{
    const bsexp::SexpRef form = bsexp::sexp_find_top_form(doc, "trophy-map");
    if (!bsexp::sexp_node_valid(form))
        return kNoTrophy;
    // The form's first child is its name, so the pairs start at its sibling.
    bsexp::SexpRef pair = bsexp::sexp_next_sibling(bsexp::sexp_first_child(form));
    for (; bsexp::sexp_node_valid(pair); pair = bsexp::sexp_next_sibling(pair)) {
        if (!bsexp::sexp_is_list(pair) || bsexp::sexp_child_count(pair) != 2)
            continue;
        std::int64_t key = 0;
        std::int64_t trophy = 0;
        if (!trophy_number(bsexp::sexp_nth_child(pair, 0), key) ||
            !trophy_number(bsexp::sexp_nth_child(pair, 1), trophy))
            continue;
        if (key != tournament)
            continue;
        // A trophy beyond the 32-bit range is none rather than a wrapped number.
        if (trophy < std::numeric_limits<std::int32_t>::min() ||
            trophy > std::numeric_limits<std::int32_t>::max())
            return kNoTrophy;
        return std::int32_t(trophy);
    }
    return kNoTrophy;
}

bool dev_trophy(std::int32_t& trophy)
{
    // When the variable is unset the argument is left untouched, so a trophy already looked up
    // stands. Text without a leading number gives 0, which is a valid trophy.
    const char* text = std::getenv("GRAVELSTORM_DEV_TROPHY");
    if (text == nullptr)
        return false;
    trophy = std::int32_t(std::strtol(text, nullptr, 10));
    return true;
}

std::array<float, 6> trophy_camera(std::int32_t trophy, float trophy_timer)
{
    const CameraSetUp& set_up = trophy <= 3 ? kSmallTrophies : trophy == 4 ? kMiddleTrophy : kLargeTrophies;
    // The view rests on the start row until the timer passes zero; at -15 t is 0.5 and a small
    // trophy's first value is 2.3.
    const float t = trophy_timer >= 0.0f ? 0.0f : std::min(-trophy_timer / kCameraBlendTicks, 1.0f);
    std::array<float, 6> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = set_up[0][i] + (set_up[1][i] - set_up[0][i]) * t;
    return out;
}

float trophy_caption_offset(float trophy_timer)
{
    // At 160 the offset is 300, and from about 171 up it is held at 640, one screen width. Below
    // zero it goes the other way: -10 gives -300.
    if (trophy_timer >= kCaptionSlideStart)
        return std::min((trophy_timer - kCaptionSlideStart) * kCaptionSlideSpeed, kScreenWidth);
    if (trophy_timer < 0.0f)
        return std::max(kCaptionSlideSpeed * trophy_timer, -kScreenWidth);
    return 0.0f;
}

std::int32_t trophy_cover_alpha(float trophy_timer)
{
    if (trophy_timer <= -kCoverFadeTicks)
        return 0;
    if (trophy_timer >= 0.0f)
        return std::int32_t(kCoverAlpha);
    // Linear between the two ends: at -50 the alpha is 80.
    return std::int32_t(kCoverAlpha * (1.0f + trophy_timer / kCoverFadeTicks));
}
