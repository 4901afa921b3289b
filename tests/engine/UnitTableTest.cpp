#include <gtest/gtest.h>

#include <string>

#include "engine/RXExcel.h"
#include "engine/RXInteger.h"
#include "support/TempDir.h"

namespace {

// Loading installs the table for the whole process; the test's scope puts back what it found.
class ScopedUnitTable {
public:
    ScopedUnitTable() = default;
    ~ScopedUnitTable() { RXInteger::setUnitTable(m_old); }
    ScopedUnitTable(const ScopedUnitTable&) = delete;
    ScopedUnitTable& operator=(const ScopedUnitTable&) = delete;

private:
    const RXExcel* m_old = RXInteger::unitTable();
};

// The packed fixture "unit_desc": row n holds the n-th letter (a for thousands).
TEST(UnitTable, PackedFixtureGivesTheSuffixes) {
    testsupport::ScopedPlatformPaths paths(testsupport::testResourceRoot());
    ScopedUnitTable unitTable;
    ASSERT_TRUE(RXInteger::loadUnitTable());
    const RXExcel* table = RXInteger::unitTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->isStringList, 0);
    EXPECT_EQ(table->getString(2, 0), "b");

    struct Case {
        const char* value;
        const char* text;
        const char* text2;
    };
    for (const Case& c :
         {Case{"999", "999", "999"}, Case{"1234", "1,234", "1.23a"}, Case{"100500", "100,500", "100.5a"},
          Case{"1234567", "1.23b", "1.23b"}, Case{"1004567", "1b", "1b"}, Case{"1234567890", "1.23c", "1.23c"},
          Case{"123456789012345678901234567890", "123.45i", "123.45i"}}) {
        RXInteger n(std::string(c.value));
        n.setString();
        EXPECT_EQ(n.displayText, c.text) << c.value;
        n.setString2();
        EXPECT_EQ(n.displayText, c.text2) << c.value;
    }

    // Past the table's last row the suffix is empty.
    RXInteger beyond(std::string("1") + std::string(90, '0'));
    beyond.setString();
    EXPECT_EQ(beyond.displayText, "1");
}

TEST(UnitTable, MissingTableGivesEmptySuffixes) {
    testsupport::ScopedPlatformPaths paths;
    ScopedUnitTable unitTable;
    EXPECT_FALSE(RXInteger::loadUnitTable());
    RXInteger n(1234567);
    n.setString();
    EXPECT_EQ(n.displayText, "1.23");
}

}  // namespace
