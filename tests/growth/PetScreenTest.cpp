/*
 * Drives the lobby's pet screen the way a player would and checks the outcome in the pet list, the
 * held items, the pending save and the drawn texts. Most tests hatch pets and give items first,
 * then open the tab and press buttons found by sheet row and frame in the last frame drawn. Where
 * a test sets a screen field or calls a handler directly, it draws a frame before looking for a
 * button or text that depends on it. Popups are read through the shared box and have to be hidden
 * or answered before the next step.
 */
#include "castle/CastleDragonNestInfo.h"
#include "castle/CastleManager.h"
#include "castle/EggInfo.h"
#include "growth/LobbyPet.h"
#include "growth/PetManager.h"
#include "growth/RideFixture.h"
#include "player/LogManager.h"

namespace ridetest {
namespace {

// "velmarch_menu2" rows 90 (the panel) and 91 (the popups).
constexpr int kPanel = 90, kPopup = 91;
// Frames looked up in row kPanel. An action that is unavailable can be drawn with another frame,
// so the absence of one of these does not mean that nothing is drawn there.
constexpr int kSkillTab = 6, kEvolutionTab = 8, kFeedOne = 10, kFeedAll = 11, kEquip = 12, kUnequip = 13, kPrev = 14,
              kNext = 15, kList = 16, kNest = 17, kInject = 21, kEvolve = 23, kChooseMaterial = 25;
// Frames looked up in row kPopup. The numbers are separate from the panel's, so a frame has to be
// paired with its own row.
constexpr int kExtract = 4, kClose = 1, kConfirm = 9;

class PetScreen : public RideScreen {
protected:
    // The base has to run first: it creates the lobby and the profile that both pointers are taken
    // from. A fatal assertion here keeps the test body from running with a null screen.
    void SetUp() override {
        RideScreen::SetUp();
        pets = profile->getPetManager();
        screen = lobby()->lobbyPet;
        ASSERT_NE(screen, nullptr);
    }
    // Puts a pet straight into the list, without an egg. The order of the calls matters: the first
    // one hatched is the one the screen selects when it opens.
    PlayerInfo* hatch(int id) { return pets->addPet(pets->createPet(id)); }
    void open() {
        main()->setState(LobbyMain::kTabPet);
        driver->frame();
        // A fatal assertion in a helper leaves only the helper, so the test body would still go on
        // after this fails.
        ASSERT_EQ(main()->state, LobbyMain::kTabPet);
        settle();
    }
    // Asks only whether the button was drawn; a disabled one counts as well. Use press() or the
    // enabled flag to learn whether it can be used.
    bool has(int row, int frame) const { return button(screen->menu2Ani, row, frame) != nullptr; }
    // False when the button is missing from the last frame or disabled, so ASSERT_TRUE(press(...))
    // also proves that the action was on offer.
    bool press(int row, int frame) {
        if (!tap(screen->menu2Ani, row, frame)) return false;
        settle();
        return true;
    }
    // Adds a skill that no pet carries. The rate is in hundredths of a percent: 100 reads as 1.00%
    // on the skill tab.
    BuffInfo* freeSkill(int id, int rate, int value) {
        auto skill = std::make_unique<BuffInfo>();
        skill->set(BuffInfo::SOURCE, BuffInfo::SOURCE_DRAGON_SKILL);
        skill->set(BuffInfo::DATA_ID, id);
        skill->set(BuffInfo::DISPLAY, rate);
        skill->set(BuffInfo::VALUE, value);
        skill->calBaseStat(0);
        // Read before the push, so the first skill gets 700 and the second 701. The ids stay
        // distinct as long as no skill leaves the list between two calls.
        skill->uniqueId = 700 + pets->extraSkills.size();
        pets->extraSkills.push_back(std::move(skill));
        // The list owns the skill through a smart pointer, so the raw pointer survives growth of
        // the list, but it should not be used once the skill has been taken out.
        return pets->extraSkills.back().get();
    }
    PetManager* pets = nullptr;
    LobbyPet* screen = nullptr;
};

// With no pets a tab press still works as a press, but it opens a popup and leaves the tab on
// level-up. The nest button is the way out, to the castle tab.
TEST_F(PetScreen, WithoutPetsOnlyTheHeaderHelpFoodAndNestShowAndTheOtherTabsRefuse) {
    give(kFood, 1234);
    open();
    EXPECT_TRUE(has(kPanel, kNest));
    EXPECT_FALSE(has(kPanel, kFeedOne));
    EXPECT_FALSE(has(kPanel, kEquip));
    EXPECT_FALSE(has(kPanel, kList));
    EXPECT_TRUE(shows("1,234"));
    capture("pet-empty");
    for (int tab : {kSkillTab, kEvolutionTab}) {
        ASSERT_TRUE(press(kPanel, tab));
        EXPECT_TRUE(box()->isOpen);
        EXPECT_EQ(box()->message, "Hatch a pet first");
        EXPECT_EQ(screen->tab, LobbyPet::kTabLevelup);
        // The popup has to go before the next tab is pressed, or the second round could find the
        // first round's message still open.
        box()->doHideButton();
        settle();
    }
    ASSERT_TRUE(press(kPanel, kNest));
    EXPECT_EQ(main()->state, LobbyMain::kTabCastle);
}

// Feeding stops at the level's need. With 1 held of the 2 needed, all of it goes and progress is
// 1; with 10 held, only the missing 1 goes, leaving 9 at level 2 with progress back at 0.
TEST_F(PetScreen, FeedAllSpendsWhatIsHeldOrExactlyWhatIsMissingAndGainsOneLevelAtMost) {
    PlayerInfo* pet = hatch(710010);  // level 1 needs 2
    give(kFood, 1);
    open();
    EXPECT_TRUE(shows("Lv.2"));
    // Level 2's row holds 200 and the pet's own row 1000: (200 + 1000) / 100 = 12.00.
    EXPECT_TRUE(shows("12.00%")) << "the next level's share";
    ASSERT_TRUE(press(kPanel, kFeedAll));
    EXPECT_EQ(held(kFood), 0);
    EXPECT_EQ(pet->level, 1);
    EXPECT_EQ(pet->levelupProgress, 1);

    give(kFood, 10);
    ASSERT_TRUE(press(kPanel, kFeedAll));
    EXPECT_EQ(held(kFood), 9) << "one was missing";
    EXPECT_EQ(pet->level, 2);
    EXPECT_EQ(pet->levelupProgress, 0);
    const Json::Value& logs = LogManager::Instance()->getLogs();
    EXPECT_EQ(logs[logs.size() - 1]["log"]["LV"], 2);
    // The save keeps each pet as an array under its unique id, with the level at index 1.
    EXPECT_EQ(testsupport::pendingSave("player_battle")["DRAGON"][std::to_string(pet->uniqueId)][1], 2);
    ASSERT_TRUE(press(kPanel, kFeedOne));
    EXPECT_EQ(pet->levelupProgress, 1);
    EXPECT_EQ(held(kFood), 8);
    capture("pet-levelup");
}

TEST_F(PetScreen, AtTheTopLevelTheFieldsReadMaxTheShareHasNoPercentAndFeedingIsInert) {
    PlayerInfo* pet = hatch(710010);
    pet->level = 3;
    // The level was set by hand, so the stats have to be worked out again before the screen shows
    // them.
    pet->calBaseStat(nullptr, 1.0f);
    give(kFood, 5);
    open();
    EXPECT_GE(driver->countTexts("Lv.MAX"), 3);
    EXPECT_TRUE(shows("13.00")) << "(300 + 1000) / 100";
    EXPECT_FALSE(shows("13.00%"));
    const testsupport::ScreenDriver::Button* feed = button(screen->menu2Ani, kPanel, kFeedOne);
    ASSERT_NE(feed, nullptr);
    EXPECT_FALSE(feed->enabled);
    // press() would refuse a disabled button, so the handlers are called directly to prove that
    // they refuse by themselves and spend no food.
    screen->doButtonPetUpgrade();
    screen->doButtonPetAllUpgrade();
    EXPECT_EQ(held(kFood), 5);
    EXPECT_EQ(pet->level, 3);
}

// The first pet in the list has no previous button and the last has no next. Equipping writes the
// pet's unique id to the pending save, and id 0 stands for no pet equipped.
TEST_F(PetScreen, EquipJoinsTheBattleAndBrowsingMovesAlongTheList) {
    PlayerInfo* first = hatch(710010);
    PlayerInfo* second = hatch(710011);
    open();
    EXPECT_EQ(screen->selectedPet, first);
    EXPECT_FALSE(has(kPanel, kPrev));
    ASSERT_TRUE(press(kPanel, kNext));
    EXPECT_EQ(screen->selectedPet, second);
    EXPECT_FALSE(has(kPanel, kNext));
    ASSERT_TRUE(press(kPanel, kEquip));
    EXPECT_EQ(pets->equippedPetId, second->uniqueId);
    EXPECT_EQ(testsupport::pendingSave("player_battle")["PET_USEID"].asString(), std::to_string(second->uniqueId));
    EXPECT_TRUE(shows("Unequip"));
    ASSERT_TRUE(press(kPanel, kUnequip));
    EXPECT_EQ(pets->equippedPetId, 0u);
}

TEST_F(PetScreen, InjectingASkillThePetCarriesIsRefusedAndAnotherFillsTheOpenSlot) {
    PlayerInfo* pet = hatch(710011);  // grade 1: slot 1 opens
    freeSkill(720010, 0, 150);        // the innate skill's id
    BuffInfo* roar = freeSkill(720011, 100, 0);
    open();
    ASSERT_TRUE(press(kPanel, kSkillTab));
    ASSERT_EQ(screen->tab, LobbyPet::kTabSkill);
    // Nothing was picked on the tab, so the first free skill is the one tried, and the pet already
    // has 720010 from birth. The refusal must not use the skill up.
    ASSERT_TRUE(press(kPanel, kInject));
    EXPECT_EQ(box()->message, "Already known");
    box()->doHideButton();
    settle();
    EXPECT_EQ(pets->extraSkills.size(), 2u);

    // Selecting through the handler draws nothing by itself; the frame after it is what the text
    // check reads.
    screen->doButtonSelectSkill(roar);
    driver->frame();
    EXPECT_TRUE(shows("Stun 1.00%"));
    ASSERT_TRUE(press(kPanel, kInject));
    EXPECT_EQ(box()->message, "Inject?");
    ASSERT_TRUE(answerYes());
    EXPECT_EQ(pet->abilities[1].getInt(BuffInfo::DATA_ID), 720011);
    EXPECT_EQ(pets->extraSkills.size(), 1u);
    // The injected skill was the selected one and has left the list, so the selection has to move
    // to one that still exists.
    EXPECT_EQ(screen->selectedSkill, pets->extraSkills[0].get()) << "the first free skill";
    driver->frame();
    const testsupport::ScreenDriver::Button* inject = button(screen->menu2Ani, kPanel, 22);
    EXPECT_NE(inject, nullptr) << "no open slot left: greyed";
    capture("pet-skill");
}

// Both pets share one id, so each would be material for the other if the equipped one were not
// excluded.
TEST_F(PetScreen, TheEquippedPetIsNeverMaterialNorExtractableAndTheLastExtractionLeavesNone) {
    PlayerInfo* worn = hatch(710010);
    PlayerInfo* spare = hatch(710010);
    pets->equippedPetId = worn->uniqueId;
    open();
    // Evolution: the spare is the main pet's only identical one but the worn pet is main.
    ASSERT_TRUE(press(kPanel, kEvolutionTab));
    EXPECT_EQ(screen->evolutionMain, worn);
    // The size is tested first, so an empty list fails the check instead of being indexed.
    EXPECT_TRUE(screen->materialCandidates().size() == 1u && screen->materialCandidates()[0] == spare);
    screen->doButtonSelectEvolutionMain(spare);
    EXPECT_TRUE(screen->materialCandidates().empty()) << "the equipped pet is never material";
    driver->frame();
    ASSERT_TRUE(press(kPanel, kChooseMaterial));
    EXPECT_EQ(box()->message, "No material");
    box()->doHideButton();
    settle();

    // The pet list: the worn pet's extract button is greyed.
    screen->doButtonTap(LobbyPet::kTabLevelup);
    screen->selectedPet = worn;
    driver->frame();
    ASSERT_TRUE(press(kPanel, kList));
    ASSERT_EQ(screen->scene, LobbyPet::kScenePetList);
    // The greyed button uses another frame, so the usable one is not found.
    EXPECT_FALSE(has(kPopup, kExtract));
    EXPECT_TRUE(shows("2/50"));
    capture("pet-list");
    screen->doButtonPetSelect(spare);
    driver->frame();
    ASSERT_TRUE(press(kPopup, kExtract));
    EXPECT_EQ(box()->message, "Extract?");
    ASSERT_TRUE(answerYes());
    EXPECT_EQ(screen->scene, LobbyPet::kSceneExtractionResult);
    EXPECT_EQ(pets->pets.size(), 1u);
    EXPECT_EQ(pets->extraSkills.size(), 1u);
    EXPECT_EQ(screen->selectedPet, worn);
    capture("pet-extracted");
    // The result scene is closed by a tap in the middle of the screen, not by a button.
    driver->tap(g->centerX, g->centerY);
    settle();
    EXPECT_EQ(screen->scene, LobbyPet::kSceneNone);

    // The last pet.
    pets->equippedPetId = 0;
    ASSERT_TRUE(press(kPanel, kList));
    ASSERT_TRUE(press(kPopup, kExtract));
    ASSERT_TRUE(answerYes());
    EXPECT_TRUE(pets->pets.empty());
    EXPECT_EQ(screen->selectedPet, nullptr);
    driver->tap(g->centerX, g->centerY);
    settle();
    EXPECT_TRUE(has(kPanel, kNest));
}

TEST_F(PetScreen, EvolvingAGradeOneToGradeTwoLeavesTheCandidatesAndClearsTheMainSlot) {
    // This local hides the fixture's main() for the rest of the test, so the lobby's state cannot
    // be read through it here.
    PlayerInfo* main = hatch(710011);
    PlayerInfo* material = hatch(710011);
    hatch(710010);
    main->level = 2;
    main->calBaseStat(nullptr, 1.0f);
    open();
    // Selects the pet about to be used up, so that the later check shows the selection moving to a
    // surviving pet.
    screen->selectedPet = material;
    ASSERT_TRUE(press(kPanel, kEvolutionTab));
    EXPECT_EQ(screen->evolutionCandidates.size(), 3u);
    ASSERT_EQ(screen->evolutionMain, main);
    EXPECT_FALSE(has(kPanel, kEvolve));
    ASSERT_TRUE(press(kPanel, kChooseMaterial));
    ASSERT_EQ(screen->scene, LobbyPet::kSceneMaterial);
    EXPECT_EQ(screen->evolutionMaterial, material);
    EXPECT_TRUE(shows("Material"));
    capture("pet-material");
    ASSERT_TRUE(press(kPopup, kConfirm));
    EXPECT_EQ(screen->scene, LobbyPet::kSceneNone);
    EXPECT_EQ(screen->evolutionMaterial, material) << "the confirm keeps it";
    ASSERT_TRUE(press(kPanel, kEvolve));
    EXPECT_EQ(box()->message, "Evolve?");
    ASSERT_TRUE(answerYes());
    // The main pet changes its id in place, so the pointer stays good and the level is kept. The
    // material has left the list and its pointer must not be followed any more.
    EXPECT_EQ(main->getInt(PlayerInfo::DATA_ID), 710012);
    EXPECT_EQ(main->level, 2);
    EXPECT_EQ(pets->pets.size(), 2u);
    EXPECT_EQ(screen->selectedPet, main) << "the selection was the material";
    EXPECT_EQ(screen->scene, LobbyPet::kSceneEvolutionResult);
    EXPECT_TRUE(shows("Gold wyrm"));
    capture("pet-evolved");
    ASSERT_TRUE(press(kPopup, kClose));
    EXPECT_EQ(screen->scene, LobbyPet::kSceneNone);
    EXPECT_EQ(screen->evolutionMain, nullptr);
    // Of three pets one was used up and one became 710012, whose row names no next pet; only the
    // 710010 remains.
    EXPECT_EQ(screen->evolutionCandidates.size(), 1u) << "the grade-2 pet left the candidates";
}

// The hatched egg is built by hand and the list filled to its capacity of 50. Taking the dragon
// then has to fail without emptying the nest slot, or the pet would be lost.
TEST_F(PetScreen, AFullPetListKeepsTheDragonInItsEggAndTheNestsPopupLeadsToThePetScreen) {
    CastleDragonNestInfo* nest = UserDataManager::Instance()->getCastleManager()->getDragonNestInfo();
    nest->eggs[0] = std::make_unique<EggInfo>();
    nest->eggs[0]->eggId = 700001;
    nest->eggs[0]->calBaseStat();
    nest->eggs[0]->petId = 710010;
    nest->eggs[0]->state = EggInfo::HATCHED;
    for (int i = 0; i < LobbyPet::kCapacity; ++i) hatch(710010);
    pets->open = 1;
    EXPECT_EQ(nest->takeDragon(0), CastleDragonNestInfo::Result::TooManyPets);
    EXPECT_NE(nest->getEgg(0), nullptr);
    ASSERT_TRUE(answerYes());
    // open() is never called here: answering the popup is what switches the tab.
    EXPECT_EQ(main()->state, LobbyMain::kTabPet);
    ASSERT_TRUE(press(kPanel, kList));
    EXPECT_TRUE(shows("50/50"));
}

}  // namespace
}  // namespace ridetest
