// The game API client's error rows, time sync, text helpers and gzip inflater.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Traffic.h"
#include "engine/RXTime.h"
#include "graphics/RXGraphics.h"
#include "online/HttpRequestInfo.h"
#include "support/ScopedClock.h"
#include "support/TempDir.h"

namespace {

TEST(HttpRequestInfoErrors, EachResultCodeTakesItsRowOfTheServerErrorTable) {
    testsupport::ScopedPlatformPaths paths(testsupport::testResourceRoot());
    RXGraphics* g = RXGraphics::Instance();
    const RXExcel saved = g->serverErrorTable;
    ASSERT_TRUE(g->serverErrorTable.load("string_server_error_en", 0));
    HttpRequestInfo client{ApiSettings{}};
    const std::vector<std::pair<int, int>> cases = {
        {-99999, 23}, {-99998, 27}, {-208, 26},  {-108, 25},  {-21, 22}, {-20, 21}, {-15, 20},
        {-11, 19},    {-8, 24},     {-9999, 18}, {12345, 18}, {0, 18},   {1, 18},
    };
    for (const auto& [code, row] : cases) {
        EXPECT_EQ(HttpRequestInfo::errorRow(code), row) << code;
        EXPECT_EQ(client.getErrorMessage(code), g->serverErrorTable.getString(row)) << code;
    }
    // The rows hold distinct texts, so a wrong row shows.
    EXPECT_EQ(client.getErrorMessage(-9999), "Network error.");
    EXPECT_EQ(client.getErrorMessage(-99998), "Please try again later.");
    g->serverErrorTable = saved;
}

TEST(HttpRequestInfoTime, ASyncMakesTheGameClockReadTheServersTimeInItsFrame) {
    _FILETIME previous;
    const bool hadOffset = app::RelTime.get(previous);
    testsupport::ScopedClock clock(1704067200);  // 2024-01-01 00:00:00 UTC on the device
    HttpRequestInfo client{ApiSettings{}};
    struct Case {
        unsigned long long server;
        int hour, minute, second;
    };
    // Each sync replaces the offset (also one that runs the clock backwards).
    for (const Case& c : {Case{1704067200 + 3600 + 61, 10, 1, 1}, Case{1704067200 - 7200, 7, 0, 0}}) {
        client.doSyncTime(c.server);
        int y, mo, d, h, mi, s;
        app::FTSeperate(app::FTGetNow(), y, mo, d, h, mi, s);
        EXPECT_EQ(y * 10000 + mo * 100 + d, 20240101);
        EXPECT_EQ(h * 3600 + mi * 60 + s, c.hour * 3600 + c.minute * 60 + c.second) << c.server;
    }
    clock.clock().advanceSeconds(5);  // five seconds later the game clock has moved with the device
    int y, mo, d, h, mi, s;
    app::FTSeperate(app::FTGetNow(), y, mo, d, h, mi, s);
    EXPECT_EQ(h * 3600 + mi * 60 + s, 7 * 3600 + 5);
    if (hadOffset) {
        app::RelTime.set(previous);
    } else {
        app::RelTime.clear();
    }
}

const std::string kWide = "\xED\x95\x9C";  // one three-byte character

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(HttpRequestInfoText, RankingNamesKeepFourteenWidthUnits) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"abcdefghijklmn", "abcdefghijklmn"},
        {"abcdefghijklmno", "abcdefghijklmn.."},
        {repeat(kWide, 7), repeat(kWide, 7)},
        {repeat(kWide, 8), repeat(kWide, 7) + ".."},
        {"abc" + repeat(kWide, 6), "abc" + repeat(kWide, 5) + ".."},
        {"Tamsel", "Rozade"},
        {"xTamselTamsel", "xRozadeRozade"},
        {"ab\x80"
         "cd",
         "ab.."},                      // a stray continuation byte ends the walk
        {"ab\xE2\x82", "ab\xE2\x82"},  // a character cut by the end keeps its bytes
        {"\xF0\x9F\x98\x80z", "\xF0\x9F\x98\x80z"},
    };
    for (const auto& [name, shown] : cases) EXPECT_EQ(HttpRequestInfo::getStringMaxSizeCut(name), shown) << name;
}

TEST(HttpRequestInfoText, ReplaceAllScansOnAfterEachInsertedCopy) {
    struct Case {
        const char *text, *from, *to, *result;
    };
    for (const Case& c : {Case{"aaa", "a", "aa", "aaaaaa"}, Case{"abcabc", "bc", "", "aa"},
                          Case{"none", "x", "y", "none"}, Case{"TamselTamsel", "Tamsel", "Rozade", "RozadeRozade"}}) {
        EXPECT_EQ(HttpRequestInfo::replaceAll(c.text, c.from, c.to), c.result) << c.text;
    }
}

TEST(HttpRequestInfoText, Utf8FunctionsFollowTheLeadBytes) {
    struct Case {
        const char* what;
        std::string text;
        bool valid;
        int length;
        std::string firstTwo;  // utf8_substr(text, 2)
    };
    const std::vector<Case> cases = {
        {"empty", "", true, 0, ""},
        {"ASCII", "abc", true, 3, "ab"},
        {"two, three and four bytes", "\xC3\xA9" + kWide + "\xF0\x9F\x98\x80", true, 3, "\xC3\xA9" + kWide},
        {"an encoded surrogate", "\xED\xA0\x80", false, 1, "\xED\xA0\x80"},
        {"a cut two-byte lead", "a\xC3", false, 2, "a"},
        {"a stray continuation byte", "a\x80z", false, 1, "a"},
        {"a lead byte 11111xxx", "\xF8\x80\x80\x80\x80", false, 0, ""},
        {"a lead without its continuation", "\xC3z", false, 1, "\xC3z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HttpRequestInfo::utf8_check_is_valid(c.text), c.valid);
        EXPECT_EQ(HttpRequestInfo::utf8_length(c.text), c.length);
        EXPECT_EQ(HttpRequestInfo::utf8_substr(c.text, 2), c.firstTwo);
    }
}

TEST(HttpRequestInfoGzip, InflatesAStreamAndRefusesADamagedOne) {
    std::string big;
    for (int i = 0; i < 20000; ++i) big += static_cast<char>('a' + (i * 7919) % 26);
    EXPECT_EQ(decompressGzip(gameserver::gzipCompress(big)), big);
    EXPECT_EQ(decompressGzip(gameserver::gzipCompress("")), "");

    const std::string whole = gameserver::gzipCompress(big);
    for (const std::string& bad : {whole.substr(0, whole.size() / 2), std::string("not gzip at all"), std::string()}) {
        try {
            decompressGzip(bad);
            ADD_FAILURE() << "inflated " << bad.size() << " damaged bytes";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "inflate failed");
        }
    }
}

}  // namespace
