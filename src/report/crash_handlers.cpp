#include "report/crash_handlers.h"

void install_crash_handlers(const std::string& crash_text_path, const std::string& crash_fight_path)
{
    (void)crash_text_path;
    (void)crash_fight_path;
}
