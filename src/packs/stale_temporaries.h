#pragma once

#include <string>

// Removes the temporaries that pack writes of a process no longer running left in the
// packs folder ("<name>.pack.<pid>-<n>.tmp"). A temporary of a live process may be a write
// in flight, also one of another program instance cooking the same folder, and stays.
void remove_stale_pack_temporaries(const std::string& packs_folder);
