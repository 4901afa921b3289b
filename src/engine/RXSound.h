#pragma once
#include <array>
#include <string>
#include <vector>

// Sound effects and music from "res/Sound/", on the engine's audio engine, with the
// player's two switches kept in the settings store ("MUSIC", "EFFECT", both on by default).
//
// Names come with and without ".mp3" ("button.mp3", "title"): each resolves to one file,
// the name with ".mp3" added when it does not already end so, and the list of preloaded
// effects holds that file name. Empty and absolute names and names with a ".." component are
// refused like a missing file.
//
// Frame thread only.
class RXSound {
public:
    static constexpr const char* kSoundFolder = "res/Sound/";
    static constexpr const char* kMusicKey = "MUSIC";
    static constexpr const char* kEffectKey = "EFFECT";
    static constexpr int kDelaySlots = 10;

    // A sound waiting to be played after a delay. Nothing fills the slots; delayProc only
    // counts the active ones down.
    struct DelaySound {
        std::string name;
        float remaining = 0.0f;  // seconds
        bool active = false;
    };

    static RXSound* Instance();

    // Reads both switches (default on) and writes them back, so the defaults become stored;
    // applies the music volume (0 while music is off) to the music id.
    void init();
    // Stores the switch and sets the playing music's volume to the music volume, or 0 when
    // off. Turning music on does not restart it; the next playMusic does.
    void setMusic(bool on);
    // Stores the switch; the effect volume is kept.
    void setEffect(bool on);
    void setEffectVol(float volume);
    // Sets the playing music's volume without keeping it.
    void setMusicVol(float volume);

    // True when the file exists; preloads it and lists it the first time.
    bool loadEffect(const std::string& name);
    // Loads the effect and, when effects are on, plays it once at the effect volume: its
    // audio id, else -1 (also for a missing file).
    int playEffect(const std::string& name);
    void freeEffect(const std::string& name);
    void freeAllEffect();
    void stopEffect(int audioId);

    // Stops every playing sound (music and effects) and keeps name as the current music;
    // when music is on, plays it at the music volume, looped when loop is nonzero.
    void playMusic(const std::string& name, unsigned char loop);
    void loadMusic(const std::string& name);
    // Both stop every playing sound, music and effects.
    void stopMusic();
    void freeMusic();

    // First thing of every frame: counts the active delay slots down by the frame time and
    // deactivates those that fall below 0. Nothing is played.
    void delayProc(float frameTime);

    bool canPlay() const { return true; }
    // Full path of a sound's file; empty for a refused name.
    std::string getPath(const std::string& name) const;
    // The file name a sound name resolves to; empty when refused.
    static std::string fileName(const std::string& name);

    bool isMusicOn() const { return m_musicOn; }
    bool isEffectOn() const { return m_effectOn; }
    float getMusicVol() const { return m_musicVolume; }
    float getEffectVol() const { return m_effectVolume; }
    const std::string& getCurrentMusic() const { return m_music; }
    int getMusicId() const { return m_musicId; }
    const std::vector<std::string>& getEffectList() const { return m_effects; }

    std::array<DelaySound, kDelaySlots> delaySounds{};

    // Frees all effects, stops all sound and shuts the audio engine down. The singleton
    // itself is never destroyed.
    ~RXSound();
    // Frees all effects, stops all sound and forgets the music, the volumes, the switches
    // and the delay slots, as before init (nothing is stored).
    void reset();

private:
    RXSound() = default;

    std::vector<std::string> m_effects;  // load order, no duplicates
    std::string m_music;
    float m_musicVolume = 0.5f;
    float m_effectVolume = 1.0f;
    bool m_musicOn = true;
    bool m_effectOn = true;
    int m_musicId = -1;  // no music started yet
};
