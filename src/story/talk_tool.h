#pragma once

#include <string>

// The conversation tool with its own window on the data folder's scene talk_name; its
// result is the process exit code. It takes the two launch fields it reads, not the
// options record, so it does not depend on the application shell.
int run_talk_tool(const std::string& data_dir, const std::string& talk_name);
