/*
 * Holds the answer of a file dialog in one heap object that is never deleted, so a late callback
 * still has a valid place to write.
 */
#include "setup/first_run/setup_dialog.h"

#include <SDL3/SDL_error.h>

SetupDialogResult& setup_dialog_result()
{
    static SetupDialogResult* result = new SetupDialogResult();
    return *result;
}

void on_setup_dialog_result(void* user_data, const char* const* file_list, int /*filter*/)
{
    SetupDialogResult& result = *static_cast<SetupDialogResult*>(user_data);
    const std::lock_guard<std::mutex> lock(result.mutex);
    result.answered = true;
    // A null list is SDL's sign of an error, not of a cancel.
    if (file_list == nullptr) {
        result.error = SDL_GetError();
        return;
    }
    // A cancelled dialog gives an empty list.
    if (file_list[0] != nullptr)
        result.path = file_list[0];
}
