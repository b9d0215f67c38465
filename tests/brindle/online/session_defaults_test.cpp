/*
 * Pins down how an online session gets its defaults: the room server address, the descriptor's
 * empty fields, the connection candidates, and the order in which the game's callbacks run. The
 * tests set fields on the fixture's session, call room_server_url or build_session_descriptor on
 * its context, and read the results from the returned descriptor or the session. Both functions
 * write to the session, so what one call stores is there for the next one in the same test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "brindle/online/online_session.h"
#include "brindle/online/session_fixture.h"

namespace {

using SessionDefaults = brindle_test::SessionTest;

// The variable when set and not empty, else the loopback default; read once. A top-level
// setting of the same name is no source of the address.
TEST_F(SessionDefaults, TheRoomServerUrl)
{
    const struct {
        const char* name;
        const char* variable; // null: unset
        const char* setting;  // null: none
        const char* url;
    } cases[] = {
        {"variable", "https://rooms.example.org", "https://other.example.org", "https://rooms.example.org"},
        {"empty variable", "", nullptr, "http://127.0.0.1:8788"},
        {"unset", nullptr, nullptr, "http://127.0.0.1:8788"},
        {"setting", nullptr, "https://other.example.org", "http://127.0.0.1:8788"},
        {"empty variable and a setting", "", "https://other.example.org", "http://127.0.0.1:8788"},
    };
    for (const auto& c : cases) {
        // The address sticks to a session once read, so each row needs a new framework object.
        // GoogleTest runs SetUp before the body and TearDown after it, so taking down first keeps
        // the calls paired. SetUp also unsets the variable, which the previous row left at the
        // later address.
        TearDown();
        SetUp();
        if (c.variable != nullptr)
            setenv("BRN_ROOM_SERVER_URL", c.variable, 1);
        if (c.setting != nullptr)
            context().settings.top_level.set_string("brindle.online.room_server_url", c.setting);
        room_server_url(context());
        EXPECT_EQ(session().server_url, c.url) << c.name;
        // A changed variable must not move an address already read. In the unset row the loopback
        // default stays, although the variable now has a value.
        setenv("BRN_ROOM_SERVER_URL", "https://later.example.org", 1);
        room_server_url(context());
        EXPECT_EQ(session().server_url, c.url) << c.name;
    }
}

TEST_F(SessionDefaults, FillsTheDescriptorsDefaults)
{
    session().descriptor.net_protocol.clear();
    session().descriptor.session_phase.clear();
    room_server_url(context());
    EXPECT_EQ(session().descriptor.net_protocol, "brindle-sync-1");
    EXPECT_EQ(session().descriptor.session_phase, "lobby");
}

TEST_F(SessionDefaults, Candidates)
{
    const struct {
        const char* endpoint;
        std::int32_t visibility;
        std::vector<std::string> labels;
    } cases[] = {
        {"", 0, {}},
        {"10.0.0.2:35355", 0, {"Direct UDP"}},
        {"10.0.0.2:35355", 1, {"Direct UDP", "NAT traversal"}},
        {"", 1, {"NAT traversal"}},
    };
    for (const auto& c : cases) {
        // Rows share one session, so a list that grew from call to call would show: the third row
        // builds two candidates and the fourth must end with one.
        session().endpoint = c.endpoint;
        session().visibility = c.visibility;
        const SessionDescriptor built = build_session_descriptor(context());
        std::vector<std::string> labels;
        for (const ConnectionCandidate& candidate : built.connection_candidates)
            labels.push_back(candidate.label);
        EXPECT_EQ(labels, c.labels) << c.endpoint << " " << c.visibility;
        EXPECT_EQ(built.realtime_endpoint, c.endpoint);
        if (!c.labels.empty() && c.labels[0] == "Direct UDP") {
            EXPECT_EQ(built.connection_candidates[0].kind, CandidateKind::lan_direct);
            EXPECT_EQ(built.connection_candidates[0].priority, 100);
            EXPECT_EQ(built.connection_candidates[0].endpoint, c.endpoint);
        }
        // With visibility 1 the NAT entry comes last and carries no endpoint of its own.
        if (c.visibility == 1) {
            EXPECT_EQ(built.connection_candidates.back().kind, CandidateKind::nat_punch);
            EXPECT_EQ(built.connection_candidates.back().priority, 200);
            EXPECT_EQ(built.connection_candidates.back().endpoint, "");
        }
        EXPECT_EQ(session().descriptor.connection_candidates.size(), c.labels.size());
    }
}

struct CallOrder {
    std::vector<std::string> calls;
};

TEST_F(SessionDefaults, SyncStateComesBeforeTheGameConfig)
{
    // With no callbacks registered, the config stored in the session is passed through unchanged.
    session().descriptor.game_config = {{"kept", true}};
    EXPECT_EQ(build_session_descriptor(context()).game_config, (nlohmann::json{{"kept", true}}));

    CallOrder order;
    SessionCallbacks callbacks;
    // The lambdas capture nothing, so the record reaches them through the user pointer.
    callbacks.user = &order;
    callbacks.sync_state = [](void* user, SessionState&) {
        static_cast<CallOrder*>(user)->calls.push_back("sync");
    };
    callbacks.game_config = [](void* user, SessionState&) {
        static_cast<CallOrder*>(user)->calls.push_back("config");
        return nlohmann::json{{"mode", "duel"}};
    };
    brindle_set_session_callbacks(&handle, callbacks);
    const SessionDescriptor built = build_session_descriptor(context());
    EXPECT_EQ(order.calls, (std::vector<std::string>{"sync", "config"}));
    // The callback's object replaces the stored one and is not merged into it: kept is gone and
    // mode stands alone.
    EXPECT_EQ(built.game_config, (nlohmann::json{{"mode", "duel"}}));
    EXPECT_EQ(session().descriptor.game_config, built.game_config);
}

} // namespace
