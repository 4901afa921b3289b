#include "support/LayoutCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <regex>

namespace testsupport {
namespace {

using platform::DrawCommand;

// Tolerances, in screen pixels: a box may touch its panel's edge and its neighbours.
constexpr float kEdgeSlack = 2.0f;
constexpr float kOverlapSlack = 2.0f;
// The panel that holds a label lies under this share of it at least.
constexpr float kHolderShare = 0.25f;
// A later drawable covers a label when it hides this share of the label's box.
constexpr float kCoveredShare = 0.3f;
// A later layer of this share of the view that hides this share of a label is a screen over
// the one behind, not a cover.
constexpr float kHiddenShare = 0.95f;
constexpr float kLayerShare = 0.2f;
// Opacity from which a drawable hides what is under it, and below which a label is not read.
constexpr int kOpaque = 200;
constexpr int kFaintLabel = 40;
// A dim layer: covers this share of the view, dark, and lets the frame show through.
constexpr float kDimCover = 0.95f;
constexpr int kDimMaxChannel = 60;
constexpr int kDimMinOpacity = 40;
constexpr int kDimMaxOpacity = 235;
// Parts drawn this near the modal box belong to it.
constexpr float kJoinSlack = 12.0f;
// A box (a card, a mark) lies on the panel under this share of it at least, and is read from
// this opacity on (a tinted mark over a card counts).
constexpr float kBoxOnPanelShare = 0.5f;
constexpr int kShownBox = 100;

struct Box {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float width() const { return x2 - x1; }
    float height() const { return y2 - y1; }
    float area() const { return std::max(0.0f, width()) * std::max(0.0f, height()); }
    bool empty() const { return width() <= 0.0f || height() <= 0.0f; }
    bool holds(const Box& b, float slack) const {
        return b.x1 >= x1 - slack && b.y1 >= y1 - slack && b.x2 <= x2 + slack && b.y2 <= y2 + slack;
    }
};

Box intersect(const Box& a, const Box& b) {
    return Box{std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2)};
}

Box boxOf(const platform::Rect& r) {
    return Box{r.origin.x, r.origin.y, r.origin.x + r.size.width, r.origin.y + r.size.height};
}

// What of a command shows: its rectangle cut by the scissor in force (window pixels, y up).
Box shownBox(const DrawCommand& c, float viewHeight) {
    Box b = boxOf(c.screenRect);
    if (c.clipEnabled) {
        const platform::Rect& r = c.clipRect;
        const Box clip{r.origin.x, viewHeight - r.origin.y - r.size.height, r.origin.x + r.size.width,
                       viewHeight - r.origin.y};
        b = intersect(b, clip);
    }
    return b;
}

std::string rectText(const Box& b) {
    char text[96];
    std::snprintf(text, sizeof text, "[%.0f,%.0f %.0fx%.0f]", b.x1, b.y1, b.width(), b.height());
    return text;
}

std::string quoted(const std::string& t) { return "\"" + t + "\""; }

bool blank(const std::string& t) {
    return std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The opacity a drawable shows with, 0 to 255 (a shape by its most opaque fill).
int shownOpacity(const DrawCommand& c) {
    float alpha = static_cast<float>(c.opacity) * std::clamp(c.colorMul.w, 0.0f, 1.0f);
    if (c.kind == DrawCommand::Kind::Polygon) {
        float fill = 0.0f;
        if (c.primitives)
            for (const platform::DrawNode::Primitive& p : *c.primitives) fill = std::max(fill, p.fill.a);
        alpha *= fill;
    }
    return static_cast<int>(alpha + 0.5f);
}

bool solid(const DrawCommand& c) {
    if (c.kind != DrawCommand::Kind::Sprite && c.kind != DrawCommand::Kind::Polygon) return false;
    if (c.blend.dst == platform::gl::ONE) return false;  // additive light hides nothing
    return shownOpacity(c) >= kOpaque;
}

bool dimLayer(const DrawCommand& c, const Box& view) {
    if (c.kind != DrawCommand::Kind::Sprite && c.kind != DrawCommand::Kind::Polygon) return false;
    const Box b = boxOf(c.screenRect);
    if (intersect(b, view).area() < kDimCover * view.area()) return false;
    platform::Color3B tint = c.color;
    if (c.kind == DrawCommand::Kind::Polygon && c.primitives && !c.primitives->empty()) {
        const platform::Color4F f = c.primitives->front().fill;
        tint = platform::Color3B{static_cast<std::uint8_t>(f.r * 255), static_cast<std::uint8_t>(f.g * 255),
                                 static_cast<std::uint8_t>(f.b * 255)};
    }
    const int o = shownOpacity(c);
    return std::max({tint.r, tint.g, tint.b}) <= kDimMaxChannel && o >= kDimMinOpacity && o <= kDimMaxOpacity;
}

}  // namespace

bool hidesWhatIsUnder(const DrawCommand& c) { return solid(c); }

bool dimsTheView(const DrawCommand& c, float viewWidth, float viewHeight) {
    return dimLayer(c, Box{0, 0, viewWidth, viewHeight});
}

platform::Rect shownRect(const DrawCommand& c, float viewHeight) {
    const Box b = shownBox(c, viewHeight);
    return platform::Rect(b.x1, b.y1, std::max(0.0f, b.width()), std::max(0.0f, b.height()));
}

namespace {

// Text rules: placeholders, numbers without their unit, raw ids.
void checkText(const std::string& text, const Box& box, std::vector<LayoutFinding>* out) {
    static const std::regex placeholder(R"(#[A-Z_]+#|\[(?:[a-z_]+|[A-Z_]{2,})\]|%[-+0-9.]*[dsfiu]|\{[0-9a-z_]*\})");
    static const std::regex noUnit(R"((^|\s)[0-9]{1,3}\.[0-9]{1,2}($|\s))");
    // A letter or two and digits is a table key (g0, M47, J0); "x5" is an amount and "Lv3" a level.
    static const std::regex rawId(
        R"(^\s*([0-9]{6,}|[A-Z]{2,}_[A-Z0-9_]+|(?!(?:x|X|Lv|LV|lv)[0-9])[A-Za-z]{1,2}[0-9]+)\s*$)");
    // What a lookup that found nothing shows: a stand-in word, a kind and a number, a name with
    // a zero-padded serial.
    static const std::regex unknownName(
        R"(^\s*((?:unknown|null|\(null\)|undefined|noname|no name|\?{2,})|(?:item|unit|gear|rune|job|skill|hero|pet|monster|enemy|boss|research) ?[0-9]+|[A-Z][a-z]+ 0[0-9]{3,})\s*$)",
        std::regex::icase);
    if (std::regex_search(text, placeholder))
        out->push_back({"placeholder", quoted(text), rectText(box)});
    else if (std::regex_match(text, rawId))
        out->push_back({"raw id", quoted(text), rectText(box)});
    else if (std::regex_match(text, unknownName))
        out->push_back({"unknown name", quoted(text), rectText(box)});
    else if (std::regex_search(text, noUnit))
        out->push_back({"unit", quoted(text), rectText(box)});
}

// The drawing a command belongs to, when it named itself (RXGraphics::DrawTag): " (NAME)".
std::string tagOf(const DrawCommand& c) {
    if (!c.node || c.node->getName().empty()) return std::string();
    return " (" + c.node->getName() + ")";
}

bool inBattle(const DrawCommand& c) { return c.node && c.node->getName() == RX::kBattleDrawTag; }

// The tags of the commands a finding involves, each once.
std::string tagsOf(std::initializer_list<const DrawCommand*> commands) {
    std::string tags;
    for (const DrawCommand* c : commands) {
        const std::string t = c ? tagOf(*c) : std::string();
        if (!t.empty() && tags.find(t) == std::string::npos) tags += t;
    }
    return tags;
}

// An exception with no rule covers every rule.
bool excepted(const LayoutFinding& f) {
    for (const LayoutException& e : layoutExceptions())
        if ((!*e.rule || f.rule == e.rule) &&
            (f.labels.find(e.text) != std::string::npos || f.detail.find(e.text) != std::string::npos))
            return true;
    return false;
}

}  // namespace

std::vector<LayoutFinding> checkLayout(const std::vector<DrawCommand>& list, float viewWidth, float viewHeight) {
    std::vector<LayoutFinding> found;
    const Box view{0, 0, viewWidth, viewHeight};
    struct Shown {
        std::size_t index;
        Box box;
        std::size_t holder;  // index of the panel that holds it, list.size() for the view
    };
    std::vector<Shown> labels;
    // The modal box: the largest solid drawable after the last dim layer, grown by the solid
    // parts drawn after the dim layer that touch it (a title bar, a drop-down list).
    std::size_t dim = list.size();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (dimLayer(list[i], view)) dim = i;
    const bool dimmed = dim < list.size();
    Box modal;
    if (dimmed) {
        for (std::size_t i = dim + 1; i < list.size(); ++i)
            if (solid(list[i]) && shownBox(list[i], viewHeight).area() > modal.area())
                modal = shownBox(list[i], viewHeight);
        for (bool grown = !modal.empty(); grown;) {
            grown = false;
            for (std::size_t i = dim + 1; i < list.size(); ++i) {
                if (!solid(list[i])) continue;
                const Box b = intersect(shownBox(list[i], viewHeight), view);
                const Box near{modal.x1 - kJoinSlack, modal.y1 - kJoinSlack, modal.x2 + kJoinSlack,
                               modal.y2 + kJoinSlack};
                if (b.empty() || modal.holds(b, 0.0f) || intersect(b, near).empty()) continue;
                modal = Box{std::min(modal.x1, b.x1), std::min(modal.y1, b.y1), std::max(modal.x2, b.x2),
                            std::max(modal.y2, b.y2)};
                grown = true;
            }
        }
    }

    // Under a dim layer the frame behind is not read: its labels are left out.
    for (std::size_t i = dimmed ? dim + 1 : 0; i < list.size(); ++i) {
        const DrawCommand& c = list[i];
        if (c.kind != DrawCommand::Kind::Label || blank(c.text) || c.opacity < kFaintLabel) continue;
        const Box box = intersect(shownBox(c, viewHeight), view);
        if (box.empty()) continue;
        std::size_t holder = list.size();
        for (std::size_t j = i; j-- > 0;) {
            const DrawCommand& p = list[j];
            // A screen's label over the battle (the damage meter's) is held by no piece of it.
            if (!solid(p) || (inBattle(p) && !inBattle(c))) continue;
            const Box pb = shownBox(p, viewHeight);
            if (intersect(pb, box).area() > kHolderShare * box.area() && pb.width() >= box.width() &&
                pb.height() >= box.height()) {
                holder = j;
                break;
            }
        }
        labels.push_back({i, box, holder});
    }

    // A screen drawn whole over the one behind hides its labels from the player: they are not read.
    auto hiddenLater = [&](const Shown& l) {
        for (std::size_t j = l.index + 1; j < list.size(); ++j) {
            if (!solid(list[j]) || j == dim) continue;
            const Box db = shownBox(list[j], viewHeight);
            if (intersect(db, l.box).area() >= kHiddenShare * l.box.area() && db.area() >= kLayerShare * view.area())
                return true;
        }
        return false;
    };
    labels.erase(std::remove_if(labels.begin(), labels.end(), hiddenLater), labels.end());

    for (const Shown& l : labels) {
        const std::string& text = list[l.index].text;
        checkText(text, l.box, &found);
        const Box hb = l.holder == list.size() ? view : shownBox(list[l.holder], viewHeight);
        if (!hb.holds(l.box, kEdgeSlack))
            found.push_back({"overflow",
                             quoted(text) + tagsOf({&list[l.index], l.holder == list.size() ? nullptr : &list[l.holder]}),
                             rectText(l.box) + " out of its panel " + rectText(hb)});
    }

    // A list's cards (boxes of one size laid on one panel, each carrying texts) stay inside the
    // panel, as their labels do. A close button or a badge over a corner reaches out of its panel
    // on purpose, and boxes none of which fit are not that panel's cards.
    struct OnPanel {
        std::size_t index;
        Box box;
        std::size_t panel;
        Box panelBox;
    };
    // A panel stretched on a tall view is drawn in pieces one under the other, of one width
    // (the design's height, then its continuation below the clip): the player sees one panel.
    auto joinedPanel = [&](std::size_t panel, std::size_t from, std::size_t before) {
        Box pb = shownBox(list[panel], viewHeight);
        for (bool grown = true; grown;) {
            grown = false;
            for (std::size_t k = from; k < before; ++k) {
                if (k == panel || !solid(list[k]) || inBattle(list[k])) continue;
                const Box kb = shownBox(list[k], viewHeight);
                if (kb.empty() || std::abs(kb.x1 - pb.x1) > kEdgeSlack || std::abs(kb.x2 - pb.x2) > kEdgeSlack ||
                    kb.y1 > pb.y2 + kJoinSlack || kb.y2 < pb.y1 - kJoinSlack || pb.holds(kb, 0.0f))
                    continue;
                pb = Box{std::min(pb.x1, kb.x1), std::min(pb.y1, kb.y1), std::max(pb.x2, kb.x2), std::max(pb.y2, kb.y2)};
                grown = true;
            }
        }
        return pb;
    };
    std::vector<OnPanel> cards;
    for (std::size_t i = dimmed ? dim + 1 : 0; i < list.size(); ++i) {
        const DrawCommand& c = list[i];
        if (c.kind != DrawCommand::Kind::Sprite && c.kind != DrawCommand::Kind::Polygon) continue;
        if (c.blend.dst == platform::gl::ONE || shownOpacity(c) < kShownBox) continue;
        const Box box = intersect(shownBox(c, viewHeight), view);
        // Whole layers (a screen, the dim layer) have no panel of their own.
        if (box.empty() || box.area() >= kLayerShare * view.area()) continue;
        // The battle under the lobby is a scene, not a list; its pieces are no panel of a screen.
        if (inBattle(c)) continue;
        for (std::size_t j = i; j-- > (dimmed ? dim + 1 : 0);) {
            const DrawCommand& p = list[j];
            if (!solid(p) || inBattle(p)) continue;
            const Box pb = shownBox(p, viewHeight);
            if (pb.width() < box.width() || pb.height() < box.height() || pb.area() <= box.area() ||
                intersect(pb, box).area() < kBoxOnPanelShare * box.area())
                continue;
            cards.push_back({i, box, j, joinedPanel(j, dimmed ? dim + 1 : 0, i)});
            break;
        }
    }
    // What a later screen hides whole is not seen.
    cards.erase(std::remove_if(cards.begin(), cards.end(),
                               [&](const OnPanel& b) { return hiddenLater(Shown{b.index, b.box, b.panel}); }),
                cards.end());
    auto sameSize = [](const Box& a, const Box& b) {
        return std::abs(a.width() - b.width()) <= kEdgeSlack && std::abs(a.height() - b.height()) <= kEdgeSlack;
    };
    // A list some of whose cards fit its panel and others not is laid out wrong; boxes of which
    // none fit are not that panel's cards (buttons beside the battle drawn under the lobby).
    for (const OnPanel& b : cards) {
        const Box& pb = b.panelBox;
        if (pb.holds(b.box, kEdgeSlack)) continue;
        // A card carries its texts (a picture's pieces and a tab's badge carry none).
        const bool labelled =
            std::any_of(labels.begin(), labels.end(), [&](const Shown& l) { return l.holder == b.index; });
        if (!labelled) continue;
        const bool aFellowFits = std::any_of(cards.begin(), cards.end(), [&](const OnPanel& o) {
            const bool onePanel = o.panel == b.panel || (pb.holds(o.panelBox, 0.0f) && o.panelBox.holds(pb, 0.0f));
            return onePanel && sameSize(o.box, b.box) && pb.holds(o.box, kEdgeSlack);
        });
        if (!aFellowFits) continue;
        found.push_back({"overflow", "a drawable" + tagsOf({&list[b.index], &list[b.panel]}),
                         rectText(b.box) + " out of its panel " + rectText(pb)});
    }

    for (std::size_t a = 0; a < labels.size(); ++a)
        for (std::size_t b = a + 1; b < labels.size(); ++b) {
            const Box o = intersect(labels[a].box, labels[b].box);
            if (o.width() <= kOverlapSlack || o.height() <= kOverlapSlack) continue;
            // The same text drawn once more on its own box (a title redrawn above an overlay)
            // shows the player one label.
            if (list[labels[a].index].text == list[labels[b].index].text &&
                labels[a].box.holds(labels[b].box, kOverlapSlack) && labels[b].box.holds(labels[a].box, kOverlapSlack))
                continue;
            found.push_back({"overlap",
                             quoted(list[labels[a].index].text) + " and " + quoted(list[labels[b].index].text) +
                                 tagsOf({&list[labels[a].index], &list[labels[b].index]}),
                             rectText(labels[a].box) + " " + rectText(labels[b].box)});
        }

    for (const Shown& l : labels) {
        const Box panel = l.holder == list.size() ? view : shownBox(list[l.holder], viewHeight);
        for (std::size_t j = l.index + 1; j < list.size(); ++j) {
            const DrawCommand& d = list[j];
            if (!solid(d) || j == dim) continue;
            const Box db = shownBox(d, viewHeight);
            // The label's own panel's parts (a plate under the next text of the same panel) and
            // whole layers over everything (a screen drawn over the last) are not a cover.
            if (db.holds(panel, kEdgeSlack) && l.holder != list.size()) continue;
            const Box o = intersect(db, l.box);
            if (o.area() < kCoveredShare * l.box.area()) continue;
            found.push_back({"covered", quoted(list[l.index].text) + tagsOf({&list[l.index], &d}),
                             rectText(l.box) + " under " + rectText(db) + " drawn later"});
            break;
        }
    }

    if (!modal.empty()) {
        const Box& mb = modal;
        for (std::size_t j = dim + 1; j < list.size(); ++j) {
            const DrawCommand& d = list[j];
            if (d.kind == DrawCommand::Kind::Label && (blank(d.text) || d.opacity < kFaintLabel)) continue;
            if (d.kind != DrawCommand::Kind::Label && shownOpacity(d) == 0) continue;  // shows nothing
            const Box db = intersect(shownBox(d, viewHeight), view);
            if (db.empty() || mb.holds(db, kEdgeSlack)) continue;
            found.push_back({"modal", (d.kind == DrawCommand::Kind::Label ? quoted(d.text) : "a drawable") + tagOf(d),
                             rectText(db) + " outside the modal box " + rectText(mb)});
        }
    }
    found.erase(std::remove_if(found.begin(), found.end(), excepted), found.end());
    return found;
}

std::vector<LayoutFinding> unknownLayoutFindings(const std::string& capture,
                                                 const std::vector<LayoutFinding>& findings) {
    std::vector<LayoutFinding> left;
    for (const LayoutFinding& f : findings) {
        bool known = false;
        for (const LayoutKnownFault& k : layoutKnownFaults())
            if (capture.find(k.capture) != std::string::npos && (!*k.rule || f.rule == k.rule) &&
                f.labels.find(k.text) != std::string::npos) {
                known = true;
                break;
            }
        if (!known) left.push_back(f);
    }
    return left;
}

std::string layoutReport(const std::string& capture, const std::vector<LayoutFinding>& findings) {
    std::string text;
    for (const LayoutFinding& f : findings) text += "capture " + capture + ": " + f.message() + "\n";
    return text;
}

}  // namespace testsupport
