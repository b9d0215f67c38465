/*
 * Tests the device watch, which opens the playback stream, follows device events and reopens a
 * stream that is lost or silent. FakePort stands in for SDL and answers from plain fields, and
 * Watch joins it to an Audio, a log and a clock that moves only when a test moves it. A test sets
 * up the devices, steps time in quarter seconds with or without asks for sound, and then compares
 * log lines, opened ids and destroy counts. Thresholds are checked from both sides: the last step
 * where nothing may happen, then the next one where it must.
 */
#include "audio/audio_device.h"

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_init.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/audio.h"
#include "audio/audio_device_port.h"
#include "audio/audio_paced_mix.h"
#include "audio_test_kit.h"

namespace {

// Devices, a default and a clock that the test moves; nothing real is opened.
class FakePort final : public AudioDevicePort {
public:
    struct Device {
        SDL_AudioDeviceID id;
        std::string name;
    };
    double clock = 100.0;
    std::vector<Device> devices;
    std::string default_device;
    SDL_AudioDeviceID default_id = 0; // where a default open lands
    bool open_fails = false;
    // The id the stream is on now. Tests change it directly to act as SDL moving a stream by
    // itself.
    SDL_AudioDeviceID stream_on = 0;
    std::vector<SDL_AudioDeviceID> opened; // every id asked for
    int destroyed = 0;
    bool playing = false;  // resumed and not yet destroyed
    int asked_playing = 0; // device and stream questions asked while it plays

    double now() override { return clock; }
    // Records the request before it can fail, so opened counts attempts, not successes. A default
    // request lands on default_id, as a real default resolves to some device.
    SDL_AudioStream* open(Audio& audio, SDL_AudioDeviceID device) override
    {
        (void)audio;
        opened.push_back(device);
        if (open_fails)
            return nullptr;
        stream_on = device == SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK ? default_id : device;
        // The address of handle_ serves as a non-null stream handle. It is not a real SDL stream,
        // so it may be passed back to this port but not to SDL.
        return reinterpret_cast<SDL_AudioStream*>(&handle_);
    }
    void resume(SDL_AudioStream*) override { playing = true; }
    void destroy(SDL_AudioStream*) override
    {
        ++destroyed;
        playing = false;
    }
    // stream_device, device_name and device_format add to asked_playing once the stream runs; the
    // first test needs that count to stay at zero.
    SDL_AudioDeviceID stream_device(SDL_AudioStream*) override
    {
        asked_playing += playing ? 1 : 0;
        return stream_on;
    }
    float stream_gain(SDL_AudioStream*) override { return 1.0f; }
    // An id that is not in the list gives an empty name, so a device taken out of devices can't be
    // named through the port any more.
    std::string device_name(SDL_AudioDeviceID device) override
    {
        asked_playing += playing ? 1 : 0;
        for (const Device& d : devices) {
            if (d.id == device)
                return d.name;
        }
        return {};
    }
    std::string default_name() override { return default_device; }
    bool playback_devices(std::vector<SDL_AudioDeviceID>& out) override
    {
        out.clear();
        for (const Device& d : devices)
            out.push_back(d.id);
        return true;
    }
    bool device_format(SDL_AudioDeviceID, int& channels, int& rate, int& frames) override
    {
        asked_playing += playing ? 1 : 0;
        channels = 2;
        rate = 48000;
        frames = 512;
        return true;
    }
    std::string error() override { return "no device"; }

private:
    char handle_ = 0;
};

// port is declared before audio, so it is destroyed after it and device_port stays valid for as
// long as the Audio lives.
struct Watch {
    FakePort port;
    std::unique_ptr<Audio> audio = audio_test::quiet_free_audio();
    audio_test::LogCapture log;

