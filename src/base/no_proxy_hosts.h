#pragma once

#include <string>

// The hosts an exchange reaches without a proxy: the loopback addresses always (host
// secrets, join tokens, reports and mod files for a server on this machine never leave it),
// then the user's own no_proxy list; "*" when that list exempts every host.
std::string no_proxy_hosts();
