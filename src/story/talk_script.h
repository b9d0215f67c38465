#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "story/game_text.h"
#include "story/talk_op.h"

// A compiled talk: its ordered op list, which always ends with an end op, and the texts of
// its text ops already encoded. Its owner keeps it unchanged beside the player that runs it.
struct TalkScript {
    std::string name;
    std::int32_t state = -1; // the (state N) value; -1 when absent
    std::vector<TalkOp> ops;
    std::vector<GameText> texts; // one per text op, in op order
};
