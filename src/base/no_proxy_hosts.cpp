/*
 * Appends the first non-empty variable of no_proxy and NO_PROXY, in that order, to the loopback
 * hosts; the other is then ignored.
 */
#include "base/no_proxy_hosts.h"

#include <cstdlib>

std::string no_proxy_hosts()
{
    std::string hosts = "127.0.0.0/8,localhost,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        const char* extra = std::getenv(name);
        if (extra == nullptr || extra[0] == '\0')
            continue;
        if (std::string(extra) == "*")
            return "*";
        hosts += ",";
        hosts += extra;
        break;
    }
    return hosts;
}
