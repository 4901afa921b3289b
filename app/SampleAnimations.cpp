// The sample animations of the application frame, drawn with plain shapes and texts.
#include "SampleAnimations.h"

#include <cmath>
#include <initializer_list>
#include <map>

#include "SampleBuilder.h"
#include "graphics/RXLayoutException.h"
#include "SampleChallengeAnimations.h"
#include "SampleBattleAnimations.h"
#include "SampleBattleHudAnimations.h"
#include "SampleStageAnimations.h"
#include "SampleBattleControlAnimations.h"
#include "SampleDungeonAnimations.h"
#include "SampleTowerAnimations.h"
#include "SampleEventAnimations.h"
#include "SamplePassAnimations.h"
#include "SampleRouletteAnimations.h"
#include "SampleDiceBoardAnimations.h"  // dice board event
#include "SampleSevenDaysAnimations.h"   // seven-day growth event
#include "SampleBingoAnimations.h"       // bingo event
#include "SampleHeroAnimations.h"
#include "SampleRideAnimations.h"
#include "SampleGearAnimations.h"
#include "SampleGodWeaponAnimations.h"
#include "SampleArenaAnimations.h"
#include "SampleCastleAnimations.h"
#include "SampleCastleBuildingAnimations.h"
#include "SampleCastleFarmAnimations.h"
#include "SampleCastleGroundsAnimations.h"
#include "SampleGuildAnimations.h"
#include "SampleGuildHeaderAnimations.h"
#include "SampleGuildScreenAnimations.h"
#include "SampleGuildBossAnimations.h"
#include "SampleIconAnimations.h"
#include "SampleInfoAnimations.h"
#include "SampleMagicBoxAnimations.h"
#include "SamplePartyAnimations.h"
#include "SampleTitleAnimations.h"
#include "SampleLobbyAnimations.h"
#include "SampleMainWidgetAnimations.h"
#include "SampleRewardAnimations.h"
#include "SampleRuneAnimations.h"
#include "SampleWingAnimations.h"
#include "SampleOptionAnimations.h"
#include "SampleStoreAnimations.h"
#include "SampleStoreGoodsAnimations.h"
#include "SampleGuildWarAnimations.h"
#include "SampleGuildDungeonAnimations.h"

