#pragma once

// Left-over temporaries of whole-file writes: a write killed part way leaves its
// uniquely named temporary behind, and they would pile up.

#include <string>
#include <string_view>

// The writer's process id when name is a temporary write_file_whole makes
// ("<file>.<pid>-<n>.tmp"), else 0.
long temporary_writer(std::string_view name);

// Removes the temporaries in folder (not below it) whose writer no longer runs, only
// those of files ending in target_suffix when one is given. One of a live process may be
// a write in flight, also of another instance, and stays.
void remove_stale_temporaries(const std::string& folder, std::string_view target_suffix = {});
