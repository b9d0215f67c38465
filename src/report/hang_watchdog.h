#pragma once

// Until the hang watchdog is built these do nothing.
void start_hang_watchdog();
void stop_hang_watchdog();
