/*
 * Keeps one output stream playing through unplugged devices, changes of default, failed opens and
 * machine sleep. Once a frame audio_watch_device takes the device events queued by
 * audio_device_event_watch, compares the time of the mixer callback's last ask with its limits,
 * and collects a reason to reopen; an empty reason leaves the stream alone. With a reason the
 * stream is closed and opened again, at once or after a backoff. The callback's counters are
 * atomics, and the event queue has its own mutex. The lost device's name, the wanted id and the
 * miss count outlive a closed stream, because audio_open_with_retry picks the next device by them.
 */
#include "audio/audio_device.h"

#include <SDL3/SDL_log.h>
#include <SDL3/SDL_timer.h>

#include <algorithm>
#include <cmath>

#include "audio/audio.h"
#include "audio/audio_device_port.h"

namespace {

constexpr double kStallGap = 1.0;          // no watch for this long: the machine slept
constexpr double kAsksStopped = 0.25;      // a silence this long is logged
constexpr double kStopReopen = 3.0;        // a silence this long reopens
constexpr double kNeverAsked = 2.0;        // a new stream silent this long reopens
constexpr double kLostWait = 1.5;          // how long SDL may take to move a lost stream
constexpr double kDefaultCheckEvery = 0.5; // between default checks
constexpr double kHealthEvery = 10.0;
constexpr double kLongestBackoff = 8.0;
// The count has to pass this, so the third mismatch moves the stream; with half a second between
// checks that is at least a second after the first.
constexpr int kMismatchesToMove = 2;

// Rounds to the nearest millisecond for times that aren't negative: 0.0126 s gives 13.
int whole_ms(double seconds)
{
    return int(seconds * 1000.0 + 0.5);
}

int whole_ms_ns(std::uint64_t ns)
{
    return int(double(ns) / 1e6 + 0.5);
}

// Doubles from a quarter second: k = 1 gives 0.5 s, 3 gives 2 s, and 5 or more stays at 8 s.
double backoff(int k)
{
    return std::min(0.25 * std::exp2(double(std::clamp(k, 0, 5))), kLongestBackoff);
}

std::string cached_name(const Audio& audio, std::uint32_t id)
{
    for (const Audio::DeviceName& n : audio.name_cache) {
        if (n.id == id)
            return n.name;
    }
    return {};
}

// False as well when the device list can't be read, so a stream isn't moved towards a default that
// can't be confirmed.
bool playback_device_named(Audio& audio, const std::string& name)
{
    std::vector<SDL_AudioDeviceID> ids;
    if (!audio.device_port->playback_devices(ids))
        return false;
    return std::any_of(ids.begin(), ids.end(),
                       [&](SDL_AudioDeviceID id) { return audio.device_port->device_name(id) == name; });
}

// Reads the default device's name; a stream off it for three checks in a row moves.
void default_check(Audio& audio, double now, std::string& reason)
{
    if (now - audio.last_default_check_at < kDefaultCheckEvery)
        return;
    audio.last_default_check_at = now;
    AudioDevicePort& port = *audio.device_port;
    const std::string def = port.default_name();
    // An empty answer keeps the last known default name rather than wiping it.
    if (!def.empty() && def != audio.default_name) {
        SDL_Log("audio: default now=\"%s\"", def.c_str());
        audio.default_name = def;
    }
    audio.device_name = port.device_name(audio.device_id);
    // The default must also be in the list of playback devices; if it isn't, or the names agree,
    // the count starts again from zero.
    if (!def.empty() && def != audio.device_name && playback_device_named(audio, def)) {
        if (++audio.default_mismatches > kMismatchesToMove)
            reason = "not on the default (on=\"" + audio.device_name + "\" default=\"" + audio.default_name +
                     "\")";
    } else {
        audio.default_mismatches = 0;
    }
}

// Runs while lost_name is set, which means the stream's device was removed and no ask on a new
// stream has cleared it. It either finds a reason to reopen or sees that SDL has moved the stream
// to another device, which ends the loss. With timed false the waiting limit is left out, so a
// wake from sleep isn't taken for a slow move.
void lost_check(Audio& audio, double now, bool timed, std::string& reason)
{
    AudioDevicePort& port = *audio.device_port;
    const std::string present = port.device_name(port.stream_device(audio.stream));
    // take_device_events set this id when a device with the lost name was added; the reopen that
    // follows uses it.
    if (audio.wanted_id != 0) {
        reason = "the lost device came back";
    } else if (!present.empty() && present != audio.lost_name) {
        SDL_Log("audio: moved by SDL to on=\"%s\"", present.c_str());
        audio.device_name = present;
        // Both waits must pass: one gives SDL time to move the stream, the other gives a stream
        // opened after the loss the same time to settle.
        audio.lost_name.clear();
    } else if (timed && now - audio.lost_at > kLostWait && now - audio.opened_at > kLostWait) {
        reason = "still on the lost device after " + std::to_string(whole_ms(now - audio.lost_at)) + "ms";
        ++audio.misses;
    }
}

const char* priority_word(std::int32_t result)
{
    return result > 0 ? "raised" : (result < 0 ? "ordinary" : "?");
}

void health_line(Audio& audio, double now)
{
    Audio::HealthTotals& last = audio.health_totals;
    // The first line has no earlier one to measure from, so it counts as a full ten seconds.
    const double elapsed = audio.last_health_at > 0.0 ? now - audio.last_health_at : kHealthEvery;
    audio.last_health_at = now;
    const double per = elapsed > 0.0 ? 1.0 / elapsed : 0.0;
    const std::uint64_t asks = audio.asks.load();
    const std::uint64_t frames = audio.frames_out.load();
    // Opening a stream sets asks back to zero. A count below the last total therefore belongs
    // wholly to the new stream: 500 then 120 means 120 new asks, where a subtraction would wrap.
    const std::uint64_t new_asks = asks < last.asks ? asks : asks - last.asks;
    // Exchanging with zero makes these peaks and the late count cover just the time since the last
    // line.
    const std::uint64_t gap = audio.gap_max_ns.exchange(0);
    const std::uint64_t ask = audio.ask_max_ns.exchange(0);
    const std::uint32_t late = audio.late.exchange(0);
    SDL_Log("audio: health asks/s=%.0f frames/s=%.0f gap<=%dms ask<=%.1fms late=%u voices=%d starts=%llu "
            "cut=%llu refused=%llu stopped=%llu ring-full=%llu nan=%u on=\"%s\" default=\"%s\" opens=%d "
            "priority=%s",
            double(new_asks) * per, double(frames - last.frames) * per, whole_ms_ns(gap), double(ask) / 1e6,
            late, int(audio.voices_playing.load()),
            static_cast<unsigned long long>(audio.starts - last.starts),
            static_cast<unsigned long long>(audio.cuts - last.cuts),
            static_cast<unsigned long long>(audio.refused - last.refused),
            static_cast<unsigned long long>(audio.stopped - last.stopped),
            static_cast<unsigned long long>(audio.ring_full - last.ring_full), audio.nan_blocks.load(),
            audio.device_name.c_str(), audio.default_name.c_str(), audio.opens,
            priority_word(audio.priority_result.load()));
    last = {asks, frames, audio.starts, audio.cuts, audio.refused, audio.stopped, audio.ring_full};
}

// Takes the queued device events; returns whether our stream must go at once.
bool take_device_events(Audio& audio, double now)
{
    std::vector<Audio::DeviceEvent> events;
    {
        // The queue is swapped out, so the name lookups and logging below don't hold up a thread
        // that is adding an event.
        std::lock_guard<std::mutex> lock(audio.events_mutex);
        events.swap(audio.device_events);
    }
    AudioDevicePort& port = *audio.device_port;
    bool ours_gone = false;
    for (const Audio::DeviceEvent& e : events) {
        if (e.added) {
            const std::string name = port.device_name(e.id);
            // Remembered now, because by the time of the removal SDL may no longer know the id.
            audio_remember_device_name(audio, e.id, name);
            const bool back = !audio.lost_name.empty() && audio.lost_name == name;
            SDL_Log("audio: device added id=%u name=\"%s\"%s", e.id, name.c_str(),
                    back ? " (the lost one back)" : "");
            if (back)
                audio.wanted_id = e.id;
            // Without a stream a new device is worth trying at once, so the backoff is cut short
            // and the watch opens in this same call.
            if (audio.stream == nullptr)
                audio.next_try_at = now;
            continue;
        }
        std::string name = cached_name(audio, e.id);
        if (name.empty())
            name = port.device_name(e.id);
        // SDL gives an opened device its own id, apart from the hardware's, so a removal can
        // concern our stream by id or just by name.
        const bool by_id = audio.stream != nullptr && e.id == audio.device_id;
        const bool by_name = audio.stream != nullptr && !name.empty() && name == audio.device_name;
        if (by_id)
            name = audio.device_name;
        const bool ours = by_id || by_name;
        SDL_Log("audio: device removed id=%u name=\"%s\"%s", e.id, name.empty() ? "?" : name.c_str(),
                ours ? " (ours)" : "");
        if (!ours)
            continue;
        // One unplugging can bring several removal events; the first sets the name and time, and
        // later ones must not restart the wait in lost_check.
        if (audio.lost_name.empty()) {
            audio.lost_name = name;
            audio.wanted_id = 0;
            audio.lost_at = now;
        }
        // A stream on the default device is left for SDL to move.
        ours_gone = ours_gone || by_id || audio.chosen_device;
    }
    return ours_gone;
}

// Runs once for each opened stream, when the watch first sees that the callback has been asked.
// Only here do the misses return to zero: a stream that opens but never asks still counts towards
// the backoff and towards trying other devices.
void first_ask(Audio& audio)
{
    audio.asking_seen = true;
    audio.misses = 0;
    audio.lost_name.clear();
    audio.wanted_id = 0;
    audio.device_name = audio.device_port->device_name(audio.device_id);
    const std::int32_t priority = audio.priority_result.load();
    std::string took;
    if (priority > 0)
        took = std::to_string(whole_ms_ns(audio.priority_ns.load())) + "ms";
    const char* word =
        priority > 0 ? "raised in " : (priority < 0 ? "ordinary (SDL couldn't raise it)" : "?");
    SDL_Log("audio: asking on=\"%s\" (%s) after=%dms priority=%s%s", audio.device_name.c_str(),
            audio.chosen_device ? "named" : "default",
            whole_ms(double(audio.first_ask_ns.load()) * 1e-9 - audio.opened_at), word, took.c_str());
}

} // namespace