    Watch()
    {
        audio->device_port = &port;
        audio->device_wanted = true;
        // Gives the "priority=ordinary (SDL couldn't raise it)" wording that the asking line
        // expects.
        audio->priority_result = -1;
        port.devices = {{7, "Speakers"}, {8, "Headphones"}};
        port.default_device = "Speakers";
        port.default_id = 7;
        audio->last_health_at = 100.0;
    }
    void at(double t)
    {
        port.clock = t;
        audio_watch_device(*audio);
    }
    // The device asks for sound now.
    void ask()
    {
        // The clock is in seconds and the ask times in whole nanoseconds; adding 0.5 rounds
        // instead of cutting off. A first ask time of 0 means no ask yet, so it is set once per
        // stream.
        const auto ns = std::uint64_t(port.clock * 1e9 + 0.5);
        if (audio->first_ask_ns == 0)
            audio->first_ask_ns = ns;
        audio->last_ask_ns = ns;
    }
    // Watches every quarter second from now to the end, the device asking when asked to.
    void run_to(double end, bool asking)
    {
        // The first step is a quarter second after the current clock, not at it. Steps of 0.25 are
        // exact in binary, so the end itself is reached and the tests can compare times without
        // tolerance.
        for (double t = port.clock + 0.25; t <= end; t += 0.25) {
            port.clock = t;
            // Without a stream there is no device thread to ask, so a closed stream leaves the ask
            // times alone.
            if (asking && audio->stream != nullptr)
                ask();
            audio_watch_device(*audio);
        }
    }
    // Opened on the default at 100, asking from 100.25 to 101.5, its first lines said.
    void open_and_ask()
    {
        at(100.0);
        run_to(101.5, true);
        log.take();
    }
    // Puts the event straight into the queue that the next watch reads, without going through SDL.
    void event(bool added, SDL_AudioDeviceID id) { audio->device_events.push_back({added, id}); }
    // Another id of our device's name, known from an earlier event, goes away; watched at 101.75.
    void lose_same_name()
    {
        audio_remember_device_name(*audio, 17, "Speakers");
        event(false, 17);
        at(101.75);
    }
    // Taking the lines also empties the log, so a later call returns only what was said since.
    std::vector<std::string> lines() { return log.take(); }
    bool said(const std::vector<std::string>& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

} // namespace

// A paced run's callback holds the device's lock while it waits for the game's next update,
// and SDL's disk driver writes silence from the device's opening until its start: an open asks
// the device everything before it starts it and nothing after, and a paced one asks nothing
// at all, its callback finishing the open's line.
TEST(AudioDeviceWatch, AnOpenAsksTheDeviceNothingOnceItPlays)
{
    const std::string line =
        "audio: open default as=7 on=\"Speakers\" device 2 ch 48000 Hz 512 frames, took 0ms, opens=1";
    // The line is the same in both modes and only its moment differs: at the open when live, at
    // the first hand-over when paced.
    for (const bool paced : {false, true}) {
        SCOPED_TRACE(paced ? "paced" : "live");
        Watch w;
        if (paced)
            audio_paced_begin(*w.audio);
        w.at(100.0);
        ASSERT_NE(w.audio->stream, nullptr);
        EXPECT_TRUE(w.port.playing);
        EXPECT_EQ(w.port.asked_playing, 0);
        EXPECT_EQ(w.said(w.lines(), line), !paced);
        if (!paced)
            continue;
        // The device thread's first ask, as the callback makes it.
        audio_paced_update(*w.audio);
        audio_paced_hand_over(*w.audio, nullptr, PacedMix::kUpdateFrames * 8);
        const std::vector<std::string> lines = w.lines();
        EXPECT_TRUE(w.said(lines, line));
        // A second hand-over must not repeat the line, so the counts from both takes have to add
        // up to exactly 1.
        audio_paced_hand_over(*w.audio, nullptr, 0);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line) + w.said(w.lines(), line), 1);
    }
}

