/*
 * Picks the endpoint for reports and decides whether its URL may be used. The chooser takes the
 * override or the built-in address, runs it through the scheme and host check, and clears it when
 * refused. libcurl does the parsing, so no URL is split by hand.
 */
#include "report/report_endpoint_choice.h"

#include <curl/curl.h>

namespace {

// One URL handle, freed on every path.
struct UrlHandle {
    CURLU* url = curl_url();
    UrlHandle() = default;
    UrlHandle(const UrlHandle&) = delete;
    UrlHandle& operator=(const UrlHandle&) = delete;
    ~UrlHandle() { curl_url_cleanup(url); }
};

std::string url_part(CURLU* url, CURLUPart part)
{
    char* text = nullptr;
    // libcurl allocates the text, so it is copied and then given back with curl_free. An absent
    // part comes out empty, which matches no accepted scheme or host.
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr)
        return {};
    std::string copy(text);
    curl_free(text);
    return copy;
}

} // namespace

bool report_endpoint_allowed(const std::string& url)
{
    // The host is taken the way the uploader will take it: "http://127.0.0.1@host/" names host.
    UrlHandle handle;
    if (handle.url == nullptr || curl_url_set(handle.url, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return false;
    const std::string scheme = url_part(handle.url, CURLUPART_SCHEME);
    if (scheme == "https")
        return true;
    if (scheme != "http")
        return false;
    const std::string host = url_part(handle.url, CURLUPART_HOST);
    return host == "127.0.0.1" || host == "[::1]" || host == "localhost";
}

ReportEndpointChoice choose_report_endpoint(const char* override_url, const std::string& built_url,
                                            const std::string& built_token)
{
    ReportEndpointChoice choice;
    if (override_url != nullptr && override_url[0] != '\0') {
        choice.url = override_url;
    } else {
        choice.url = built_url;
        choice.token = built_token;
    }
    if (!choice.url.empty() && !report_endpoint_allowed(choice.url)) {
        choice.url.clear();
        choice.refused = true;
    }
    if (choice.url.empty())
        choice.token.clear();
    return choice;
}
