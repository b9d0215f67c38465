#pragma once

#include <cstdint>
#include <string>

// Where the mod server listens, from its base URL.
struct ModServerAddress {
    std::string host;       // as written in the URL
    std::int32_t port = 80; // 80, or 443 for https, when the URL names none
    bool tls = false;
};
