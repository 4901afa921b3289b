// LobbyGuildMain: the entries of the guild boss and guild dungeon buildings, each opening its
// screen only after the replies it shows have arrived.
#include "guild/LobbyGuildMain.h"
#include "online/HttpManager.h"
#include "player/UserDataManager.h"

void LobbyGuildMain::doGetGuildBossRanking() {
    HttpManager* h = UserDataManager::Instance()->getHttpManager();
    h->resetAction();
    h->setOkAction([this] { netGetGuildBossGuildRankingOk(); });
    h->doNetSendGuildGetGuildBossRankers(false);
}

void LobbyGuildMain::netGetGuildBossGuildRankingOk() { setState(kStateBoss); }

void LobbyGuildMain::netGetGuildBossRankingOk() {
    HttpManager* h = UserDataManager::Instance()->getHttpManager();
    h->resetAction();
    h->setOkAction([this] { netGetGuildBossGuildRankingOk(); });
    h->doNetSendGuildGetGuildBossRankers(true);
}

void LobbyGuildMain::doGetGuildDungeonInfo() {
    HttpManager* h = UserDataManager::Instance()->getHttpManager();
    h->resetAction();
    // The information first, then the rankers, then the screen: success actions run in order.
    h->setOkAction([] { UserDataManager::Instance()->getHttpManager()->doNetSendGetGuildDungeonRankers(); });
    h->setOkAction([this] { setState(kStateDungeon); });
    h->doNetSendGetGuildDungeonInfo();
}
