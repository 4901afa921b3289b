#include "support/PlayerChecks.h"

#include <algorithm>
#include <cstdio>
#include <regex>
#include <set>
#include <sstream>

namespace testsupport {
namespace {

using platform::DrawCommand;

bool inBattle(const DrawCommand& c) { return c.node && c.node->getName() == RX::kBattleDrawTag; }

bool holds(const platform::Rect& r, float x, float y) {
    return x >= r.origin.x && y >= r.origin.y && x < r.origin.x + r.size.width && y < r.origin.y + r.size.height;
}

std::string rectText(const platform::Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "[%.0f,%.0f %.0fx%.0f]", r.origin.x, r.origin.y, r.size.width, r.size.height);
    return text;
}

bool shownLabel(const DrawCommand& c) {
    return c.kind == DrawCommand::Kind::Label && c.opacity >= 40 &&
           c.text.find_first_not_of(" \t\r\n") != std::string::npos;
}

// Each run of digits as one '#': a cooldown or a timer a frame apart reads the same.
std::string digitsMasked(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (!digit)
            out += text[i];
        else if (i == 0 || !(text[i - 1] >= '0' && text[i - 1] <= '9'))
            out += '#';
    }
    return out;
}

// The lines of a that b lacks, a few.
std::string missingFrom(const std::string& a, const std::string& b, const char* sign) {
    std::multiset<std::string> theirs;
    std::istringstream bs(b);
    for (std::string line; std::getline(bs, line);) theirs.insert(line);
    std::string out;
    int n = 0;
    std::istringstream as(a);
    for (std::string line; std::getline(as, line);) {
        if (auto it = theirs.find(line); it != theirs.end()) {
            theirs.erase(it);
            continue;
        }
        if (n++ < 4) out += std::string(" ") + sign + line;
    }
    return out;
}

}  // namespace

// --- Every control answers, and a close tap reaches nothing beneath

std::string seenOf(const std::vector<DrawCommand>& list) {
    std::string out;
    char line[160];
    for (const DrawCommand& c : list) {
        std::snprintf(line, sizeof line, "%d %.0f,%.0f,%.0f,%.0f %p %.0f,%.0f,%.0f,%.0f %d,%d,%d,%d %d ",
                      static_cast<int>(c.kind), c.screenRect.origin.x, c.screenRect.origin.y, c.screenRect.size.width,
                      c.screenRect.size.height, static_cast<const void*>(c.texture), c.textureRect.origin.x,
                      c.textureRect.origin.y, c.textureRect.size.width, c.textureRect.size.height, c.color.r, c.color.g,
                      c.color.b, c.opacity, c.particleCount);
        out += line;
        out += c.text;
        out += '\n';
    }
    return out;
}

