#pragma once

struct LaunchOptions;

// The conversation tool with its own window; its result is the process exit code.
int run_talk_tool(const LaunchOptions& options);
