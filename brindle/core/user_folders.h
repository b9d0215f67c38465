#pragma once

// Creates the data folder and its subfolders "binds_profiles", "cache", "logs", "mods",
// "player_profiles", "saves", "settings_profiles" and "ui_layouts", in that order.
// Failures are ignored: each folder is tried whatever happened to the others.
void create_user_folders();

// Removes the temporaries that writes killed part way left in the data folder and its
// subfolders, those of processes still running excepted.
void remove_stale_user_temporaries();
