#pragma once

#include <cstdint>
#include <string>

struct CheatRules;

// "RETAIL" for 1, "FREE" for 0 or less, else "1/" and the divisor.
std::string price_divisor_text(std::int32_t divisor);
// A game's rules in one line: "retail" for an untouched game, else the cheated mark and
// every rule, for the log and the bug reports.
std::string cheats_summary_text(const CheatRules& rules);
// Whether every rule is the original's.
bool cheat_rules_retail(const CheatRules& rules);
