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

// For a folder whose files only this process writes, and none in flight: removes, in
// folder (not below it), the temporaries of files ending in target_suffix that no writer
// can still own. Those of writers that no longer run, those named with this process's own
// id (an earlier run that had the same id died part way: a sandbox that always gives the
// same id would keep them for ever), and the plain "<file>.tmp" other writers of the same
// files leave.
void remove_leftover_temporaries(const std::string& folder, std::string_view target_suffix);