TEST(AudioDeviceWatch, WithNoDeviceTheAttemptsBackOff)
{
    Watch w;
    w.port.open_fails = true;
    // With the list empty there is no other device to take a turn, so the attempts stay on the
    // default.
    w.port.devices.clear();
    w.at(100.0);
    std::vector<double> attempts = {100.0};
    std::size_t seen = 1;
    while (attempts.size() < 22) {
        // One quarter-second step per pass, so the clock read after a new entry in opened is the
        // time of that attempt.
        w.run_to(w.port.clock + 0.25, false);
        if (w.port.opened.size() > seen) {
            seen = w.port.opened.size();
            attempts.push_back(w.port.clock);
        }
    }
    // The wait doubles from 0.5 s and stops growing at 8 s: 0.5, 1, 2, 4, 8, 8, 8.
    const double expected[] = {100.0, 100.5, 101.5, 103.5, 107.5, 115.5, 123.5, 131.5};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_DOUBLE_EQ(attempts[i], expected[i]) << i;
    EXPECT_DOUBLE_EQ(attempts[21] - attempts[20], 8.0);
    const std::vector<std::string> lines = w.lines();
    const std::vector<std::string> logged(lines.begin(), lines.end());
    // Tries 1 to 5 are logged, then try 20, so 22 attempts give six lines.
    ASSERT_EQ(logged.size(), 6u);
    EXPECT_EQ(logged[0], "audio: open default no (no device), try 1, next in 500ms");
    EXPECT_EQ(logged[1], "audio: open default no (no device), try 2, next in 1000ms");
    EXPECT_EQ(logged[3], "audio: open default no (no device), try 4, next in 4000ms");
    EXPECT_EQ(logged[4], "audio: open default no (no device), try 5, next in 8000ms");
    EXPECT_EQ(logged[5], "audio: open default no (no device), try 20, next in 8000ms");
}

TEST(AudioDeviceWatch, AfterRepeatedMissesTheOtherDevicesTakeTurns)
{
    Watch w;
    w.port.open_fails = true;
    // The opens come at 100, 100.5, 101.5, 103.5, 107.5, 115.5 and 123.5, so index 4 is the fifth
    // try, made after four misses.
    w.at(100.0);
    w.run_to(140.0, false);
    // Misses 4 and 6 try the listed devices in turn, the odd ones the default.
    ASSERT_GE(w.port.opened.size(), 7u);
    EXPECT_EQ(w.port.opened[3], SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK);
    EXPECT_EQ(w.port.opened[4], 8u);
    EXPECT_EQ(w.port.opened[5], SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK);
    EXPECT_EQ(w.port.opened[6], 7u);
    EXPECT_TRUE(w.said(w.lines(), "audio: open \"Headphones\" no (no device), try 5, next in 8000ms"));
}

TEST(AudioDeviceWatch, AnAddedDeviceMakesTheNextWatchTryAtOnce)
{
    Watch w;
    w.port.open_fails = true;
    w.at(100.0);
    w.lines();
    w.port.open_fails = false;
    w.event(true, 7);
    w.at(100.25); // the next attempt was due at 100.5
    const std::vector<std::string> lines = w.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "audio: device added id=7 name=\"Speakers\"");
    // opens=1 although one attempt had failed before: the number counts streams opened, not tries.
    EXPECT_EQ(lines[1],
              "audio: open default as=7 on=\"Speakers\" device 2 ch 48000 Hz 512 frames, took 0ms, opens=1");
    EXPECT_NE(w.audio->stream, nullptr);
    EXPECT_EQ(w.audio->device_name, "Speakers");
    EXPECT_FALSE(w.audio->chosen_device);
}

TEST(AudioDeviceWatch, TheFirstAskAndTheSecondOnAreLogged)
{
    Watch w;
    w.at(100.0);
    w.lines();
    // The first ask is 250 ms after the open at 100.0, which is the after=250ms in the line.
    w.port.clock = 100.25;
    w.ask();
    w.at(100.25);
    std::vector<std::string> lines = w.lines();
    ASSERT_GE(lines.size(), 1u);
    EXPECT_EQ(
        lines[0],
        "audio: asking on=\"Speakers\" (default) after=250ms priority=ordinary (SDL couldn't raise it)");
    // The second is counted from the first ask at 100.25, not from the open, so the line is due at
    // 101.25.
    w.run_to(101.25, true);
    EXPECT_EQ(w.lines(), std::vector<std::string>{
                             "audio: a second on: asking, 0 voices playing, gain 1.00 master 1.00"});
    // 120.4 ms is written as 120ms. The line comes at the next watch after the value is set.
    w.audio->ask_long_max_ns = 120'400'000;
    w.run_to(101.5, true);
    EXPECT_EQ(w.lines(),
              std::vector<std::string>{
                  "audio: one ask took 120ms (the mix made late: the machine busy, or a lock held)"});
}

