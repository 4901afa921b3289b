/*
 * Checks the hero battle record's clock rules and its file format. The clock test freezes game
 * time and asks a fresh record what is allowed at that moment. The file tests share a record from
 * UserDataManager with four units and five open slots, which fill loads with distinct values. save
 * and load work on the enciphered application file, writeFile and readFile on plain bytes, so
 * bytes built by hand pass through scrambled and writeRaw before load can read them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <vector>

#include "engine/CCipher.h"
#include "engine/RXFile.h"
#include "growth/HeroBattleInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerStateScope.h"
#include "player/UserDataManager.h"
#include "support/ByteWriter.h"
#include "support/ScopedClock.h"

namespace {

// Unix seconds of a moment on the game clock (UTC + 9 h).
long long gameTime(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    std::tm t{};
    // tm counts years from 1900 and months from 0.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // timegm reads the fields as UTC whatever the machine's time zone, and taking off nine hours
    // turns game time into UTC: midnight on 2 March becomes 15:00 UTC on 1 March.
    return static_cast<long long>(timegm(&t)) - 9 * 3600;
}

TEST(HeroBattleClock, TheBattleClosesEarlySaturdayAndTheListReloadsByQuarterDay) {
    // 2024-03-02 is a Saturday.
    const struct {
        int day, hour, minute, second;
        bool canBattle;
        int resetTime;
    } cases[] = {
        {2, 0, 0, 0, false, 21600},   {2, 1, 59, 0, false, 21600}, {2, 2, 0, 0, true, 21600},
        {3, 0, 30, 0, true, 21600},   {2, 5, 59, 59, true, 21600}, {2, 6, 0, 0, true, 43200},
        {2, 17, 59, 59, true, 64800}, {2, 23, 0, 0, true, 86400},
    };
    for (const auto& c : cases) {
        // The clock is set before the record is made, because the record takes its first reload
        // time from it.
        testsupport::ScopedClock clock(gameTime(2024, 3, c.day, c.hour, c.minute, c.second));
        HeroBattleInfo record;
        EXPECT_EQ(record.canBattle(), c.canBattle) << c.day << " " << c.hour << ":" << c.minute;
        EXPECT_EQ(record.getResetTime(), c.resetTime) << c.hour << ":" << c.minute << ":" << c.second;
    }
    testsupport::ScopedClock clock(gameTime(2024, 3, 2, 5));
    HeroBattleInfo record;
    // From 05:00 to the 06:00 boundary is one hour.
    EXPECT_EQ(record.getRemainTimeToReloadBattleInfo(), 3600);
    EXPECT_TRUE(record.canResetToReloadBattleInfo()) << "made with a reload time a day back";
    EXPECT_TRUE(record.canReciveRanking()) << "no rows yet";
    BattleRankingInfo row;
    record.rankingRows.push_back(new BattleRankingInfo(row));
    // With a row present, the time of the last fetch decides: refused at the same instant, allowed
    // 601 seconds later.
    record.lastRankingFetch = app::FTGetNow();
    EXPECT_FALSE(record.canReciveRanking());
    clock.clock().advanceSeconds(601);
    EXPECT_TRUE(record.canReciveRanking());
}

class HeroBattleFile : public ::testing::Test {
protected:
    // Monday, 10:00 game time. Declared before scope, so time is already fixed when the player
    // state is set up and stays fixed until that state has been torn down.
    testsupport::ScopedClock clock{gameTime(2024, 3, 4, 10)};
    testsupport::PlayerStateScope scope;
    // Borrowed from UserDataManager in SetUp; the fixture does not delete it.
    HeroBattleInfo* record = nullptr;

    void SetUp() override {
        UserDataManager* user = UserDataManager::Instance();
        user->getPlayerBattleInfo()->init();
        for (int i = 0; i < 4; ++i) user->getPlayerBattleInfo()->addUnit(1001 + i, 0)->level = 2;
        record = user->getHeroBattleInfo();
        // The deck stores only indices; getSlot looks them up in the owner's unit list, so a
        // record needs its owner before its slots mean anything.
        record->owner = user->getPlayerBattleInfo();
        for (int i = 0; i < 5; ++i) record->slotOpen[i] = 1;
    }
    void fill(HeroBattleInfo& r) {
        // Indices into the four units added in SetUp, so 0 to 3 are valid and -1 is an empty slot.
        // Slot 0 therefore holds the unit at list position 3.
        r.getDeck(0).indices = {3, -1, 1, -1, 0, -1, -1, -1, -1, -1};
        r.loaded = 1;
        r.secondFlag = 1;
        r.reloadTime = app::FTAdd(app::FTGetNow(), 0, -3, 0, 0);
        for (int n = 0; n < HeroBattleInfo::kOpponents; ++n) {
            EnemyInfo& e = r.opponents[n];
            e.userId = "user" + std::to_string(n);
            e.extra = std::string(1500, 'x');  // cut to 1,000 bytes on write
            e.rank = 10 + n;
            // Values vary with n so that opponents read back in the wrong order would show:
            // opponent 4 must return 12345 + 4 = 12349.
            e.scoreHigh = 12345 + n;
            e.scoreLow = 67;
            e.beaten = n % 2;
            e.flagA = 1;
            e.flagC = 0;
            for (int k = 0; k < EnemyInfo::kUnits; ++k) {
                e.units[k].set(PlayerInfo::DATA_ID, 1020 + k);
                e.units[k].level = 30 + n;
                // The two arrays mark different units, 1 and 3, so mixing them up would be
                // noticed.
                e.enemyDown[k] = k == 1;
                e.myDown[k] = k == 3;
            }
        }
    }
    std::vector<unsigned char> scrambled(std::vector<unsigned char> plain) {
        // Enciphers in place. The vector is passed by value, so the caller's plain bytes are
        // untouched.
        CCipher::Encrypt(plain.data(), plain.data(), static_cast<int>(plain.size()), nullptr);
        return plain;
    }
    void writeRaw(const std::vector<unsigned char>& bytes) {
        RXFile* f = RXFile::Instance();
        // writeApplicationData is given no length; the cursor carries it and must be set first.
        f->writeCursor = static_cast<int>(bytes.size());
        ASSERT_TRUE(f->writeApplicationData(bytes.data(), HeroBattleInfo::kFileName));
    }
};

TEST_F(HeroBattleFile, AWrittenFileReadsBackEqual) {
    EXPECT_FALSE(record->load()) << "no file yet";
    fill(*record);
    record->save();

    HeroBattleInfo back;
    back.init(5);
    back.owner = record->owner;
    // Owner and open slots are not part of the file, so the second record gets them by hand before
    // it loads.
    back.slotOpen = record->slotOpen;
    ASSERT_TRUE(back.load());
    // Compares the written forms, not the objects: the original still holds 1,500 characters in
    // extra, but writing cuts them just as it did for the file.
    EXPECT_EQ(back.writeFile(), record->writeFile());
    EXPECT_EQ(back.getSlot(0), record->owner->getUnitList()[3].get());
    EXPECT_EQ(back.opponents[2].extra.size(), HeroBattleInfo::kMaxText);
    EXPECT_EQ(back.opponents[4].scoreHigh, 12349);
    EXPECT_EQ(back.opponents[1].beaten, 1);
    EXPECT_EQ(back.opponents[1].flagC, 0);
    EXPECT_EQ(back.opponents[0].units[4].getInt(PlayerInfo::DATA_ID), 1024);
    EXPECT_EQ(back.opponents[0].units[4].kind(), PlayerInfo::KIND_UNIT);
    EXPECT_EQ(back.opponents[3].enemyDown[1], 1);
    EXPECT_EQ(back.opponents[3].myDown[3], 1);
    EXPECT_EQ(app::FT2ULL(back.reloadTime), app::FT2ULL(record->reloadTime));
}

TEST_F(HeroBattleFile, AFileWithoutTheHeaderReadsAsVersionZero) {
    // Version 0: five 32-bit slot indices, 32-bit flags, no score remainder, flag C set.
    namespace b = testsupport::bytes;
    std::string w;
    for (int v : {2, -1, -1, -1, -1}) b::s32(w, v);
    b::s32(w, 1);
    b::s32(w, 0);
    const unsigned long long now = app::FT2ULL(app::FTGetNow());
    // The 64-bit time goes in as two halves, the low one first.
    b::s32(w, static_cast<std::int32_t>(now & 0xFFFFFFFFu));
    b::s32(w, static_cast<std::int32_t>(now >> 32));
    for (int n = 0; n < 5; ++n) {
        b::text(w, "id");
        b::text(w, "");
        // Rank 7, score 99 and beaten 1, followed by a zero that is not checked below.
        for (int v : {7, 99, 1, 0}) b::s32(w, v);
        for (int k = 0; k < 5; ++k) {
            b::u16(w, 1030);
            // The last of the three values, 1, comes back as myDown.
            for (int v : {4, 0, 1}) b::s32(w, v);
        }
    }
    writeRaw(scrambled(std::vector<unsigned char>(w.begin(), w.end())));
    ASSERT_TRUE(record->load());
    EXPECT_EQ(record->loaded, 1);
    EXPECT_EQ(record->getSlot(0), record->owner->getUnitList()[2].get());
    EXPECT_EQ(record->opponents[4].userId, "id");
    EXPECT_EQ(record->opponents[4].rank, 7);
    EXPECT_EQ(record->opponents[4].scoreHigh, 99);
    EXPECT_EQ(record->opponents[4].beaten, 1);
    EXPECT_EQ(record->opponents[4].flagC, 1);
    EXPECT_EQ(record->opponents[2].myDown[0], 1);
}

TEST_F(HeroBattleFile, AShortDamagedOrOverlongFileFailsAndChangesNothing) {
    fill(*record);
    const std::vector<unsigned char> good = record->writeFile();
    HeroBattleInfo other;
    other.init(5);
    other.opponents[0].userId = "kept";
    // Every shorter prefix is refused.
    for (std::size_t n = 0; n < good.size(); n += 7) {
        ASSERT_FALSE(other.readFile(good.data(), n)) << n;
    }
    std::vector<unsigned char> flipped = good;
    flipped[40] ^= 0x01;
    EXPECT_FALSE(other.readFile(flipped.data(), flipped.size())) << "the CRC does not match";
    // A string length far beyond the bytes.
    std::vector<unsigned char> huge = good;
    // 4 header bytes, 10 slot indices, 2 flags and 8 bytes of reload time put the first opponent's
    // text at offset 24.
    const std::size_t firstString = 4 + 10 + 2 + 8;
    huge[firstString] = 0x7f;
    EXPECT_FALSE(other.readFile(huge.data(), huge.size()));
    // One check after all the refusals is enough: had any of them stored an opponent before
    // failing, "kept" would be gone.
    EXPECT_EQ(other.opponents[0].userId, "kept");

    writeRaw(scrambled(std::vector<unsigned char>(good.begin(), good.begin() + 100)));
    EXPECT_FALSE(other.load());
    EXPECT_EQ(other.opponents[0].userId, "kept");
    // The same record then accepts the intact bytes, so earlier failures do not block a later
    // read.
    EXPECT_TRUE(other.readFile(good.data(), good.size()));
}

}  // namespace
