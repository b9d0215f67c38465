/*
 * Plays a host and a member against one stub room server, each in its own process. HostKicksMember
 * starts the server, opens a room and runs this same program again, filtered to MemberSide. An
 * environment variable hands the child the server address and tells each test which role it is in.
 * Both sides move forward only through frames_until, and the child's exit status carries its
 * verdict back to the host.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "brindle/online/online_session.h"
#include "brindle/online/session_fixture.h"
#include "brindle/online/stub_room_server.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// MemberSide skips when this is unset and HostKicksMember skips when it is set, so the child
// cannot start a child of its own.
constexpr const char* kMemberVariable = "QT_SESSION_MEMBER_URL";

class SessionEndToEnd : public brindle_test::SessionTest {
protected:
    // Frames of 0.1 s of run time, 10 ms apart, until done holds or the time is up.
    template <typename Done>
    bool frames_until(Done done, double seconds)
    {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        // The limit is wall time, while run time passes about ten times faster. done is called
        // once more after the loop, so it must stay true when repeated, even if it has side
        // effects like the room listing below.
        while (!done() && Clock::now() < until) {
            brindle_update(&handle, 0.1f);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }
};

// The member, run by the host's test in a child process: a framework object is one per
// process. Lists, joins by code with a transport that answers later, then waits to be
// removed.
TEST_F(SessionEndToEnd, MemberSide)
{
    const char* url = std::getenv(kMemberVariable);
    if (url == nullptr)
        GTEST_SKIP() << "run by SessionEndToEnd.HostKicksMember";
    setenv("BRN_ROOM_SERVER_URL", url, 1);
    register_transport();
    // The transport reads its fields when called, so setting this after registration still works.
    transport.join_pending = true;
    std::string out;
    ASSERT_TRUE(frames_until(
        [&] {
            refresh_rooms(context(), false, out);
            return !session().rooms.empty();
        },
        5));
    const std::string code = session().rooms[0].room_code;
    ASSERT_TRUE(brindle_join_room(&handle, code, out)) << out;
    ASSERT_TRUE(frames_until([&] { return !transport.joins.empty(); }, 5)) << session().status_text;
    EXPECT_EQ(transport.joins[0], "127.0.0.1 40001");
    // Delivers the late answer that the pending join is waiting for.
    brindle_on_direct_joined(&handle, nullptr, 0);
    ASSERT_TRUE(frames_until([&] { return session().status_text == "Joined room " + code; }, 5))
        << session().status_text;
    EXPECT_TRUE(frames_until([&] { return session().status_text == "Removed from online room"; }, 10))
        << session().status_text;
    EXPECT_FALSE(session().in_session);
}

TEST_F(SessionEndToEnd, HostKicksMember)
{
    if (std::getenv(kMemberVariable) != nullptr)
        GTEST_SKIP();
    brindle_test::StubRoomServer server(nlohmann::json::object(), QT_ROOM_SERVER_MODEL);
    ASSERT_TRUE(server.started());
    setenv("BRN_ROOM_SERVER_URL", server.url().c_str(), 1);
    register_transport();
    transport.endpoint = "127.0.0.1:40001";
    session().visibility = 1;
    std::string out;
    ASSERT_TRUE(brindle_host_room(&handle, 40001, out)) << out;
    ASSERT_TRUE(frames_until([&] { return !session().host_pending; }, 5));
    ASSERT_EQ(session().status_text.rfind("Hosting room ", 0), 0u) << session().status_text;

    setenv(kMemberVariable, server.url().c_str(), 1);
    std::string self = "/proc/self/exe";
    std::string filter = "--gtest_filter=SessionEndToEnd.MemberSide";
    // The argument array needs writable strings and a closing null, hence the named std::string
    // objects, which outlive the call.
    char* argv[] = {self.data(), filter.data(), nullptr};
    pid_t member = -1;
    const int spawned = posix_spawn(&member, self.c_str(), nullptr, nullptr, argv, environ);
    // Unset before the check below, so that a failed spawn does not leave the variable set for
    // later tests in this process.
    unsetenv(kMemberVariable);
    ASSERT_EQ(spawned, 0);

    // Kept in a bool and not asserted, because an early return would skip the wait for the child.
    const bool joined = frames_until([&] { return session().room_members.size() == 2; }, 12);
    EXPECT_TRUE(joined) << session().status_text;
    if (joined) {
        // The list order is not assumed: the id that is not the host's own is the one to kick.
        const std::string id = session().room_members[0].member_id == session().member_id
                                   ? session().room_members[1].member_id
                                   : session().room_members[0].member_id;
        ASSERT_TRUE(kick_player(context(), id, out)) << out;
        EXPECT_TRUE(frames_until([&] { return session().status_text.rfind("Kicked ", 0) == 0; }, 5))
            << session().status_text;
    }
    int status = -1;
    const auto until = Clock::now() + std::chrono::seconds(15);
    pid_t done = 0;
    // waitpid gives 0 while the child runs, its id once it has ended and -1 on an error; the last
    // two both end the loop.
    while ((done = waitpid(member, &status, WNOHANG)) == 0 && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (done == 0) {
        kill(member, SIGKILL);
        // A killed child must still be collected or it stays a zombie; a signal may interrupt the
        // blocking wait, so it is repeated.
        while (waitpid(member, &status, 0) < 0 && errno == EINTR) {
        }
        FAIL() << "the member did not finish";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

} // namespace