TEST(AudioDeviceWatch, OurDeviceRemovedByIdReopensAtOnce)
{
    Watch w;
    w.open_and_ask();
    w.port.devices = {{8, "Headphones"}};
    w.port.default_id = 8;
    // Id 7 is the very device the stream is on, so the watch closes and reopens in the same pass.
    // The loss is not a failed attempt, hence miss 0.
    w.event(false, 7);
    w.at(101.75);
    const std::vector<std::string> lines = w.lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "audio: device removed id=7 name=\"Speakers\" (ours)");
    EXPECT_EQ(lines[1], "audio: our device went away (Speakers); opening again (miss 0)");
    EXPECT_EQ(
        lines[2],
        "audio: open default as=8 on=\"Headphones\" device 2 ch 48000 Hz 512 frames, took 0ms, opens=2");
    EXPECT_EQ(w.port.destroyed, 1);
}

TEST(AudioDeviceWatch, ARemovalByNameReopensOnlyAChosenDevice)
{
    // A stream opened by id is tied to that device and must be reopened. One on the default is
    // left for SDL to move, so it is not destroyed yet.
    for (const bool chosen : {true, false}) {
        Watch w;
        if (chosen)
            w.audio->wanted_id = 7;
        w.open_and_ask();
        EXPECT_EQ(w.audio->chosen_device, chosen);
        w.lose_same_name();
        const std::vector<std::string> lines = w.lines();
        ASSERT_GE(lines.size(), 1u);
        EXPECT_EQ(lines[0], "audio: device removed id=17 name=\"Speakers\" (ours)");
        EXPECT_EQ(w.port.destroyed, chosen ? 1 : 0) << chosen;
        EXPECT_EQ(w.audio->lost_name, "Speakers") << "forgotten at the first ask only";
    }
}

TEST(AudioDeviceWatch, AStreamLeftOnTheDefaultIsMovedBySdlOrReopened)
{
    {
        Watch w;
        w.open_and_ask();
        w.lose_same_name();
        w.lines();
        // SDL has moved the stream by itself. The watch takes over the new name and keeps the
        // stream.
        w.port.stream_on = 8;
        w.run_to(102.0, true);
        EXPECT_EQ(w.lines(), std::vector<std::string>{"audio: moved by SDL to on=\"Headphones\""});
        EXPECT_EQ(w.audio->device_name, "Headphones");
        EXPECT_EQ(w.port.destroyed, 0);
    }
    {
        Watch w;
        w.open_and_ask();
        w.lose_same_name();
        // The loss was seen at 101.75, so 103.25 is exactly 1.5 s later and still within the wait;
        // 103.5 makes it 1750 ms and the stream is reopened.
        w.run_to(103.25, true);
        EXPECT_EQ(w.port.destroyed, 0) << "SDL is given 1.5 s";
        w.lines();
        w.run_to(103.5, true);
        const std::vector<std::string> lines = w.lines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], "audio: still on the lost device after 1750ms; opening again (miss 1)");
        EXPECT_EQ(w.port.destroyed, 1);
        EXPECT_EQ(w.port.opened.size(), 2u) << "the first miss tries again at once";
    }
}

TEST(AudioDeviceWatch, TheLostDeviceBackIsOpenedById)
{
    Watch w;
    w.open_and_ask();
    w.lose_same_name();
    w.lines();
    // The returning device has a new id, 21, so it is recognised by its name. It is then opened by
    // that id and not through the default, which sets chosen_device.
    w.port.devices.push_back({21, "Speakers"});
    w.event(true, 21);
    w.run_to(102.0, true);
    const std::vector<std::string> lines = w.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "audio: device added id=21 name=\"Speakers\" (the lost one back)");
    EXPECT_EQ(lines[1], "audio: the lost device came back; opening again (miss 0)");
    EXPECT_EQ(
        lines[2],
        "audio: open \"Speakers\" as=21 on=\"Speakers\" device 2 ch 48000 Hz 512 frames, took 0ms, opens=2");
    EXPECT_EQ(w.port.opened.back(), 21u);
    EXPECT_TRUE(w.audio->chosen_device);
}

