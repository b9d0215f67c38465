#pragma once

#include <string>
#include <vector>

// Once per process: the start time, quiet mode, the endpoint, the reports folder, consent.
void reports_init(int argc, const char* const* argv, bool quiet);
void report_set_gpu_text(const std::string& text);
// Queues a report unless reports are off or rate-limited; true when it was queued.
bool queue_report(const std::string& kind, const std::string& message, const std::string& detail,
                  const std::vector<std::string>& extras);
// Stops the hang watchdog, waits a bounded time for the sender, removes the session file.
void mark_clean_exit();

struct FrontEnd;

// Tells the hang watchdog that a frame began.
void frame_heartbeat();
// Grants the hang watchdog that many extra seconds for the current frame (a long load).
void watchdog_allow(double seconds);
// The report screenshot path when the report screen waits for one (and marks it taken);
// otherwise empty.
std::string report_shot_request(FrontEnd& front_end);
