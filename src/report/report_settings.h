#pragma once

#include <string>
#include <utility>
#include <vector>

// One (key, value) line of the settings part of a report.
using ReportSettingPair = std::pair<std::string, std::string>;

// Takes the list over as the settings part of later bug and crash reports.
void report_set_settings(std::vector<ReportSettingPair> settings);
// A copy of the settings part as last set.
std::vector<ReportSettingPair> report_settings();