namespace host {
namespace {

// The standard box (row 13), the framed box (row 5), the small item info (row 1) and the
// toast (row 15).
GapLayout popup() {
    Builder b(16);
    GapFrame box;
    box.objects = {b.rect(-300, -200, 600, 400, kPanel), b.rect(-300, -200, 600, 70, kBar),
                   b.rect(-300, -130, 600, 3, kEdge), b.text("MESSAGE", 40, 0, -165, kLight)};
    GapFrame message;
    message.objects = {b.text("", 30, 0, -40)};
    GapFrame sw = b.button(-220, 40, 44, 44, kButtonPlain, "");
    GapFrame swOff;
    swOff.objects = {b.rect(-212, 48, 28, 28, kButtonNo)};
    // Captions over the summon confirmation's check boxes: its own (frame 5 at the centre) and
    // the jewel one at the right end of its cost line (frame 5 drawn from a point right of
    // the centre); each is drawn where its box is.
    GapFrame askCaption;
    askCaption.objects = {b.text("Don't ask again today", 18, -200, 26, kLight)};
    GapFrame jewelCaption;
    jewelCaption.objects = {b.text("Don't ask about jewels today", 18, -295, 26, kLight)};
    b.set(13, {box, b.button(-120, 100, 240, 80, kButtonPlain, "OK"), b.button(-270, 100, 240, 80, kButtonYes, "Yes"),
               b.button(30, 100, 240, 80, kButtonNo, "No"), message, sw, swOff,
               b.button(-100, 40, 200, 40, kButtonPlain, "Terms", 26), askCaption, jewelCaption});

    GapFrame framed;
    framed.objects = {b.rect(-310, -700, 620, 1400, kPanel), b.rect(-320, -12, 640, 24, kEdge),
                      b.rect(-320, -12, 640, 24, kEdge), b.text("MESSAGE", 40, 0, 50, kLight)};
    b.set(5, {framed, b.button(-120, -130, 240, 80, kButtonPlain, "OK"),
              b.button(-270, -130, 240, 80, kButtonYes, "Yes"), b.button(30, -130, 240, 80, kButtonNo, "No"), message});

    GapFrame info;
    info.objects = {b.rect(-280, -160, 560, 320, kPanel), b.rect(-280, -160, 560, 4, kEdge)};
    GapFrame infoPlaces;
    infoPlaces.objects = {b.text("", 30, 0, -120), b.text("", 24, 0, 90)};
    b.set(1, {info, infoPlaces});

    // The toast rises a little and fades over about 1.5 s.
    std::vector<GapFrame> toast;
    for (int f = 0; f < 50; ++f) {
        GapFrame frame;
        const std::uint8_t alpha = static_cast<std::uint8_t>(f < 40 ? 90 : 90 - (f - 40) * 9);
        frame.objects = {b.rect(-260, -30 - f, 520, 60, kPanel, alpha), b.text("", 30, 0, -f)};
        toast.push_back(frame);
    }
    b.set(15, toast);
    addTitlePopupRows(b);
    addOptionPopupRows(b);
    addStorePopupRows(b);
    return b.layout();
}

// Row 0 the small spinner, row 1 the waiting spinner: eight dots, one lit, going round.
GapLayout loading() {
    Builder b(2);
    for (int r = 0; r < 2; ++r) {
        const int radius = r == 0 ? 20 : 40;
        std::vector<GapFrame> frames;
        for (int f = 0; f < 8; ++f) {
            GapFrame frame;
            for (int d = 0; d < 8; ++d) {
                const double a = d * 3.14159265358979 / 4.0;
                const int x = static_cast<int>(std::lround(radius * std::sin(a))) - 5;
                const int y = static_cast<int>(std::lround(-radius * std::cos(a))) - 5;
                frame.objects.push_back(b.rect(x, y, 10, 10, d == f ? kLight : kButtonPlain));
            }
            frames.push_back(frame);
        }
        b.set(r, frames, 60);
    }
    return b.layout();
}

// The battle's first loading screen, drawn at the top centre: row 0 the stage title (object 6)
// and the tip (object 7); row 1 the marching figure; from the bottom centre row 2 the
// progress bar's frame and row 3 its fill, clipped to the progress through area type 0.
GapLayout loadingFirst() {
    Builder b(4);
    GapFrame top;
    top.objects = {b.rect(-300, 420, 600, 4, kEdge),
                   GapObject(),
                   GapObject(),
                   GapObject(),
                   GapObject(),
                   GapObject(),
                   b.text("", 44, 0, 380, kLight),
                   b.text("", 28, 0, 1080)};
    b.set(0, {top});
    std::vector<GapFrame> march;
    for (int f = 0; f < 4; ++f) {
        GapFrame frame;
        frame.objects = {b.rect(-30, -60 - (f % 2) * 6, 60, 60, kButtonPlain), b.rect(-22 + f * 4, 0, 12, 20, kLight)};
        march.push_back(frame);
    }
    b.set(1, march, 120);
    GapFrame barFrame;
    barFrame.objects = {b.rect(-260, -140, 520, 28, kBar), b.text("LOADING", 28, 0, -170)};
    b.set(2, {barFrame});
    GapFrame fill;
    fill.objects = {b.rect(-256, -136, 512, 20, kLight)};
    fill.areas = {GapArea{-256, -136, 256, -116, 0}};
    b.set(3, {fill});
    return b.layout();
}

// The second loading screen (dungeons, the tower), drawn at the bottom centre: row 0 frame 4
// the backdrop, frame 0 its objects 1 and 2 and the bar's area (type 1), frame 1 the fill.
GapLayout loadingSecond() {
    Builder b(1);
    std::vector<GapFrame> frames(5);
    frames[0].objects = {GapObject(), b.rect(-260, -12, 520, 28, kBar), b.text("LOADING", 28, 0, -40)};
    frames[0].areas = {GapArea{-256, -8, 256, 12, 1}};
    frames[1].objects = {b.rect(-256, -8, 512, 20, kLight)};
    frames[4].objects = {b.rect(-720, -3100, 1440, 3200, kPanel)};
    b.set(0, frames);
    addArenaLoadingRows(b);
    return b.layout();
}

// Row 123 is the screens' fade overlay.
GapLayout commonUi() {
    Builder b(kCommonUiRows);
    GapFrame fade;
    fade.objects = {b.rect(-720, -1600, 1440, 3200, Rgb{0, 0, 0})};
    b.set(123, {fade});
    addCommonUiIconRows(b);
    addHeroCommonUiRows(b);
    return b.layout();
}

// An animation with its rows empty but one small mark in row 0.
GapLayout plain(int rows) {
    Builder b(rows);
    GapFrame mark;
    mark.objects = {b.rect(-20, -20, 40, 40, kButtonPlain)};
    b.set(0, {mark});
    return b.layout();
}

// --- The dialogue overlay and the lobby's notices

// "dialogue": row 6 the step button's rectangle, 18 the hole's corner piece, 22 the info line
// (text in object 0) and 23 its hiding, 30 the pointing hand.
GapLayout dialogue() {
    Builder b(31);
    GapFrame stepButton;
    stepButton.areas = {GapArea{-60, -60, 60, 60, 0}};
    b.set(6, {stepButton});
    GapFrame corner;
    corner.objects = {b.rect(-6, -6, 8, 8, Rgb{0, 0, 0}, 60)};
    b.set(18, {corner});
    GapFrame info;
    info.objects = {b.text("", 30, 0, -200, kLight)};
    b.set(22, {info});
    std::vector<GapFrame> hiding;
    for (int f = 0; f < 8; ++f) {
        GapFrame frame;
        frame.objects = {b.text("", 30, 0, -200 + f * 6, kLight)};
        frame.objects[0].alpha = static_cast<std::int16_t>(100 - f * 12);
        hiding.push_back(frame);
    }
    b.set(23, hiding);
    // The hand bobs toward the spot it points at (its fingertip is the drawing point).
    std::vector<GapFrame> hand;
    for (int f = 0; f < 6; ++f) {
        const int lift = f < 3 ? f * 5 : (6 - f) * 5;
        GapFrame frame;
        frame.objects = {b.rect(-14, 8 + lift, 28, 46, kLight), b.rect(-5, lift, 10, 14, kLight),
                         b.rect(-10, 54 + lift, 20, 10, kEdge)};
        hand.push_back(frame);
    }
    b.set(30, hand, 60);
    return b.layout();
}

// Places the tutorial's steps point at: object 0 of frame f of row r, at (x, y) from the base
// the step measures from (the bottom centre for the lobby's panels, the store's panel point).
struct StepPlace {
    int row, frame, x, y;
};
void addStepPlaces(Builder& b, std::initializer_list<StepPlace> places) {
    std::map<int, std::vector<GapFrame>> rows;
    for (const StepPlace& p : places) {
        std::vector<GapFrame>& frames = rows[p.row];
        if (static_cast<int>(frames.size()) <= p.frame) frames.resize(static_cast<std::size_t>(p.frame) + 1);
        frames[static_cast<std::size_t>(p.frame)].objects = {
            b.rect(static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y), 0, 0, kPanel)};
    }
    for (auto& [row, frames] : rows) b.set(row, frames);
}

// The text box of "velmarch_menu1" row 66: object 4 the title, 5 the body.
void addDialogueBox(Builder& b) {
    GapFrame box;
    box.objects = {b.rect(-330, -120, 660, 240, kPanel, 95), b.rect(-330, -120, 660, 56, kBar),
                   b.rect(-330, -64, 660, 3, kEdge),         b.rect(-330, 117, 660, 3, kEdge),
                   b.text("", 34, 0, -92, kLight),           b.text("", 30, 0, 30)};
    b.set(66, {box});
}

// The lobby notices' rows of "menu_unit": 154 the level-up panel, 155 the level frame (object 1
// the level; frame 1 the reward section, frame 2 its button), 206 the contents-opened backdrop.
void addNoticeRows(Builder& b) {
    GapFrame panel;
    panel.objects = {b.rect(-300, -170, 600, 340, kPanel, 95), b.rect(-300, -170, 600, 6, kEdge),
                     b.text("LEVEL UP", 52, 0, -110, kLight)};
    b.set(154, {panel});
    GapFrame level;
    level.objects = {b.rect(-90, -40, 180, 110, kBar), b.text("", 70, 0, 15)};
    GapFrame reward;
    reward.objects = {b.rect(-200, 90, 400, 60, kBar), GapObject(), GapObject(), b.rect(0, 120, 0, 0, kBar)};
    b.set(155, {level, reward, b.button(-100, 160, 200, 50, kButtonYes, "PASS", 26)});
    GapFrame backdrop;
    backdrop.objects = {b.rect(-720, -1600, 1440, 3200, Rgb{0, 0, 0}, 70)};
    b.set(206, {backdrop});
}

// "treasurebox": the icons' grade effects, and rows 27 (a rise) and 28 (a fall) of the power
// toast, the text in object 7 beside its caption (object 2): the toast rises over any screen,
// popups too, so it says what its number is.
GapLayout treasurebox() {
    Builder b(29);
    addTreasureboxIconRows(b);
    addMagicBoxTreasureRows(b);
    addFlyBonusRows(b);
    addRewardTreasureboxRows(b);
    addMagicBoxViewTreasureRows(b);
    for (int r : {27, 28}) {
        GapFrame toast;
        // Opaque and edged: what it passes over does not show through its number. The toast is
        // drawn from a third of the screen's height and rises 110; its picture stands 200 above
        // that point, so it passes above a centred popup's box (its title and top edge) at any
        // view height, under the lobby's header.
        constexpr int kLift = -200;
        toast.objects = {b.rect(-170, kLift - 28, 340, 56, kBar),
                         b.rect(-170, kLift - 28, 6, 56, r == 27 ? kButtonYes : kButtonNo),
                         GapObject(),
                         GapObject(),
                         GapObject(),
                         GapObject(),
                         GapObject(),
                         b.text("", 32, 50, kLift, r == 27 ? Rgb{60, 100, 60} : Rgb{100, 50, 50})};
        toast.objects[2] = b.text("POWER", 22, -95, kLift, kLight);
        toast.objects[3] = b.rect(-170, kLift - 28, 340, 2, kEdge);
        toast.objects[4] = b.rect(-170, kLift + 26, 340, 2, kEdge);
        for (int i = 5; i < 7; ++i) toast.objects[static_cast<std::size_t>(i)] = b.rect(0, 0, 0, 0, kPanel);
        b.set(r, {toast});
    }
    addHeroTreasureRows(b);
    addFullScreenTreasureRows(b);
    // The block game's chest.
    addCastleBlockTreasureRows(b);
    addCastleFarmTreasureRows(b);  // the castle farm's windmill
    // The castle buildings' screens.
    addCastleGroundsTreasureRows(b);
    return b.layout();
}

// The full-screen popups (attendance, promotion, the events, the arena's) put their close
// button, row 79 of the main lobby's menus, 620 below the screen centre: under their box. It
// moves and scales with the screen, so it is named by its draw tag.
RX_LAYOUT_EXCEPTION("popups: the close button under the box", "modal", "(close button)",
                    "the close button stands on its own under the popup's box, where the thumb reaches it");

}  // namespace