double audio_now()
{
    return double(SDL_GetTicksNS()) * 1e-9;
}

std::string audio_device_name(SDL_AudioDeviceID device)
{
    if (device == 0)
        return {};
    const char* name = SDL_GetAudioDeviceName(device);
    return name != nullptr ? name : "";
}

void audio_remember_device_name(Audio& audio, std::uint32_t id, const std::string& name)
{
    for (Audio::DeviceName& n : audio.name_cache) {
        if (n.id == id) {
            n.name = name;
            return;
        }
    }
    if (audio.name_cache.size() < std::size_t(Audio::kMaxNames))
        audio.name_cache.push_back({id, name});
}

// On failure nothing in audio is changed and the caller counts the miss. The caller must have
// closed any earlier stream, since the pointer is simply overwritten.
bool audio_open_device_stream(Audio& audio, SDL_AudioDeviceID device)
{
    AudioDevicePort& port = *audio.device_port;
    SDL_AudioStream* stream = port.open(audio, device);
    if (stream == nullptr)
        return false;
    audio.stream = stream;
    audio.device_id = port.stream_device(stream);
    audio.chosen_device = device != SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK;
    // A paced run's device is asked by its callback instead (audio_paced_hand_over).
    if (!audio.paced.on) {
        audio.device_name = port.device_name(audio.device_id);
        port.device_format(audio.device_id, audio.device_channels, audio.device_rate, audio.device_frames);
    }
    audio.opened_at = port.now();
    // SDL opens the stream paused, so the callback isn't yet counting into these. A zero
    // last_ask_ns marks the next ask as the first, and first_ask_pending makes the callback raise
    // the priority of its thread.
    audio.asks = 0;
    audio.last_ask_ns = 0;
    audio.first_ask_ns = 0;
    audio.gap_avg_ns = 0;
    audio.first_ask_pending = 1;
    audio.second_logged = false;
    audio.asking_seen = false;
    audio.slow_ask_logged = false;
    audio.default_mismatches = 0;
    // Negative means that no silence is being timed.
    audio.asks_stopped_at = -1.0;
    ++audio.opens;
    // Last: once the device plays, a paced run's callback can hold its lock until the game's
    // next update, so the game thread asks the device nothing after this.
    port.resume(stream);
    return true;
}

