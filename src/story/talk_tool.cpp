#include "story/talk_tool.h"

#include <cstdio>

#include "app/launch_options.h"

int run_talk_tool(const LaunchOptions& options)
{
    std::fprintf(stderr, "talk: no conversation tool in this build; can't show %s\n",
                 options.talk_name.c_str());
    return 1;
}
