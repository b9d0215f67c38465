#include "report/hang_watchdog.h"

void start_hang_watchdog()
{
}

void stop_hang_watchdog()
{
}
