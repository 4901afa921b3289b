/*
 * Plays sound files through SDL_mixer, mapping the caller's voice ids to mixer channels. Each file
 * is decoded once into a chunk that is shared by its voices and kept until uncache or destruction.
 * The state's mutex guards chunks and voices, and channelOf checks that a channel still belongs to
 * a voice before a call acts on it. Waiting for silence uses a separate process-wide counter,
 * raised by the mixer's finished callback.
 */
#include "platform/sdl/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>

#include "platform/Log.h"

namespace platform {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;
// Voices that can sound at once; a play beyond them is dropped (the engine keeps its voice).
constexpr int kChannels = 32;

// The mixer's finished callback takes no context, so its count is the process's. The callback
// runs with the audio device locked: the mutex is never held while calling the mixer.
std::mutex g_finishedMutex;
std::condition_variable g_finished;
unsigned long g_finishedCount = 0;

// Adding 0.5 rounds to the nearest step of the mixer's 0..128 scale: 0.7 gives 89.6, then 90.
int toMixVolume(float v) { return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

// The methods here take no lock themselves; callers hold the mutex.
struct SdlAudioOutput::State {
    mutable std::mutex mutex;
    std::map<std::string, Mix_Chunk*> chunks;
    std::set<std::string> undecodable;
    struct Voice {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
    };
    // The chunk pointers in here are borrowed from chunks, so a voice must be gone before its
    // chunk is freed.
    std::map<int, Voice> voices;

    Mix_Chunk* chunk(const std::string& path) {
        auto it = chunks.find(path);
        if (it != chunks.end()) return it->second;
        // A file that failed once is not tried or logged again by this object; uncache does not
        // clear the mark.
        if (undecodable.count(path)) return nullptr;
        Mix_Chunk* c = Mix_LoadWAV(path.c_str());
        if (!c) {
            undecodable.insert(path);
            log(std::string("audio: cannot decode ") + path + ": " + Mix_GetError());
            return nullptr;
        }
        chunks[path] = c;
        return c;
    }

    // The voice's channel while it still plays the voice's samples; -1 once it finished or the
    // channel went to another voice.
    int channelOf(int id) const {
        auto it = voices.find(id);
        if (it == voices.end()) return -1;
        const int ch = it->second.channel;
        // Mix_Playing also counts a paused channel, so a paused voice keeps its channel, can be
        // resumed and still reports as sounding.
        return Mix_Playing(ch) && Mix_GetChunk(ch) == it->second.chunk ? ch : -1;
    }
};

SdlAudioOutput::SdlAudioOutput() : m_state(std::make_unique<State>()) {}

std::shared_ptr<SdlAudioOutput> SdlAudioOutput::open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkSize) != 0) {
        if (error) *error = std::string("SDL_mixer: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ChannelFinished(+[](int) {
        std::lock_guard<std::mutex> lock(g_finishedMutex);
        // Only counts and wakes: SDL_mixer forbids calling its functions from this callback.
        ++g_finishedCount;
        g_finished.notify_all();
    });
    return std::shared_ptr<SdlAudioOutput>(new SdlAudioOutput);
}

SdlAudioOutput::~SdlAudioOutput() {
    Mix_ChannelFinished(nullptr);
    // Halting comes before the chunks are freed, because the mixer reads their samples while a
    // channel plays.
    Mix_HaltChannel(-1);
    for (auto& [path, c] : m_state->chunks) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::play(int id, const std::string& path, bool loop, float volume) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    Mix_Chunk* c = m_state->chunk(path);
    if (!c) return;
    // The first -1 asks for any free channel; the last argument counts repeats, with -1 for
    // endless and 0 for a single pass.
    const int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0) return;  // every channel busy
    // A channel keeps the volume of its previous voice, so it is set at every play, once the
    // channel is known.
    Mix_Volume(ch, toMixVolume(volume));
    // The channel may have been another voice's, which has ended.
    for (auto it = m_state->voices.begin(); it != m_state->voices.end();)
        it = it->second.channel == ch ? m_state->voices.erase(it) : std::next(it);
    m_state->voices[id] = State::Voice{ch, c};
}

void SdlAudioOutput::setVolume(int id, float volume) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    const int ch = m_state->channelOf(id);
    if (ch >= 0) Mix_Volume(ch, toMixVolume(volume));
}

void SdlAudioOutput::pause(int id) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    const int ch = m_state->channelOf(id);
    if (ch >= 0) Mix_Pause(ch);
}

void SdlAudioOutput::resume(int id) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    const int ch = m_state->channelOf(id);
    if (ch >= 0) Mix_Resume(ch);
}

void SdlAudioOutput::stop(int id) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    const int ch = m_state->channelOf(id);
    // Halting runs the finished callback, which takes g_finishedMutex while the state's mutex is
    // held. waitUntilQuiet does not take the state's mutex, so the two are not locked in the
    // opposite order.
    if (ch >= 0) Mix_HaltChannel(ch);
    m_state->voices.erase(id);
}

void SdlAudioOutput::preload(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->chunk(path);
}

void SdlAudioOutput::uncache(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    auto it = m_state->chunks.find(path);
    if (it == m_state->chunks.end()) return;
    // A chunk is freed only once no channel plays it.
    for (int ch = 0; ch < kChannels; ++ch)
        if (Mix_GetChunk(ch) == it->second && Mix_Playing(ch)) Mix_HaltChannel(ch);
    // Voices that finished earlier are removed too: a later chunk could get the same address, and
    // channelOf compares addresses.
    for (auto v = m_state->voices.begin(); v != m_state->voices.end();)
        v = v->second.chunk == it->second ? m_state->voices.erase(v) : std::next(v);
    Mix_FreeChunk(it->second);
    m_state->chunks.erase(it);
}

bool SdlAudioOutput::isSounding(int id) const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->channelOf(id) >= 0;
}

bool SdlAudioOutput::waitUntilQuiet(std::chrono::milliseconds timeout) const {
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        unsigned long seen;
        {
            std::lock_guard<std::mutex> lock(g_finishedMutex);
            // Read before asking the mixer. If the last voice ends between the question and the
            // wait, the count already differs from seen and the wait returns at once.
            seen = g_finishedCount;
        }
        if (Mix_Playing(-1) == 0) return true;
        std::unique_lock<std::mutex> lock(g_finishedMutex);
        // The deadline is fixed at the start, so several voices ending one by one do not extend
        // the total wait. Each counted ending leads to a new look at the channels.
        if (!g_finished.wait_until(lock, until, [&] { return g_finishedCount != seen; })) return false;
    }
}

}  // namespace platform
