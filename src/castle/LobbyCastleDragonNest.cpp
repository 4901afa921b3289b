/*
 * Draws the nest view afresh on each frame from the nest record and turns presses into calls on
 * that record, so no rule or amount is kept here. drawMain lays out the food, the feed button and
 * the slots, then hands over to one popup's draw method, chosen by drawState. The action methods
 * set popupEgg or popupPet first, rewind the reveal where one is played, and call openPopup last.
 * Closing takes several steps: doButtonHidePopup starts it, and drawState returns to POPUP_NONE
 * only when the popup's own draw method finds getPopupScale true. init must run before the view
 * can show anything but the back button and bar.
 */
#include "castle/LobbyCastleDragonNest.h"

#include "battle/PlayerManager.h"
#include "castle/CastleDragonNestInfo.h"
#include "castle/CastleManager.h"
#include "castle/EggInfo.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "growth/PetManager.h"
#include "lobby/LobbyMain.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"

namespace {

// "velmarch_menu2" row 18: frame 0 the food panel (object 7 the count, 5 the item help's
// place); 1 to 3 the feed button by the nest's state (object 3 the amount or the time left);
// 4 an empty slot; 5 + egg state an occupied one (object 1 the picture's place, 5 the hatching
// time); 8 and 12 the egg popup's waiting and hatching panels (6 the name, 10 the picture's
// place, 13 the time); 9 the hatch button; 11 the close button; 13 the ad button (3 uses left,
// 4 the cut); 14 the ticket button (3 tickets held).
constexpr int kCastleDragonNestRow = 18;
constexpr int kFrameFood = 0, kFrameFeed = 1, kFrameFeeding = 2, kFrameTakeEgg = 3, kFrameEmptySlot = 4;
constexpr int kFrameSlot = 5, kFrameWaiting = 8, kFrameHatch = 9, kFrameClose = 11, kFrameHatching = 12;
constexpr int kCastleDragonNestFrameAd = 13, kFrameTicket = 14;
constexpr int kObjFoodCount = 7, kObjFoodHelp = 5, kObjFeedText = 3, kObjSlotPicture = 1, kObjSlotTime = 5;
constexpr int kObjName = 6, kObjPicture = 10, kObjTime = 13, kObjAdCount = 3, kObjAdCut = 4, kObjTickets = 3;
// Row 17 the dragon's loop, 650 design pixels under the anchor; row 22 the reveal of the egg
// and dragon popups (object 6 the name, 9 the picture's place); row 27 one egg picture per
// frame (object 0).
constexpr int kRowDragon = 17;
constexpr float kDragonDrop = 650.0f;
constexpr int kRowReveal = 22;
constexpr int kObjRevealName = 6, kObjRevealPicture = 9;
constexpr int kRowEggPicture = 27;
// The egg slots: 1150 design pixels under the anchor, 250 apart around the centre.
constexpr float kSlotDrop = 1150.0f;
// With a width of 1080 and scale 1, slots 0, 1 and 2 stand at x 290, 540 and 790. The row is
// centred only for three slots, because drawMain starts it exactly one step left of the middle.
constexpr float kSlotStep = 250.0f;
constexpr int kHelpKind = 2010, kHelpEntry = 0;
constexpr int kTextMinutes = 32;
// Multiplied by popupScale in the reveal popups, so the picture grows with its popup: at
// popupScale 0.5 it is drawn at 0.75.
constexpr float kPictureSize = 1.5f;
// Playback states: the dragon, the reveal, the pet.
constexpr int kTickerDragon = 0, kTickerReveal = 1, kTickerPet = 2;

ItemInfo* castleDragonNestItems() { return UserDataManager::Instance()->getItemInfo(); }

// Takes its argument by value because setString writes into the object. The caller's number, which
// may be const or a temporary, is left as it was.
std::string displayText(RXInteger value) {
    value.setString();
    return value.displayText;
}

}  // namespace

