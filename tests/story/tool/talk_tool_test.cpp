#include "story/tool/talk_tool.h"

#include <gtest/gtest.h>

#include <string>

#include "story/talk_player.h"

namespace {

TEST(TalkToolPlayerFlags, ByName)
{
    const struct {
        const char* name;
        std::uint32_t flags;
    } cases[] = {
        {"bark_0c", kTalkSilent},
        {"bark", kTalkSilent},
        {"bar", 0},
        {"barn", 0},
        {"bio", kTalkIgnoreChord | kTalkMetrics},
        {"bio_12", 0x80000002u},
        {"bi", 0},
        {"maker_3", 0x80000002u},
        {"maker", 0x80000002u},
        {"make", 0},
        {"talk_30", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(talk_tool_player_flags(c.name), c.flags);
    }
}

} // namespace
