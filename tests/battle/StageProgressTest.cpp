/*
 * Checks where advanceStage leaves a profile after a won stage, and the flags it returns about the
 * move.
 */
#include <gtest/gtest.h>

#include "battle/StageProgress.h"
#include "player/PlayerBattleInfo.h"

namespace {

struct Place {
    int difficulty, chapter, stage;
    // Compares all three fields, so one EXPECT_EQ covers the whole place.
    bool operator==(const Place&) const = default;
};

Place placeOf(const PlayerBattleInfo& p) {
    return {static_cast<int>(p.get(PlayerBattleInfo::DIFFICULTY).getInt64()),
            static_cast<int>(p.get(PlayerBattleInfo::CHAPTER).getInt64()),
            static_cast<int>(p.get(PlayerBattleInfo::STAGE).getInt64())};
}

// Each won stage moves the profile on by one; chapters and difficulties roll over, and the
// very last stage stays where it is.
TEST(StageProgress, AWonStageMovesTheProfileToTheNextStageChapterOrDifficulty) {
    struct Case {
        const char* what;
        Place won, next;
        bool chapterChanged, offerDue, capped;
    };
    // Places count from 0: stages and chapters run to 9, difficulties to 130. From {0, 0, 9} the
    // stage wraps to 0 and the chapter rises to 1; from {0, 9, 9} both wrap and the difficulty
    // rises to 1. An offer is due only when the chapter changes within a difficulty, so {0, 9, 9}
    // reports a changed chapter without one.
    const Case cases[] = {
        {"the first stage", {0, 0, 0}, {0, 0, 1}, false, false, false},
        {"a stage inside a chapter", {3, 4, 5}, {3, 4, 6}, false, false, false},
        {"the stage before a chapter's last", {0, 2, 8}, {0, 2, 9}, false, false, false},
        {"a chapter's last stage", {0, 0, 9}, {0, 1, 0}, true, true, false},
        {"the last stage of the chapter before the last", {7, 8, 9}, {7, 9, 0}, true, true, false},
        {"a difficulty's last stage", {0, 9, 9}, {1, 0, 0}, true, false, false},
        {"the difficulty before the last", {129, 9, 9}, {130, 0, 0}, true, false, false},
        {"the last stage of the last difficulty", {130, 9, 9}, {130, 9, 9}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new profile per case, because advanceStage changes it in place.
        PlayerBattleInfo profile;
        profile.set(PlayerBattleInfo::DIFFICULTY, c.won.difficulty);
        profile.set(PlayerBattleInfo::CHAPTER, c.won.chapter);
        profile.set(PlayerBattleInfo::STAGE, c.won.stage);
        const StageAdvance advance = advanceStage(profile);
        EXPECT_EQ(placeOf(profile), c.next);
        EXPECT_EQ(advance.chapterChanged, c.chapterChanged);
        EXPECT_EQ(advance.offerDue, c.offerDue);
        EXPECT_EQ(advance.capped, c.capped);
    }
}

}  // namespace
