#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sexp/sexp_ref.h"
#include "world/flow/rumble_context.h"

// The readers of the story save's rumble forms. Keyed forms are found by their head
// wherever they stand; forms with other heads are passed over.

// One (rumble N ...) form into contexts[N]; adds one to `count` once N passed its check.
bool read_rumble_section(std::string& error, bsexp::SexpRef form, RumbleContext* contexts,
                         std::int32_t& count);
bool read_rumble_queue(std::string& error, bsexp::SexpRef form, RumbleQueue& queue);
bool read_rumble_entrant(std::string& error, bsexp::SexpRef form, BattleSlotEntry& entry);
bool read_rumble_ticket(std::string& error, bsexp::SexpRef form, RumbleTicket& ticket);
// "alternate" 0, "primary" 1, "fixed" 2, else a whole integer for strtol with base 0.
bool parse_ticket_role(std::string_view word, std::int32_t& role);
