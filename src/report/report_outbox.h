#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// At most this many reports wait in the outbox.
inline constexpr std::size_t kOutboxFilesMax = 10;
// A report is dropped on its third failed upload.
inline constexpr std::int32_t kOutboxTriesMax = 3;

// The outbox folder ("outbox/" in the reports folder); empty without a reports folder.
std::string outbox_folder();
// The id and failed-upload count an outbox file name (without ".json") stands for: the
// count after the last full stop (3 without one or when it overflows, 0 without digits).
struct OutboxName {
    std::string id;
    std::int32_t count = 0;
};
OutboxName outbox_name_parts(const std::string& stem);
// Keeps text to try again later, unless it has failed three times, the outbox is full or
// reports went off. replacing names the file this one takes over from, which the caller
// deletes next and so leaves out of the count.
// Returns the file written, empty when the report was not kept.
std::filesystem::path store_report_in_outbox(const std::string& text, const std::string& id,
                                             std::int32_t count, const std::filesystem::path& replacing = {});
// Whether another report fits in the outbox.
bool outbox_has_room();
// The regular files (links left out) in folder whose names begin with prefix and end in
// extension, oldest first.
std::vector<std::filesystem::path> list_outbox(const std::string& folder, const std::string& prefix,
                                               const std::string& extension);
// True when a was last written before b; a time that cannot be read is the earliest.
bool outbox_older_first(const std::filesystem::path& a, const std::filesystem::path& b);
// Deletes every waiting report and every report picture. Main thread, when consent goes.
void clear_outbox();
// The whole regular file at path (at most 64 MiB), empty when it cannot be read.
std::string read_report_file(const std::filesystem::path& path);
// What earlier runs left: each file, oldest first, sent, kept with one more try or dropped;
// the scan ends at the first that may go later.
void report_outbox_scan();
