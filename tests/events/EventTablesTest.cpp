#include <typeinfo>

#include "EventsFixture.h"
#include "events/AssetConsumptionEventInfo.h"
#include "events/BingoEventInfo.h"
#include "events/ConsumptionEventInfo.h"
#include "events/DiceEventInfo.h"
#include "events/HuntingEventInfo.h"
#include "events/LevelupEventInfo.h"
#include "events/RouletteEventInfo.h"
#include "events/SevenDaysGrowthEventInfo.h"
#include "events/TreasureBoxLevelupEventInfo.h"
#include "support/LogCapture.h"

namespace eventstest {
namespace {

class EventTables : public EventsFixture {};

const char* saveNameOf(EventInfo* e) {
    if (auto* pass = dynamic_cast<LevelPassEventInfo*>(e)) return pass->config().saveName;
    auto* kept = dynamic_cast<KeptEventInfo*>(e);
    return kept && kept->saveName() ? kept->saveName() : "";
}

TEST_F(EventTables, EachRowBecomesItsKindsEventAndUnknownKindsAreSkipped) {
    auto& list = events()->getEvents();
    ASSERT_EQ(list.size(), 22u);  // 23 rows, one of kind 42
    struct Case {
        int index, id, kind;
        const std::type_info& type;
        const char* saveName;
        const char* name;
    };
    const Case cases[] = {
        {0, 1001, 0, typeid(RouletteEventInfo), "roulette", ""},
        {1, 1002, 1, typeid(SevenDaysGrowthEventInfo), "seven_days", ""},
        {2, 1003, 2, typeid(ConsumptionEventInfo), "", ""},
        {3, 1004, 3, typeid(HuntingEventInfo), "hunting", ""},
        {4, 1005, 4, typeid(LevelupEventInfo), "levelup", ""},
        {5, 1006, 5, typeid(TreasureBoxLevelupEventInfo), "treasurebox_levelup", ""},
        {6, 1007, 6, typeid(DiceEventInfo), "dice_board", ""},
        {7, 1008, 7, typeid(AssetConsumptionEventInfo), "asset_consume", "Gold festival"},
        {8, 1009, 8, typeid(BingoEventInfo), "money_consume", ""},
        {9, 1010, 9, typeid(AssetConsumptionEventInfo), "event", "Jewel festival"},
        {10, 1011, 10, typeid(AssetConsumptionEventInfo), "", "Spending event 10"},
        {19, 1020, 7, typeid(AssetConsumptionEventInfo), "asset_consume", "Second gold festival"},
    };
    for (const Case& c : cases) {
        EventInfo* e = list[c.index].get();
        EXPECT_EQ(e->id, c.id) << c.index;
        EXPECT_EQ(e->kind, c.kind) << c.index;
        EXPECT_EQ(typeid(*e), c.type) << c.index;
        EXPECT_STREQ(saveNameOf(e), c.saveName) << c.index;
        EXPECT_EQ(e->name, c.name) << c.index;
    }
    EXPECT_EQ(list[19]->tableFlag, 1);
    // Kinds 10 to 18 carry their member names and save groups (column 5).
    const auto& shared = events()->getAssetEvents();
    ASSERT_EQ(shared.size(), 9u);
    EXPECT_EQ(shared[0]->getSaveName(), "AE_MAGIC_BOX");
    EXPECT_EQ(shared[0]->saveGroup, 0);
    EXPECT_EQ(shared[1]->getSaveName(), "AE_SKILL_BOOK");
    EXPECT_EQ(shared[1]->saveGroup, 1);
    EXPECT_EQ(shared[8]->getSaveName(), "AE_DRAGON_FRUIT");
}

TEST_F(EventTables, EventsAreOffUntilTimedAndOnStrictlyInsideTheirDays) {
    events()->init();  // a fresh build: nothing timed yet
    for (auto& e : events()->getEvents()) EXPECT_FALSE(e->isOn()) << e->id;
    EXPECT_EQ(events()->getEvent(0), nullptr);

    EventInfo day;
    day.setTime(20260105, 20260105);
    day.calTime();
    // The game clock counts whole seconds.
    struct Case {
        int d, h, mi, s;
        bool on;
    };
    const Case cases[] = {
        {4, 23, 59, 59, false}, {5, 0, 0, 0, false},   {5, 0, 0, 1, true},
        {5, 12, 0, 0, true},    {5, 23, 59, 58, true}, {5, 23, 59, 59, false},
    };
    for (const Case& c : cases) {
        at(2026, 1, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(day.isOn(), c.on) << c.d << " " << c.h << ":" << c.mi << ":" << c.s;
    }
    // The remaining time, and five minutes less (negative in the last five minutes).
    at(2026, 1, 5, 23, 50, 0);
    EXPECT_EQ(day.getRemainTime(), 599);
    EXPECT_EQ(day.getRemainTimeMinus5Min(), 299);
    at(2026, 1, 5, 23, 57, 0);
    EXPECT_EQ(day.getRemainTimeMinus5Min(), -121);
    at(2026, 1, 6, 0, 0, 0);
    EXPECT_EQ(day.getRemainTimeMinus5Min(), 0);
}

TEST_F(EventTables, GetEventAndNamedDocumentsReachTheFirstOfAKind) {
    auto& list = events()->getEvents();
    EXPECT_EQ(events()->getEvent(7), list[7]);   // the earlier of the two running festivals
    EXPECT_EQ(events()->getEvent(0), list[0]);   // not the ended wheel
    EXPECT_EQ(events()->getEvent(6), list[6]);   // not the future board
    EXPECT_EQ(events()->getEvent(19), nullptr);  // no such kind

    Json::Value first;
    first["ID"] = 1008;
    first["PKREWARD"] = Json::UInt64(1234);
    events()->load("asset_consume", first);
    auto* festival = dynamic_cast<KeptEventInfo*>(list[7].get());
    auto* second = dynamic_cast<KeptEventInfo*>(list[19].get());
    EXPECT_TRUE(festival->documentLoaded());
    EXPECT_EQ(app::FT2ULL(festival->packageDailyRewards[0].lastClaimTime), 1234u);
    // The second festival's document reaches the first festival too, which keeps it out.
    Json::Value other;
    other["ID"] = 1020;
    events()->load("asset_consume", other);
    EXPECT_FALSE(second->documentLoaded());
    // A name no event uses is ignored; an ended event still loads.
    events()->load("no_such_save", first);
    Json::Value wheel;
    wheel["ID"] = 1001;
    events()->load("roulette", wheel);
    EXPECT_TRUE(dynamic_cast<KeptEventInfo*>(list[0].get())->documentLoaded());
}

// Both running gold festivals count a spend, but only the first writes "asset_consume": the
// second's document would replace the first's, and a restart hands the name to the first.
TEST_F(EventTables, ASecondRunningEventOfAKindLeavesTheFirstOnesDocumentAlone) {
    at(2026, 1, 1, 12, 0, 0);
    auto& list = events()->getEvents();
    auto* festival = dynamic_cast<AssetConsumptionEventInfo*>(list[7].get());
    auto* second = dynamic_cast<AssetConsumptionEventInfo*>(list[19].get());
    ASSERT_TRUE(festival && second && festival->isOn() && second->isOn());
    ASSERT_EQ(festival->assetType, second->assetType);
    EXPECT_TRUE(events()->ownsSaveName(festival));
    EXPECT_FALSE(events()->ownsSaveName(second));

    UserDataManager::Instance()->getPlayerBattleInfo()->set(PlayerBattleInfo::ACCOUNT_LEVEL, 99);
    events()->updateQuest(7, festival->assetType, -400);
    const Json::Value written = pending("asset_consume");
    EXPECT_EQ(written["ID"].asInt(), 1008);
    EXPECT_EQ(written["TO"].asString(), "400");
    EXPECT_EQ(second->getSaveData()["TO"].asString(), "400") << "the second still counts";

    // The restart's routing gives the first festival back its total.
    festival->totalSpent = 0;
    events()->load("asset_consume", written);
    EXPECT_EQ(festival->getSaveData()["TO"].asString(), "400");
}

TEST_F(EventTables, TheSharedDocumentsHoldTheRunningSpendingEventsOfTheirGroup) {
    // Nothing running: the null document.
    at(2026, 6, 1, 12, 0, 0);
    events()->saveAssetConsume(0);
    ASSERT_TRUE(isPending("asset_consume3"));
    EXPECT_TRUE(pending("asset_consume3").isNull());

    at(2026, 1, 1, 12, 0, 0);
    events()->saveAssetConsume(0);
    const Json::Value group0 = pending("asset_consume3");
    EXPECT_EQ(group0.getMemberNames(), (std::vector<std::string>{"AE_DRAGON_FRUIT", "AE_MAGIC_BOX",
                                                                 "AE_RUNE_MAGIC_STONE", "AE_TAMSEL_BOOK", "AE_WING"}));
    EXPECT_EQ(group0["AE_MAGIC_BOX"]["ID"].asInt(), 1011);
    // A kind's own save goes through its group's document.
    events()->getAssetEvents()[1]->save();
    ASSERT_TRUE(isPending("asset_consume4"));
    EXPECT_EQ(pending("asset_consume4")["AE_SKILL_BOOK"]["ID"].asInt(), 1012);

    // Unknown members are ignored, the known ones load, mistyped ones change nothing.
    Json::Value download;
    download["AE_GONE"]["ID"] = 999;
    download["AE_MAGIC_BOX"]["ID"] = 1011;
    download["AE_MAGIC_BOX"]["PKREWARD_1"] = Json::UInt64(777);
    download["AE_TAMSEL_BOOK"]["ID"] = 1013;
    download["AE_TAMSEL_BOOK"]["PKREWARD"] = "soon";
    events()->load("asset_consume3", download);
    AssetConsumptionEventInfo* box = events()->getAssetEvents()[0];
    AssetConsumptionEventInfo* book = events()->getAssetEvents()[2];
    EXPECT_TRUE(box->documentLoaded());
    EXPECT_EQ(app::FT2ULL(box->packageDailyRewards[1].lastClaimTime), 777u);
    EXPECT_TRUE(book->documentLoaded());
    EXPECT_TRUE(book->isCanPackageDailyReward());  // the built claim time stays
    events()->load("asset_consume4", Json::Value("not an object"));
}

TEST_F(EventTables, EventDocumentsRoundTrip) {
    auto& list = events()->getEvents();
    // The hunting timer (the spending events' own documents: ConsumeEventTest, the wheel's:
    // RouletteEventTest, the passes': LevelPassTest).
    for (int index : {3}) {
        auto* e = dynamic_cast<KeptEventInfo*>(list[index].get());
        ASSERT_NE(e, nullptr) << index;
        Json::Value doc;
        doc["ID"] = e->id;
        doc["QUEST"]["TIME"] = Json::UInt64(42);  // a member of the kind's own, kept as it came
        for (int set = 0; set < e->packageSetsUsed(); ++set)
            doc[KeptEventInfo::claimKey(set)] = Json::UInt64(100 + set);
        if (dynamic_cast<HuntingEventInfo*>(e)) {  // the hunting timer's own members
            doc["REMAIN_TIME"] = Json::Int64(120);
            doc["REMAIN_START_TIME"] = Json::UInt64(0);
        }
        e->load(doc);
        EXPECT_EQ(e->getSaveData(), doc) << index;
        // A document of another event id changes nothing.
        Json::Value foreign = doc;
        foreign["ID"] = 1;
        foreign["QUEST"]["TIME"] = Json::UInt64(43);
        e->load(foreign);
        EXPECT_EQ(e->getSaveData(), doc) << index;
    }
}

}  // namespace
}  // namespace eventstest
