/*
 * Drives the magic box widget through real taps on a drawn screen and checks what the taps leave
 * behind. The fixture puts the shared MagicBoxManager into a known state, then draws a frame so
 * that the buttons match it. Each test finds a button by sheet, row and frame, taps it, and reads
 * the result from the lobby's popup fields, the manager and, for the two lists, the pending save
 * data. Buttons are looked up again after every frame, because a lookup only knows what was drawn
 * last.
 */
#include "lobby/LobbyFixture.h"
#include "store/MagicBoxManager.h"

namespace lobbytest {
namespace {

using Button = testsupport::ScreenDriver::Button;

// The magic-box widget on the main tab and popup 4, with count rows (as the table
// "treasutrboxautosummontable" gives them) that open at box levels 1, 3 and 5.
class MagicBoxWidget : public LobbyTest {
protected:
    static constexpr int kPopupRow = 29;
    void SetUp() override {
        LobbyTest::SetUp();
        // The old table is destroyed before the new one is built. A plain assignment would
        // construct the new table first and destroy the old one last, so the two scopes would
        // overlap.
        texts.reset();
        texts = std::make_unique<testsupport::ScopedStringTable>(std::map<int, std::string>{
            {kOk, "OK"}, {kLocked, "Locked: [desc]"}, {LobbyMain::kTextBoxLevelNeeded, "Opens at box level [num]."}});
        box()->open = 1;
        box()->set(MagicBoxManager::LEVEL, 3);
        box()->optionIndex = 0;
        // Each pair is an opening count and the box level it needs. At level 3 the first two rows
        // are open and {5, 5} is closed.
        box()->autoOptions = {{1, 1}, {2, 3}, {5, 5}};
        // Runs after the level, the choice and the options are set, so that it works from these
        // values.
        box()->checkCanUpgrade();
        driver->frame();
    }
    static MagicBoxManager* box() { return MagicBoxManager::Instance(); }
    // The nth button of a row of popup 4 drawn from frame f.
    const Button* popupButton(int frame, int nth = 0) const {
        int seen = 0;
        // The counter comes last in the condition, so only buttons that match sheet, row and frame
        // are counted; nth starts at 0.
        for (const Button& b : driver->buttons())
            if (b.anim == main()->menu1Ani && b.row == kPopupRow && b.frame == frame && seen++ == nth) return &b;
        return nullptr;
    }
    int popupButtons(int frame) const {
        int n = 0;
        for (const Button& b : driver->buttons()) n += b.anim == main()->menu1Ani && b.row == kPopupRow && b.frame == frame;
        return n;
    }
    void openPopup() {
        const Button* autoButton = nullptr;
        for (const Button& b : driver->buttons())
            if (b.anim == main()->menuAni && b.row == 0 && b.frame == 6) autoButton = &b;
        // A failed ASSERT here leaves only this helper, not the test that called it.
        ASSERT_NE(autoButton, nullptr);
        driver->tapButton(*autoButton);
        driver->advance(0.5f);
        ASSERT_EQ(main()->drawState, LobbyMain::kPopupMagicBoxAutoSetting);
    }
    void press(const Button* b) {
        ASSERT_NE(b, nullptr);
        driver->tapButton(*b);
        driver->frame();
    }
};

TEST_F(MagicBoxWidget, CountRowsOpenWithTheBoxLevelAndAClosedOneSaysItsLevel) {
    openPopup();
    capture("magicbox-auto-popup");
    press(popupButton(3));  // the count button
    ASSERT_EQ(main()->popupArg, LobbyMain::kMagicBoxCountSelector);
    capture("magicbox-count-list");
    // Rows needing 1 and 3 are open; 5 is grey.
    EXPECT_EQ(popupButtons(4), 2);
    EXPECT_EQ(popupButtons(7), 1);
    // Row 1 is open and above the chosen row 0: it carries the mark, as the count button did.
    EXPECT_EQ(box()->newOptionNotice, 1);
    EXPECT_EQ(driver->countTexts("x2"), 1);

    press(popupButton(7, 0));  // the row needing 5
    EXPECT_TRUE(popup()->isOpen);
    EXPECT_EQ(popup()->message, "Opens at box level 5.");
    // A refused row changes nothing: the choice stays at 0 and the list stays open behind the
    // message.
    EXPECT_EQ(box()->optionIndex, 0);
    EXPECT_EQ(main()->popupArg, LobbyMain::kMagicBoxCountSelector);
    closeBox();

    press(popupButton(4, 1));  // the row needing 3
    EXPECT_EQ(box()->optionIndex, 1);
    // Index 1 is the pair {2, 3}, so the count is 2, not the index.
    EXPECT_EQ(box()->getOpenCount(), 2);
    EXPECT_EQ(box()->newOptionNotice, 0);
    EXPECT_EQ(main()->popupArg, LobbyMain::kMagicBoxNoSelector);
    EXPECT_EQ(main()->magicBoxCountInfo, "x2");
    EXPECT_EQ(NetDataManager::Instance()->pendingSaveData().at("magic_box")["STATS"][5].asInt(), 1);
}

TEST_F(MagicBoxWidget, TheGradeListSetsTheKeptGradeAndATapBesideItClosesIt) {
    openPopup();
    press(popupButton(2));
    ASSERT_EQ(main()->popupArg, LobbyMain::kMagicBoxGradeSelector);
    EXPECT_EQ(popupButtons(4), MagicBoxManager::kGrades);
    capture("magicbox-grade-list");
    // nth 7 is the eighth row and gives grade 7, so the rows start at grade 0.
    press(popupButton(4, 7));
    EXPECT_EQ(box()->autoSellGrade, 7);
    EXPECT_EQ(main()->magicBoxGradeInfo, LobbyMain::magicBoxGradeText(7));
    EXPECT_EQ(NetDataManager::Instance()->pendingSaveData().at("magic_box")["STATS"][4].asInt(), 7);

    press(popupButton(2));
    driver->tap(10, 10);  // beside the rows
    driver->frame();
    EXPECT_EQ(main()->popupArg, LobbyMain::kMagicBoxNoSelector);
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupMagicBoxAutoSetting);
}

TEST_F(MagicBoxWidget, AutomaticOpeningOnClosesThePopupAndTheWidgetShowsItRunning) {
    openPopup();
    press(popupButton(1));
    EXPECT_EQ(box()->autoMode, 1);
    driver->advance(0.5f);
    EXPECT_EQ(main()->drawState, 0);
    // The running animation stands in for the drawn button: the button over it is invisible.
    bool invisible = false;
    // With no such button drawn the flag stays false and the test fails. The button has to remain,
    // since openPopup() taps it again below.
    for (const Button& b : driver->buttons())
        if (b.anim == main()->menuAni && b.row == 0 && b.frame == 6) invisible = b.mode == RXBUTTON::kInvisible;
    EXPECT_TRUE(invisible);
    capture("magicbox-auto-running");

    openPopup();
    press(popupButton(9));
    EXPECT_EQ(box()->autoMode, 0);
}

TEST_F(MagicBoxWidget, BeforeItsContentOpensTheAutomaticButtonShowsTheHint) {
    box()->open = 0;
    driver->frame();
    capture("magicbox-locked");
    const Button* autoButton = nullptr;
    for (const Button& b : driver->buttons())
        if (b.anim == main()->menuAni && b.row == 0 && b.frame == 6) autoButton = &b;
    press(autoButton);
    EXPECT_EQ(main()->drawState, 0);
    EXPECT_TRUE(popup()->isOpen);
    // rfind with position 0 can only match at the start, so this is a prefix test; the rest of the
    // message replaces [desc].
    EXPECT_EQ(popup()->message.rfind("Locked: ", 0), 0u) << popup()->message;
}

}  // namespace
}  // namespace lobbytest
