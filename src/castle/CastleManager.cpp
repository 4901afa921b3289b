#include "castle/CastleManager.h"

void CastleManager::init() {
    m_blockGameInfo.init();
    m_farmInfo.init();
    m_labInfo.init();
    shrineActive = false;
    shrineEntries.clear();
    shrineStatBonus = 0;
}

void CastleManager::proc() {
    m_blockGameInfo.proc();
    m_farmInfo.proc();
}

void CastleManager::checkUpgrade() {
    m_blockGameInfo.checkUpgrade();
    m_labInfo.checkUpgrade();
    m_farmInfo.checkUpgrade();
}
