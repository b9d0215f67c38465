#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The report system's one record per process.
struct ReportState {
    std::mutex mutex;                      // guards settings .. last_report_time
    std::string folder;                    // the reports folder, ending in a slash; empty without one
    std::string session_id;                // 16 lower-case hexadecimal digits
    std::string endpoint;                  // where reports go; empty when reports are not configured
    std::atomic<std::uint32_t> consent{0}; // 0 not asked yet, 1 on, 2 off
    bool quiet = false;
    bool initialised = false;
    bool session_started = false;
    bool clean_exit = false;
    std::vector<std::pair<std::string, std::string>> settings;
    std::string gpu_text;
    std::int32_t game_state = -1;
    bool fighting = false;
    std::string rules = "retail";
    std::set<std::string> auto_kinds_sent;
    std::int32_t auto_reports = 0;
    double last_report_time = -1e9;
    std::string session_file;
    std::uint64_t start_ticks = 0;
    // The access token that goes with the built-in endpoint only; never logged or stored.
    std::string token;
};

// The process's record, made on the first call and never destroyed.
ReportState& report_state();

// Seconds since the state's start, 0 while it has no start time.
double report_uptime_of(const ReportState& state);
double report_uptime();

const std::string& reports_folder();
std::string report_endpoint();
// True when reports are on: an endpoint and consent 1.
bool reports_on();
bool reports_quiet();
