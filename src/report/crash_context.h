#pragma once

#include <cstddef>
#include <string_view>

// The longest crash context kept; a longer text is cut to it.
inline constexpr std::size_t kCrashContextMax = 65535;

// Stores the text (its first kCrashContextMax bytes) for the crash handler. Main thread only.
void set_crash_context(std::string_view text);
// The current text, zero-terminated; safe to read inside a signal handler on any thread.
const char* crash_context_text();
