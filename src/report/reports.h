#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Once per process, after set_report_host: the start time, quiet mode (a capture run unless
// GRAVELSTORM_REPORTS begins with 1), the endpoint, the reports folder, consent.
void reports_init(bool capture);
// Whether a run is quiet, given the capture flag and GRAVELSTORM_REPORTS (null when unset).
bool report_run_quiet(bool capture, const char* reports_switch);
void report_set_gpu_text(const std::string& text);
// The front end's state, its fight flag and the rules in force; the crash context follows
// only a change.
void report_set_game_state(std::int32_t state, bool fighting, const std::string& rules);
// Queues an automatic report unless reports are off, the run is quiet or it is rate-limited;
// true when it was handed to the sender. fight_record is uncompressed, stack the stack lines.
bool queue_report(const std::string& kind, const std::string& message, const std::string& fight_record,
                  const std::vector<std::string>& stack);
// Stops the hang watchdog, waits a bounded time for the sender, removes the session file.
void mark_clean_exit();
// The developer switch: logs and dies of SIGSEGV.
[[noreturn]] void dev_crash_now();

// Tells the hang watchdog that a frame began.
void frame_heartbeat();
// Grants the hang watchdog that many extra seconds for the current frame (a long load).
void watchdog_allow(double seconds);
