/*
 * Turns the current battle state into one line of text and, through BattleTraceFile, writes such
 * lines to a file. The file object remembers a failed write or close in m_ok until the next
 * open().
 */
#include "support/BattleTrace.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <sstream>

#include "battle/GameManager.h"
#include "battle/Player.h"
#include "battle/PlayerManager.h"
#include "engine/RXRandomUtility.h"

namespace testsupport {

std::string battleTraceLine() {
    GameManager* scene = GameManager::Instance();
    std::ostringstream line;
    line << "state " << scene->state << " wave " << scene->waveIndex;
    for (int i = 0; i < PlayerManager::kFieldSlots; ++i) {
        Player* a = scene->getActor(i);
        // Empty slots are left out, but the slot number printed for the others still shows where
        // each actor stands.
        if (!a) continue;
        line << " | " << i << ' ' << a->getInt(Player::DATA_ID) << ' ' << a->motion << ' '
             << static_cast<int>(a->mapPos.x) << ' ' << static_cast<int>(a->mapPos.y) << ' '
             << a->get(Player::HP).getInt64();
    }
    std::ostringstream engine;
    engine << RXRandomUtility::m_randomEngine;
    // The standard promises equal std::hash results only within one run of a program, so digests
    // saved by another build may differ.
    line << " | rng " << std::hash<std::string>{}(engine.str());
    return line.str();
}

BattleTraceFile::~BattleTraceFile() { close(); }

bool BattleTraceFile::open(const std::string& path, std::string* error) {
    close();
    m_file = std::fopen(path.c_str(), "w");
    // Opening again starts afresh: a failure remembered from the previous file is forgotten here.
    m_ok = m_file != nullptr;
    m_lines = 0;
    if (!m_file && error) *error = path + ": " + std::strerror(errno);
    return m_ok;
}

void BattleTraceFile::record() {
    if (!m_file) return;
    const std::string line = battleTraceLine() + "\n";
    if (std::fwrite(line.data(), 1, line.size(), m_file) != line.size()) m_ok = false;
    ++m_lines;
}

bool BattleTraceFile::close() {
    if (m_file) {
        // Buffered lines may reach the disk only now, so a full disk can first show as a failing
        // fclose. A second close() just returns the remembered result.
        if (std::fclose(m_file) != 0) m_ok = false;
        m_file = nullptr;
    }
    return m_ok;
}

}  // namespace testsupport
