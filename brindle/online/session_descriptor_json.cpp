/*
 * Converts a session descriptor to and from the JSON object that a room carries. Enums travel as
 * names, and both directions pass the mod ids through the same normalizer. Writing fills an empty
 * protocol and a malformed game configuration with usable values; reading starts from a fresh
 * record, supplies defaults for keys that are missing and limits how many connection candidates it
 * takes.
 */
#include "brindle/online/session_descriptor_json.h"

#include "brindle/core/session_rules.h"
#include "brindle/net/json_reads.h"
#include "brindle/online/online_limits.h"

namespace {

// Kind and priority are written unconditionally, the three texts only when set, so a candidate
// with no endpoint has no "endpoint" key at all.
nlohmann::json candidate_to_json(const ConnectionCandidate& candidate)
{
    nlohmann::json out = nlohmann::json::object();
    out["kind"] = candidate_kind_name(static_cast<std::int32_t>(candidate.kind));
    out["priority"] = candidate.priority;
    if (!candidate.endpoint.empty())
        out["endpoint"] = candidate.endpoint;
    if (!candidate.label.empty())
        out["label"] = candidate.label;
    if (!candidate.token.empty())
        out["token"] = candidate.token;
    return out;
}

ConnectionCandidate candidate_from_json(const nlohmann::json& value)
{
    ConnectionCandidate candidate;
    // A missing kind reads as "lan_direct", but one that is present and not a string makes value()
    // throw, which ends the read of the whole descriptor.
    candidate.kind =
        static_cast<CandidateKind>(candidate_kind_from_name(value.value("kind", std::string("lan_direct"))));
    candidate.priority = online_read_number<std::int32_t>(value, "priority", 100);
    candidate.endpoint = online_read_text(value, "endpoint");
    candidate.label = online_read_text(value, "label");
    candidate.token = online_read_text(value, "token");
    return candidate;
}

} // namespace

nlohmann::json session_descriptor_to_json(const SessionDescriptor& descriptor)
{
    nlohmann::json candidates = nlohmann::json::array();
    for (const ConnectionCandidate& candidate : descriptor.connection_candidates)
        candidates.push_back(candidate_to_json(candidate));
    nlohmann::json out = nlohmann::json::object();
    out["game_version"] = descriptor.game_version;
    // Only the protocol gets a fallback here; an empty session_phase goes out empty.
    out["net_protocol"] = descriptor.net_protocol.empty() ? session_protocol_id() : descriptor.net_protocol;
    out["session_phase"] = descriptor.session_phase;
    out["authority_mode"] = authority_mode_name(static_cast<std::int32_t>(descriptor.authority_mode));
    out["mod_hash"] = descriptor.mod_hash;
    out["required_mod_ids"] = normalize_mod_id_list(descriptor.required_mod_ids);
    out["content_revision"] = descriptor.content_revision;
    out["allow_live_mod_reload"] = descriptor.allow_live_mod_reload;
    out["realtime_endpoint"] = descriptor.realtime_endpoint;
    out["connection_candidates"] = std::move(candidates);
    // Anything but an object, such as null, is sent as {}, since the reader takes this key only
    // when it holds an object.
    out["game_config"] =
        descriptor.game_config.is_object() ? descriptor.game_config : nlohmann::json::object();
    return out;
}

bool session_descriptor_from_json(const nlohmann::json& value, SessionDescriptor& descriptor)
{
    if (!value.is_object())
        return false;
    // Mod ids and candidates are appended below, so without this reset they would pile up on those
    // of an earlier read.
    descriptor = SessionDescriptor{};
    descriptor.game_version = online_read_text(value, "game_version");
    descriptor.net_protocol = value.value("net_protocol", std::string(session_protocol_id()));
    // The flag serves only as the fallback for the phase: {"in_game": true} alone gives "in_game",
    // while a "session_phase" of "lobby" beside it wins.
    const bool in_game = online_read_flag(value, "in_game", false);
    descriptor.session_phase = value.value("session_phase", std::string(in_game ? "in_game" : "lobby"));
    descriptor.authority_mode = static_cast<AuthorityMode>(
        authority_mode_from_name(value.value("authority_mode", std::string("player_host"))));
    descriptor.mod_hash = online_read_text(value, "mod_hash");
    const auto ids = value.find("required_mod_ids");
    // A value that is not an array leaves the list empty, and elements that are not strings are
    // skipped without failing the read.
    if (ids != value.end() && ids->is_array()) {
        for (const nlohmann::json& id : *ids)
            if (id.is_string())
                descriptor.required_mod_ids.push_back(id.get<std::string>());
        descriptor.required_mod_ids = normalize_mod_id_list(std::move(descriptor.required_mod_ids));
    }
    descriptor.content_revision = online_read_number<std::uint64_t>(value, "content_revision", 1);
    descriptor.allow_live_mod_reload = online_read_flag(value, "allow_live_mod_reload", true);
    descriptor.realtime_endpoint = online_read_text(value, "realtime_endpoint");
    const auto candidates = value.find("connection_candidates");
    if (candidates != value.end() && candidates->is_array()) {
        for (const nlohmann::json& element : *candidates) {
            // A peer's list is cut, not trusted: a room keeps its first few ways in.
            if (descriptor.connection_candidates.size() == kMaxRoomCandidates)
                break;
            // Skipped elements use up no place, because the limit counts accepted candidates: [7,
            // {}] yields one.
            if (element.is_object())
                descriptor.connection_candidates.push_back(candidate_from_json(element));
        }
    }
    const auto config = value.find("game_config");
    if (config != value.end() && config->is_object())
        descriptor.game_config = *config;
    return true;
}
