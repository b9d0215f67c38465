#pragma once

#include <string>

// What came back. status is 0 when no reply arrived; too_large when the body passed the
// exchange's bound and was cut off; timed_out when a time bound ended the exchange.
struct HttpReply {
    long status = 0;
    std::string body;
    bool too_large = false;
    bool timed_out = false;
};
