/*
 * Keeps the playing voices, the cached paths and a log of requests under one mutex, and passes
 * changes on to an output if one is set. A request takes the lock, logs itself, updates the maps
 * and calls the output, so log, state and output follow the same order. Time moves only through
 * update, which drops finished once-played voices without telling the output. Since the output is
 * called with the non-recursive mutex held, it must not call back into the engine on that thread.
 */
#include "platform/AudioEngine.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

bool fileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine* instance = new AudioEngine;
    return instance;
}

float AudioEngine::clampVolume(float v) {
    // Written as a negated test because every comparison with NaN is false, so NaN lands here and
    // becomes silence.
    if (!(v > 0.0f)) return 0.0f;  // also NaN
    return v > 1.0f ? 1.0f : v;
}

void AudioEngine::record(Event event) {
    // Bounded, so a host that never reads the events does not grow without end.
    constexpr std::size_t kMaxEvents = 4096;
    // Drops the older half at once instead of one event per call, which would shift the whole
    // vector each time. With 4096 events stored, the oldest 2048 go and the new one makes 2049.
    if (m_events.size() >= kMaxEvents) m_events.erase(m_events.begin(), m_events.begin() + kMaxEvents / 2);
    m_events.push_back(std::move(event));
}

bool AudioEngine::preload(const std::string& path) {
    // The disk is queried before the lock is taken, so a slow file system does not hold up other
    // callers.
    bool exists = fileExists(path);
    std::lock_guard<std::mutex> lock(m_mutex);
    record({Event::Kind::Preload, kInvalidAudioId, path, false, 0.0f});
    if (exists) m_cache.insert(path);
    if (exists && m_output) m_output->preload(path);
    return exists;
}

int AudioEngine::play2d(const std::string& path, bool loop, float volume) {
    bool exists = fileExists(path);
    std::lock_guard<std::mutex> lock(m_mutex);
    volume = clampVolume(volume);
    if (!exists) {
        record({Event::Kind::Play, kInvalidAudioId, path, loop, volume});
        return kInvalidAudioId;
    }
    m_cache.insert(path);
    int id = m_nextId;
    // Wraps to 0 before the increment could overflow, which also keeps ids from going negative and
    // meeting kInvalidAudioId.
    m_nextId = m_nextId == INT_MAX ? 0 : m_nextId + 1;
    m_voices[id] = Voice{id, path, loop, volume, false, 0.0f};
    record({Event::Kind::Play, id, path, loop, volume});
    if (m_output) m_output->play(id, path, loop, volume);
    return id;
}

void AudioEngine::setVolume(int id, float volume) {
    std::lock_guard<std::mutex> lock(m_mutex);
    volume = clampVolume(volume);
    // Logged with the clamped volume, and logged even if no voice has this id; the output is told
    // in that case too.
    record({Event::Kind::SetVolume, id, std::string(), false, volume});
    auto it = m_voices.find(id);
    if (it != m_voices.end()) it->second.volume = volume;
    if (m_output) m_output->setVolume(id, volume);
}

void AudioEngine::pause(int id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    record({Event::Kind::Pause, id, std::string(), false, 0.0f});
    auto it = m_voices.find(id);
    if (it != m_voices.end()) it->second.paused = true;
    if (m_output) m_output->pause(id);
}

void AudioEngine::pauseAll() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // One event with kInvalidAudioId stands for the whole request, while the output gets a
    // separate pause for each voice.
    record({Event::Kind::Pause, kInvalidAudioId, std::string(), false, 0.0f});
    for (auto& [id, v] : m_voices) {
        v.paused = true;
        if (m_output) m_output->pause(id);
    }
}

void AudioEngine::resume(int id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    record({Event::Kind::Resume, id, std::string(), false, 0.0f});
    auto it = m_voices.find(id);
    if (it != m_voices.end()) it->second.paused = false;
    if (m_output) m_output->resume(id);
}

void AudioEngine::resumeAll() {
    std::lock_guard<std::mutex> lock(m_mutex);
    record({Event::Kind::Resume, kInvalidAudioId, std::string(), false, 0.0f});
    for (auto& [id, v] : m_voices) {
        v.paused = false;
        if (m_output) m_output->resume(id);
    }
}

void AudioEngine::stop(int id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    record({Event::Kind::Stop, id, std::string(), false, 0.0f});
    m_voices.erase(id);
    if (m_output) m_output->stop(id);
}

