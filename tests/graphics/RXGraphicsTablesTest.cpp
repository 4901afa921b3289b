/*
 * Follows the renderer's text tables from creation to destruction: what Instance sets up by
 * itself, what loadStrData adds, and what a missing or downloaded file changes. The tests set up
 * platform paths and a ScopedRenderer before they ask for a renderer, since Instance already reads
 * from those paths. Two global pointers are checked beside the renderer:
 * RXStringTable::installed() refers to the live renderer and RXInteger::unitTable() to its
 * unitTable, so number and duration text depends on which renderer exists.
 */
#include <gtest/gtest.h>

#include "engine/RXInteger.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "graphics/RXGraphics.h"
#include "graphics/RXUICanvas.h"
#include "support/ScopedRenderer.h"
#include "support/TableFiles.h"
#include "support/TempDir.h"

// The fixtures string_etc_en, string_server_error_en and unit_desc are packed into the test
// resources by the build.

TEST(RendererTables, LoadsTheUiAndServerErrorTablesOfTheLanguage) {
    testsupport::ScopedPlatformPaths paths(testsupport::testResourceRoot());
    testsupport::ScopedRenderer renderer;
    RXGraphics* g = RXGraphics::Instance(720, 1400, 0, 720);
    EXPECT_FALSE(g->strDataLoaded);
    EXPECT_EQ(g->getStrData(0), "");
    g->loadStrData();
    EXPECT_TRUE(g->strDataLoaded);
    EXPECT_EQ(g->getStrData(0), "OK");
    EXPECT_EQ(g->getStrData(2), "Line one\nline two");
    // An empty row and an index out of range read alike, so the text alone does not tell them
    // apart.
    EXPECT_EQ(g->getStrData(4), "");
    EXPECT_EQ(g->getStrData(-1), "");
    EXPECT_EQ(g->serverErrorTable.getString(18), "Network error.");
    EXPECT_EQ(g->serverErrorTable.getString(27), "Please try again later.");
    // The text helpers read the same rows.
    EXPECT_EQ(RXStringTable::installed(), g);
    EXPECT_EQ(RXStringTable::text(1), "Cancel");
}

TEST(RendererTables, TheUnitTableGivesTheNumberSuffixes) {
    testsupport::ScopedPlatformPaths paths(testsupport::testResourceRoot());
    testsupport::ScopedRenderer renderer;
    RXGraphics* g = RXGraphics::Instance(720, 1400, 0, 720);
    // loadStrData is not called in this test: the unit table is filled and installed by Instance
    // itself.
    EXPECT_EQ(RXInteger::unitTable(), &g->unitTable);
    EXPECT_EQ(g->unitTable.isStringList, 0);
    RXInteger big(1234567);
    big.setString();
    // 1234567 is 1.234567 million and is cut to 1.23 before the suffix. The next check pins the
    // suffix to a real text, because an empty table would satisfy this one too.
    EXPECT_EQ(big.displayText, "1.23" + g->unitTable.getString(2, 0));
    EXPECT_EQ(g->unitTable.getString(2, 0), "b");
}

TEST(RendererTables, MissingTablesReadEmptyAndStillMarkTheDataLoaded) {
    testsupport::ScopedPlatformPaths paths;  // an empty resource folder
    testsupport::ScopedRenderer renderer;
    RXGraphics* g = RXGraphics::Instance(720, 1400, 0, 720);
    g->loadStrData();
    // The flag records that loading has run, not that rows were found.
    EXPECT_TRUE(g->strDataLoaded);
    EXPECT_EQ(g->uiStringTable.rowCount, 0);
    EXPECT_EQ(g->getStrData(0), "");
    EXPECT_EQ(g->serverErrorTable.getString(18), "");
    RXInteger big(1234567);
    big.setString();
    // Without a unit table the number is still scaled down; just its suffix is missing.
    EXPECT_EQ(big.displayText, "1.23");
}