// The dragon and the pet get -1 because they loop for as long as they are shown. The reveal ticker
// is left out: it is rewound with 1, to play once, each time a reveal popup opens.
LobbyCastleDragonNest::LobbyCastleDragonNest() {
    menu2Ani = takeAni("velmarch_menu2");
    tickers[kTickerDragon].reset(-1);
    tickers[kTickerPet].reset(-1);
}

// Runs on each visit and drops what the last one left: an open popup, its egg or pet pointer and
// the cached pet sheet. The nest pointer is fetched again here, and the other methods rely on it.
void LobbyCastleDragonNest::init() {
    setAnchor();
    setState(0);
    setScroll(5);
    nest = UserDataManager::Instance()->getCastleManager()->getDragonNestInfo();
    drawState = POPUP_NONE;
    petAni = nullptr;
    petAniName.clear();
    popupEgg = nullptr;
    popupPet = nullptr;
}

// Compares pointers without reading through egg, so it can be asked about an egg the nest has
// already let go. Gives -1 for a null egg, a null nest or an egg in no slot; the egg actions take
// that as a reason to do nothing.
int LobbyCastleDragonNest::slotOf(const EggInfo* egg) const {
    for (int i = 0; nest && egg && i < CastleDragonNestInfo::kSlots; ++i)
        if (nest->getEgg(i) == egg) return i;
    return -1;
}

// drawState both selects the popup to draw and shuts off the main view's input. Set popupEgg or
// popupPet before calling this, as the next frame's drawing reads them.
void LobbyCastleDragonNest::openPopup(int which) {
    drawState = which;
    showPopup(which, 0);
}

// --- The main view

