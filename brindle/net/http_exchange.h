#pragma once

#include <cstddef>
#include <string>

#include "brindle/net/http_reply.h"
#include "brindle/net/http_request.h"

// A reply body larger than this fails the exchange.
inline constexpr std::size_t kMaxHttpReplyBytes = 1024 * 1024;

// One request on a fresh connection: http and https only, no redirects, TLS verified,
// connect within 3 s, no 3 s without a byte, the whole exchange within 15 s. True when
// a reply with a status arrived in full; otherwise error holds the library's reason.
bool http_exchange(const HttpRequest& request, HttpReply& reply, std::string& error);
