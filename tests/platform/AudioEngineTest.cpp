#include "platform/AudioEngine.h"

#include <gtest/gtest.h>

#include "support/ScopedServices.h"
#include "support/TempDir.h"

using platform::AudioEngine;

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::writeFile(a, "ID3a");
        testsupport::writeFile(b, "ID3b");
    }
    testsupport::ScopedServices services;
    testsupport::TempDir dir;
    std::string a = dir.file("a.mp3");
    std::string b = dir.file("b.mp3");
    std::string missing = dir.file("none.mp3");
    AudioEngine* audio = AudioEngine::getInstance();
};

TEST_F(AudioEngineTest, PlayKeepsTheStateOfEachVoice) {
    int once = audio->play2d(a, false, 0.25f);
    int looped = audio->play2d(b, true, 3.0f);
    ASSERT_NE(once, AudioEngine::kInvalidAudioId);
    ASSERT_NE(looped, once);
    auto v = audio->voice(once);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->path, a);
    EXPECT_FALSE(v->loop);
    EXPECT_FLOAT_EQ(v->volume, 0.25f);
    EXPECT_TRUE(audio->voice(looped)->loop);
    EXPECT_FLOAT_EQ(audio->voice(looped)->volume, 1.0f);  // clamped
    EXPECT_TRUE(audio->isCached(a));                      // playing caches the file

    audio->setVolume(once, -2.0f);
    EXPECT_FLOAT_EQ(audio->voice(once)->volume, 0.0f);
    audio->pause(once);
    EXPECT_TRUE(audio->voice(once)->paused);
    EXPECT_FALSE(audio->isPlaying(once));
    audio->resume(once);
    EXPECT_TRUE(audio->isPlaying(once));
    audio->pauseAll();
    EXPECT_FALSE(audio->isPlaying(looped));
    audio->resumeAll();
    EXPECT_TRUE(audio->isPlaying(looped));

    audio->stop(once);
    EXPECT_FALSE(audio->voice(once));
    audio->stopAll();
    EXPECT_TRUE(audio->voices().empty());
    // Ids that do not play are ignored.
    audio->setVolume(once, 0.5f);
    audio->pause(12345);
    EXPECT_TRUE(audio->voices().empty());
}

TEST_F(AudioEngineTest, MissingFilesAreNeitherCachedNorPlayed) {
    EXPECT_FALSE(audio->preload(missing));
    EXPECT_EQ(audio->play2d(missing), AudioEngine::kInvalidAudioId);
    EXPECT_TRUE(audio->cachedFiles().empty());
    EXPECT_TRUE(audio->voices().empty());
    EXPECT_EQ(audio->play2d(""), AudioEngine::kInvalidAudioId);
}

TEST_F(AudioEngineTest, UncacheStopsTheFilesVoicesAndEndEmptiesEverything) {
    EXPECT_TRUE(audio->preload(a));
    EXPECT_TRUE(audio->preload(a));
    EXPECT_EQ(audio->cachedFiles(), std::vector<std::string>{a});
    int va = audio->play2d(a, true);
    int vb = audio->play2d(b, true);
    audio->uncache(a);
    EXPECT_FALSE(audio->isCached(a));
    EXPECT_FALSE(audio->voice(va));
    EXPECT_TRUE(audio->voice(vb));

    audio->end();
    EXPECT_TRUE(audio->voices().empty());
    EXPECT_TRUE(audio->cachedFiles().empty());
    EXPECT_EQ(audio->shutdownCount(), 1);
    // The engine starts again on the next use.
    EXPECT_NE(audio->play2d(a), AudioEngine::kInvalidAudioId);
}

TEST_F(AudioEngineTest, OncePlayedVoicesEndAfterTheirClipLength) {
    audio->setClipLength(a, 0.5f);
    int once = audio->play2d(a);
    int looped = audio->play2d(a, true);
    int paused = audio->play2d(a);
    audio->pause(paused);
    audio->update(0.3f);
    EXPECT_TRUE(audio->voice(once));
    audio->update(0.3f);
    EXPECT_FALSE(audio->voice(once));
    EXPECT_TRUE(audio->voice(looped));
    EXPECT_TRUE(audio->voice(paused));
    audio->update(-1.0f);  // no time passes backwards
    EXPECT_TRUE(audio->voice(looped));
}

TEST_F(AudioEngineTest, EventsListWhatWasAsked) {
    audio->preload(a);
    int id = audio->play2d(a, true, 0.5f);
    audio->stopAll();
    auto events = audio->events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, AudioEngine::Event::Kind::Preload);
    EXPECT_EQ(events[1].kind, AudioEngine::Event::Kind::Play);
    EXPECT_EQ(events[1].id, id);
    EXPECT_TRUE(events[1].loop);
    EXPECT_EQ(events[2].kind, AudioEngine::Event::Kind::StopAll);
    audio->clearEvents();
    EXPECT_TRUE(audio->events().empty());
}

// What an installed device output hears: the engine's calls, in order, with its ids.
class RecordingOutput : public platform::AudioOutput {
public:
    void play(int id, const std::string& path, bool loop, float volume) override {
        calls.push_back("play " + std::to_string(id) + " " + path.substr(path.rfind('/') + 1) + (loop ? " loop " : " ") +
                        std::to_string(static_cast<int>(volume * 100)));
    }
    void setVolume(int id, float volume) override {
        calls.push_back("volume " + std::to_string(id) + " " + std::to_string(static_cast<int>(volume * 100)));
    }
    void pause(int id) override { calls.push_back("pause " + std::to_string(id)); }
    void resume(int id) override { calls.push_back("resume " + std::to_string(id)); }
    void stop(int id) override { calls.push_back("stop " + std::to_string(id)); }
    void preload(const std::string& path) override { calls.push_back("preload " + path.substr(path.rfind('/') + 1)); }
    void uncache(const std::string& path) override { calls.push_back("uncache " + path.substr(path.rfind('/') + 1)); }
    std::vector<std::string> calls;
};

TEST_F(AudioEngineTest, AnInstalledOutputHearsEveryChangeOfThePlayingVoices) {
    audio->reset();  // ids from 0
    auto output = std::make_shared<RecordingOutput>();
    audio->setOutput(output);
    audio->preload(missing);  // a missing file reaches no device
    audio->play2d(missing);
    audio->preload(a);
    const int music = audio->play2d(a, true, 0.5f);
    const int effect = audio->play2d(b, false, 2.0f);
    audio->setVolume(music, 0.25f);
    audio->pauseAll();  // the application's pause: each voice
    audio->resumeAll();
    audio->stop(effect);
    audio->end();  // what still plays stops, and the cache goes
    audio->setOutput(nullptr);
    audio->play2d(a);  // headless again
    EXPECT_EQ(output->calls,
              (std::vector<std::string>{"preload a.mp3", "play 0 a.mp3 loop 50", "play 1 b.mp3 100", "volume 0 25",
                                        "pause 0", "pause 1", "resume 0", "resume 1", "stop 1", "stop 0",
                                        "uncache a.mp3", "uncache b.mp3"}));
}
