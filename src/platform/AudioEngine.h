#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

// Where the audio engine's voices are heard: a device's mixer. The engine keeps the state and
// tells the output what changed, with its own lock held, so an output sees the calls in
// order; ids are the engine's. Headless there is none (nothing is heard); the window host
// installs SDL_mixer's (src/platform/sdl/SdlAudioOutput.h).
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void play(int id, const std::string& path, bool loop, float volume) = 0;
    virtual void setVolume(int id, float volume) = 0;
    virtual void pause(int id) = 0;
    virtual void resume(int id) = 0;
    virtual void stop(int id) = 0;
    virtual void preload(const std::string& path) = 0;
    // Stops the file's voices and frees its decoded samples.
    virtual void uncache(const std::string& path) = 0;
};

// The engine's audio engine. Headless it plays nothing, but keeps the true state of what
// a device would be doing: which files are cached, which audio ids play, looped or not, at
// what volume, paused or not. Files are full paths; one that does not exist is neither
// cached nor played.
//
// Without a decoder a once-played sound has no known length: update() ends it when its
// clip length has passed (1 s unless set with setClipLength), so a long run does not pile
// up voices. Looped sounds play until stopped.
class AudioEngine {
public:
    static constexpr int kInvalidAudioId = -1;
    static constexpr float kDefaultClipLength = 1.0f;

    struct Voice {
        int id = kInvalidAudioId;
        std::string path;
        bool loop = false;
        float volume = 1.0f;
        bool paused = false;
        float position = 0.0f;  // seconds played
    };

    // What was asked of the engine, for tests and the host's log.
    struct Event {
        enum class Kind { Preload, Play, SetVolume, Pause, Resume, Stop, StopAll, Uncache, UncacheAll, End };
        Kind kind;
        int id = kInvalidAudioId;  // Play: the id given (kInvalidAudioId when the file is missing)
        std::string path;
        bool loop = false;
        float volume = 0.0f;
    };

    static AudioEngine* getInstance();

    // Loads a file into the cache; false when it does not exist. Preloading a cached file
    // changes nothing.
    bool preload(const std::string& path);
    // Starts a file (caching it first), volume clamped to 0..1; the new audio id, or
    // kInvalidAudioId when the file does not exist.
    int play2d(const std::string& path, bool loop = false, float volume = 1.0f);
    // Ids that do not play are ignored.
    void setVolume(int id, float volume);
    void pause(int id);
    void pauseAll();
    void resume(int id);
    void resumeAll();
    void stop(int id);
    void stopAll();
    // Stops the voices of the file and drops it from the cache.
    void uncache(const std::string& path);
    void uncacheAll();
    // Shuts the engine down: every voice stops and the cache is emptied. A later call
    // starts it again, as the engine does on first use.
    void end();

    // Headless clock: advances the voices that play and ends once-played ones whose clip
    // length has passed.
    void update(float seconds);
    void setClipLength(const std::string& path, float seconds);

    bool isCached(const std::string& path) const;
    std::vector<std::string> cachedFiles() const;  // sorted
    std::vector<Voice> voices() const;             // by id
    std::optional<Voice> voice(int id) const;
    bool isPlaying(int id) const;
    int shutdownCount() const;
    std::vector<Event> events() const;
    void clearEvents();
    // Back to the state of a process that never used it: no voices, cache, clip lengths,
    // events or shutdowns, and ids start again. The output stays.
    void reset();

    // The device output the voices go to; null (the default) plays nothing. Voices already
    // playing are not handed to a new output.
    void setOutput(std::shared_ptr<AudioOutput> output);
    std::shared_ptr<AudioOutput> output() const;

private:
    AudioEngine() = default;
    ~AudioEngine() = delete;   // lives as long as the process, like the device's engine
    void record(Event event);  // with m_mutex held
    // With m_mutex held: the output stops every voice / frees every cached file.
    void stopOutputVoices();
    void uncacheOutput();
    static float clampVolume(float v);

    mutable std::mutex m_mutex;
    std::set<std::string> m_cache;
    std::map<int, Voice> m_voices;
    std::map<std::string, float> m_clipLengths;
    std::vector<Event> m_events;
    std::shared_ptr<AudioOutput> m_output;
    int m_nextId = 0;
    int m_shutdowns = 0;
};

}  // namespace platform