void LobbyCastleDragonNest::drawMain(unsigned char enabled) {
    // Entered without its init (the hub set its state): only the way back.
    if (!nest) {
        drawBackAndBar(enabled);
        return;
    }
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    const platform::Vec2 base = anchor();
    // drawState keeps its value while a popup is closing, so the buttons underneath wake up only
    // once the closing motion has ended.
    const bool input = enabled && state == 0 && drawState == POPUP_NONE;

    // Food.
    const auto food = static_cast<ItemInfo::ETYPE>(nest->feedItemId.getInt());
    g->setObjStr(menu2Ani, kCastleDragonNestRow, kFrameFood, kObjFoodCount, displayText(castleDragonNestItems()->get(food)));
    g->drawAniOneFrame(menu2Ani, base, kCastleDragonNestRow, kFrameFood, nullptr);
    if (lobbyMain)
        lobbyMain->drawMoneyItemHelpInfo(
            food, g->getObjPos(menu2Ani, kCastleDragonNestRow, kFrameFood, kObjFoodHelp, const_cast<platform::Vec2*>(&base)), input);
    // Help: the under-construction popup.
    drawHelpButton(base, kHelpKind, kHelpEntry, input);
    drawAni(menu2Ani, base.x, base.y + kDragonDrop * s, kRowDragon, &tickers[kTickerDragon]);

    // The feed button follows the nest's state.
    const auto feed = [this](int) { doButtonFeed(); };
    // The button stays active even when canFeed is false; only the dot is missing. A press then
    // still reaches nest->feed(), which has the last word.
    if (nest->state == CastleDragonNestInfo::IDLE) {
        g->setObjStr(menu2Ani, kCastleDragonNestRow, kFrameFeed, kObjFeedText, "x" + std::to_string(nest->feedAmount.getInt()));
        g->drawButton(menu2Ani, kCastleDragonNestRow, kFrameFeed, base, feed, {.active = input, .dot = nest->canFeed});
    } else if (nest->state == CastleDragonNestInfo::FEEDING) {
        // The text goes to the feeding frame before the state is read again. If the time has just
        // run out, the take-egg frame is drawn instead and this text is not shown.
        g->setObjStr(menu2Ani, kCastleDragonNestRow, kFrameFeeding, kObjFeedText, RXUtil::TimeToString2(nest->getRemainTime()));
        // The remaining time may have moved the nest on.
        const int frame = nest->state == CastleDragonNestInfo::FEEDING ? kFrameFeeding : kFrameTakeEgg;
        g->drawButton(menu2Ani, kCastleDragonNestRow, frame, base, feed, {.active = input, .dot = frame == kFrameTakeEgg});
    } else {
        g->drawButton(menu2Ani, kCastleDragonNestRow, kFrameTakeEgg, base, feed, {.active = input, .dot = true});
    }

    // The egg slots.
    for (int slot = 0; slot < CastleDragonNestInfo::kSlots; ++slot) {
        // Steps are scaled like the rest of the layout: at scale 0.5 the slots are 125 pixels
        // apart and 575 below the anchor.
        const platform::Vec2 at(g->width / 2.0f - kSlotStep * s + kSlotStep * s * static_cast<float>(slot),
                                base.y + kSlotDrop * s);
        EggInfo* egg = nest->getEgg(slot);
        if (!egg) {
            g->drawAniOneFrame(menu2Ani, at, kCastleDragonNestRow, kFrameEmptySlot, nullptr);
            continue;
        }
        // The time is asked for before the frame is chosen. Should that call change the egg's
        // state, the frame below already follows the new one; a state of 2, for instance, gives
        // frame 5 + 2 = 7.
        if (egg->state == EggInfo::HATCHING)
            g->setObjStr(menu2Ani, kCastleDragonNestRow, kFrameSlot + EggInfo::HATCHING, kObjSlotTime,
                         RXUtil::TimeToString2(egg->getRemainTime()));
        const int frame = kFrameSlot + egg->state;
        // The button keeps the slot number and not the egg, so the press looks up whatever the
        // slot holds at that moment.
        g->drawButton(menu2Ani, kCastleDragonNestRow, frame, at, [this, slot](int) { doButtonSlot(slot); },
                      {.active = input, .dot = egg->notice});
        drawEggPicture(egg, g->getObjPos(menu2Ani, kCastleDragonNestRow, frame, kObjSlotPicture, const_cast<platform::Vec2*>(&at)),
                       1.0f);
    }

    // Gets input and not enabled, so the back button rests while a popup is open. The popup
    // registers its own back action later in the same frame.
    drawBackAndBar(input ? 1 : 0);
    // Popups come last so that they lie over the slots and the bar. They are given enabled, since
    // input is false whenever drawState is set.
    if (drawState == POPUP_DRAGON) {
        drawDragonInfo(popupPet, enabled);
    } else if (drawState == POPUP_EGG_INFO) {
        drawEggInfo(popupEgg, enabled);
    } else if (drawState == POPUP_GET_EGG) {
        drawGetEgg(enabled);
    }
}

// Callers inside a popup must work popupScale into size themselves. A null egg draws nothing.
void LobbyCastleDragonNest::drawEggPicture(const EggInfo* egg, platform::Vec2 at, float size) {
    if (!egg) return;
    RXGraphics* g = RXGraphics::Instance();
    g->setAniSize(size);
    g->drawAniOneObj(menu2Ani, at, kRowEggPicture, egg->pictureIndex, 0, nullptr);
    g->setAniSize(1.0f);
}

// --- Actions

void LobbyCastleDragonNest::doButtonFeed() {
    // The state is read at the press, not taken from the frame that was drawn. While the nest is
    // feeding, neither branch applies and the press does nothing.
    if (!nest) return;
    if (nest->state == CastleDragonNestInfo::IDLE) {
        nest->feed();
    } else if (nest->state == CastleDragonNestInfo::EGG_READY) {
        doGetEgg();
    }
}

// Needs a non-null nest, which doButtonFeed has checked. takeEgg reports the slot the egg went
// into, and the popup shows the egg from there; on any result but Done no popup opens.
void LobbyCastleDragonNest::doGetEgg() {
    int slot = -1;
    if (nest->takeEgg(&slot) != CastleDragonNestInfo::Result::Done) return;
    popupEgg = nest->getEgg(slot);
    // The egg and dragon popups share this ticker. Without the rewind, a second reveal would start
    // where the previous one stopped.
    tickers[kTickerReveal].reset(1);
    openPopup(POPUP_GET_EGG);
}