void AudioEngine::stopAll() {
    std::lock_guard<std::mutex> lock(m_mutex);
    record({Event::Kind::StopAll, kInvalidAudioId, std::string(), false, 0.0f});
    // Must come before the clear, because it reads the ids to stop from m_voices.
    stopOutputVoices();
    m_voices.clear();
}

void AudioEngine::uncache(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    record({Event::Kind::Uncache, kInvalidAudioId, path, false, 0.0f});
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        // erase returns the following iterator, so the loop carries on past a removed voice. No
        // stop is sent for these voices, as the output's own uncache stops them.
        it = it->second.path == path ? m_voices.erase(it) : std::next(it);
    }
    m_cache.erase(path);
    if (m_output) m_output->uncache(path);
}

void AudioEngine::uncacheAll() {
    std::lock_guard<std::mutex> lock(m_mutex);
    record({Event::Kind::UncacheAll, kInvalidAudioId, std::string(), false, 0.0f});
    stopOutputVoices();
    m_voices.clear();
    uncacheOutput();
}

void AudioEngine::end() {
    std::lock_guard<std::mutex> lock(m_mutex);
    record({Event::Kind::End, kInvalidAudioId, std::string(), false, 0.0f});
    stopOutputVoices();
    m_voices.clear();
    uncacheOutput();
    ++m_shutdowns;
}

void AudioEngine::update(float seconds) {
    // The negated test turns away NaN as well as zero and negative steps, so positions never run
    // backwards.
    if (!(seconds > 0.0f)) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        Voice& v = it->second;
        if (v.paused) {
            ++it;
            continue;
        }
        v.position += seconds;
        auto length = m_clipLengths.find(v.path);
        float clip = length == m_clipLengths.end() ? kDefaultClipLength : length->second;
        if (v.loop) {
            // Wraps the position into the clip: at 1.4 s of a 1.5 s clip, a step of 0.4 gives 1.8
            // and then 0.3. A zero length is skipped because fmod by zero gives NaN.
            if (clip > 0.0f) v.position = std::fmod(v.position, clip);
            ++it;
        } else if (v.position >= clip) {
            // With the default length of 1 s and steps of 0.4, the position goes 0.4, 0.8, 1.2 and
            // the voice ends on the third step.
            it = m_voices.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioEngine::setClipLength(const std::string& path, float seconds) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Negative values and NaN are stored as 0, which ends an unpaused once-played voice on the
    // next update with a positive step. The length is looked up on each update, so a change also
    // affects voices already playing.
    m_clipLengths[path] = seconds > 0.0f ? seconds : 0.0f;
}

bool AudioEngine::isCached(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_cache.count(path) != 0;
}

std::vector<std::string> AudioEngine::cachedFiles() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::vector<std::string>(m_cache.begin(), m_cache.end());
}

std::vector<AudioEngine::Voice> AudioEngine::voices() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Voice> out;
    for (const auto& [id, v] : m_voices) out.push_back(v);
    return out;
}

std::optional<AudioEngine::Voice> AudioEngine::voice(int id) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_voices.find(id);
    if (it == m_voices.end()) return std::nullopt;
    return it->second;
}

bool AudioEngine::isPlaying(int id) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_voices.find(id);
    // False both for a paused voice and for an id with no voice; voice() tells the two apart.
    return it != m_voices.end() && !it->second.paused;
}

int AudioEngine::shutdownCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_shutdowns;
}

std::vector<AudioEngine::Event> AudioEngine::events() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events;
}

void AudioEngine::clearEvents() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.clear();
}

void AudioEngine::stopOutputVoices() {
    if (!m_output) return;
    for (const auto& [id, v] : m_voices) m_output->stop(id);
}

void AudioEngine::uncacheOutput() {
    if (m_output)
        for (const std::string& path : m_cache) m_output->uncache(path);
    // Emptied even without an output, and only after the loop above has read the paths from it.
    m_cache.clear();
}

void AudioEngine::setOutput(std::shared_ptr<AudioOutput> output) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_output = std::move(output);
}

std::shared_ptr<AudioOutput> AudioEngine::output() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_output;
}

void AudioEngine::reset() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cache.clear();
    m_voices.clear();
    m_clipLengths.clear();
    m_events.clear();
    // Ids start again at 0, so an id kept from before the reset may later match an unrelated
    // voice.
    m_nextId = 0;
    m_shutdowns = 0;
}

}  // namespace platform
