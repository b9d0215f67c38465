#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brindle/api/session_descriptor.h"

// Name tables of the online enumerations; every result is a static text.
const char* authority_mode_name(std::int32_t mode);
std::int32_t authority_mode_from_name(const std::string& name);
const char* candidate_kind_name(std::int32_t kind);
std::int32_t candidate_kind_from_name(const std::string& name);
const char* connect_phase_name(std::uint32_t phase);
const char* compatibility_name(std::int32_t compatibility);

// The network protocol tag of every descriptor the framework builds or writes.
const char* session_protocol_id();

bool session_is_in_game(const SessionDescriptor& descriptor);

// No empty ids, sorted byte-wise, no duplicates.
std::vector<std::string> normalize_mod_id_list(std::vector<std::string> ids);

bool session_descriptor_equals(const SessionDescriptor& a, const SessionDescriptor& b);

// host is the room's descriptor, local the joining side's; a SessionCompatibility value.
std::int32_t check_session_compatibility(const SessionDescriptor& host, const SessionDescriptor& local);
