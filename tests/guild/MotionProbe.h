#pragma once
// A body animation that says which of its rows is drawn: row 0 shows the text "STAND", row 1
// "WALK", each frame with a body box from 100 design pixels above the feet down to them. The
// guild screens' figure tests dress another player's hero in it and read the motion the
// figure painter chose from the frame's texts. Owned by the test fixture, so it outlives every
// frame the fixture draws; made with the renderer up (it parses at the renderer's scale).
#include <memory>
#include <string>

#include "battle/ArenaPlayerInfo.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "player/PlayerInfo.h"
#include "support/AniWriter.h"

namespace guildtest {

class MotionProbe {
public:
    static constexpr const char* kName = "motion_probe";
    static constexpr const char* kStanding = "STAND";
    static constexpr const char* kWalking = "WALK";
    static constexpr int kBodyHeight = 100;

    MotionProbe() {
        testsupport::GapLayout layout;
        layout.parameters = {testsupport::GapParam{24, 0, 0, 0, -1, 0}};
        for (const char* caption : {kStanding, kWalking}) {
            testsupport::GapFrame frame;
            frame.objects = {testsupport::GapObject::textObject(caption, 0, 0, -kBodyHeight / 2)};
            frame.areas = {testsupport::GapArea{-40, -kBodyHeight, 40, 0, 0}};
            testsupport::GapRow row;
            row.frames = {frame};
            layout.rows.push_back(row);
        }
        const std::string bytes = testsupport::writeGap(layout);
        m_loaded = m_ani.parse(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                               kName, RXGraphics::Instance()->scale, false, &m_error);
    }
    MotionProbe(const MotionProbe&) = delete;
    MotionProbe& operator=(const MotionProbe&) = delete;

    bool loaded() const { return m_loaded; }
    const std::string& error() const { return m_error; }
    // The player's hero is drawn with the probe from now on (the painter keeps a cached body
    // while the hero's animation name matches it).
    void dress(ArenaPlayerInfo& player) {
        if (PlayerInfo* hero = player.getHeroInfo()) hero->aniName = kName;
        player.cachedAni[0] = &m_ani;
    }

private:
    RXAnimationInfo m_ani;
    bool m_loaded = false;
    std::string m_error;
};

}  // namespace guildtest
