#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Brings the report session up once: the outbox, the session file, the crash context,
// the crash handlers, the sender and (unless quiet) the hang watchdog.
void report_session_start();
// 16 lower-case hexadecimal digits from one generator shared by every thread.
std::string random_report_id();
// The session facts: session, build, system, game and settings.
nlohmann::json collect_session_info();
// Hands the session facts as one line of JSON to the crash handler's copy.
void refresh_crash_context();

// The operating-system name from the text of an os-release file: the last PRETTY_NAME line
// (quotes removed), else fallback.
std::string os_name_from_release(std::string_view text, std::string fallback);
// The first max_bytes bytes of text, a UTF-8 sequence split or not.
std::string cut_bytes(std::string_view text, std::size_t max_bytes);
// The four lines of the session file.
std::string session_file_text(long pid, const std::string& session_id, const std::string& log_path);
