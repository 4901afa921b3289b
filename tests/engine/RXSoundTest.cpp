/*
 * Tests how sound names become files, how effects are preloaded, listed and freed, and how the
 * music and effect switches act on playback and are stored. The fixture writes small files below a
 * resource root and then drives the RXSound singleton. Results are read from the audio engine,
 * through its live voices, its cache and its event log, and from the user defaults store. RXSound
 * outlives a single test, so it is reset after each one.
 */
#include "engine/RXSound.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "platform/AudioEngine.h"
#include "platform/UserDefault.h"
#include "support/ScopedServices.h"
#include "support/TempDir.h"

using platform::AudioEngine;

class RXSoundTest : public ::testing::Test {
protected:
    // The content is just a few bytes, since these tests need the files to exist and not to be
    // playable.
    void SetUp() override {
        for (const char* name : {"button.mp3", "popupshow.mp3", "title.mp3", "map_3.mp3"}) {
            testsupport::writeFile(paths.resourceRoot() + "res/Sound/" + name, "ID3");
        }
    }
    std::string soundFile(const std::string& name) const { return paths.resourceRoot() + "res/Sound/" + name; }
    // Counts the logged preload events for one exact path, so a second preload of a cached file
    // shows up as 2.
    int preloads(const std::string& path) const {
        auto events = audio->events();
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const AudioEngine::Event& e) {
            return e.kind == AudioEngine::Event::Kind::Preload && e.path == path;
        }));
    }

    // The singleton keeps its list, switches and volumes between tests. The reset runs before the
    // fixture's members are destroyed, while paths and services are still in place.
    void TearDown() override { sound->reset(); }

    // Members are built in the order written, so the paths and services exist before the two
    // singletons below are fetched.
    testsupport::ScopedPlatformPaths paths;
    testsupport::ScopedServices services;
    AudioEngine* audio = AudioEngine::getInstance();
    RXSound* sound = RXSound::Instance();
};

