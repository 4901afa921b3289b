// The gem states of the god weapon tab as a player meets them: gem equip with its detail
// popup, and gem level-up with its materials and sort list.
#include <algorithm>

#include "growth/GodWeaponFixture.h"

namespace growthtest {
namespace {

using GW = LobbyGodWeapon;

// Gems, as the "gem" document holds them: [grade, kind, slot, equip slot, level, [main row,
// [sub row, value]], lock, exp]. The target (index 0) is worn in slot 0; index 1 is another
// slot-0 gem; 2 to 7 are free slot-1 gems of grades 2, 4, 3, 2 (locked), 3 and 5 (level 2 with
// 10 experience, no exp row: worth 10); index 8 is worn in slot 3.
const char* const kGems = R"([
    [3, 0, 0, 0, 1, [0, [0, 100]], 0, 0],
    [2, 1, 0, -1, 1, [6, [0, 100]], 0, 0],
    [2, 0, 1, -1, 1, [1, [0, 100]], 0, 0],
    [4, 1, 1, -1, 1, [7, [0, 100]], 0, 0],
    [3, 2, 1, -1, 1, [13, [0, 100]], 0, 0],
    [2, 0, 1, -1, 1, [1, [0, 100]], 1, 0],
    [3, 0, 1, -1, 1, [1, [0, 100]], 0, 0],
    [5, 0, 1, -1, 2, [1, [0, 100]], 0, 10],
    [2, 0, 3, 3, 1, [3, [0, 100]], 0, 0]])";

class GemTab : public GodWeaponScreen {
protected:
    void SetUp() override {
        GodWeaponScreen::SetUp();
        Json::Value doc;
        Json::Reader().parse(kGems, doc);
        ASSERT_TRUE(gems()->load(doc));
        NetDataManager::Instance()->reset();
        open();
        ASSERT_TRUE(tapTab(1));
        driver->advance(0.5f);
    }
    GemInfo* gem(int i) const { return gems()->gems[static_cast<std::size_t>(i)].get(); }
    // Taps a slot's equip cell (occupied: the detail popup; empty: the slot filter).
    bool tapSlot(int slot) { return tap(GW::kRowGem, GW::kGemSlotCell, slot); }
    // Taps the nth gem of the state's list.
    bool tapListGem(int nth, int frame = GW::kGemCell) {
        if (!tap(GW::kRowGem, frame, nth)) return false;
        driver->advance(0.5f);
        return true;
    }
    void openLevelup() {
        ASSERT_TRUE(tapSlot(0));
        driver->advance(0.5f);
        ASSERT_EQ(screen()->scene, GW::kSceneGemDetail);
        ASSERT_TRUE(tap(GW::kRowGemInfo, GW::kInfoLevelup));
        driver->advance(0.5f);
        ASSERT_EQ(screen()->state, GW::kStateGemLevelup);
        ASSERT_EQ(screen()->scene, GW::kSceneMain);
        ASSERT_EQ(screen()->detailGem, gem(0));
    }
    std::vector<GemInfo*> materials() const { return gems()->filtered; }
};

TEST_F(GemTab, TheEquipStateListsTheSlotsGemsWithTheirPopInAndTheSummedAbilities) {
    capture("gem-equip");
    EXPECT_EQ(gems()->filtered, (std::vector<GemInfo*>{gem(0), gem(1)})) << "slot 0 first";
    for (const auto& b : gems()->equipGemBuffs()) EXPECT_TRUE(hasText(b->name + "  " + b->valueText)) << b->name;
    // The red dots: slot 1 is empty and has gems; slot 2 has none; slot 0 is taken.
    EXPECT_TRUE(gems()->slotRedDots[1]);
    EXPECT_FALSE(gems()->slotRedDots[2]);
    EXPECT_FALSE(gems()->slotRedDots[0]);

    // The filter to slot 1: its six gems pop in one by one, 0.02 s apart.
    ASSERT_TRUE(tap(GW::kRowGem, GW::kGemFilterOff, 0));
    EXPECT_EQ(screen()->slotFilter, 1);
    EXPECT_EQ(gems()->filtered.size(), 6u);
    driver->advance(0.5f);
    int shown = 0;
    for (const auto& b : driver->buttons())
        shown += b.anim == screen()->menuAni && b.row == GW::kRowGem && b.frame == GW::kGemCell;
    EXPECT_EQ(shown, 6);
    EXPECT_FLOAT_EQ(GW::iconScale(3, 0.06f, 0.75f), 0.0f);
    EXPECT_FLOAT_EQ(GW::iconScale(3, 0.07f, 0.75f), 0.1f);
    EXPECT_FLOAT_EQ(GW::iconScale(0, 1.0f, 0.75f), 0.75f);

    // An empty slot's cell takes the filter there.
    ASSERT_TRUE(tapSlot(2));
    EXPECT_EQ(screen()->slotFilter, 2);
    EXPECT_TRUE(gems()->filtered.empty());
    EXPECT_EQ(screen()->scene, GW::kSceneMain);
}

