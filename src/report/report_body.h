#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "report/queued_report.h"

// The upload text without "shot" and "replay" stays within this, the log giving way.
inline constexpr std::size_t kReportTextBudget = 245760;
// A compressed fight record longer than this stays out of the report.
inline constexpr std::size_t kReportReplayMax = 1572864;

// The body of one report: its own fields, the session facts, the log's end, the picture
// (whose file is deleted) and the compressed fight record. A fresh "id" every call.
nlohmann::json build_report_json(const QueuedReport& report);

// The compact UTF-8 text of the body (broken UTF-8 as U+FFFD); the oldest "log" lines are
// dropped from the body until the text without "shot" and "replay" fits the budget.
std::string report_json_text(nlohmann::json& body);