TEST(RendererTables, ADownloadedTableReplacesThePackagedOneOnReload) {
    testsupport::ScopedPlatformPaths paths(testsupport::testResourceRoot());
    testsupport::ScopedRenderer renderer;
    RXGraphics* g = RXGraphics::Instance(720, 1400, 0, 720);
    g->loadStrData();
    ASSERT_EQ(g->getStrData(0), "OK");
    // Index 1889 is the last row. Row 0 stays empty, so the later read of row 0 shows that the
    // whole table is replaced and not merged with the packaged "OK".
    std::vector<std::string> rows(1890);
    rows[30] = "d";
    rows[31] = "s";
    rows[32] = "m";
    rows[1889] = "h";
    testsupport::writeTable(paths.writablePath() + "asset_tamsel/string_etc_en.dat", testsupport::stringList(rows));
    g->loadStrData();
    EXPECT_EQ(g->getStrData(0), "");
    EXPECT_EQ(g->getStrData(1889), "h");
    // Duration words come from the renderer's rows.
    EXPECT_EQ(RXUtil::TimeToString6(3600), "1h0m");
    // 90061 seconds are 1 day, 1 hour, 1 minute and 1 second, and the two largest units are shown.
    EXPECT_EQ(RXUtil::TimeToString6(90061), "1d1h");
}

TEST(RendererTables, ADestroyedRendererLeavesNoTableInstalled) {
    testsupport::ScopedPlatformPaths paths(testsupport::testResourceRoot());
    testsupport::ScopedRenderer renderer;
    RXGraphics* g = RXGraphics::Instance(720, 1400, 0, 720);
    g->loadStrData();
    ASSERT_EQ(RXStringTable::installed(), g);
    ASSERT_EQ(RXInteger::unitTable(), &g->unitTable);
    // g dangles after this call, so the checks below go through the global pointers.
    RXGraphics::destroyInstance();
    EXPECT_EQ(RXStringTable::installed(), nullptr);
    EXPECT_EQ(RXInteger::unitTable(), nullptr);
    EXPECT_EQ(RXStringTable::text(0), "");
    // The next renderer starts afresh and installs its own.
    RXGraphics* next = RXGraphics::Instance(720, 1400, 0, 720);
    // The cleared flag identifies the new renderer; its address may equal the old one.
    EXPECT_FALSE(next->strDataLoaded);
    EXPECT_EQ(RXStringTable::installed(), next);
}

TEST(RendererTables, AskedForAnotherSizeTheRendererIsMadeAgainWhereTheOldOneWas) {
    struct Case {
        const char* what;
        int width, height;  // the first renderer's; 0 x 0 is one made without metrics
        float design;
        int askedWidth, askedHeight;
        float askedDesign;
        bool fresh;
    };
    const Case cases[] = {
        {"made without metrics", 0, 0, 720, 720, 1400, 720, true},
        {"another phone", 720, 1400, 720, 1080, 1920, 720, true},
        {"another design width", 720, 1400, 720, 720, 1400, 640, true},
        {"the same size", 720, 1400, 720, 720, 1400, 720, false},
        {"the default design width", 720, 1400, 720, 720, 1400, 0, false},
    };
    testsupport::ScopedPlatformPaths paths(testsupport::testResourceRoot());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made inside the loop, so that no case inherits the renderer of the case before.
        testsupport::ScopedRenderer renderer;
        RXGraphics* first = c.width ? RXGraphics::Instance(c.width, c.height, 0, c.design) : RXGraphics::Instance();
        first->loadStrData();
        // A canvas keeps the renderer of its making.
        RXUICanvas canvas;
        ASSERT_EQ(canvas.graphics, first);
        RXGraphics* g = RXGraphics::Instance(c.askedWidth, c.askedHeight, 0, c.askedDesign);
        EXPECT_EQ(g, first) << "the same place";
        EXPECT_EQ(canvas.graphics->width, static_cast<float>(c.askedWidth));
        EXPECT_EQ(canvas.graphics->height, static_cast<float>(c.askedHeight));
        // The first renderer had loaded its tables, so a cleared flag means it was rebuilt. The
        // equal address cannot show that, because a rebuild happens in place to keep pointers such
        // as canvas.graphics usable.
        EXPECT_EQ(g->strDataLoaded, !c.fresh) << "the old one's tables go with it";
        EXPECT_EQ(RXStringTable::installed(), g);
        EXPECT_EQ(RXInteger::unitTable(), &g->unitTable);
        g->loadStrData();
        EXPECT_EQ(RXGraphics::Instance(c.askedWidth, c.askedHeight, 0, c.askedDesign), g);
        EXPECT_TRUE(g->strDataLoaded) << "asked again for its own size, it stays as it is";
    }
}
