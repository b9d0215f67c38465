#pragma once

#include <array>
#include <cstdint>

#include "sexp/sexp.h"

struct FightResult;

// The result screen's arithmetic, apart from its drawing and its input.

inline constexpr std::int32_t kNoGrade = -1;
inline constexpr std::int32_t kNoTrophy = -1;
inline constexpr std::int32_t kTrophyCount = 8;

// 0 destroyed; 6, 5, 4 by kills with the fixed opponent beaten; 3, 2, 1 without; -1 none.
std::int32_t result_grade(const FightResult& result);
// The money after the settlement, held to 0..99,999,999.
std::int32_t result_target_money(std::int32_t money_before, std::int32_t settlement);
// One counting step of a shown figure towards its target: about half a second's worth of the
// target at the state's cadence, at least 1, never past the target.
std::int32_t result_count_step(std::int32_t shown, std::int32_t target, std::int32_t cadence);
// One step of the story's money towards the target money by the settlement's share of half a
// second, never past the target from either side.
std::int32_t result_money_step(std::int32_t money, std::int32_t settlement, std::int32_t target,
                               std::int32_t cadence);

// The trophy of a tournament in a trophies document: the first (tournament trophy) pair of
// the `trophy-map` form whose first number is the tournament. Numbers are decimal, 0x
// hexadecimal or leading-0 octal; pairs that are not two whole numbers are skipped.
std::int32_t trophy_for_tournament(const bsexp::SexpDocument& doc, std::int32_t tournament);
// Whether the developer trophy switch is set, and then its decimal value as the trophy.
bool dev_trophy(std::int32_t& trophy);

// The trophy camera: six values blended from the trophy's set-up's first to its second as
// the trophy timer runs out (t = -timer / 30, held to 0..1).
std::array<float, 6> trophy_camera(std::int32_t trophy, float trophy_timer);
// The trophy caption's x offset: sliding in while the timer is 150 or more, out below 0.
float trophy_caption_offset(float trophy_timer);
// The alpha, 0..160, of the screen's darkening behind the trophy; 0 once it is gone.
std::int32_t trophy_cover_alpha(float trophy_timer);