void LobbyCastleDragonNest::doButtonSlot(int slot) {
    EggInfo* egg = nest ? nest->getEgg(slot) : nullptr;
    if (!egg) return;
    if (egg->state == EggInfo::HATCHED) {
        if (nest->takeDragon(slot) != CastleDragonNestInfo::Result::Done) return;
        PetManager* pets = UserDataManager::Instance()->getPlayerBattleInfo()->getPetManager();
        // Takes the last pet in the list as the new dragon, so this depends on takeDragon adding
        // it at the end. With no pets the pointer is null, and the popup offers just its closing
        // areas.
        popupPet = pets && !pets->pets.empty() ? pets->pets.back().get() : nullptr;
        // Cleared so that no pointer to the egg outlives its turning into a pet.
        popupEgg = nullptr;
        tickers[kTickerReveal].reset(1);
        openPopup(POPUP_DRAGON);
        return;
    }
    popupEgg = egg;
    openPopup(POPUP_EGG_INFO);
}

void LobbyCastleDragonNest::doButtonStartHatching(EggInfo* egg, bool noneHatching) {
    const int slot = slotOf(egg);
    // The egg pointer comes from the frame that drew the button, so it is matched to a slot again
    // before use.
    if (slot < 0) return;
    // The popup's own view decides the refusal: the rule checks again.
    if (!noneHatching) {
        PopupManager::Instance()->setPopup(0, 0, RXStringTable::text(CastleDragonNestInfo::kTextAlreadyHatching), 0.0f);
        return;
    }
    // The popup stays open. On the next frame drawEggInfo reads the egg's state again and shows
    // the hatching panel if hatching has begun.
    nest->startHatching(slot);
}

void LobbyCastleDragonNest::doButtonADReduceTime(EggInfo* egg) {
    const int slot = slotOf(egg);
    if (slot >= 0) nest->watchAd(slot);
}

// The second half of the ad: doButtonADReduceTime asks for it, and this reports it as watched. The
// slot is searched again because the egg may have gone in between.
void LobbyCastleDragonNest::doAdReduceTime(EggInfo* egg) {
    const int slot = slotOf(egg);
    if (slot >= 0) nest->onAdWatched(slot);
}

void LobbyCastleDragonNest::doButtonTicketReduceTime(EggInfo* egg) {
    const int slot = slotOf(egg);
    // Without tickets the press ends here and no popup appears.
    if (slot < 0 || !lobbyMain || castleDragonNestItems()->getAmount(ItemInfo::TIME_TICKET) <= 0) return;
    // The egg is looked up again when the popup spends: the slot is what stays.
    lobbyMain->doButtonShowUseReduceTimeTicketPopup(egg->hatchEndTime, "CDT",
                                                    [this, slot] { doTicketReduceTime(nest->getEgg(slot)); });
}

// The ticket count is read from lobbyMain at the moment of spending. An emptied slot arrives here
// as a null egg, which slotOf turns into -1, so nothing is reported as used.
void LobbyCastleDragonNest::doTicketReduceTime(EggInfo* egg) {
    const int slot = slotOf(egg);
    if (slot >= 0 && lobbyMain) nest->onTicketsUsed(slot, lobbyMain->reduceTicketCount);
}

bool LobbyCastleDragonNest::doButtonHidePopup() {
    // False tells the caller that there was no popup to close. A popup already on its way out
    // still counts as open and gives true.
    if (drawState == POPUP_NONE) return false;
    hidePopup(-1, 1, 0);
    return true;
}

// --- Popups