std::string beneathOf(const std::vector<DrawCommand>& list, const std::vector<std::string>& controls) {
    std::vector<std::string> lines;
    for (const DrawCommand& c : list)
        if (shownLabel(c) && !inBattle(c)) lines.push_back("\"" + digitsMasked(c.text) + "\"");
    for (const std::string& c : controls) lines.push_back("control " + c);
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

int overlaysOf(const std::vector<DrawCommand>& list, float viewWidth, float viewHeight) {
    return static_cast<int>(std::count_if(list.begin(), list.end(),
                                          [&](const DrawCommand& c) { return dimsTheView(c, viewWidth, viewHeight); }));
}

std::string textsIn(const std::vector<DrawCommand>& list, const platform::Rect& rect) {
    std::string out;
    int n = 0;
    for (const DrawCommand& c : list) {
        if (!shownLabel(c)) continue;
        const platform::Rect& r = c.screenRect;
        if (!holds(rect, r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2)) continue;
        if (n++ == 3) break;
        out += (out.empty() ? "\"" : " \"") + c.text + "\"";
    }
    return out;
}

bool drawnOver(const std::vector<DrawCommand>& list, const platform::Rect& area, float viewHeight) {
    constexpr float kCovered = 0.9f;
    const float want = area.size.width * area.size.height * kCovered;
    if (want <= 0.0f) return false;
    return std::any_of(list.begin(), list.end(), [&](const DrawCommand& c) {
        if (inBattle(c) || !hidesWhatIsUnder(c)) return false;
        const platform::Rect r = shownRect(c, viewHeight);
        const float w = std::min(r.getMaxX(), area.getMaxX()) - std::max(r.origin.x, area.origin.x);
        const float h = std::min(r.getMaxY(), area.getMaxY()) - std::max(r.origin.y, area.origin.y);
        return w > 0.0f && h > 0.0f && w * h >= want;
    });
}

std::vector<LayoutFinding> probeFindings(const CaptureProbe& probe) {
    std::vector<LayoutFinding> found;
    if (!probe.idle.ran) return found;
    const bool backCloses = probe.back.ran && probe.overlays > 0 && probe.back.overlays < probe.overlays;
    // A popup that closes by itself in the probe's frames (a reward list's countdown): a close
    // control's tap there shows nothing of its own.
    const bool closesItself = probe.overlays > 0 && probe.idle.overlays < probe.overlays;
    // The back key closes the topmost popup as its close control does: one over which it opens
    // another (the lobby's quit question) has no back action of its own and lets the key through
    // to the screen beneath. A popup with no close control (the time-away reward's, ended only by
    // its claim) takes no back key either; what its close control leads to itself (a screen left
    // for the lobby and a popup there) is no fault of the key's.
    const ControlProbe* closer = nullptr;
    for (const ControlProbe& c : probe.controls)
        if (c.dismiss && !closer) closer = &c;
    if (closer && closer->outcome.ran && probe.back.ran && probe.overlays > 0 && !closesItself &&
        probe.back.overlays > probe.overlays && probe.back.overlays > closer->outcome.overlays)
        found.push_back({"no back", closer->name, "the back key opened another popup over its own"});
    for (const ControlProbe& c : probe.controls) {
        const ProbeOutcome& o = c.outcome;
        if (!o.ran) continue;
        if (c.catchArea) {
            if (o.seen != probe.idle.seen)
                found.push_back({"touch-through", c.name, "a tap on the popup changed what a player sees"});
            continue;
        }
        if (o.seen == probe.idle.seen) {
            if (c.dismiss && closesItself) continue;
            found.push_back({"dead control", c.name,
                             "changed nothing a player sees in " + std::to_string(kProbeFrames) + " frames"});
            continue;
        }
        // A close tap: what it leaves beneath is what the back key leaves.
        if (c.dismiss && backCloses && o.overlays < probe.overlays && o.beneath != probe.back.beneath)
            found.push_back({"touch-through", c.name,
                             "closing left beneath" + missingFrom(o.beneath, probe.back.beneath, "+") +
                                 missingFrom(probe.back.beneath, o.beneath, "-") + " (against the back key)"});
    }
    return found;
}

std::vector<LayoutFinding> ControlWatch::capture(const std::string& where, const CaptureProbe& probe) {
    std::vector<LayoutFinding> now;
    auto answered = [&](const ControlProbe& c) {
        return probe.idle.ran && c.outcome.ran && c.outcome.seen != probe.idle.seen;
    };
    for (LayoutFinding& f : probeFindings(probe)) {
        if (f.rule != "dead control") {
            now.push_back(std::move(f));
            continue;
        }
        std::string row;
        for (const ControlProbe& c : probe.controls)
            if (c.name == f.labels) row = c.tabRow;
        // The chosen one of a row (a tab, a list's selected cell) has nothing to do: the one
        // control of its row that did nothing here while a fellow answered.
        if (!row.empty()) {
            int fellowsAnswered = 0, rowDead = 0;
            for (const ControlProbe& c : probe.controls) {
                if (c.tabRow != row || !c.outcome.ran) continue;
                if (answered(c))
                    ++fellowsAnswered;
                else
                    ++rowDead;
            }
            if (fellowsAnswered > 0 && rowDead == 1) continue;
        }
        const bool known = std::any_of(m_dead.begin(), m_dead.end(),
                                       [&](const Dead& d) { return d.finding.labels == f.labels; });
        if (!known) m_dead.push_back({where, std::move(f)});
    }
    return now;
}

std::vector<std::pair<std::string, LayoutFinding>> ControlWatch::finish() const {
    std::vector<std::pair<std::string, LayoutFinding>> out;
    for (const Dead& d : m_dead) out.push_back({d.where, d.finding});
    return out;
}

// --- A fight can be seen

float hiddenShare(const std::vector<DrawCommand>& list, const platform::Rect& actors, float viewHeight,
                  std::string* covering) {
    constexpr int kSteps = 20;
    if (actors.size.width <= 0 || actors.size.height <= 0) return 0.0f;
    std::vector<platform::Rect> boxes;
    std::vector<std::size_t> owners;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!inBattle(list[i]) && hidesWhatIsUnder(list[i])) {
            boxes.push_back(shownRect(list[i], viewHeight));
            owners.push_back(i);
        }
    std::vector<int> hits(boxes.size(), 0);
    int covered = 0;
    for (int yi = 0; yi < kSteps; ++yi)
        for (int xi = 0; xi < kSteps; ++xi) {
            const float x = actors.origin.x + (xi + 0.5f) * actors.size.width / kSteps;
            const float y = actors.origin.y + (yi + 0.5f) * actors.size.height / kSteps;
            bool any = false;
            for (std::size_t b = 0; b < boxes.size(); ++b)
                if (holds(boxes[b], x, y)) {
                    ++hits[b];
                    any = true;
                }
            covered += any;
        }
    if (covering) {
        covering->clear();
        // The two drawings that cover the most, with what they say and who drew them.
        std::vector<std::size_t> order(boxes.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return hits[a] > hits[b]; });
        for (std::size_t k = 0; k < order.size() && k < 2 && hits[order[k]] > 0; ++k) {
            const DrawCommand& c = list[owners[order[k]]];
            const std::string texts = textsIn(list, boxes[order[k]]);
            *covering += (covering->empty() ? "" : " ") + (texts.empty() ? std::string("a drawable") : texts);
            if (c.node && !c.node->getName().empty()) *covering += " (" + c.node->getName() + ")";
            *covering += " " + rectText(boxes[order[k]]);
        }
    }
    return static_cast<float>(covered) / (kSteps * kSteps);
}

