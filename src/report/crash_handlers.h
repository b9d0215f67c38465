#pragma once

#include <string>

// Until the crash handler is built this does nothing.
void install_crash_handlers(const std::string& crash_text_path, const std::string& crash_fight_path);
