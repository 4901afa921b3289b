// The hero's actions as rules over the profile: the job reset's price over the jewel pair, its
// refusals with the message box's text, the skill deck's slots and choice, and the steps that
// follow them. No screen is drawn.
#include <gtest/gtest.h>

#include <vector>

#include "growth/HeroActions.h"
#include "online/NetDataManager.h"
#include "player/LogManager.h"
#include "player/ProfileFixture.h"
#include "player/SkillBattleInfo.h"
#include "player/SkillInfo.h"

namespace {

// Adds nothing to the profile fixture except a suite name of its own; items() and profile used
// below are inherited.
class HeroActions : public testsupport::ProfileTest {};

TEST_F(HeroActions, TheJobResetTakesItsPriceFromThePairOrSaysWhyNot) {
    using Refusal = ActionResult::Refusal;
    // The second half of the jewel pair is addressed by its item number, cast to the type that
    // set() takes.
    const auto bonusJewels = static_cast<ItemInfo::ETYPE>(300074);
    // The price is 4,000. 3,000 + 999 = 3,999 is one short, and 2,500 + 1,500 meets it exactly
    // although neither half would do alone. In the last case 5,000 would cover the price, so the
    // refusal can only come from the missing job, and it carries no text.
    const struct {
        const char* what;
        long long jewels, bonus;
        int job;
        Refusal why;
        int text;
    } cases[] = {
        {"3,000 and 999 of the pair", 3000, 999, 2, Refusal::NotEnough, 836},
        {"exactly 4,000 split over the pair", 2500, 1500, 2, Refusal::None, 0},
        {"no job taken", 5000, 0, 0, Refusal::NotAllowed, 0},
    };
    for (const auto& c : cases) {
        items()->set(ItemInfo::JEWEL, c.jewels);
        items()->set(bonusJewels, c.bonus);
        profile->set(PlayerBattleInfo::JOB_ID, c.job);
        // Each case starts from a fresh save state and an empty log, so a save, an upload or a log
        // line left by the case before cannot satisfy the checks below.
        NetDataManager::Instance()->reset();
        NetDataManager::Instance()->restoreStartState();
        LogManager::Instance()->clear();
        // The counter runs on across cases, so it is noted here and only the difference is
        // compared.
        const int sweeps = UserDataManager::Instance()->upgradeChecks;

        const ActionResult r = resetJob();

        const bool resets = c.why == Refusal::None;
        EXPECT_EQ(r.applied, resets) << c.what;
        EXPECT_EQ(r.refusal, c.why) << c.what;
        EXPECT_EQ(r.refusalText, c.text) << c.what;
        EXPECT_EQ(r.powerMeasured, resets) << c.what;
        EXPECT_EQ(profile->get(PlayerBattleInfo::JOB_ID).get(), resets ? 0 : c.job) << c.what;
        // Asking for the jewel amount gives the sum of the pair: the refused first case must still
        // read 3,999 although only 3,000 was set under JEWEL itself. After the paid reset both
        // halves are used up and the sum is 0.
        EXPECT_EQ(items()->getAmount(ItemInfo::JEWEL).get(), resets ? 0 : c.jewels + c.bonus) << c.what;
        EXPECT_EQ(NetDataManager::Instance()->pendingSaveData().count("player_battle"), resets ? 1u : 0u) << c.what;
        // A countdown of exactly zero is the sign that an upload is due at once; a refused reset
        // must not bring it there.
        EXPECT_EQ(NetDataManager::Instance()->getUploadCountdown() == 0.0f, resets) << c.what;
        EXPECT_EQ(UserDataManager::Instance()->upgradeChecks - sweeps, resets ? 1 : 0) << c.what;
        // The jewels' log line carries the reset's reason.
        EXPECT_EQ(LogManager::Instance()->getLogs().toStyledString().find("JC") != std::string::npos, resets)
            << c.what;
    }
}

TEST_F(HeroActions, ASkillTakesASlotOnlyOnceOwnedAndTheDeckChoiceIsSavedAndUploaded) {
    SkillBattleInfo* skills = profile->getSkillBattleInfo();
    // front() on an empty list would be undefined, so the test stops here if the profile has no
    // active skills.
    ASSERT_FALSE(skills->activeSkills.empty());
    SkillInfo* skill = skills->activeSkills.front().get();
    // Every slot of the current deck open and empty.
    for (int slot = 0; slot < SkillBattleInfo::kSlots; ++slot) {
        // A held skill is first taken out through removeSlot. The -1 written afterwards applies to
        // every slot, also where getSlot returned nothing, so the whole deck starts out empty.
        if (SkillInfo* held = skills->getSlot(slot, -1)) skills->removeSlot(held, -1);
        skills->slotOpen[static_cast<std::size_t>(slot)] = 1;
        skills->decks[static_cast<std::size_t>(skills->currentDeck)][static_cast<std::size_t>(slot)] = -1;
    }
    // Emptying the deck may itself have marked data for saving. The reset comes after it so that
    // the empty check below speaks only for the refused equip.
    NetDataManager::Instance()->reset();

    // Level 0 stands for a skill that is not owned, level 1 for one that is.
    skill->level = 0;
    ActionResult r = equipSkill(*skills, *skill);
    EXPECT_FALSE(r.applied);
    EXPECT_EQ(r.refusalText, 0) << "not owned: nothing to say";
    EXPECT_EQ(skills->getSlotIdx(skill, -1), -1);
    EXPECT_TRUE(NetDataManager::Instance()->pendingSaveData().empty());

    skill->level = 1;
    r = equipSkill(*skills, *skill);
    EXPECT_TRUE(r.applied);
    EXPECT_FALSE(r.powerMeasured) << "a slot has no power toast";
    // Which slot is taken is left open here; any index from 0 up will do.
    EXPECT_GE(skills->getSlotIdx(skill, -1), 0);
    EXPECT_EQ(NetDataManager::Instance()->pendingSaveData().count("skill_battle"), 1u);
    EXPECT_TRUE(unequipSkill(*skills, *skill).applied);
    EXPECT_EQ(skills->getSlotIdx(skill, -1), -1);

    // Valid decks run from 0 to kDecks - 1, so -1 and kDecks are the nearest values outside. Deck
    // 2 comes twice to cover choosing the deck that is already current.
    struct Case {
        int deck;
        bool chosen;
    } cases[] = {{2, true}, {2, true}, {-1, false}, {SkillBattleInfo::kDecks, false}};
    for (const Case& c : cases) {
        NetDataManager::Instance()->reset();
        NetDataManager::Instance()->restoreStartState();
        // Noted before the call because a refused choice must leave the deck alone: for -1 and
        // kDecks it is still 2 from the cases before.
        const int before = skills->currentDeck;
        r = chooseSkillDeck(*skills, c.deck);
        EXPECT_EQ(r.applied, c.chosen) << c.deck;
        EXPECT_EQ(skills->currentDeck, c.chosen ? c.deck : before) << c.deck;
        // The current deck chosen again is saved again all the same.
        EXPECT_EQ(NetDataManager::Instance()->pendingSaveData().count("skill_battle"), c.chosen ? 1u : 0u) << c.deck;
        EXPECT_EQ(NetDataManager::Instance()->getUploadCountdown() == 0.0f, c.chosen) << c.deck;
    }
}

// The best skills into an emptied deck: the ranked ones take the open slots in their order;
// nothing ranked is refused with the store's text, yet a deck that held skills is emptied and
// saved (the server would keep them otherwise), and an empty deck is not saved.
TEST_F(HeroActions, TheBestSkillsFillTheDeckAndNothingRankedEmptiesItAllTheSame) {
    SkillBattleInfo* skills = profile->getSkillBattleInfo();
    ASSERT_GE(skills->activeSkills.size(), 2u);
    SkillInfo* first = skills->activeSkills[0].get();
    SkillInfo* second = skills->activeSkills[1].get();
    // Both skills have to be owned before they can be ranked into slots.
    first->level = second->level = 1;
    for (int slot = 0; slot < SkillBattleInfo::kSlots; ++slot) {
        if (SkillInfo* held = skills->getSlot(slot, -1)) skills->removeSlot(held, -1);
        skills->slotOpen[static_cast<std::size_t>(slot)] = 1;
        skills->decks[static_cast<std::size_t>(skills->currentDeck)][static_cast<std::size_t>(slot)] = -1;
    }
    auto saved = [] { return NetDataManager::Instance()->pendingSaveData().count("skill_battle") == 1; };
    // The cases depend on their order, since they share one deck. The first finds it empty, the
    // second fills it, and the third needs those two skills there to have something to remove.
    // With {second, first} the second skill gets slot 0 and the first gets slot 1.
    const struct {
        const char* what;
        std::vector<SkillInfo*> ranked;
        bool applied;
        int text;
        bool saved;
        int firstSlot, secondSlot;
    } cases[] = {
        {"nothing to empty", {}, false, 1556, false, -1, -1},
        {"two ranked", {second, first}, true, 0, true, 1, 0},
        {"nothing ranked", {}, false, 1556, true, -1, -1},
    };
    for (const auto& c : cases) {
        // This clears the save state only; the deck's contents carry over to the next case on
        // purpose.
        NetDataManager::Instance()->reset();
        NetDataManager::Instance()->restoreStartState();
        const ActionResult r = equipBestSkills(*skills, *profile, c.ranked);
        EXPECT_EQ(r.applied, c.applied) << c.what;
        EXPECT_EQ(r.refusalText, c.text) << c.what;
        // Saving is checked apart from applied because the two differ in the last case: it is
        // refused with text 1556 and still saved. The upload below goes with the save, not with
        // applied.
        EXPECT_EQ(saved(), c.saved) << c.what;
        EXPECT_EQ(NetDataManager::Instance()->getUploadCountdown() == 0.0f, c.saved) << c.what;
        EXPECT_EQ(skills->getSlotIdx(first, -1), c.firstSlot) << c.what;
        EXPECT_EQ(skills->getSlotIdx(second, -1), c.secondSlot) << c.what;
    }
}

}  // namespace
