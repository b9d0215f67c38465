#include "brindle/net/http_exchange.h"

#include <atomic>
#include <cstdlib>
#include <memory>

#include <curl/curl.h>

#include "base/no_proxy_hosts.h"

namespace {

constexpr long kConnectSeconds = 3;

struct CurlEasyFree {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

struct CurlListFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

struct BodyTarget {
    CURL* handle = nullptr;
    const HttpRequest* request = nullptr;
    HttpReply* reply = nullptr;
    std::size_t received = 0;
};

std::size_t append_body(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* target = static_cast<BodyTarget*>(user);
    const std::size_t bytes = size * count;
    if (bytes > target->request->max_body_bytes - target->received) {
        target->reply->too_large = true;
        return 0; // aborts the transfer
    }
    target->received += bytes;
    if (target->request->sink) {
        long status = 0;
        curl_easy_getinfo(target->handle, CURLINFO_RESPONSE_CODE, &status);
        return target->request->sink(status, data, bytes) ? bytes : 0;
    }
    target->reply->body.append(data, bytes);
    return bytes;
}

int check_cancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel->load() ? 1 : 0; // non-zero aborts the transfer
}

// The global init is not thread-safe before 7.84; do it once, before any handle.
void init_curl_once()
{
    static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)done;
}

} // namespace

bool http_exchange(const HttpRequest& request, HttpReply& reply, std::string& error)
{
    init_curl_once();
    reply = HttpReply{};
    std::unique_ptr<CURL, CurlEasyFree> handle(curl_easy_init());
    if (!handle) {
        error = "http: cannot create a request";
        return false;
    }
    CURL* h = handle.get();
    char reason[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, reason);
    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    const std::string no_proxy = no_proxy_hosts();
    curl_easy_setopt(h, CURLOPT_NOPROXY, no_proxy.c_str());
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(h, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, request.stall_seconds);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, request.exchange_seconds);
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.max_body_bytes));
    if (!request.ca_file.empty())
        curl_easy_setopt(h, CURLOPT_CAINFO, request.ca_file.c_str());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, append_body);
    BodyTarget target{h, &request, &reply, 0};
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &target);
    if (request.cancel != nullptr) {
        if (request.cancel->load()) {
            error = "http: cancelled";
            return false;
        }
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, check_cancel);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(request.cancel));
    }

    std::unique_ptr<curl_slist, CurlListFree> headers;
    const bool post = request.method == "POST";
    if (post) {
        // No "Expect: 100-continue" pause on larger bodies.
        curl_slist* list = curl_slist_append(nullptr, "Expect:");
        const std::string type = "Content-Type: " + request.content_type;
        list = list != nullptr ? curl_slist_append(list, type.c_str()) : nullptr;
        if (list == nullptr) {
            error = "http: cannot build the request headers";
            return false;
        }
        headers.reset(list);
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    } else {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK) {
        if (code == CURLE_FILESIZE_EXCEEDED)
            reply.too_large = true;
        reply.timed_out = code == CURLE_OPERATION_TIMEDOUT;
        error = std::string("http: ") + (reason[0] != '\0' ? reason : curl_easy_strerror(code)) + " (" +
                std::to_string(static_cast<int>(code)) + ")";
        return false;
    }
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &reply.status);
    return true;
}
