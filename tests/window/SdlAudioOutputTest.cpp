// The audio engine's SDL_mixer output on SDL's disk driver, which writes what the device would
// play into a file: a played effect reaches it, a stopped voice stops, the sample sounds decode.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "SampleSounds.h"
#include "engine/RXSound.h"
#include "platform/AudioEngine.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "support/TempDir.h"

namespace {

using platform::AudioEngine;

class SdlAudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", dir.file("out.raw").c_str(), 1);
        host::writeSampleSounds(paths.resourceRoot());
        std::string error;
        output = platform::SdlAudioOutput::open(&error);
        ASSERT_TRUE(output) << error;
        AudioEngine::getInstance()->reset();
        AudioEngine::getInstance()->setOutput(output);
    }
    void TearDown() override {
        AudioEngine::getInstance()->setOutput(nullptr);
        AudioEngine::getInstance()->reset();
        output.reset();
    }
    // The 16-bit samples the device was given, once the output is closed (the file is whole).
    std::vector<short> played() {
        AudioEngine::getInstance()->setOutput(nullptr);
        output.reset();
        const std::string bytes = testsupport::readFile(dir.file("out.raw"));
        std::vector<short> samples(bytes.size() / 2);
        if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }
    static int loudest(const std::vector<short>& samples) {
        int peak = 0;
        for (short s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    }

    testsupport::TempDir dir;
    testsupport::ScopedPlatformPaths paths;
    std::shared_ptr<platform::SdlAudioOutput> output;
};

TEST_F(SdlAudioOutputTest, APlayedEffectReachesTheDevice) {
    // The game's name without ".mp3" resolves to the sample file; the mixer reads its bytes.
    const int id = RXSound::Instance()->playEffect("button");
    ASSERT_NE(id, AudioEngine::kInvalidAudioId);
    EXPECT_TRUE(output->isSounding(id));
    ASSERT_TRUE(output->waitUntilQuiet(std::chrono::seconds(60)));
    EXPECT_FALSE(output->isSounding(id));
    EXPECT_GT(loudest(played()), 1000);
}

TEST_F(SdlAudioOutputTest, NothingPlayedLeavesTheDeviceSilent) {
    ASSERT_EQ(RXSound::Instance()->playEffect("no-such-sound"), -1);
    EXPECT_EQ(loudest(played()), 0);
}

TEST_F(SdlAudioOutputTest, PauseStopAndUncacheReachTheMixer) {
    AudioEngine* engine = AudioEngine::getInstance();
    const std::string music = paths.resourceRoot() + "res/Sound/title.mp3";
    const int id = engine->play2d(music, true, 0.5f);
    ASSERT_TRUE(output->isSounding(id));
    // The application's pause (the window in the background) pauses every voice; a paused
    // channel still holds its voice.
    engine->pauseAll();
    EXPECT_TRUE(output->isSounding(id));
    engine->resumeAll();
    engine->stop(id);
    EXPECT_FALSE(output->isSounding(id));
    const int again = engine->play2d(music, true);
    engine->uncache(music);
    EXPECT_FALSE(output->isSounding(again));
    EXPECT_TRUE(output->waitUntilQuiet(std::chrono::seconds(60)));
}

TEST_F(SdlAudioOutputTest, EverySampleSoundDecodes) {
    AudioEngine* engine = AudioEngine::getInstance();
    for (const auto& entry : std::filesystem::directory_iterator(paths.resourceRoot() + "res/Sound")) {
        const int id = engine->play2d(entry.path().string(), false, 0.0f);
        EXPECT_TRUE(output->isSounding(id)) << entry.path();
        engine->stop(id);
    }
}

}  // namespace
