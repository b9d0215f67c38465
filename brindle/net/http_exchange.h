#pragma once

#include <string>

#include "brindle/net/http_reply.h"
#include "brindle/net/http_request.h"

// One request on a fresh connection: http and https only, no redirects, TLS verified,
// connect within 3 s, then the request's bounds (by default no 3 s without a byte, the
// whole exchange within 15 s, a body of at most kMaxHttpReplyBytes). True when a reply
// with a status arrived in full; otherwise error holds the library's reason.
bool http_exchange(const HttpRequest& request, HttpReply& reply, std::string& error);
