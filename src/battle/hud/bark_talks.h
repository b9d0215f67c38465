#pragma once

#include <cstdint>
#include <string>

struct Ui;

namespace hud {

struct HudState;

// The talk flags of a fighter's bark and of a ranker-defeat script.
inline constexpr std::uint32_t kBarkFighterFlags = 1;
inline constexpr std::uint32_t kBarkRankerFlags = 0x80000001u;
// Runs bark_length gives up after.
inline constexpr std::int32_t kBarkLengthRuns = 65536;

// The talk script of bark id: "bark_" and the id in lowercase hexadecimal, taken unsigned.
std::string bark_talk_name(std::int32_t id);

// Compiles the bark's talk into the HUD's bark record and starts it with the flags; false,
// with a "hud: " line in the log, once a run for each reason, when it does not compile (the
// record unchanged).
bool bark_start(HudState& hud, Ui& ui, std::int32_t id, std::uint32_t flags);

// Steps the bark talk takes without showing it: two for each run that left it running, plus
// two; 0 for id 0 or a talk that does not compile.
std::int32_t bark_length(Ui& ui, std::int32_t id);

} // namespace hud