void LobbyCastleDragonNest::drawReveal(const std::string& name, unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    const platform::Vec2 centre(g->centerX, g->centerY);
    // The name goes into every frame because the row is played through, and the text would
    // otherwise be missing from the frames that follow.
    g->setObjStrAllFrame(menu2Ani, kRowReveal, kObjRevealName, name);
    drawAni(menu2Ani, centre, kRowReveal, &tickers[kTickerReveal]);
    // The area is taken from frame 0 whichever frame is playing, so the place to tap stays put
    // during the reveal.
    g->drawEmptyButton(
        menu2Ani, kRowReveal, 0, 0, centre, [this](int) { doButtonHidePopup(); }, enabled != 0, nullptr, false, 0, 0);
}

void LobbyCastleDragonNest::drawGetEgg(unsigned char enabled) {
    if (getPopupScale()) {
        drawState = POPUP_NONE;
        return;
    }
    RXGraphics* g = RXGraphics::Instance();
    g->resetButton();
    beginPopupMotion();
    if (popupEgg) drawReveal(popupEgg->name, enabled);
    if (popupEgg)
        drawEggPicture(popupEgg, g->getObjPos(menu2Ani, kRowReveal, 0, kObjRevealPicture, nullptr),
                       kPictureSize * popupScale);
    if (enabled) g->setBackButtonAction([this](int) { doButtonHidePopup(); }, 1);
    endPopupMotion();
}

void LobbyCastleDragonNest::drawEggInfo(EggInfo* egg, unsigned char enabled) {
    if (getPopupScale()) {
        drawState = POPUP_NONE;
        popupEgg = nullptr;
        return;
    }
    RXGraphics* g = RXGraphics::Instance();
    g->resetButton();
    beginPopupMotion();
    const bool input = enabled != 0;
    const platform::Vec2 centre(g->centerX, g->centerY);
    const auto close = [this](int) { doButtonHidePopup(); };
    // The full-screen closing area is registered before the panel. Each panel then adds an area
    // with an empty action over itself, so that a tap on the panel does not close the popup.
    g->drawEmptyButton(0.0f, 0.0f, g->width, g->height, close, input, nullptr, 0, 0);
    // Has to come before any read of egg->state, since the pointer may no longer belong to an egg
    // in the nest.
    if (slotOf(egg) < 0) {
        // The egg left its slot meanwhile.
        doButtonHidePopup();
    } else if (egg->state == EggInfo::WAITING) {
        // Worked out once per frame and used twice: for the dot, and as the value the hatch button
        // hands to doButtonStartHatching.
        const bool noneHatching = !nest->isHatching();
        g->setObjStr(menu2Ani, kCastleDragonNestRow, kFrameWaiting, kObjName, egg->name);
        g->setObjStr(menu2Ani, kCastleDragonNestRow, kFrameWaiting, kObjTime, RXUtil::TimeToString2(egg->hatchSeconds.getInt()));
        g->drawEmptyButton(
            menu2Ani, kCastleDragonNestRow, kFrameWaiting, 0, centre, [](int) {}, input, nullptr, false, 0, 0);
        g->drawAniOneFrame(menu2Ani, centre, kCastleDragonNestRow, kFrameWaiting, nullptr);
        drawEggPicture(egg, g->getObjPos(menu2Ani, kCastleDragonNestRow, kFrameWaiting, kObjPicture, nullptr), popupScale);
        g->drawButton(menu2Ani, kCastleDragonNestRow, kFrameHatch, centre,
                      [this, egg, noneHatching](int) { doButtonStartHatching(egg, noneHatching); },
                      {.active = input, .dot = noneHatching});
    } else if (egg->state == EggInfo::HATCHING) {
        g->setObjStr(menu2Ani, kCastleDragonNestRow, kFrameHatching, kObjName, egg->name);
        g->setObjStr(menu2Ani, kCastleDragonNestRow, kFrameHatching, kObjTime, RXUtil::TimeToString2(egg->getRemainTime()));
        g->drawEmptyButton(
            menu2Ani, kCastleDragonNestRow, kFrameHatching, 0, centre, [](int) {}, input, nullptr, false, 0, 0);
        g->drawAniOneFrame(menu2Ani, centre, kCastleDragonNestRow, kFrameHatching, nullptr);
        drawEggPicture(egg, g->getObjPos(menu2Ani, kCastleDragonNestRow, kFrameHatching, kObjPicture, nullptr), popupScale);
        g->setObjStr(menu2Ani, kCastleDragonNestRow, kCastleDragonNestFrameAd, kObjAdCount,
                     std::to_string(nest->adCount.getInt()) + "/" + std::to_string(nest->dailyAdMax.getInt()));
        // Whole minutes only, as the division drops the rest: 1800 seconds show as 30, and 90
        // seconds as 1.
        g->setObjStr(menu2Ani, kCastleDragonNestRow, kCastleDragonNestFrameAd, kObjAdCut,
                     std::to_string(nest->adCutSeconds.getInt() / 60) + RXStringTable::text(kTextMinutes));
        // The dot goes out when no ads are left, but the button still takes the press and passes
        // it on to watchAd.
        g->drawButton(menu2Ani, kCastleDragonNestRow, kCastleDragonNestFrameAd, centre, [this, egg](int) { doButtonADReduceTime(egg); },
                      {.active = input, .dot = nest->adCount > 0});
        const RXInteger tickets = castleDragonNestItems()->getAmount(ItemInfo::TIME_TICKET);
        g->setObjStr(menu2Ani, kCastleDragonNestRow, kFrameTicket, kObjTickets, displayText(tickets));
        g->drawButton(menu2Ani, kCastleDragonNestRow, kFrameTicket, centre, [this, egg](int) { doButtonTicketReduceTime(egg); },
                      {.active = input, .dot = tickets > 0});
    } else {
        // Hatched while the popup was open: shown once more as it closes.
        g->drawAniOneFrame(menu2Ani, centre, kCastleDragonNestRow, kFrameWaiting, nullptr);
        drawEggPicture(egg, g->getObjPos(menu2Ani, kCastleDragonNestRow, kFrameWaiting, kObjPicture, nullptr), popupScale);
        doButtonHidePopup();
    }
    g->drawButton(menu2Ani, kCastleDragonNestRow, kFrameClose, centre, close, {.active = input});
    if (input) g->setBackButtonAction(close, 1);
    endPopupMotion();
}

