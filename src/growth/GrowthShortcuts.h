#pragma once
// The growth screens' shortcuts to where their materials are earned or bought: a dungeon's
// detail on the dungeon tab, or a package category on the store's package tab. Frame thread.
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "modes/LobbyDungeon.h"
#include "store/LobbyStore.h"

namespace growth {

// The dungeon tab, its list scrolled to an entry, the detail of a dungeon kind.
inline void openDungeonDetail(int scrollItem, int kind) {
    LobbyManager* l = LobbyManager::Instance();
    if (!l->lobbyMain) return;
    l->lobbyMain->doButtonMainMenu(LobbyMain::kBarDungeon);
    if (LobbyDungeon* dungeon = l->lobbyDungeon) {
        RXGraphics::Instance()->setScrollMenuPos(&dungeon->scroll, scrollItem);
        dungeon->doButtonShowDetailDungeonInfo(kind);
    }
}

// The store's package tab (state 2) on a category, its list scrolled to an entry (the
// scroll keeps to the list's bounds).
inline void openStorePackages(int category, int scrollItem) {
    constexpr int kPackageState = 2;
    LobbyManager* l = LobbyManager::Instance();
    if (!l->lobbyMain) return;
    l->lobbyMain->doButtonMainMenu(LobbyMain::kBarStore);
    if (LobbyStore* store = l->lobbyStore) {
        store->setState(kPackageState);
        store->doButtonPackageTap(category);
        RXGraphics::Instance()->setScrollMenuPos(&store->packageScroll, scrollItem);
    }
}

}  // namespace growth
