#pragma once

#include <cstdint>

struct PageContext;
struct PageView;

// One remote player (the page's argument is its remote index) with "Kick Player" when
// this machine may remove it.
PageView build_remote_client_page(const PageContext& context);
// The value is a remote index; a kick that succeeds pops the page.
void kick_remote_client(PageContext* context, std::uint32_t value);