void audio_log_open_line(const std::string& label, std::uint32_t id, const std::string& name, int channels,
                         int rate, int frames, int took_ms, int opens)
{
    SDL_Log("audio: open %s as=%u on=\"%s\" device %d ch %d Hz %d frames, took %dms, opens=%d", label.c_str(),
            id, name.c_str(), channels, rate, frames, took_ms, opens);
}

void audio_paced_log_open_line(Audio& audio)
{
    std::string label;
    double started = 0.0;
    {
        // The label and start time are copied and the flag is cleared under the lock; the device
        // questions and the logging come after its release.
        std::lock_guard<std::mutex> lock(audio.paced.mutex);
        if (!audio.paced.open_line_pending)
            return;
        audio.paced.open_line_pending = false;
        label = audio.paced.open_line_label;
        started = audio.paced.open_line_started;
    }
    AudioDevicePort& port = *audio.device_port;
    int channels = 0;
    int rate = 0;
    int frames = 0;
    port.device_format(audio.device_id, channels, rate, frames);
    audio_log_open_line(label, audio.device_id, port.device_name(audio.device_id), channels, rate, frames,
                        whole_ms(port.now() - started), audio.opens);
}

// Does no harm without a stream. lost_name, wanted_id and misses are kept on purpose for the next
// open.
void audio_close_device_stream(Audio& audio)
{
    if (audio.stream != nullptr)
        audio.device_port->destroy(audio.stream);
    audio.stream = nullptr;
    audio.device_id = 0;
    audio.device_name.clear();
}