void LobbyCastleDragonNest::drawDragonInfo(PlayerInfo* pet, unsigned char enabled) {
    if (getPopupScale()) {
        drawState = POPUP_NONE;
        popupPet = nullptr;
        return;
    }
    RXGraphics* g = RXGraphics::Instance();
    g->resetButton();
    beginPopupMotion();
    const auto close = [this](int) { doButtonHidePopup(); };
    g->drawEmptyButton(0.0f, 0.0f, g->width, g->height, close, enabled != 0, nullptr, 0, 0);
    if (pet) {
        drawReveal(pet->name, enabled);
        // The sheet is looked up only when the pet's animation differs from the cached one or
        // nothing has been found yet. With no active PlayerManager it stays null and is tried
        // again next frame, while the name is shown without the picture.
        if (!petAni || petAniName != pet->aniName) {
            PlayerManager* battle = PlayerManager::getActive();
            petAni = battle ? battle->getPlayerAni(pet->aniName) : nullptr;
            petAniName = pet->aniName;
        }
        if (petAni) {
            g->setAniSize(kPictureSize * popupScale);
            // Costume and size are held by the graphics object, so both are put back after the
            // pet: the costume to 0, the size to popupScale for whatever else the popup draws.
            g->setAniCostume(pet->getInt(4));
            drawAni(petAni, g->getObjPos(menu2Ani, kRowReveal, 0, kObjRevealPicture, nullptr), 0, &tickers[kTickerPet]);
            g->setAniCostume(0);
            g->setAniSize(popupScale);
        }
    }
    if (enabled) g->setBackButtonAction(close, 1);
    endPopupMotion();
}