TEST_F(RXSoundTest, NamesResolveToOneFileWithAndWithoutMp3) {
    struct Case {
        const char* name;
        const char* file;
    };
    // The extension is added only when it is missing. Absolute names and names with a \"..\" part
    // give an empty string, even \"a/..\", which would stay inside the folder. \"..x\" is allowed
    // because the dots are just the start of a longer part.
    const Case cases[] = {
        {"button", "button.mp3"},   {"button.mp3", "button.mp3"},
        {"map_3.mp3", "map_3.mp3"}, {"sub/x", "sub/x.mp3"},
        {"..x", "..x.mp3"},         {"", ""},
        {"/etc/passwd", ""},        {"../secret", ""},
        {"a/../../b.mp3", ""},      {"a/..", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(RXSound::fileName(c.name), c.file) << c.name;
    EXPECT_EQ(sound->getPath("button"), soundFile("button.mp3"));
    EXPECT_EQ(sound->getPath("button.mp3"), soundFile("button.mp3"));
    // A refused name gives an empty path, not the bare sound folder.
    EXPECT_EQ(sound->getPath("../secret"), "");
}

TEST_F(RXSoundTest, EffectsOffPlaysNothingButStillPreloadsAndListsOnce) {
    sound->init();
    sound->setEffect(false);
    EXPECT_EQ(sound->playEffect("button.mp3"), -1);
    EXPECT_EQ(sound->playEffect("button"), -1);
    EXPECT_TRUE(audio->voices().empty());
    EXPECT_TRUE(audio->isCached(soundFile("button.mp3")));
    // The two spellings resolve to one file, so the second call finds it loaded and neither
    // preloads nor lists it again.
    EXPECT_EQ(preloads(soundFile("button.mp3")), 1);
    EXPECT_EQ(sound->getEffectList(), std::vector<std::string>{"button.mp3"});
    // The default passed is the opposite of the expected value, so a key that was not stored would
    // fail here.
    EXPECT_FALSE(platform::UserDefault::getInstance()->getBoolForKey("EFFECT", true));
}

TEST_F(RXSoundTest, PlayingTheSameEffectTwicePreloadsItOnce) {
    int first = sound->playEffect("button");
    int second = sound->playEffect("button.mp3");
    ASSERT_NE(first, -1);
    ASSERT_NE(second, -1);
    // Both calls start a voice of their own, even though they share one preloaded file.
    EXPECT_NE(first, second);
    EXPECT_EQ(preloads(soundFile("button.mp3")), 1);
    EXPECT_EQ(sound->getEffectList(), std::vector<std::string>{"button.mp3"});
    auto voice = audio->voice(second);
    ASSERT_TRUE(voice);
    EXPECT_EQ(voice->path, soundFile("button.mp3"));
    EXPECT_FALSE(voice->loop);
    EXPECT_FLOAT_EQ(voice->volume, 1.0f);
}

TEST_F(RXSoundTest, MissingOrRefusedFilesAreNotErrors) {
    EXPECT_FALSE(sound->loadEffect("nothing"));
    EXPECT_EQ(sound->playEffect("nothing.mp3"), -1);
    // The file really exists one level above the sound folder, so the refusal below comes from the
    // name and not from a missing file.
    testsupport::writeFile(paths.resourceRoot() + "res/outside.mp3", "ID3");
    EXPECT_FALSE(sound->loadEffect("../outside.mp3"));
    EXPECT_TRUE(sound->getEffectList().empty());
    // Nothing reached the audio engine, not even a preload attempt.
    EXPECT_TRUE(audio->events().empty());
    sound->playMusic("nothing", 1);
    EXPECT_EQ(sound->getMusicId(), AudioEngine::kInvalidAudioId);
    EXPECT_TRUE(audio->voices().empty());
}

TEST_F(RXSoundTest, EffectsOffAndOnKeepTheEffectVolume) {
    // Set before init() on purpose: neither init() nor switching effects off and on may put the
    // volume back to its default of 1.
    sound->setEffectVol(0.2f);
    sound->init();
    sound->setEffect(false);
    sound->setEffect(true);
    int id = sound->playEffect("popupshow.mp3");
    ASSERT_NE(id, -1);
    EXPECT_FLOAT_EQ(audio->voice(id)->volume, 0.2f);
}

TEST_F(RXSoundTest, NewMusicStopsEverySoundAndLoopsOnRequest) {
    sound->init();
    int effect = sound->playEffect("button");
    // Starting music stops all voices, running effects included. The second argument chooses
    // looping: 1 repeats, 0 plays once.
    sound->playMusic("title.mp3", 1);
    EXPECT_FALSE(audio->voice(effect));
    auto music = audio->voice(sound->getMusicId());
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->loop);
    EXPECT_FLOAT_EQ(music->volume, 0.5f);
    EXPECT_EQ(audio->voices().size(), 1u);

    sound->playMusic("map_3", 0);
    EXPECT_FALSE(audio->voice(music->id));
    EXPECT_FALSE(audio->voice(sound->getMusicId())->loop);
    sound->playEffect("button");
    // Stopping the music also ends the effect started just before.
    sound->stopMusic();
    EXPECT_TRUE(audio->voices().empty());
}

TEST_F(RXSoundTest, MusicOffSilencesTheMusicAndPlayMusicOnlyRemembersTheName) {
    sound->init();
    sound->playMusic("title.mp3", 1);
    int titleId = sound->getMusicId();
    sound->setMusic(false);
    // Switching music off mutes the running voice but does not stop it, so its id can still be
    // looked up.
    EXPECT_FLOAT_EQ(audio->voice(titleId)->volume, 0.0f);
    EXPECT_FALSE(platform::UserDefault::getInstance()->getBoolForKey("MUSIC", true));

    // Started so that the next call can show that playMusic clears all voices even while music is
    // off.
    sound->playEffect("button");
    sound->playMusic("map_3.mp3", 1);
    EXPECT_TRUE(audio->voices().empty());
    EXPECT_EQ(sound->getCurrentMusic(), "map_3.mp3");

    // Turning music on applies the volume to the stored id and starts nothing.
    audio->clearEvents();
    sound->setMusic(true);
    EXPECT_TRUE(audio->voices().empty());
    auto events = audio->events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, AudioEngine::Event::Kind::SetVolume);
    // The id is still that of the title music, whose voice has ended, because playMusic stored no
    // new id while music was off.
    EXPECT_EQ(events[0].id, titleId);
    EXPECT_FLOAT_EQ(events[0].volume, 0.5f);
    EXPECT_TRUE(platform::UserDefault::getInstance()->getBoolForKey("MUSIC", false));
}

