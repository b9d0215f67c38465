#pragma once

#include <mutex>
#include <string>

// The system dialogs' answer, shared with their callback, which SDL may call on another thread.
struct SetupDialogResult {
    std::mutex mutex;
    bool answered = false;
    std::string path;
    std::string error;
};

// The one result of the process, made on first use and kept until exit (a dialog may answer late).
SetupDialogResult& setup_dialog_result();
// The completion callback of both dialogs; user data is the SetupDialogResult.
void on_setup_dialog_result(void* user_data, const char* const* file_list, int filter);