// Picks the device in order: the lost one that came back, then one of the others on some retries,
// else the default. Call it with no stream open.
void audio_open_with_retry(Audio& audio, double now)
{
    AudioDevicePort& port = *audio.device_port;
    SDL_AudioDeviceID device = SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK;
    if (audio.wanted_id != 0) {
        device = audio.wanted_id;
        // Used up here, so if this open fails the next try goes back to the usual choice.
        audio.wanted_id = 0;
    } else if (audio.misses > 2 && audio.misses % 2 == 0) {
        // After repeated failures, alternate between the default and the other devices.
        std::vector<SDL_AudioDeviceID> ids;
        if (port.playback_devices(ids)) {
            std::vector<SDL_AudioDeviceID> others;
            for (SDL_AudioDeviceID id : ids) {
                const std::string name = port.device_name(id);
                audio_remember_device_name(audio, id, name);
                if (name != audio.lost_name)
                    others.push_back(id);
            }
            // Even counts from 4 step through the list and odd ones use the default. With three
            // others, 4 misses picks index 1, 6 picks 2 and 8 wraps to 0.
            if (!others.empty())
                device = others[std::size_t(audio.misses / 2 - 1) % others.size()];
        }
    }
    const std::string label =
        device == SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK ? "default" : "\"" + port.device_name(device) + "\"";
    const double started = port.now();
    // Must be in place before the open, because the callback that prints this line can run as soon
    // as the stream resumes.
    if (audio.paced.on) {
        std::lock_guard<std::mutex> lock(audio.paced.mutex);
        audio.paced.open_line_label = label;
        audio.paced.open_line_started = started;
        audio.paced.open_line_pending = true;
    }
    if (audio_open_device_stream(audio, device)) {
        if (!audio.paced.on)
            audio_log_open_line(label, audio.device_id, audio.device_name, audio.device_channels,
                                audio.device_rate, audio.device_frames, whole_ms(port.now() - started),
                                audio.opens);
        return;
    }
    // No callback will come for a failed open, so its pending line is withdrawn.
    if (audio.paced.on) {
        std::lock_guard<std::mutex> lock(audio.paced.mutex);
        audio.paced.open_line_pending = false;
    }
    ++audio.misses;
    // The first miss waits 0.5 s, the second 1 s, and from the fifth on 8 s.
    const double delay = backoff(audio.misses);
    audio.next_try_at = now + delay;
    // Logs the first five failures, then the 20th, 40th and so on, so a machine without a device
    // doesn't flood the log.
    if (audio.misses <= 5 || audio.misses % 20 == 0)
        SDL_Log("audio: open %s no (%s), try %d, next in %dms", label.c_str(), port.error().c_str(),
                audio.misses, whole_ms(delay));
}

// SDL may call this on another thread, so it touches nothing but the queue, under its mutex.
// Recording devices are ignored, and events beyond kMaxEvents are dropped. SDL ignores the return
// value of an event watch.
bool SDLCALL audio_device_event_watch(void* userdata, SDL_Event* event)
{
    const bool added = event->type == SDL_EVENT_AUDIO_DEVICE_ADDED;
    if ((added || event->type == SDL_EVENT_AUDIO_DEVICE_REMOVED) && !event->adevice.recording) {
        Audio& audio = *static_cast<Audio*>(userdata);
        std::lock_guard<std::mutex> lock(audio.events_mutex);
        if (audio.device_events.size() < std::size_t(Audio::kMaxEvents))
            audio.device_events.push_back({added, event->adevice.which});
    }
    return true;
}