void writeSampleAnimations(const std::string& root) {
    testsupport::writeGapFile(root, "dialogue", dialogue());
    testsupport::writeGapFile(root, "treasurebox", treasurebox());
    testsupport::writeGapFile(root, "popup", popup());
    testsupport::writeGapFile(root, "alone_shop", aloneShop());
    writeStoreSounds(root);
    testsupport::writeGapFile(root, "Package1", firstPurchaseLayout());
    testsupport::writeGapFile(root, "Event5", challengeLayout());  // the challenge popup
    testsupport::writeGapFile(root, "loading", loading());
    testsupport::writeGapFile(root, "loading1", loadingFirst());
    testsupport::writeGapFile(root, "loading2", loadingSecond());
    testsupport::writeGapFile(root, "common_ui", commonUi());
    testsupport::writeGapFile(root, "opening1", openingStory());

    // The main lobby's menus: the kind-11 close button and the kind-7 option button.
    {
        Builder b(kMenuRows);
        b.set(79, {b.button(-40, -40, 80, 80, kButtonNo, "X", 36)});
        addMenuIconRows(b);
        addMagicBoxMenuRows(b);
        // The framed text panel (row 47: body, top edge with its text in object 2, bottom
        // edge, button) and the dungeon entries' detail button (row 50 frame 3, object 0).
        GapFrame body;
        body.objects = {b.rect(-320, -700, 640, 1400, kPanel)};  // opaque: nothing behind shows through
        GapFrame top;
        top.objects = {b.rect(-330, -10, 660, 20, kEdge), b.rect(-330, 10, 660, 50, kBar),
                       b.text("", 34, 0, 35, kLight)};
        GapFrame bottomEdge;
        bottomEdge.objects = {b.rect(-330, -10, 660, 20, kEdge)};
        GapFrame panelButton = b.button(-110, -100, 220, 70, kButtonYes, "OK");
        panelButton.objects.push_back(GapObject());
        panelButton.objects.push_back(b.rect(0, -65, 0, 0, kPanel));
        b.set(47, {body, top, bottomEdge, panelButton});
        addStepPlaces(b, {{50, 3, 200, 0},
                          {23, 9, -120, -1180},
                          {21, 12, -150, -230},
                          {21, 13, 150, -230},
                          {7, 10, -150, -230},
                          {7, 11, 150, -230},
                          {70, 3, -100, -1180},
                          {70, 5, 100, -1180},
                          {61, 6, -100, -1180},
                          {61, 8, 100, -1180},
                          {41, 5, -100, -1180},
                          {41, 7, 100, -1180}});
        addLobbyMainRows(b);
        addMainWidgetMenuRows(b);
        addBattleControlMenuRows(b);
        addGearMenuRows(b);
        addDungeonRows(b);
        addArenaMenuRows(b);
        addHeroMenuRows(b);
        addRuneMenuRows(b);
        addWingMenuRows(b);
        addInfoMenuRows(b);
        addMagicBoxViewMenuRows(b);
        // The god weapon screen's rows.
        addGodWeaponMenuRows(b);
        addRideMenuRows(b);
        addCastleMenuRows(b);
        // The castle buildings' screens.
        addCastleGroundsMenuRows(b);
        // The battle HUD's mode overlays (plates and the boss health bar).
        addBattleHudMenuRows(b);
        // The guild tab's screens (after the rows whose frames they add to).
        addGuildScreenMenuRows(b);
        // The infinity tower's in-use mark.
        addTowerMenuRows(b);
        // The guild dungeon screen's list, detail and pictures (rows 87, 88 and 90).
        addGuildDungeonMenuRows(b);
        testsupport::writeGapFile(root, "velmarch_menu", b.layout());
    }
    {
        Builder b(kMenu1Rows);
        std::vector<GapFrame> frames(10);
        frames[9] = b.button(-150, -40, 300, 80, kButtonPlain, "");
        b.set(49, frames);
        addMenu1IconRows(b);
        addMagicBoxMenu1Rows(b);
        addPartyMenu1Rows(b);
        addDialogueBox(b);
        addStepPlaces(b, {{17, 6, 540, 300}, {17, 8, 360, 900}});
        addStoreMenu1Rows(b);
        // The contents-opened panel (row 37: object 2 the picture's place, 3 the name) and the
        // content pictures (row 33, one frame per content).
        GapFrame opened;
        opened.objects = {b.rect(-280, -260, 560, 520, kPanel, 95), b.text("NEW!", 44, 0, -220, kLight),
                          b.rect(0, -40, 0, 0, kPanel), b.text("", 40, 0, 150)};
        b.set(37, {opened});
        std::vector<GapFrame> pictures(48);
        for (GapFrame& f : pictures) f.objects = {b.rect(-100, -100, 200, 200, kButtonPlain)};
        b.set(33, pictures);
        // Row 47 frame 6: an event's package daily reward, its amount (object 1) and its
        // claim area (area 6).
        std::vector<GapFrame> plate(7);
        plate[6] = b.button(-60, -60, 120, 120, kButtonPlain, "x0", 26);
        const GapArea claim = plate[6].areas[0];
        plate[6].areas.assign(7, GapArea{0, 0, 1, 1, 9});
        plate[6].areas[6] = claim;
        b.set(47, plate);
        addLobbyMain1Rows(b);
        addMainWidgetMenu1Rows(b);
        addBattleControlMenu1Rows(b);
        addOptionMenu1Rows(b);
        addArenaMenu1Rows(b);
        addHeroMenu1Rows(b);
        addInfoMenu1Rows(b);
        addRewardMenu1Rows(b);
        addWingMenu1Rows(b);
        addRideMenu1Rows(b);
        addStoreGoodsMenu1Rows(b);
        addGuildMenu1Rows(b);
        // The castle's block game and laboratory (after the ticket popup's rows of row 6).
        addCastleBlockMenu1Rows(b);
        addCastleLabMenu1Rows(b);
        // The guild lobby header's side buttons.
        addGuildHeaderMenu1Rows(b);
        // The castle farm (its own rows, and frames added to rows 3 and 6).
        addCastleFarmMenu1Rows(b);
        // The castle buildings' screens.
        addCastleGroundsMenu1Rows(b);
        // The battle HUD's arena and guild war plates.
        addBattleHudMenu1Rows(b);
        // The guild tab's screens.
        addGuildScreenMenu1Rows(b);
        // The infinity tower's floor marks.
        addTowerMenu1Rows(b);
        // The guild boss screen's rows.
        addGuildBossMenu1Rows(b);
        // The guild war screen's rows (after the arena's versus popup, whose card it uses).
        addGuildWarMenu1Rows(b);
        testsupport::writeGapFile(root, "velmarch_menu1", b.layout());
    }
    {
        Builder b(kUnitMenuRows);
        GapFrame card;
        card.objects = {b.rect(-300, -200, 600, 400, kPanel),
                        GapObject(),
                        GapObject(),
                        GapObject(),
                        GapObject(),
                        GapObject(),
                        b.text("", 40, 0, -160, kLight),
                        b.text("", 30, 0, -20)};
        for (int i = 1; i < 6; ++i) card.objects[static_cast<std::size_t>(i)] = b.rect(0, 0, 0, 0, kPanel);
        b.set(16, {GapFrame(), GapFrame(), card, b.button(-270, 100, 240, 80, kButtonYes, ""),
                   b.button(30, 100, 240, 80, kButtonNo, "")});
        addUnitMenuRows(b);
        addNoticeRows(b);
        addHeroUnitMenuRows(b);
        addCurrencyBarRows(b);
        addRewardUnitMenuRows(b);
        addMagicBoxViewUnitRows(b);
        addFullScreenUnitRows(b);
        // The castle buildings' screens.
        addCastleGroundsUnitRows(b);
        testsupport::writeGapFile(root, "menu_unit", b.layout());
    }
    // "hero1" (with the skill cut-in rows) comes with the battle's sample animations.
    testsupport::writeGapFile(root, "armybase", plain(1));
    testsupport::writeGapFile(root, "FX_resource", magicBoxEffects());
    writeSampleIconAnimations(root);
    // The spending events' screens.
    writeSampleEventAnimations(root);
    // The level passes' screens.
    writeSamplePassAnimations(root);
    // The lucky wheel's screen.
    writeSampleRouletteAnimations(root);
    // The dice board event's screen.
    writeSampleDiceBoardAnimations(root);
    // The seven-day growth event's screen.
    writeSampleSevenDaysAnimations(root);
    // The bingo event's screen.
    writeSampleBingoAnimations(root);
    // The normal stage's actors and maps first: the battle's own HUD and effects come after.
    writeSampleStageAnimations(root);
    writeSampleBattleAnimations(root);
    writeSampleTitleAnimations(root);
    writeHeroEffects(root);
    writeWingAnimations(root);
    writeRideFigures(root);
    // The castle buildings' screens.
    writeCastleGroundsAnimations(root);
    // The infinity tower tab.
    writeTowerAnimations(root);
}

}  // namespace host
