#pragma once
// The audio engine's device output on SDL_mixer: each voice is a mixer channel playing the
// file's decoded samples (decoded once, on the first play or preload, whatever the file
// holds: WAV, OGG or MP3, told by its bytes, not its name), looped or once, at its volume;
// pause, resume and stop act on the voice's channel. A file the mixer cannot decode is
// logged once and stays silent; the engine's state is not touched.
//
// Owner: the window host, which opens it after SDL's audio is wanted and installs it with
// AudioEngine::setOutput. Called under the engine's lock from any thread; the mixer's channel-
// finished callback runs on SDL's audio thread.
#include <chrono>
#include <memory>
#include <string>

#include "platform/AudioEngine.h"

namespace platform {

class SdlAudioOutput : public AudioOutput {
public:
    // Opens SDL's audio and the mixer (44.1 kHz stereo); null with the reason when the
    // device cannot be opened (the game then plays headless).
    static std::shared_ptr<SdlAudioOutput> open(std::string* error);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void play(int id, const std::string& path, bool loop, float volume) override;
    void setVolume(int id, float volume) override;
    void pause(int id) override;
    void resume(int id) override;
    void stop(int id) override;
    void preload(const std::string& path) override;
    void uncache(const std::string& path) override;

    // Whether the voice's channel still sounds (playing or paused).
    bool isSounding(int id) const;
    // Waits until no channel sounds, or the time-out; true when quiet.
    bool waitUntilQuiet(std::chrono::milliseconds timeout) const;

private:
    struct State;
    SdlAudioOutput();
    std::unique_ptr<State> m_state;
};

}  // namespace platform
