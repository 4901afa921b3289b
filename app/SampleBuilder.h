#pragma once
// The shapes the sample animations are drawn with: filled rectangles and texts on
// parameters made as they are needed, so no image sheet is needed.
#include <map>
#include <string>
#include <vector>

#include "support/AniWriter.h"

namespace host {

using testsupport::GapArea;
using testsupport::GapFrame;
using testsupport::GapLayout;
using testsupport::GapObject;
using testsupport::GapParam;
using testsupport::GapRow;

struct Rgb {
    std::uint8_t r, g, b;  // percent
};

constexpr Rgb kPanel{12, 15, 28};
constexpr Rgb kBar{22, 30, 55};
constexpr Rgb kEdge{70, 58, 30};
constexpr Rgb kButtonYes{20, 48, 30};
constexpr Rgb kButtonNo{45, 20, 20};
constexpr Rgb kButtonPlain{28, 34, 60};
constexpr Rgb kLight{90, 86, 70};
constexpr Rgb kWhite{100, 100, 100};

// Builds one animation: its parameters (rectangle sizes and text sizes) as they are needed.
class Builder {
public:
    explicit Builder(int rows) {
        for (int r = 0; r < rows; ++r) m_layout.rows.push_back(row({GapFrame()}));
    }

    static GapRow row(std::vector<GapFrame> frames, int frameTime = 30) {
        GapRow r;
        r.frameTime = frameTime;
        r.frames = std::move(frames);
        return r;
    }

    // A filled rectangle with its top-left corner at (x, y) from the drawing point.
    GapObject rect(int x, int y, int w, int h, Rgb c, std::uint8_t alpha = 100) {
        GapObject o = GapObject::filledRect(
            param(GapParam{static_cast<std::int16_t>(w), static_cast<std::int16_t>(h), 0, 0, -1, 0}),
            static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        o.red = c.r;
        o.green = c.g;
        o.blue = c.b;
        o.alpha = alpha;
        return o;
    }

    // A text centred on (x, y); size 50 is one renderer font size.
    GapObject text(const std::string& t, int size, int x, int y, Rgb c = kWhite) {
        GapObject o = GapObject::textObject(t, param(GapParam{static_cast<std::int16_t>(size), 0, 0, 0, -1, 0}),
                                            static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        o.red = c.r;
        o.green = c.g;
        o.blue = c.b;
        return o;
    }

    // A button frame: its face, its caption (object 1) and its hit area.
    GapFrame button(int x, int y, int w, int h, Rgb c, const std::string& caption, int textSize = 30) {
        GapFrame f;
        f.objects = {rect(x, y, w, h, c), text(caption, textSize, x + w / 2, y + h / 2)};
        f.areas = {GapArea{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(x + w),
                           static_cast<std::int16_t>(y + h), 0}};
        return f;
    }

    void set(int r, std::vector<GapFrame> frames, int frameTime = 30) {
        while (static_cast<int>(m_layout.rows.size()) <= r) m_layout.rows.push_back(row({GapFrame()}));
        m_layout.rows[static_cast<std::size_t>(r)] = row(std::move(frames), frameTime);
    }

    // The frames of row r (rows added as needed), to add frames to a row others fill too.
    std::vector<GapFrame>& frames(int r) {
        while (static_cast<int>(m_layout.rows.size()) <= r) m_layout.rows.push_back(row({GapFrame()}));
        return m_layout.rows[static_cast<std::size_t>(r)].frames;
    }

    // Sets frame f of row r; the row's other frames stay as other screens made them.
    void setFrame(int r, int f, GapFrame frame) {
        std::vector<GapFrame>& row = frames(r);
        if (static_cast<int>(row.size()) <= f) row.resize(static_cast<std::size_t>(f) + 1);
        row[static_cast<std::size_t>(f)] = std::move(frame);
    }

    // A frame whose objects sit at the indices the screen names; the others are empty places.
    GapFrame indexed(const std::map<int, GapObject>& objects) {
        GapFrame f;
        const int count = objects.empty() ? 0 : objects.rbegin()->first + 1;
        for (int i = 0; i < count; ++i) {
            auto it = objects.find(i);
            f.objects.push_back(it != objects.end() ? it->second : rect(0, 0, 0, 0, kPanel));
        }
        return f;
    }
    // An empty place: a point the screen reads an object's position from.
    GapObject place(int x, int y) { return rect(x, y, 0, 0, kPanel); }
    // A touch area of w x h from (x, y).
    static GapArea area(int x, int y, int w, int h) {
        return GapArea{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(x + w),
                       static_cast<std::int16_t>(y + h), 0};
    }

    const GapLayout& layout() const { return m_layout; }

private:
    std::uint16_t param(const GapParam& p) {
        m_layout.parameters.push_back(p);
        return static_cast<std::uint16_t>(m_layout.parameters.size() - 1);
    }

    GapLayout m_layout;
};

}  // namespace host
