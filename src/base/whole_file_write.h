#pragma once

// Writing a file whole: every settings, save, pack and capture writer goes through
// this, so an interrupted write never leaves a half-written file in place.

#include <string>
#include <string_view>

// The suffix every temporary of ours ends with; a temporary is named
// "<file name>.<pid>-<n>.tmp" in the destination folder, so two writers of one path
// never share one.
inline constexpr std::string_view kTemporarySuffix = ".tmp";

// Creates the missing parent folders, writes the bytes to a temporary of its own in
// the destination folder, flushes it to disk and renames it over path. On failure the
// old file is untouched, the temporary is removed, and error reads
// "can't write <path>: <reason>".
bool write_file_whole(const std::string& path, std::string_view bytes, std::string& error);

// True when name (a file name, not a path) is a temporary that write_file_whole makes
// for target (also a file name): "<target>.<digits>-<digits>.tmp".
bool is_temporary_for(std::string_view name, std::string_view target);

// The same as write_file_whole but for the flush to disk, which is left to one
// sync_file_system of the folder once every file of a batch is written: a writer of many
// files whose commit point (a manifest, a check) comes after them all and is written
// with write_file_whole, so a crash leaves at worst files that the commit point doesn't
// vouch for yet. A kill loses nothing: the file is whole in the system's cache.
bool write_file_whole_unsynced(const std::string& path, std::string_view bytes, std::string& error);

// Flushes every file written so far on the file system that holds folder to disk (one
// syncfs, in place of one fsync a file). On failure error reads "can't sync <folder>: <reason>".
bool sync_file_system(const std::string& folder, std::string& error);
