#pragma once

#include <cstdint>

// One handler of the host program in the framework's handler table; its id is its
// index + 1, 0 meaning none.
struct HostHandler {
    using Function = void (*)(void* user, std::int32_t value);

    Function function = nullptr;
    void* user = nullptr;
};

// The ids passed together by value to brindle_set_main_menu_handlers and
// brindle_set_pause_menu_handlers.
struct MainMenuHandlers {
    std::uint32_t start_game = 0;
    std::uint32_t quit = 0;
};
struct PauseMenuHandlers {
    std::uint32_t resume = 0;
    std::uint32_t restart_run = 0;
    std::uint32_t quit_to_main_menu = 0;
};
