#pragma once
#include <cstdlib>
#include <memory>
#include <string>

#include "BattleFieldFixture.h"
#include "FramePicture.h"
#include "battle/BulletManager.h"
#include "battle/FXManager.h"
#include "battle/GameMessageManager.h"
#include "engine/RXRandomUtility.h"

namespace battletest {

// A battle field with the effect, text and projectile managers as loading steps 30 to 40
// make them, the frame painting them in the playing order, and the main random engine seeded
// (put back to its default state afterwards).
class Fight : public BattleField {
protected:
    void SetUp() override {
        BattleField::SetUp();
        RXRandomUtility::m_randomEngine.seed(1234);
        scene()->fxManager = std::make_unique<FXManager>();
        scene()->fxManager->init();
        scene()->gameMessageManager = std::make_unique<GameMessageManager>();
        scene()->gameMessageManager->init();
        scene()->bulletManager = std::make_unique<BulletManager>();
        scene()->bulletManager->init();
        driver->setPainter([] {
            GameManager* s = GameManager::Instance();
            PlayerManager* m = s->playerManager.get();
            if (!m) return;
            RXGraphics::Instance()->battleTimeScale = 1.0f;
            m->prePaint();
            m->paint();
            m->postPaint();
            s->bulletManager->paint();
            s->fxManager->paint();
            m->drawPlayerHP();
            s->gameMessageManager->paint();
            s->gameMessageManager->postPaint();
        });
    }
    void TearDown() override {
        RXRandomUtility::m_randomEngine.seed(std::mt19937::default_seed);
        BattleField::TearDown();
    }

    static FXManager* fx() { return GameManager::Instance()->fxManager.get(); }
    static BulletManager* bullets() { return GameManager::Instance()->bulletManager.get(); }
    static GameMessageManager* texts() { return GameManager::Instance()->gameMessageManager.get(); }

    // A fighter's record: damage taken (normal, skill, from a boss or an automatic enemy) and
    // dealt at 100 %, every rate 0.
    static std::unique_ptr<PlayerInfo> fighter(int kind, int id, int hp, int attack, int defence,
                                               const std::string& ani) {
        auto r = record(kind, id, hp, ani);
        r->set(Player::ATTACK, attack);
        r->set(Player::DEFENCE, defence);
        for (int slot : {46, 49, 51, 52, 53, 67}) r->set(slot, 10000);
        return r;
    }
    // An actor placed on the field (slot, side lists) at a point.
    Player* onField(PlayerInfo& r, platform::Vec2 at, unsigned char enemySide) {
        Player* a = actors()->addArmy(&r, &at, enemySide);
        a->setPos(at.x, at.y);
        actors()->calDrawOrder();
        return a;
    }
    // A plain damage record as getDamage leaves it for a whole-share hit.
    static DAMAGEINFO hitOf(long long damage) {
        DAMAGEINFO d;
        d.damage = RXInteger(damage);
        d.baseDamage = d.damage;
        d.hitRatio = 1.0f;
        return d;
    }
    static long long hp(Player* a) { return a->get(Player::HP).get(); }
    // With RX_TEST_PICTURES set, the last frame as <name>.png there (for looking at a fight;
    // the tests never need it).
    void writePicture(const std::string& name) const {
        driver->writePicture(name);
    }
};

}  // namespace battletest