TEST_F(GemTab, EquippingFromTheDetailReplacesTheWornGemAndThePopupShowsIt) {
    ASSERT_TRUE(tapListGem(1));  // gem 1, over gem 0 worn in slot 0
    ASSERT_EQ(screen()->scene, GW::kSceneGemDetail);
    ASSERT_EQ(screen()->detailGem, gem(1));
    capture("gem-compare");
    EXPECT_TRUE(hasText("EQUIPPED")) << "the worn gem's panel has no buttons";
    EXPECT_EQ(gems()->setLevel(0), 0);
    LobbyManager::Instance()->setBeforePower();  // the hero recomputed with the loaded gems
    const RXInteger before = UserDataManager::Instance()->getTotalPower();
    ASSERT_TRUE(tap(GW::kRowGemInfo, GW::kInfoEquip));
    EXPECT_LT(UserDataManager::Instance()->getTotalPower(), before) << "kind 0's set bonus is gone from the army";
    EXPECT_EQ(gems()->equipped(0), gem(1));
    EXPECT_EQ(gem(0)->equipSlot(), -1);
    EXPECT_EQ(gems()->setLevel(0), -1) << "one gem of kind 0 is left on";
    EXPECT_EQ(saved().count("gem"), 1u);
    EXPECT_EQ(screen()->scene, GW::kSceneGemDetail) << "the popup stays";
    EXPECT_NE(button(GW::kRowGemInfo, GW::kInfoUnequip), nullptr);
    EXPECT_EQ(button(GW::kRowGemInfo, GW::kInfoEquip), nullptr);
    EXPECT_FALSE(hasText("EQUIPPED")) << "no second panel now";

    ASSERT_TRUE(tap(GW::kRowGemInfo, GW::kInfoUnlocked));
    EXPECT_TRUE(gem(1)->lock);
    EXPECT_EQ(saved()["gem"][1][6].asInt(), 1);
    // A tap outside the panel closes it.
    driver->tap(5.0f, g->height / 2.0f);
    driver->advance(0.5f);
    EXPECT_EQ(screen()->scene, GW::kSceneMain);
    EXPECT_EQ(screen()->state, GW::kStateGemEquip);
}

TEST_F(GemTab, TheLevelupListsOnlyFreeGemsHighestGradeFirstAndPreviewsTheSelection) {
    openLevelup();
    capture("gem-levelup");
    // Not the target, the locked gem 5 or the worn gem 8.
    EXPECT_EQ(materials(), (std::vector<GemInfo*>{gem(7), gem(3), gem(4), gem(6), gem(1), gem(2)}));
    EXPECT_TRUE(hasText("ALL"));
    // Everything: 10 + 200 + 150 + 150 + 100 + 100 = 710 against needs of 150, 170, 190, 210.
    ASSERT_TRUE(tap(GW::kRowGemLevel, GW::kLevelAll));
    EXPECT_EQ(screen()->materialCount, 6);
    EXPECT_EQ(screen()->previewGem->level(), 4);
    EXPECT_EQ(screen()->previewGem->exp(), 200);
    EXPECT_TRUE(hasText("200 / 210"));
    EXPECT_TRUE(hasText("Lv.5")) << "the preview's next level";
    // The ability values are the preview's (level 4) and the next level's: their columns say so.
    EXPECT_TRUE(hasText("Lv.4")) << "the preview's level heads its value column";
    // Taking them all out again returns the preview to the target.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(tap(GW::kRowGem, GW::kGemCell, i));
    EXPECT_EQ(screen()->materialCount, 0);
    EXPECT_EQ(screen()->previewGem->level(), 1);
    EXPECT_EQ(screen()->previewGem->exp(), 0);
    EXPECT_EQ(gem(0)->level(), 1) << "only the preview moved";
}

