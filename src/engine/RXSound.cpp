/*
 * Plays effects and music by short name on the platform's audio engine and stores the two on/off
 * switches. Names are resolved by fileName and then getPath, so a refused name ends as an empty
 * path; effects also pass through loadEffect, which checks the file and preloads it once. Music
 * and effects share one engine, so starting or stopping music silences effects as well. m_musicId
 * ties volume changes to the last track started, and init has to run before playback for the
 * stored switches to count.
 */
#include "engine/RXSound.h"

#include <algorithm>

#include "platform/AudioEngine.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

namespace {

platform::AudioEngine* audio() { return platform::AudioEngine::getInstance(); }
platform::UserDefault* settings() { return platform::UserDefault::getInstance(); }

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Compares whole components between slashes: "a/../b" is caught, while "a..b" passes because its
// dots are only part of a name.
bool rXSoundHasParentComponent(const std::string& name) {
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

RXSound* RXSound::Instance() {
    static RXSound* instance = new RXSound;
    return instance;
}

RXSound::~RXSound() {
    freeAllEffect();
    audio()->stopAll();
    audio()->end();
}

void RXSound::reset() {
    freeAllEffect();
    audio()->stopAll();
    m_music.clear();
    m_musicVolume = 0.5f;
    m_effectVolume = 1.0f;
    m_musicOn = m_effectOn = true;
    m_musicId = -1;
    // Replaces the whole array, so names and remaining times go along with the active flags.
    delaySounds = {};
}

std::string RXSound::fileName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos || rXSoundHasParentComponent(name)) {
        return std::string();
    }
    // The ending is matched by case: "title" becomes "title.mp3", and "title.MP3" becomes
    // "title.MP3.mp3".
    return endsWith(name, ".mp3") ? name : name + ".mp3";
}

std::string RXSound::getPath(const std::string& name) const {
    std::string file = fileName(name);
    if (file.empty()) return std::string();
    return platform::FileUtils::getInstance()->fullPathFromRelativeFile(file, kSoundFolder);
}

void RXSound::init() {
    m_musicOn = settings()->getBoolForKey(kMusicKey, true);
    m_effectOn = settings()->getBoolForKey(kEffectKey, true);
    settings()->setBoolForKey(kMusicKey, m_musicOn);
    settings()->setBoolForKey(kEffectKey, m_effectOn);
    audio()->setVolume(m_musicId, m_musicOn ? m_musicVolume : 0.0f);
}

void RXSound::setMusic(bool on) {
    m_musicOn = on;
    settings()->setBoolForKey(kMusicKey, on);
    audio()->setVolume(m_musicId, on ? m_musicVolume : 0.0f);
}

void RXSound::setEffect(bool on) {
    m_effectOn = on;
    settings()->setBoolForKey(kEffectKey, on);
}

void RXSound::setEffectVol(float volume) { m_effectVolume = volume; }
void RXSound::setMusicVol(float volume) { audio()->setVolume(m_musicId, volume); }

bool RXSound::loadEffect(const std::string& name) {
    std::string file = fileName(name);
    if (file.empty()) return false;
    std::string path = getPath(name);
    if (!platform::FileUtils::getInstance()->isFileExist(path)) return false;
    // The list holds resolved names, so "button" and "button.mp3" count as one effect and are
    // preloaded once.
    if (std::find(m_effects.begin(), m_effects.end(), file) == m_effects.end()) {
        audio()->preload(path);
        m_effects.push_back(file);
    }
    return true;
}

int RXSound::playEffect(const std::string& name) {
    // Loading comes first, so an effect requested while effects are off is still preloaded and
    // listed.
    if (!loadEffect(name) || !m_effectOn) return -1;
    return audio()->play2d(getPath(name), false, m_effectVolume);
}

void RXSound::freeEffect(const std::string& name) {
    std::string file = fileName(name);
    if (file.empty()) return;
    // An effect that is not listed passes through here unchanged, and its path is still uncached
    // below.
    m_effects.erase(std::remove(m_effects.begin(), m_effects.end(), file), m_effects.end());
    audio()->uncache(getPath(name));
}

void RXSound::freeAllEffect() {
    // Walks a copy because freeEffect erases from m_effects, which would invalidate the loop's
    // iterators.
    std::vector<std::string> listed = m_effects;
    for (const std::string& file : listed) freeEffect(file);
    m_effects.clear();
}

void RXSound::stopEffect(int audioId) { audio()->stop(audioId); }

void RXSound::playMusic(const std::string& name, unsigned char loop) {
    audio()->stopAll();
    // Kept before the switch is checked, so getCurrentMusic names the requested track even while
    // music is off, and a caller can start it later.
    m_music = name;
    if (!m_musicOn) return;
    m_musicId = audio()->play2d(getPath(name), loop != 0, m_musicVolume);
}

void RXSound::loadMusic(const std::string& name) {
    std::string path = getPath(name);
    // A refused name has an empty path and is dropped without a preload.
    if (!path.empty()) audio()->preload(path);
}

void RXSound::stopMusic() { audio()->stopAll(); }
void RXSound::freeMusic() { audio()->stopAll(); }

void RXSound::delayProc(float frameTime) {
    for (DelaySound& slot : delaySounds) {
        if (!slot.active) continue;
        slot.remaining -= frameTime;
        // A slot at exactly 0 stays active: 0.5 seconds in steps of 0.25 reaches 0 on the second
        // frame and is switched off on the third.
        if (slot.remaining < 0.0f) slot.active = false;
    }
}