TEST(AudioDeviceWatch, AStreamThatNeverAsksIsReopenedAfterTwoSeconds)
{
    Watch w;
    w.at(100.0);
    // Exactly 2 s without a first ask is still accepted; the step to 102.25 goes past the limit.
    w.run_to(102.0, false);
    EXPECT_EQ(w.port.destroyed, 0);
    w.lines();
    w.run_to(102.25, false);
    const std::vector<std::string> lines = w.lines();
    ASSERT_GE(lines.size(), 1u);
    EXPECT_EQ(lines[0], "audio: the new stream never asked for sound; opening again (miss 1)");
    EXPECT_EQ(w.port.destroyed, 1);
}

TEST(AudioDeviceWatch, AStreamThatStopsAskingIsReopenedUnlessItsCallbackRuns)
{
    for (const bool running : {false, true}) {
        Watch w;
        w.open_and_ask();
        w.audio->in_callback = running ? 1 : 0;
        // The last ask was at 101.5. At 250 ms nothing is said, at 500 ms the stop is logged, at
        // 3000 ms the stream is still kept, and at 3250 ms the watch acts.
        w.run_to(101.75, false);
        EXPECT_TRUE(w.lines().empty());
        w.run_to(102.0, false);
        EXPECT_EQ(w.lines(), std::vector<std::string>{"audio: asks stopped on=\"Speakers\""});
        w.run_to(104.5, false);
        EXPECT_EQ(w.port.destroyed, 0);
        w.run_to(104.75, false);
        const std::vector<std::string> lines = w.lines();
        // A callback that is still running means that the mix is slow, not that the device is
        // dead, so the watch logs it and waits instead of reopening.
        if (running) {
            EXPECT_EQ(lines,
                      std::vector<std::string>{"audio: one ask has taken 3250ms (the mix itself); waiting"});
            w.run_to(105.5, false);
            EXPECT_TRUE(w.lines().empty()) << "said once per stall";
            EXPECT_EQ(w.port.destroyed, 0);
            w.port.clock = 105.75;
            w.ask();
            w.at(105.75);
            // Measured from the last ask before the stall: 105.75 - 101.5 = 4.25 s.
            EXPECT_EQ(w.lines(), std::vector<std::string>{"audio: asks back after 4250ms on=\"Speakers\""});
        } else {
            ASSERT_GE(lines.size(), 1u);
            EXPECT_EQ(lines[0],
                      "audio: the device stopped asking for sound (3250ms); opening again (miss 1)");
            EXPECT_EQ(w.port.destroyed, 1);
        }
    }
}

TEST(AudioDeviceWatch, AWakeFromSleepSkipsTheStallRules)
{
    Watch w;
    w.open_and_ask();
    // The last ask is 4.5 s old, beyond the 3 s stall limit, but the watch itself was away just as
    // long, so the silence is not held against the device.
    w.at(106.0); // no watch for four and a half seconds, no ask either
    EXPECT_TRUE(w.lines().empty());
    EXPECT_EQ(w.port.destroyed, 0);
    w.ask();
    w.at(106.25);
    EXPECT_TRUE(w.lines().empty());
    EXPECT_EQ(w.port.destroyed, 0);
}

