/*
 * Builds the whole battle environment in the constructor, steps it frame by frame and takes it
 * apart in the destructor. Animation and table files go to the temporary resource folder first,
 * then the driver, the services and the singletons come up, and the painter installed last picks
 * the drawing call from the scene's state. The use... methods rewrite animation files in that
 * folder, so they belong between construction and startStage. After startStage, each frame()
 * drives the painter and adds a line to m_trace, which traceText() joins.
 */
#include "support/BattleHarness.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "battle/GameManager.h"
#include "battle/PlayerManager.h"
#include "battle_ui/InGameUI.h"
#include "engine/RXMath.h"
#include "engine/RXRandomUtility.h"
#include "frame/GameCanvas.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "online/NetDataManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"
#include "support/AniFixtures.h"
#include "support/BattleAnimations.h"
#include "support/BattleTrace.h"
#include "support/SampleTables.h"
#include "support/TestPaths.h"

namespace testsupport {

// The step is capped, so 0.05 becomes 1/30 while 1/60 stays as given. The clock takes its start in
// seconds, hence the division of the microseconds by 1000000.
BattleHarness::BattleHarness(unsigned int seed, float step)
    : m_step(std::min(step, kStep)), m_clock(deviceMicros(2026, 1, 1, 12, 0, 0) / 1000000, 1000) {
    installSampleTables(m_paths.resourceRoot());
    writeFixtureAnimations(m_paths.resourceRoot());
    writeBattleAnimations(m_paths.resourceRoot());
    // The sample content's hero and third enemy wear the battle animations' hero and boss.
    namespace fs = std::filesystem;
    const std::string ani = m_paths.resourceRoot() + "res/Ani/";
    // The copies need their sources, so they follow the animation writers. This form of copy_file
    // throws on failure, which stops the construction at once.
    fs::copy_file(ani + "hero1.gap", ani + "hero.gap", fs::copy_options::overwrite_existing);
    fs::copy_file(ani + "boss01.gap", ani + "enemy_ogre.gap", fs::copy_options::overwrite_existing);
    m_driver = std::make_unique<ScreenDriver>(720, 1400);
    m_services = std::make_unique<ScopedServices>();
    // The maths singleton seeds the engine when it is made: make it first, then seed.
    RXMath::Instance();
    RXRandomUtility::changeRandomSeed(seed);
    // The singletons outlive a harness within one program, so the battle state is dropped here
    // rather than inherited from whatever ran before.
    GameManager::resetInstance();
    LobbyManager::Instance();
    UserDataManager* user = UserDataManager::Instance();
    user->init();
    NetDataManager::Instance()->reset();
    // The lambda asks for the scene on each paint instead of capturing a pointer, which would
    // dangle after resetInstance().
    m_driver->setPainter([] {
        GameManager* scene = GameManager::Instance();
        if (scene->state == GameManager::kStateLoading)
            scene->drawGameLoading();
        else
            scene->paint();
    });
}

// Resources are released while the GameManager that owns the call still exists, and the singletons
// go before the services and the driver they were made after.
BattleHarness::~BattleHarness() {
    GameManager::Instance()->releaseGameRes();
    GameManager::resetInstance();
    InGameUI::resetInstance();
    LobbyManager::resetInstance();
    // The popup layer holds animations of the renderer that goes with the driver.
    PopupManager::resetInstance();
    UserDataManager::resetInstance();
    NetDataManager::Instance()->reset();
    // A static value would otherwise carry one test's battle speed into the next harness.
    GameCanvas::savedBattleTimeScale = 1.0f;
    m_services.reset();
    m_driver.reset();
}

// The progress values go in before loadCurrentStageData(), which takes no arguments, and the
// battle starts only once that load has returned.
void BattleHarness::startStage(int difficulty, int chapter, int stage) {
    PlayerBattleInfo* p = UserDataManager::Instance()->getPlayerBattleInfo();
    p->set(PlayerBattleInfo::DIFFICULTY, difficulty);
    p->set(PlayerBattleInfo::CHAPTER, chapter);
    p->set(PlayerBattleInfo::STAGE, stage);
    GameManager* scene = GameManager::Instance();
    scene->loadCurrentStageData();
    GameManager::startBattle(false);
}

void BattleHarness::frame() {
    m_driver->frame(m_step);
    // The line is taken after the driver's frame, so it shows the state that frame left. One line
    // per call also keeps frames() right, as it is the size of the trace.
    m_trace.push_back(traceLine());
}

void BattleHarness::useHittingActors() {
    writeHittingActors(m_paths.resourceRoot(), "hero", {"unit_1001", "unit_1002", "unit_1003", "unit_1004"},
                       {"enemy_slime", "enemy_archer", "enemy_ogre"});
}

void BattleHarness::useVersusFighters() {
    // Starts from the hitting hero's layout and overwrites the four numbers of each type 1 or 2
    // area, keeping its type. Areas of other types stay as they were.
    GapLayout hero = hittingHeroLayout();
    // Every attack area, the decision's and the hit frames', reaches kVersusReach ahead.
    for (GapRow& r : hero.rows)
        for (GapFrame& f : r.frames)
            for (GapArea& a : f.areas)
                if (a.type == 1 || a.type == 2) a = GapArea{0, -100, kVersusReach, 0, a.type};
    writeGapFile(m_paths.resourceRoot(), "hero", hero);
}

// Looks in the Ani folder beside the content data folder: data in x/Data gives x/Ani/<name>.gap.
// The error_code form reports a missing file through the result instead of throwing, unlike the
// constructor's copies.
bool BattleHarness::useSampleAnimation(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path from = fs::path(testsupport::contentDataDir()).parent_path() / "Ani" / (name + ".gap");
    std::error_code error;
    fs::copy_file(from, m_paths.resourceRoot() + "res/Ani/" + name + ".gap", fs::copy_options::overwrite_existing,
                  error);
    return !error;
}

void BattleHarness::writePicture(const std::string& name) const { m_driver->writePicture(name); }

// Does nothing when there is no player manager, and passes over empty slots and enemies already in
// the DIE motion. Only HP is changed here, so the deaths themselves are left to the frames that
// follow.
void BattleHarness::killEnemies() {
    PlayerManager* m = GameManager::Instance()->playerManager.get();
    for (int i = 0; m && i < m->enemyCount; ++i)
        if (Player* e = m->getEnemy(i); e && e->motion != Player::DIE) e->set(Player::HP, 0);
}

std::string BattleHarness::traceLine() const { return battleTraceLine(); }

std::string BattleHarness::traceText() const {
    std::string text;
    for (const auto& l : m_trace) text += l + "\n";
    return text;
}

}  // namespace testsupport
