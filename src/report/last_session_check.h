#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "report/queued_report.h"

inline constexpr const char* kUncleanExitMessage =
    "unclean exit: the last session ended with no crash file and no clean exit (ended on the spot, "
    "killed, or a crash no handler saw)";

// What counts in a session file an earlier run left.
struct SessionFileFacts {
    long pid = 0; // 0: none
    std::string session_id;
    std::string log_path;
};
SessionFileFacts session_facts_from_text(std::string_view text);
// A session id of the form the program writes: 1 to 64 hexadecimal digits. Any other one
// could name a file outside the reports folder.
bool plain_session_id(std::string_view id);
// False when the file cannot be opened as a regular file.
bool read_session_file(const std::string& path, SessionFileFacts& facts);

// What the check does to the world, so tests can stand in for it.
struct LastSessionSeams {
    std::function<void(const QueuedReport&)> send;
    // 0 when the process answers a probe, else the error number.
    std::function<int(long pid)> probe;
};
LastSessionSeams default_last_session_seams();

// Sends what earlier runs left: a crash file as a "crash" report, a finished run without a
// crash file or a clean exit as an unclean exit. This run's own files stay.
void check_last_session(const std::string& session_id);
void check_last_session(const std::string& session_id, const LastSessionSeams& seams);
