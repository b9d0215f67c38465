#pragma once

#include <string>
#include <vector>

#include "save/vs_save.h"

struct SaveSlots;

// Names of kept machines at most this long are stored.
inline constexpr std::size_t kVsNameMaxBytes = 200;

// FOLDER/vs.
std::string vs_save_folder(const std::string& save_folder);
// FOLDER/vs/NAME.sexp, the name joined unchanged.
std::string vs_save_path(const std::string& save_folder, const VsSave& save);
// Whether a name may become a machine's file: one plain file-name component that stays
// in the versus folder.
bool vs_save_name_allowed(const std::string& save_folder, const std::string& name);

// Writes the machine's text whole over its file and syncs the folder. False with "can't
// write PATH" (the machine's file) when the name is refused or the file could not be
// written; an older file of that name stays.
bool store_vs_save(const SaveSlots& slots, const VsSave& save, std::string& error);
// Deletes the machine's file; true only when a file went. A refused name deletes nothing.
bool remove_vs_save(const SaveSlots& slots, const VsSave& save);
// Every kept machine, a damaged file as an entry that is not valid, oldest first and
// machines of one second by the bytes of their names.
std::vector<VsSave> read_vs_save(const SaveSlots& slots);
