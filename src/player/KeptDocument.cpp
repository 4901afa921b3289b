/*
 * Queues the loaded document for upload; after reset(), save() queues nothing.
 */
#include "player/KeptDocument.h"

#include "player/SaveQueue.h"

void KeptDocument::save() const {
    if (!m_loaded) return;
    SaveQueue::get().setSaveData(m_saveName, m_document);
}
