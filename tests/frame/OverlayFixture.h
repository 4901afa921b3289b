#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FramePicture.h"
#include "SampleAnimations.h"
#include "frame/DialogueManager.h"
#include "graphics/RXGraphics.h"
#include "support/ScreenDriver.h"
#include "support/TableFiles.h"
#include "support/TempDir.h"

namespace frametest {

// Copies tables the build packed from tests/fixtures into a test's own resource folder.
inline void installFixtureTables(const std::string& resourceRoot, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const std::string file = "res/Data/" + name + ".dat";
        testsupport::writeFile(resourceRoot + file, testsupport::readFile(testsupport::testResourceRoot() + file));
    }
}

// With RX_TEST_PICTURES set, writes the driver's last frame there as <name>.png (for looking
// at what the overlay draws; the tests never need it).
inline void writeFramePicture(const testsupport::ScreenDriver& driver, const std::string& name) {
    driver.writePicture(name);
}

// A tutorial table row: step type, highlight kind and index, duration (ms), speaker, text.
struct Row {
    int type = 4;
    int kind = 0;
    int index = 0;
    int durationMs = 0;
    int speaker = 0;
    std::string text;
};
inline Row step(int type, int kind = 0, int index = 0, int durationMs = 0, int speaker = 0, std::string text = {}) {
    return Row{type, kind, index, durationMs, speaker, std::move(text)};
}

inline datatable::Table tutorialTable(const std::vector<Row>& rows) {
    std::vector<std::vector<int>> ints;
    std::vector<std::vector<std::string>> texts;
    for (const Row& r : rows) {
        ints.push_back({0, r.type, r.kind, r.index, 0, 0, r.durationMs, r.speaker, 0, 0});
        texts.push_back({r.text});
    }
    return testsupport::cellsTable(ints, texts);
}

// Dialogue rows: speaker and text.
inline datatable::Table dialogueTable(const std::vector<std::pair<int, std::string>>& rows) {
    std::vector<std::vector<int>> ints;
    std::vector<std::vector<std::string>> texts;
    for (const auto& [speaker, text] : rows) {
        ints.push_back({0, speaker, 0, 0});
        texts.push_back({text});
    }
    return testsupport::cellsTable(ints, texts);
}

// Stops the overlay when a test ends, so no script or post action outlives it.
struct ScopedOverlay {
    ~ScopedOverlay() {
        DialogueManager::Instance()->setPostAction(nullptr);
        DialogueManager::Instance()->release();
    }
};

}  // namespace frametest
