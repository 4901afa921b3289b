// The sample actors: the battle's hitting actors with figures of their own.
#include "SampleBattleActorAnimations.h"

#include <set>

#include "support/BattleAnimations.h"

namespace host {
namespace {

// StepA and StepB are the two halves of the walk cycle. A blob has no stride, so it only reacts to
// StepB, by squashing.
enum class Pose { Stand, StepA, StepB, Strike, Down };

// The rows a figure is drawn on, by what they show.
constexpr int kDressedRows = 32;
// Rows up to 31 that are in neither set, and are not row 1, fall through to Stand in poseOf.
const std::set<int> kStrikeRows = {4, 5, 6, 8, 9, 10, 11, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
const std::set<int> kDownRows = {7, 12, 25, 31};

// Frame parity drives the motion: a strike row stands on even frames and strikes on odd ones, so a
// row with a single frame never shows the blow.
Pose poseOf(int row, int frame) {
    if (kDownRows.count(row)) return Pose::Down;
    if (row == 1) return frame % 2 ? Pose::StepB : Pose::StepA;
    if (kStrikeRows.count(row)) return frame % 2 ? Pose::Strike : Pose::Stand;
    return Pose::Stand;
}

// Adds rectangles to an existing layout: a parameter each, as the builder does.
class Dresser {
public:
    // Keeps a reference to the layout, which must outlive the Dresser.
    Dresser(GapLayout& layout, int size, bool mirrored) : m_layout(layout), m_size(size), m_mirrored(mirrored) {}

    // A rectangle in figure units (percent-sized, facing right), mirrored for enemy art.
    GapObject rect(int x, int y, int w, int h, Rgb c) {
        // Integer division drops the fraction toward zero, so edges can shift by a pixel at sizes
        // other than 100: at 90, x -34 becomes -30 and width 68 becomes 61.
        x = x * m_size / 100;
        y = y * m_size / 100;
        w = w * m_size / 100;
        h = h * m_size / 100;
        // Mirrors with the scaled width, so this must follow the scaling. At size 150 the striking
        // weapon (x 22, width 76) becomes 33 and 114, then -147, spanning -147 to -33.
        if (m_mirrored) x = -x - w;
        m_layout.parameters.push_back(
            testsupport::GapParam{static_cast<std::int16_t>(w), static_cast<std::int16_t>(h), 0, 0, -1, 0});
        // The index is that of the parameter just pushed, so the push has to come first.
        GapObject o = GapObject::filledRect(static_cast<std::uint16_t>(m_layout.parameters.size() - 1),
                                            static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        o.red = c.r;
        o.green = c.g;
        o.blue = c.b;
        return o;
    }

private:
    GapLayout& m_layout;
    int m_size;
    bool m_mirrored;
};

constexpr Rgb kDark{10, 10, 14};
constexpr Rgb kEye{95, 95, 90};

// The feet stand at y 0 and up is negative.
std::vector<GapObject> figure(Dresser& d, const ActorLook& l, Pose pose) {
    std::vector<GapObject> o;
    // Tested before the blob case, so a fallen blob lies as body and head like the others.
    if (pose == Pose::Down) {
        o.push_back(d.rect(-60, -22, 90, 22, l.body));
        o.push_back(d.rect(30, -26, 28, 26, l.head));
        return o;
    }
    if (l.blob) {
        // The top drops by 8 while the height shrinks by 8, which keeps the base at 0 (-52 + 52).
        const int squash = pose == Pose::StepB ? 8 : 0;
        o.push_back(d.rect(-34, -60 + squash, 68, 60 - squash, l.body));
        o.push_back(d.rect(-26, -70 + squash, 52, 12, l.body));
        o.push_back(d.rect(6, -48 + squash, 8, 10, kEye));
        o.push_back(d.rect(18, -48 + squash, 8, 10, kEye));
        if (pose == Pose::Strike) o.push_back(d.rect(34, -40, 30, 18, l.head));
        return o;
    }
    // The legs move in opposite directions: at 8 they overlap (-12 to 2 and -2 to 12), at -8 they
    // spread (-28 to -14 and 14 to 28).
    const int stride = pose == Pose::StepA ? 8 : pose == Pose::StepB ? -8 : 0;
    o.push_back(d.rect(-20 + stride, -42, 14, 42, kDark));
    o.push_back(d.rect(6 - stride, -42, 14, 42, kDark));
    o.push_back(d.rect(-24, -98, 48, 60, l.body));
    o.push_back(d.rect(-17, -128, 34, 32, l.head));
    o.push_back(d.rect(4, -118, 8, 8, kDark));
    if (pose == Pose::Strike)
        o.push_back(d.rect(22, -80, 76, 10, l.weapon));
    else
        o.push_back(d.rect(24, -118, 10, 66, l.weapon));
    return o;
}

}  // namespace

// Works on its own copy and only appends objects and parameters, so the indices already in the
// layout stay valid.
GapLayout dressActor(GapLayout layout, const ActorLook& look, bool enemyArt) {
    Dresser d(layout, look.size, enemyArt);
    for (int r = 0; r < kDressedRows && r < static_cast<int>(layout.rows.size()); ++r) {
        std::vector<GapFrame>& frames = layout.rows[static_cast<std::size_t>(r)].frames;
        for (int f = 0; f < static_cast<int>(frames.size()); ++f)
            for (GapObject& o : figure(d, look, poseOf(r, f))) frames[static_cast<std::size_t>(f)].objects.push_back(o);
    }
    return layout;
}

// Also supplies the body rows of "hero1", where hero() shifts the parameter indices past its own.
GapLayout dressedHeroLayout() {
    return dressActor(testsupport::hittingHeroLayout(), ActorLook{Rgb{20, 40, 85}, Rgb{90, 75, 25}, Rgb{85, 85, 90}, 110},
                      false);
}

void writeSampleBattleActors(const std::string& root) {
    // The hero in blue with a golden helmet; the units in their own colours.
    testsupport::writeGapFile(root, "hero", dressedHeroLayout());
    // Looks that leave out size and blob get 100 and false.
    const std::pair<const char*, ActorLook> units[] = {
        {"unit_1001", ActorLook{Rgb{20, 60, 30}, Rgb{85, 70, 55}, Rgb{75, 75, 80}}},
        {"unit_1002", ActorLook{Rgb{60, 25, 65}, Rgb{85, 70, 55}, Rgb{90, 60, 20}}},
        {"unit_1003", ActorLook{Rgb{70, 55, 20}, Rgb{85, 70, 55}, Rgb{60, 40, 20}}},
    };
    for (const auto& [name, look] : units)
        testsupport::writeGapFile(root, name, dressActor(testsupport::hittingActorLayout(false), look, false));
    // Enemies: a slime, an archer, an ogre; unit 1004 fights with enemy art too.
    const std::pair<const char*, ActorLook> enemies[] = {
        {"enemy_slime", ActorLook{Rgb{30, 75, 35}, Rgb{20, 55, 25}, Rgb{0, 0, 0}, 90, true}},
        {"enemy_archer", ActorLook{Rgb{45, 30, 18}, Rgb{70, 55, 40}, Rgb{60, 45, 20}}},
        {"enemy_ogre", ActorLook{Rgb{65, 30, 20}, Rgb{55, 40, 30}, Rgb{40, 35, 30}, 150}},
        {"unit_1004", ActorLook{Rgb{35, 35, 45}, Rgb{70, 65, 60}, Rgb{80, 80, 85}}},
    };
    for (const auto& [name, look] : enemies)
        testsupport::writeGapFile(root, name, dressActor(testsupport::hittingActorLayout(true), look, true));
}

}  // namespace host
