#pragma once

#include <cstdint>
#include <vector>

#include "base/sprite_quad.h"
#include "story/talk_input.h"

struct TalkContext;
struct TalkPlayer;
struct TalkScript;

// The sound events a talk asks for.
inline constexpr std::uint32_t kTalkCharacterTyped = 16;
inline constexpr std::uint32_t kTalkPageWaitPassed = 19;
inline constexpr std::uint32_t kTalkTextRushed = 20;
// Runs talk_run_to_end makes before it gives a talk up as endless.
inline constexpr std::int32_t kTalkRunLimit = 0x100000;

// Every field cleared, then running with the flags and the seed.
void talk_reset(TalkPlayer& player, std::uint32_t flags, std::uint32_t seed);

// One update of the talk from its page start, appending what it draws and the sound
// events it asks for; true while the talk still runs.
bool talk_run(TalkPlayer& player, const TalkScript& script, const TalkContext& context, TalkInput input,
              std::vector<SpriteQuad>& draws, std::vector<std::uint32_t>& events);

// Runs the op at the player's pc: true when it is complete and the walk may go on.
bool talk_step(TalkPlayer& player, const TalkScript& script, const TalkContext& context, TalkInput input,
               std::vector<SpriteQuad>& draws, std::vector<std::uint32_t>& events);

// Runs the talk to its end with press and chord held, drawing nowhere; the runs made, or
// -1 when it still runs after kTalkRunLimit of them.
std::int32_t talk_run_to_end(TalkPlayer& player, const TalkScript& script, const TalkContext& context);

// talk_run_to_end of a fresh player reset with flags and seed 1.
std::int32_t talk_skip_count(const TalkScript& script, const TalkContext& context, std::uint32_t flags);