TEST(AudioDeviceWatch, ThreeDefaultMismatchesMoveTheStream)
{
    Watch w;
    w.open_and_ask();
    w.port.default_device = "Headphones";
    w.port.default_id = 8;
    const double changed = w.port.clock;
    // The five-second bound ends the loop if the stream is not moved, so a failure shows in the
    // checks below and not as a hang.
    while (w.port.destroyed == 0 && w.port.clock < changed + 5.0)
        w.run_to(w.port.clock + 0.25, true);
    const double moved = w.port.clock - changed;
    // A range and not one time: the test fixes how long a mismatch may last, not the moment of the
    // single looks.
    EXPECT_GE(moved, 1.0);
    EXPECT_LE(moved, 1.5);
    const std::vector<std::string> lines = w.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "audio: default now=\"Headphones\"");
    EXPECT_EQ(lines[1],
              "audio: not on the default (on=\"Speakers\" default=\"Headphones\"); opening again (miss 0)");
    EXPECT_EQ(w.port.stream_on, 8u);
}

TEST(AudioDeviceWatch, TheHealthLineEveryTenSeconds)
{
    Watch w;
    w.open_and_ask();
    // Sets the start of the ten-second period, so 110.0 is a quarter second early and 110.25 is
    // due.
    w.audio->last_health_at = 100.25;
    w.audio->starts = 5;
    w.audio->ring_full = 1;
    // Over 10 s, 1000 asks give 100 per second and 480000 frames give 48000. The gap of 21.4 ms is
    // written as 21ms and the ask of 1.25 ms as 1.2ms. ask() moves only the ask times, so these
    // counters stay as set.
    w.audio->gap_max_ns = 21'400'000;
    w.audio->ask_max_ns = 1'250'000;
    w.audio->asks = 1000;
    w.audio->frames_out = 480000;
    w.run_to(110.0, true);
    EXPECT_TRUE(w.lines().empty());
    w.run_to(110.25, true);
    EXPECT_EQ(w.lines(),
              std::vector<std::string>{
                  "audio: health asks/s=100 frames/s=48000 gap<=21ms ask<=1.2ms late=0 voices=0 starts=5 "
                  "cut=0 refused=0 stopped=0 ring-full=1 nan=0 on=\"Speakers\" default=\"Speakers\" "
                  "opens=1 priority=ordinary"});
    // The largest gap starts again from zero after the line, so a health line covers its own
    // period only.
    EXPECT_EQ(w.audio->gap_max_ns.load(), 0u);
}

TEST(AudioDeviceWatch, PushedDeviceEventsReachTheQueue)
{
    ASSERT_TRUE(SDL_InitSubSystem(SDL_INIT_EVENTS)) << SDL_GetError();
    auto audio = audio_test::quiet_free_audio();
    // SDL calls an event watch from inside SDL_PushEvent, so the queue can be checked right after
    // a push without polling.
    SDL_AddEventWatch(audio_device_event_watch, audio.get());
    auto push = [](SDL_EventType type, SDL_AudioDeviceID id, bool recording) {
        SDL_Event e{};
        e.type = type;
        e.adevice.which = id;
        e.adevice.recording = recording;
        SDL_PushEvent(&e);
    };
    push(SDL_EVENT_AUDIO_DEVICE_ADDED, 5, false);
    // A recording device is of no interest to playback; its event must be dropped, which leaves
    // two entries out of three pushes.
    push(SDL_EVENT_AUDIO_DEVICE_ADDED, 6, true);
    push(SDL_EVENT_AUDIO_DEVICE_REMOVED, 5, false);
    {
        std::lock_guard<std::mutex> lock(audio->events_mutex);
        ASSERT_EQ(audio->device_events.size(), 2u);
        EXPECT_TRUE(audio->device_events[0].added);
        EXPECT_EQ(audio->device_events[0].id, 5u);
        EXPECT_FALSE(audio->device_events[1].added);
    }
    // Two entries plus 300 more would make 302; the queue stops growing at 256.
    for (int i = 0; i < 300; ++i)
        push(SDL_EVENT_AUDIO_DEVICE_ADDED, SDL_AudioDeviceID(100 + i), false);
    EXPECT_EQ(audio->device_events.size(), 256u);
    // The watch holds a raw pointer to audio, so it is removed while audio still exists. The flush
    // then drops the pushed events that nobody polled.
    SDL_RemoveEventWatch(audio_device_event_watch, audio.get());
    SDL_FlushEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
