#pragma once

#include <string>

// The address reports go to and the token sent with it.
struct ReportEndpointChoice {
    std::string url;      // empty: no endpoint
    std::string token;    // only with the built-in address
    bool refused = false; // an address was given but is neither https nor http to this machine
};

// True for https, or http to 127.0.0.1, ::1 or localhost.
bool report_endpoint_allowed(const std::string& url);

// override_url is GRAVELSTORM_REPORT_URL (null when unset); an empty one gives the built-in
// address. A token belongs to the built-in address and is dropped with an override.
ReportEndpointChoice choose_report_endpoint(const char* override_url, const std::string& built_url,
                                            const std::string& built_token);