TEST_F(GemTab, ChoosingAGradeListsThatGradeAndLowerAndClearsTheSelection) {
    openLevelup();
    ASSERT_TRUE(tap(GW::kRowGemLevel, GW::kLevelAll));
    ASSERT_TRUE(tap(GW::kRowGemLevel, GW::kLevelSort));
    ASSERT_TRUE(screen()->sortListOpen);
    driver->advance(0.4f);
    EXPECT_EQ(button(GW::kRowGemLevel, GW::kLevelAll), nullptr) << "the list takes the input";
    ASSERT_TRUE(tap(GW::kRowGemLevel, GW::kLevelSortEntry, 3));  // ALL, grade 2, 3, 4
    EXPECT_FALSE(screen()->sortListOpen);
    EXPECT_EQ(screen()->sortType, 4);
    EXPECT_EQ(materials(), (std::vector<GemInfo*>{gem(3), gem(4), gem(6), gem(1), gem(2)}));
    EXPECT_EQ(screen()->materialCount, 0);
    for (GemInfo* m : materials()) EXPECT_FALSE(m->material);
    EXPECT_EQ(screen()->previewGem->level(), 1);
    EXPECT_EQ(screen()->sortButtonText, LobbyManager::Instance()->getGradeTitle(4));
    // A tap beside the list closes it and keeps the sort.
    ASSERT_TRUE(tap(GW::kRowGemLevel, GW::kLevelSort));
    driver->tap(5.0f, 5.0f + g->height / 3.0f);
    EXPECT_FALSE(screen()->sortListOpen);
    EXPECT_EQ(screen()->sortType, 4);
}

TEST_F(GemTab, LevellingDeletesExactlyTheMarkedGemsAndUpdatesTheWornTargetsAbilities) {
    openLevelup();
    BuffInfo* attack = nullptr;
    auto attackBonus = [&] {
        for (const auto& b : gems()->equipGemBuffs())
            if (b->getInt(BuffInfo::TYPE) == 25) return b->getInt(BuffInfo::VALUE);
        return -1;
    };
    (void)attack;
    EXPECT_EQ(attackBonus(), 15 + 300) << "the target's main ability and kind 0's set";
    const Json::ArrayIndex before = static_cast<Json::ArrayIndex>(gems()->gems.size());
    GemInfo* first = materials()[0];   // gem 7, worth 10
    GemInfo* second = materials()[1];  // gem 3, worth 200
    GemInfo* kept = gem(4);
    ASSERT_TRUE(tap(GW::kRowGem, GW::kGemCell, 0));
    ASSERT_TRUE(tap(GW::kRowGem, GW::kGemCell, 1));
    EXPECT_TRUE(first->material && second->material);
    NetDataManager::Instance()->reset();
    ASSERT_TRUE(tap(GW::kRowGemLevel, GW::kLevelButton));
    EXPECT_EQ(gems()->gems.size(), before - 2);
    for (const auto& g : gems()->gems) {
        EXPECT_NE(g.get(), first);
        EXPECT_NE(g.get(), second);
    }
    EXPECT_EQ(gem(0)->level(), 2);
    EXPECT_EQ(gem(0)->exp(), 60);
    EXPECT_EQ(attackBonus(), 16 + 300) << "15 + 15 x 1000 / 10000, truncated";
    ASSERT_EQ(saved().count("gem"), 1u);
    EXPECT_EQ(saved()["gem"].size(), before - 2);
    EXPECT_EQ(saved()["gem"][0][4].asInt(), 2);
    EXPECT_EQ(screen()->materialCount, 0);
    EXPECT_NE(std::find(materials().begin(), materials().end(), kept), materials().end());
    EXPECT_TRUE(screen()->levelupEffect);
    // Nothing selected: the button does nothing.
    NetDataManager::Instance()->reset();
    ASSERT_TRUE(tap(GW::kRowGemLevel, GW::kLevelButton));
    EXPECT_EQ(saved().count("gem"), 0u);
}

}  // namespace
}  // namespace growthtest
