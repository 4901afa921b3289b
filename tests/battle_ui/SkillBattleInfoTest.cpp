/*
 * Checks how skill decks are filled, cleaned, saved and loaded, and how cooldowns run down,
 * without starting a battle. The fixture builds five skills by hand, and a deck slot holds a
 * skill's position in the active list, with -1 for empty, while the saved skill document is keyed
 * by skill ID. Ownership is simply a level above 0, so the tests take a skill away or give it back
 * by writing its level. Only the cooldown test needs the battle and graphics singletons, whose
 * state and frame time it sets by hand.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/GameManager.h"
#include "player/SkillBattleInfo.h"
#include "graphics/RXGraphics.h"
#include "support/TempDir.h"

namespace {

// Decks over five hand-made skills (positions 0 to 4), all owned and every slot open.
class SkillDecks : public ::testing::Test {
protected:
    // Declared before the decks, so it is constructed first and destroyed after them.
    testsupport::ScopedPlatformPaths paths;
    SkillBattleInfo decks;

    void SetUp() override {
        decks.init();
        for (int i = 0; i < 5; ++i) {
            auto s = std::make_unique<SkillInfo>();
            s->set(SkillInfo::ID, 4001 + i);
            s->level = 1;
            s->cooldownSeconds = s->remainingCooldown = 10.0f;
            // The raw pointer has to be taken before the move below empties s; activeSkills owns
            // the skill and collectableSkills only borrows it.
            decks.collectableSkills.push_back(s.get());
            decks.activeSkills.push_back(std::move(s));
        }
        decks.slotOpen.fill(1);
    }
    // The singletons outlive a fixture, so a playing state or time scale set here would otherwise
    // carry over into the next test.
    void TearDown() override {
        GameManager::resetInstance();
        RXGraphics::destroyInstance();
    }
    SkillInfo* skill(int i) { return decks.activeSkills[static_cast<std::size_t>(i)].get(); }
};

TEST_F(SkillDecks, ADuplicateKeepsTheLowerSlotAndOnlyOwnedSkillsStay) {
    decks.decks[0] = {2, 1, 2, -1, 2};
    decks.decks[1] = {3, 3, 9, -1, -1};
    skill(1)->level = 0;
    // Called with -1, this adds no skill but still tidies the current deck.
    decks.setSlot(-1);
    EXPECT_EQ(decks.decks[0], (std::array<int, 5>{2, -1, -1, -1, -1})) << "1 is not owned, 2 kept once";
    EXPECT_EQ(decks.getSlot(0), skill(2));
    EXPECT_EQ(decks.decks[1], (std::array<int, 5>{3, 3, 9, -1, -1})) << "other decks keep duplicates";
    EXPECT_EQ(decks.getSlot(2, 1), nullptr) << "a position past the list names nothing";
}

TEST_F(SkillDecks, AddSlotRefusesASlottedOrUnownedSkillAndAFullDeck) {
    EXPECT_TRUE(decks.addSlot(skill(0)));
    EXPECT_FALSE(decks.addSlot(skill(0)));
    skill(1)->level = 0;
    EXPECT_FALSE(decks.addSlot(skill(1)));
    EXPECT_FALSE(decks.addSlot(nullptr));
    for (int i = 2; i < 5; ++i) EXPECT_TRUE(decks.addSlot(skill(i)));
    // Owned again, so the refusal below can only come from the locked slot: skills 0, 2, 3 and 4
    // fill slots 0 to 3.
    skill(1)->level = 1;
    decks.slotOpen[4] = 0;
    EXPECT_FALSE(decks.addSlot(skill(1))) << "the only empty slot is locked";
    decks.removeSlot(skill(3));
    EXPECT_TRUE(decks.addSlot(skill(1))) << "into the slot freed";
    EXPECT_EQ(decks.getSlotIdx(skill(1)), 2);
    EXPECT_EQ(decks.isInSlot(skill(1)), 1) << "its place in the active list";
    EXPECT_EQ(decks.getSlotIdx(skill(3)), -1);
}

TEST_F(SkillDecks, CooldownsRunOnBattleTimeLessAHalfAndStandStillInTheCastGap) {
    GameManager::Instance()->state = GameManager::kStatePlaying;
    RXGraphics* g = RXGraphics::Instance();
    ASSERT_TRUE(decks.addSlot(skill(0)));
    g->frameTime = 0.1f;
    const struct {
        float scale;
        float change;
    } cases[] = {{1.5f, -0.1f}, {2.5f, -0.2f}, {0.45f, 0.005f}};
    // The change is -(scale - 0.5) * frameTime: 2.5 gives -0.2, while 0.45 lies below the half and
    // lengthens the cooldown by 0.005.
    for (const auto& c : cases) {
        skill(0)->remainingCooldown = 5.0f;
        g->battleTimeScale = c.scale;
        decks.proc();
        EXPECT_NEAR(skill(0)->remainingCooldown - 5.0f, c.change, 1e-4f) << c.scale;
    }
    g->battleTimeScale = 1.5f;
    skill(0)->remainingCooldown = 5.0f;
    decks.castGap = SkillBattleInfo::kCastGap;
    int frozen = 0;
    // The cap of 100 ends the loop should the gap never run out.
    while (decks.castGap > 0.0f && frozen < 100) {
        decks.proc();
        ++frozen;
    }
    EXPECT_EQ(frozen, 10) << "1.0 s of real frame time";
    EXPECT_FLOAT_EQ(skill(0)->remainingCooldown, 5.0f);
}

TEST_F(SkillDecks, TheDocumentsRoundTripAndBadMembersReadAsDefaults) {
    skill(2)->level = 3;
    skill(2)->copies = 4;
    skill(4)->level = 0;
    ASSERT_TRUE(decks.addSlot(skill(2), 1));
    decks.currentDeck = 1;
    Json::Value skillDoc = decks.skillDocument();
    Json::Value slotDoc = decks.slotDocument();
    EXPECT_FALSE(skillDoc.isMember("4005")) << "level 0 is left out";
    EXPECT_EQ(skillDoc["4003"][0].asInt(), 3);
    EXPECT_EQ(skillDoc["4003"][1].asInt(), 4);

    // Slots before skills: nothing is owned yet, so every slot empties.
    for (auto& s : decks.activeSkills) s->level = 0;
    decks.loadSkillSlotInfo(slotDoc);
    for (int s = 0; s < 5; ++s) EXPECT_EQ(decks.getSlot(s), nullptr);
    // Skills go first, because loading slots drops every skill whose level is still 0.
    decks.loadSkillInfo(skillDoc);
    decks.loadSkillSlotInfo(slotDoc);
    EXPECT_EQ(decks.currentDeck, 1);
    EXPECT_EQ(decks.getSlot(0), skill(2));
    EXPECT_EQ(skill(2)->level.getInt(), 3);

    // An index out of range, members of the wrong type and a document that is no object must all
    // leave a usable deck index.
    for (const char* bad : {R"({"USE_IDX": 9, "0": "x"})", R"({"USE_IDX": "x", "1": [1, "a"]})", R"([1])"}) {
        Json::Value doc;
        Json::Reader().parse(bad, doc);
        decks.loadSkillSlotInfo(doc);
        EXPECT_GE(decks.currentDeck, 0) << bad;
        EXPECT_LE(decks.currentDeck, 4) << bad;
    }
    Json::Value odd;
    Json::Reader().parse(R"({"4003": "x", "abc": [1, 1], "9999": [5, 5]})", odd);
    decks.loadSkillInfo(odd);
    EXPECT_EQ(skill(2)->level.getInt(), 0) << "a wrongly typed pair reads as level 0";
}

}  // namespace
