#pragma once

#include <string>

#include "report/queued_report.h"
#include "report/report_state.h"

// Queues the player's report from the note screen; empty when it went to the sender,
// otherwise the text that tells the player why not.
std::string queue_player_report(const std::string& note, const std::string& shot_path,
                                const std::string& fight_record);
// A report of that kind with the facts of the moment; the message is cut to 500 bytes.
QueuedReport make_queued_report(const std::string& kind, const std::string& message);
// Whether a report may go now; on a refusal, reason says why. Called with state.mutex held.
bool report_rate_limit(ReportState& state, const std::string& kind, bool repeatable, std::string& reason);
// The file the player's screenshot is captured into; empty without a reports folder.
std::string report_shot_path();
