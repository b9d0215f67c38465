/*
 * Sends one report as a blocking HTTP POST through libcurl and reduces the outcome to a status
 * number. The sender gets its upload function from report_upload, an atomic pointer that starts at
 * upload_report and can be swapped while other threads read it. Each upload uses a handle and a
 * header list of its own, freed on every return path; only libcurl's global setup is shared.
 */
#include "report/report_upload.h"

#include <atomic>
#include <cstdlib>
#include <memory>

#include <curl/curl.h>

#include <SDL3/SDL_platform.h>

#include "base/no_proxy_hosts.h"
#include "report/report_host.h"

namespace {

constexpr long kUploadConnectMs = 5000;
constexpr const char* kUploadCannotStart = "HTTP couldn't start";

struct UploadEasyFree {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct UploadListFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

bool upload_curl_ready()
{
    // Once per process and never cleaned up: a sender left behind at exit may still use it.
    static const bool ready = curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK;
    return ready;
}

std::atomic<ReportUpload> current_upload{&upload_report};

} // namespace

// libcurl treats any count other than the one it offered as a write error and would fail the
// transfer, so the full size is reported as taken.
std::size_t discard_response(char* data, std::size_t size, std::size_t count, void* user)
{
    (void)data;
    (void)user;
    return size * count;
}

int upload_report(const std::string& url, const std::string& token, const std::string& body,
                  std::string& error, double timeout)
{
    if (!upload_curl_ready()) {
        error = kUploadCannotStart;
        return 0;
    }
    const std::unique_ptr<CURL, UploadEasyFree> handle(curl_easy_init());
    if (!handle) {
        error = kUploadCannotStart;
        return 0;
    }
    CURL* h = handle.get();
    const std::string agent = "Quarrytide/" + report_host().version + " (" + SDL_GetPlatform() + ")";
    // libcurl leaves out a header given without a value, so "Expect:" only keeps it from
    // waiting for a 100-continue; the token line exists only while the list does.
    std::unique_ptr<curl_slist, UploadListFree> headers(
        curl_slist_append(nullptr, "Content-Type: application/json"));
    if (headers && !token.empty()) {
        const std::string token_line = "X-Quarrytide-Token: " + token;
        // Appending to a non-empty list returns the same head, so headers still owns it. On
        // failure the old list is untouched and reset frees it, which ends the upload below
        // instead of sending it without the token.
        curl_slist* longer = curl_slist_append(headers.get(), token_line.c_str());
        if (longer == nullptr)
            headers.reset();
    }
    if (headers && curl_slist_append(headers.get(), "Expect:") == nullptr)
        headers.reset();
    if (!headers) {
        error = kUploadCannotStart;
        return 0;
    }
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    const std::string no_proxy = no_proxy_hosts();
    curl_easy_setopt(h, CURLOPT_NOPROXY, no_proxy.c_str());
    curl_easy_setopt(h, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, kUploadConnectMs);
    // libcurl wants whole milliseconds: 2.5 s becomes 2500. A value of 0 would mean no limit at
    // all.
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(timeout * 1000.0));
    // Keeps libcurl from using signals for timeouts, which is unsuitable in a program with several
    // threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_OPTIONS, long(CURLSSLOPT_REVOKE_BEST_EFFORT));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    // libcurl keeps only the pointer, so body must stay alive until the transfer ends. The
    // explicit size spares it a strlen, which would stop at a null byte.
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &discard_response);
    const CURLcode code = curl_easy_perform(h);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    // A transfer that breaks after the status arrived also counts as failed: the status is dropped
    // and 0 returned.
    if (code != CURLE_OK) {
        error = curl_easy_strerror(code);
        return 0;
    }
    return int(status);
}

void set_report_upload(ReportUpload upload)
{
    current_upload.store(upload != nullptr ? upload : &upload_report);
}

ReportUpload report_upload()
{
    return current_upload.load();
}
