#pragma once
#include <array>
#include <memory>

#include "graphics/HostedScreen.h"

class LobbyMain;
class RXAnimationInfo;

// The castle tab of the main lobby (its state 7): in state 0 the castle map with one slot per
// building, in states 1 to 7 the building screen it hosts in its place. Made by the lobby's
// loading (step 60) and deleted by its release; it owns the seven building screens (an empty
// HostedScreen stands in for a building whose screen is not built). Frame thread.
class LobbyCastle : public RXUICanvas {
public:
    // States: 0 the map, then one per building.
    static constexpr int kStateHub = 0;
    static constexpr int kStateBlockGame = 1;
    static constexpr int kStateLab = 2;
    static constexpr int kStateRuins = 3;
    static constexpr int kStateFarm = 4;
    static constexpr int kStateHouse = 5;
    static constexpr int kStateShrine = 6;
    static constexpr int kStateDragonNest = 7;
    static constexpr int kBuildings = 7;

    LobbyCastle();
    ~LobbyCastle() override;

    // Entering the castle tab: the map, the castle's music, an ad asked for in advance.
    void init() override;
    void setState(int s) override { state = s; }
    void release() override {}
    void paint() override {}
    void setScroll(int) {}
    // Only the block game follows fingers; the other buildings work with buttons alone.
    void touchPressEvent(float x, float y, int id) override;
    void touchReleaseEvent(float x, float y, int id) override;
    void touchMoveEvent(float x, float y, int id) override;

    // The tab's body: the map or the open building.
    void drawMain(unsigned char enabled);
    // The map with its slots, the bottom bar and the back key (state 0).
    void drawBase(unsigned char enabled);
    // Opens building n (1 block game, 2 laboratory, 3 ruins, 4 farm, 5 houses, 6 shrine,
    // 7 dragon nest) when it is open, else shows its unlock hint; the ruins always answer with
    // the under-construction popup.
    void doButtonMenu(int n);
    // Closes the open popup of the building shown now; false when none is open.
    bool hideSubScreenPopup();

    // The building screen of hub state n (1-7); null outside.
    HostedScreen* buildingScreen(int n) const;
    // Whether building n is open (its record's flag); the ruins never are.
    static bool isBuildingOpen(int n);
    // Whether building n's slot shows a red dot.
    static bool buildingNotice(int n);
    // The content index whose unlock hint a closed building n shows.
    static int buildingContent(int n);

    RXAnimationInfo* menuUnitAni = nullptr;
    RXAnimationInfo* menuAni = nullptr;
    RXAnimationInfo* fxAni = nullptr;
    RXAnimationInfo* upgradeBgAni = nullptr;
    // The hosted building screens, in hub state order.
    HostedScreen* blockScreen = nullptr;
    HostedScreen* labScreen = nullptr;
    HostedScreen* ruinsScreen = nullptr;
    HostedScreen* farmScreen = nullptr;
    HostedScreen* houseScreen = nullptr;
    HostedScreen* shrineScreen = nullptr;
    HostedScreen* nestScreen = nullptr;
    LobbyMain* lobbyMain = nullptr;
    // Screen width over the design width.
    float widthScale = 1.0f;

    // The ruins' and the farm's open popup (0 none), until their screens keep their own.
    int ruinsPopup = 0;
    int farmPopup = 0;
    // The block game's screen sets this when blocks merge; its lesson clears it and waits for it.
    bool blockMerged = false;

private:
    bool blockTakesTouches() const;
    // The back key (the castle button's rule) and the main lobby's bottom bar.
    void drawBarAndBack(unsigned char enabled);
    std::array<HostedScreen**, kBuildings> slots();
};
