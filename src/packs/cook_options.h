#pragma once

#include <atomic>
#include <string>

// Settings of one cook run.
struct CookOptions {
    std::string data_folder;                   // pack sources are relative to it
    std::string packs_folder;                  // where the packs are written
    int thread_count = 0;                      // 0: the cook chooses
    bool force = false;                        // cook every pack, not only those that are not current
    bool quiet = false;                        // no progress lines
    const std::atomic<bool>* cancel = nullptr; // polled by the cook when set
};
