#include "player/KeptDocument.h"

#include "online/NetDataManager.h"

void KeptDocument::save() const {
    if (!m_loaded) return;
    NetDataManager::Instance()->setSaveData(m_saveName, m_document);
}