void FightWatch::frame(const std::vector<DrawCommand>& list, bool fighting, const platform::Rect& actors, float dt,
                       float viewHeight, std::vector<LayoutFinding>* out) {
    std::string covering;
    const float share = fighting ? hiddenShare(list, actors, viewHeight, &covering) : 0.0f;
    if (share <= kHiddenFightShare) {
        m_covered = 0.0f;
        m_said = false;
        m_worst = 0.0f;
        return;
    }
    m_covered += dt;
    if (share > m_worst) {
        m_worst = share;
        m_covering = covering;
    }
    if (m_said || m_covered <= kHiddenFightSeconds) return;
    m_said = true;
    char detail[160];
    std::snprintf(detail, sizeof detail, "cover %.0f%% of the actors' area %s for more than %.0f s", m_worst * 100,
                  rectText(actors).c_str(), kHiddenFightSeconds);
    out->push_back({"fight hidden", m_covering, detail});
}

// --- Grants are shown

namespace {

// A flying label or a reward line: "+1,000", "x5", "+50,000 Gold".
std::vector<std::string> flyingTexts(const std::vector<DrawCommand>& list) {
    static const std::regex amount(R"((^|\s)[+x][0-9][0-9,.]*)");
    std::vector<std::string> out;
    for (const DrawCommand& c : list)
        if (shownLabel(c) && std::regex_search(c.text, amount)) out.push_back(c.text);
    std::sort(out.begin(), out.end());
    return out;
}

// A shared reward popup on screen: its title and amounts carry no "+" or "x", and it may open
// as a question box closes, so the dim layers do not tell.
bool rewardPopupOf(const std::vector<DrawCommand>& list) {
    return std::any_of(list.begin(), list.end(), [](const DrawCommand& c) {
        return c.node && c.opacity >= 40 && c.node->getName() == RX::kRewardPopupDrawTag;
    });
}

}  // namespace

void GrantWatch::frame(const std::vector<DrawCommand>& list, const GrantTagCounts& counted, bool popupOpen, float dt,
                       float viewWidth, float viewHeight, std::vector<LayoutFinding>* out) {
    const std::vector<std::string> flying = flyingTexts(list);
    const int overlays = overlaysOf(list, viewWidth, viewHeight) + (popupOpen ? 1 : 0);
    const bool rewardPopup = rewardPopupOf(list);
    std::string tags;
    std::size_t i = 0;
    for (auto e = counted.begin(); e != counted.end(); ++e, ++i) {
        if (i < m_counts.size() && e->second <= m_counts[i]) continue;
        if (m_started) tags += (tags.empty() ? "\"" : " \"") + e->first + "\"";
        if (i < m_counts.size())
            m_counts[i] = e->second;
        else
            m_counts.push_back(e->second);
    }
    if (!tags.empty()) m_waiting.push_back({tags, kGrantShownSeconds, m_lastOverlays, m_lastFlying, m_lastRewardPopup});
    m_started = true;
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        // A reward popup counts when it opens after the grant (one open before it must close first).
        const bool shown =
            overlays > it->overlays || (rewardPopup && !it->rewardPopup) ||
            std::any_of(flying.begin(), flying.end(), [&](const std::string& t) {
                return !std::binary_search(it->before.begin(), it->before.end(), t);
            });
        it->rewardPopup = rewardPopup;
        if (!m_held) it->left -= dt;
        if (shown) {
            it = m_waiting.erase(it);
        } else if (it->left <= 0.0f) {
            out->push_back({"grant unshown", it->tags, "counted with no popup or flying label in the next 3 s"});
            it = m_waiting.erase(it);
        } else {
            ++it;
        }
    }
    m_lastFlying = flying;
    m_lastOverlays = overlays;
    m_lastRewardPopup = rewardPopup;
}

}  // namespace testsupport