void audio_watch_device(Audio& audio)
{
    AudioDevicePort& port = *audio.device_port;
    const double now = port.now();
    // After a sleep the ask times are old through no fault of the device, so this round skips the
    // silence limits. The first call has no earlier watch to compare with.
    const bool woke = audio.last_watch_at > 0.0 && now - audio.last_watch_at > kStallGap;
    audio.last_watch_at = now;
    const bool ours_gone = take_device_events(audio, now);

    // With no stream there is nothing to judge; the only work is the next try when it falls due.
    if (audio.stream == nullptr) {
        if (now >= audio.next_try_at)
            audio_open_with_retry(audio, now);
        return;
    }

    const std::uint64_t last_ask = audio.last_ask_ns.load();
    if (last_ask != 0 && !audio.asking_seen)
        first_ask(audio);
    if (!audio.second_logged && now - audio.opened_at > 1.0) {
        audio.second_logged = true;
        SDL_Log("audio: a second on: %s, %d voices playing, gain %.2f master %.2f",
                last_ask != 0 ? "asking" : "not asking yet", int(audio.voices_playing.load()),
                double(port.stream_gain(audio.stream)), double(audio.master_gain));
    }
    // The callback stores only asks above its long limit here, and the exchange reports a peak
    // once.
    if (const std::uint64_t longest = audio.ask_long_max_ns.exchange(0); longest != 0)
        SDL_Log("audio: one ask took %dms (the mix made late: the machine busy, or a lock held)",
                whole_ms_ns(longest));
    // Seconds since the last ask, or since the open when there was none. It can be slightly
    // negative if the callback ran after now was read, which passes as no silence.
    const double since = last_ask != 0 ? now - double(last_ask) * 1e-9 : now - audio.opened_at;

    std::string reason;
    if (audio.asking_seen && !woke) {
        if (since > kAsksStopped && audio.asks_stopped_at < 0.0) {
            // This is the time of the last ask, not of noticing the silence. If that was 10.0 s
            // and the latest ask is later seen at 10.6 s, the line below logs 600 ms.
            audio.asks_stopped_at = now - since;
            SDL_Log("audio: asks stopped on=\"%s\"", audio.device_name.c_str());
        } else if (since < kAsksStopped && audio.asks_stopped_at >= 0.0) {
            SDL_Log("audio: asks back after %dms on=\"%s\"", whole_ms(now - since - audio.asks_stopped_at),
                    port.device_name(audio.device_id).c_str());
            audio.slow_ask_logged = false;
            audio.asks_stopped_at = -1.0;
        }
    }
    // On a wake, or before next_try_at, silence alone can't reopen the stream; a lost device or a
    // changed default still can.
    if (woke || now < audio.next_try_at) {
        if (ours_gone)
            reason = "our device went away (" + audio.lost_name + ")";
        else if (!audio.lost_name.empty())
            lost_check(audio, now, false, reason);
        else
            default_check(audio, now, reason);
    } else if (ours_gone) {
        reason = "our device went away (" + audio.lost_name + ")";
    } else if (!audio.lost_name.empty()) {
        lost_check(audio, now, true, reason);
    } else if (audio.asking_seen && since > kStopReopen) {
        // A callback that is still running means the mix is slow, not that the device is silent.
        // Reopening wouldn't help, so this is logged once and waited out.
        if (audio.in_callback.load() == 0) {
            reason = "the device stopped asking for sound (" + std::to_string(whole_ms(since)) + "ms)";
            ++audio.misses;
        } else if (!audio.slow_ask_logged) {
            audio.slow_ask_logged = true;
            SDL_Log("audio: one ask has taken %dms (the mix itself); waiting", whole_ms(since));
        }
    } else if (!audio.asking_seen && now - audio.opened_at > kNeverAsked) {
        reason = "the new stream never asked for sound";
        ++audio.misses;
    } else {
        default_check(audio, now, reason);
    }

    if (reason.empty()) {
        if (now - audio.last_health_at >= kHealthEvery)
            health_line(audio, now);
        return;
    }
    SDL_Log("audio: %s; opening again (miss %d)", reason.c_str(), audio.misses);
    audio_close_device_stream(audio);
    // The first miss, or a move without one, reopens in this same call. Two misses wait 0.5 s and
    // three wait 1 s, with the stream closed until a later watch finds the time reached.
    audio.next_try_at = now + (audio.misses > 1 ? backoff(audio.misses - 1) : 0.0);
    if (audio.next_try_at <= now)
        audio_open_with_retry(audio, now);
}