TEST_F(RXSoundTest, InitStoresTheDefaultsAndReadsStoredSwitches) {
    sound->init();
    EXPECT_TRUE(sound->isMusicOn());
    EXPECT_TRUE(sound->isEffectOn());
    // Reads the file itself, which shows that init() wrote both keys to disk and not just to
    // memory.
    std::string stored = testsupport::readFile(platform::UserDefault::getInstance()->filePath());
    EXPECT_NE(stored.find("\"MUSIC\""), std::string::npos);
    EXPECT_NE(stored.find("\"EFFECT\""), std::string::npos);

    platform::UserDefault::getInstance()->setBoolForKey("EFFECT", false);
    platform::UserDefault::getInstance()->setStringForKey("MUSIC", "garbage");  // reads as the default
    // A second init() reads the switches again, so it picks up values changed in the store since
    // the first.
    sound->init();
    EXPECT_FALSE(sound->isEffectOn());
    EXPECT_TRUE(sound->isMusicOn());
}

TEST_F(RXSoundTest, SwitchesSurviveANewProcess) {
    // The child stands in for an earlier run of the program, so the settings can reach this
    // process only through the file.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        RXSound::Instance()->init();
        RXSound::Instance()->setMusic(false);
        RXSound::Instance()->setEffect(false);
        // Ends the child at once, without exit handlers or the fixture's destructors, so it can't
        // carry on as a second test runner. The settings must be on disk by then.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    sound->init();  // this process has not read the store yet
    EXPECT_FALSE(sound->isMusicOn());
    EXPECT_FALSE(sound->isEffectOn());
    EXPECT_EQ(sound->playEffect("button"), -1);
    sound->playMusic("title", 1);
    EXPECT_TRUE(audio->voices().empty());
}

TEST_F(RXSoundTest, FreeingEffectsUncachesThem) {
    sound->loadEffect("button");
    sound->loadEffect("popupshow.mp3");
    // Loaded as \"button\" and freed as \"button.mp3\": freeing resolves names the same way as
    // loading does.
    sound->freeEffect("button.mp3");
    EXPECT_EQ(sound->getEffectList(), std::vector<std::string>{"popupshow.mp3"});
    EXPECT_FALSE(audio->isCached(soundFile("button.mp3")));
    sound->loadEffect("button");
    sound->freeAllEffect();
    EXPECT_TRUE(sound->getEffectList().empty());
    EXPECT_TRUE(audio->cachedFiles().empty());
}

TEST_F(RXSoundTest, DelayProcCountsActiveSlotsDown) {
    // The slots hold a name, the seconds left and an active flag. A step of 0.1 takes slot 0 from
    // 0.05 to below zero and switches it off, takes slot 1 from 1.0 to 0.9, and leaves the
    // inactive slot 2 untouched.
    sound->delaySounds[0] = {"button.mp3", 0.05f, true};
    sound->delaySounds[1] = {"button.mp3", 1.0f, true};
    sound->delaySounds[2] = {"button.mp3", 0.01f, false};
    sound->delayProc(0.1f);
    EXPECT_FALSE(sound->delaySounds[0].active);
    EXPECT_TRUE(sound->delaySounds[1].active);
    EXPECT_FLOAT_EQ(sound->delaySounds[1].remaining, 0.9f);
    EXPECT_FLOAT_EQ(sound->delaySounds[2].remaining, 0.01f);
    EXPECT_TRUE(audio->voices().empty());  // nothing is played
}
