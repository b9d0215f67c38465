/*
 * Gives front-end state numbers as plain 32-bit integers, so that they compare directly with
 * FrontEnd::state and its neighbours; 21, for instance, is also the title's value in
 * FrontEnd::options_return.
 */
#pragma once

#include <cstdint>

// The front-end states that the front end names.
inline constexpr std::int32_t kTitleState = 21;
inline constexpr std::int32_t kOptionMenuState = 26;
inline constexpr std::int32_t kPcConfigState = 160;
inline constexpr std::int32_t kResultState = 30;
inline constexpr std::int32_t kTitleReturnState = 40;
inline constexpr std::int32_t kEndingDataState = 10;
inline constexpr std::int32_t kBattleState = 6;
inline constexpr std::int32_t kFreePlayState = 42;
inline constexpr std::int32_t kVsAreaSelectState = 44;
inline constexpr std::int32_t kHangarState = 14;
inline constexpr std::int32_t kTestDriveState = 47;
