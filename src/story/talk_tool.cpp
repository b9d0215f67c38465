#include "story/talk_tool.h"

#include <cstdio>

int run_talk_tool(const std::string& data_dir, const std::string& talk_name)
{
    (void)data_dir; // the tool reads its tables there once it is built
    std::fprintf(stderr, "talk: no conversation tool in this build; can't show %s\n", talk_name.c_str());
    return 1;
}
