#include "brindle/pages/settings/settings_page_state.h"

#include <new>

void init_settings_page_state(void* state)
{
    new (state) SettingsPageState();
}

void destroy_settings_page_state(void* state)
{
    static_cast<SettingsPageState*>(state)->~SettingsPageState();
}
