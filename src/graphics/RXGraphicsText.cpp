// Text drawing on the pooled labels: plain and mark-up texts, alignment, moving and fitted
// texts, and measuring.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/RXUtil.h"
#include "graphics/RXGraphics.h"

namespace {

// The (start, end) pairs of a mark-up text, at most RXGraphics::kTextSegments of them; a text
// with more is cut at the last segment that fits.
struct Segments {
    // Byte offsets into the text, with the end exclusive. Only the first count entries are
    // meaningful.
    std::array<std::pair<std::size_t, std::size_t>, RXGraphics::kTextSegments> items{};
    int count = 0;
    // Set by the first open that finds no room, not when the last slot is filled, so the segment
    // in that slot can still receive its proper end.
    bool full = false;

    void open(std::size_t start) {
        if (count >= RXGraphics::kTextSegments) {
            full = true;
            return;
        }
        items[static_cast<std::size_t>(count++)] = {start, start};
    }
    // Once the table is full the last segment keeps the end it has.
    void close(std::size_t end) {
        if (!full && count > 0) items[static_cast<std::size_t>(count - 1)].second = end;
    }
};

// Pass 1: cuts the text into segments at tags and line breaks and builds the text that is
// measured (tags removed). Every cut sits on an ASCII byte, so no UTF-8 character is split.
int splitMarkup(const std::string& text, Segments* segs, std::string* measure) {
    int breaks = 0;
    bool inText = true;
    segs->open(0);
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n && !segs->full; ++i) {
        const char c = text[i];
        if (c == '<') {
            segs->close(i);
            segs->open(i);
            inText = false;
        } else if (c == '>') {
            inText = true;
            // A '>' that ends the text stays in the last segment.
            if (i + 1 < n) {
                segs->close(i);
                segs->open(i + 1);
            }
        } else if (c == '\n') {
            // A line break closes the running text and becomes a segment of its own, one byte
            // long, which drawString compares with "\n".
            segs->close(i);
            segs->open(i);
            segs->close(i + 1);
            // A break whose segment did not fit is neither measured nor counted, so the measured
            // height agrees with what gets drawn.
            if (!segs->full) {
                measure->push_back('\n');
                ++breaks;
            }
            segs->open(i + 1);
        } else if (inText) {
            measure->push_back(c);
        }
    }
    segs->close(n);
    return breaks;
}

bool hexDigits(const std::string& s, std::size_t from, std::size_t count) {
    if (s.size() < from + count) return false;
    for (std::size_t k = from; k < from + count; ++k)
        if (!std::isxdigit(static_cast<unsigned char>(s[k]))) return false;
    return true;
}

// The two hexadecimal digits at `from`, which hexDigits has checked: a colour tag is read every
// frame its text is drawn.
int hexByte(const std::string& s, std::size_t from) {
    auto digit = [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return std::isdigit(u) ? u - '0' : std::tolower(u) - 'a' + 10;
    };
    return digit(s[from]) * 16 + digit(s[from + 1]);
}

}  // namespace

// Does not advance the pool counter: repeated calls return the same label until something uses it
// up. Measuring relies on this, since it borrows the next label without consuming it. Null means
// the pool is exhausted, and callers have to check for it.
platform::Label* RXGraphics::nextLabel(bool outlined) {
    auto& pool = outlined ? outlinedLabels : plainLabels;
    const int used = outlined ? outlinedUsed : plainUsed;
    if (used < 0 || used >= static_cast<int>(pool.size())) return nullptr;
    platform::Label* label = pool[static_cast<std::size_t>(used)].get();
    nameNode(label);
    return label;
}

// A non-zero times35 measures at 3.5 times the font size, matching the same flag of drawString.
// Without a positive size or a free label the result is a default Vec2. The borrowed label keeps
// the measured string and scale, so whoever draws with it must set its own.
platform::Vec2 RXGraphics::getStringLen(const std::string& text, int times35) {
    const float size = times35 ? fontSize * 3.5f : fontSize;
    if (size <= 0.0f) return platform::Vec2();
    platform::Label* label = nextLabel(true);
    if (!label) return platform::Vec2();
    std::string plain;
    if (text.find('<') != std::string::npos) {
        Segments segs;
        splitMarkup(text, &segs, &plain);
    } else {
        plain = text;
    }
    // Measured as one unwrapped line set; the label keeps its wrap width.
    const float wrap = label->getMaxLineWidth();
    label->setMaxLineWidth(0.0f);
    label->setString(plain);
    label->setScale(size);
    platform::Rect box = label->getBoundingBox();
    label->setMaxLineWidth(wrap);
    return platform::Vec2(box.size.width, box.size.height);
}

void RXGraphics::drawString(float x, float y, const std::string& text, int align, int times35, RXAnimationInfo*) {
    // A positive fontSize is required further down, where lineWidth is divided by it. Since
    // times35 changes the member itself, each later exit has to put savedSize back.
    if (fontSize <= 0.0f || outlinedUsed >= kOutlinedLabels) return;
    const float savedSize = fontSize;
    if (times35) fontSize *= 3.5f;

    if (text.find('<') == std::string::npos) {
        platform::Label* label = nextLabel(outlineOn);
        if (label) {
            label->setString(text);
            label->setScale(fontSize);
            // The wrap width applies before scaling: a lineWidth of 200 at font size 2 becomes
            // 100. Zero turns wrapping off.
            label->setMaxLineWidth(lineWidth > 0.0f ? lineWidth / fontSize : 0.0f);
            const platform::Rect box = label->getBoundingBox();
            const float w = box.size.width, h = box.size.height;
            // drawTFTString would set the same text and scale on this label and measure it again.
            if (drawEnabled) placeTFTLabel(label, x - GetHorAlign(w, align) + w / 2.0f, y - GetVerAlign(h, align), box);
        }
        fontSize = savedSize;
        return;
    }

    Segments segs;
    std::string measure;
    const int breaks = splitMarkup(text, &segs, &measure);
    // Measures a text on the outlined pool's next label, unwrapped; false when none is left.
    auto measureOn = [&](const std::string& s, platform::Vec2* out) {
        platform::Label* m = nextLabel(true);
        if (!m) return false;
        m->setMaxLineWidth(0.0f);
        m->setString(s);
        m->setScale(fontSize);
        platform::Rect box = m->getBoundingBox();
        *out = platform::Vec2(box.size.width, box.size.height);
        return true;
    };
    platform::Vec2 whole;
    if (!measureOn(measure, &whole)) {
        fontSize = savedSize;
        return;
    }
    const float W = whole.x, H = whole.y;
    const float x0 = x - GetHorAlign(W, align);
    float v = GetVerAlign(H, align);
    // This lowers v by half the height of one line. With H 90 and two breaks, a line is 30 high, v
    // becomes v - 45 + 30 = v - 15, and the pen starts 15 further down.
    if (breaks > 0) v = v - H / 2.0f + (H / static_cast<float>(breaks + 1)) * static_cast<float>(breaks) / 2.0f;
    float penX = x0, penY = y - v;

    for (int k = 0; k < segs.count; ++k) {
        const auto [start, end] = segs.items[static_cast<std::size_t>(k)];
        // Empty segments are normal: a text that begins with a tag has one at its start, and so do
        // two tags in a row between them.
        if (end <= start) continue;
        const std::string seg = text.substr(start, end - start);
        if (seg.compare(0, 2, "<c") == 0) {
            // A tag without six hexadecimal digits changes nothing.
            if (!hexDigits(seg, 2, 6)) continue;
            // There is one saved colour, not a stack: a second opening tag replaces what the first
            // one saved.
            for (int i = 0; i < 3; ++i) savedTagColor[i] = colorBytes[i];
            setColor(hexByte(seg, 2), hexByte(seg, 4), hexByte(seg, 6));
        } else if (seg.compare(0, 2, "</") == 0) {
            setColor(savedTagColor[0], savedTagColor[1], savedTagColor[2]);
        } else if (seg == "\n") {
            platform::Vec2 zero;
            // The line advance is the height of "0" at the current size, so an empty line is as
            // high as a full one. The pen returns to x0, which gives all lines the same left edge.
            if (!measureOn("0", &zero)) break;
            penY += zero.y;
            penX = x0;
        } else {
            platform::Vec2 size;
            // The segment is measured first because drawTFTString is given the middle of the text:
            // with penX 100 and a width of 40 it draws at 120.
            if (!measureOn(seg, &size)) break;
            // Segments are never wrapped, whichever pool draws them.
            if (platform::Label* target = nextLabel(outlineOn)) target->setMaxLineWidth(0.0f);
            platform::Vec2 drawn = drawTFTString(penX + size.x / 2.0f, penY, seg);
            penX += drawn.x;
        }
    }
    fontSize = savedSize;
}

// Returns true only when the font size is not positive. A text that fits is drawn normally; a
// wider one is drawn three times inside a clip window, shifted by marqueeOffset.
bool RXGraphics::drawMovingString(float x, float y, float width, const std::string& text, int align, unsigned char) {
    if (fontSize <= 0.0f) return true;
    const float w = getStringLen(text, 0).x;
    if (w <= width) {
        drawString(x, y, text, align, 0);
        return false;
    }
    const float gap = fontSize * 50.0f * scale * aniSize;
    // The remainder makes the motion repeat after one text plus one gap. With w 300, gap 100 and
    // an offset of 450, u is 50 and the copies start at -350, 50 and 450, so one follows another
    // through the window.
    const float u = std::fmod(marqueeOffset, w + gap);
    float left = x, o = 0.0f;
    // For alignments 0 to 2, left is the window's left edge and x + o is its centre, the point
    // from which the copies are shifted.
    switch (align & 0xF) {
        case 0:
            left = x;
            o = width / 2.0f;
            break;
        case 1:
            left = x - width / 2.0f;
            break;
        case 2:
            left = x - width;
            o = -width / 2.0f;
            break;
        default:
            break;
    }
    // The clip must be set before the three copies and recovered after them, or later drawing
    // would be cut to this window. It is a square, width on both sides, centred on y.
    setClip2(left, y - width / 2.0f, width, width);
    drawString(x - w + u + o - gap, y, text, 0x10, 0);
    drawString(x + u + o, y, text, 0x10, 0);
    drawString(x + w + u + o + gap, y, text, 0x10, 0);
    recoverClip();
    return false;
}

bool RXGraphics::drawAutoScaleString(float x, float y, float width, const std::string& text, int align,
                                     unsigned char) {
    if (fontSize <= 0.0f) return true;
    const float w = getStringLen(text, 0).x;
    const float savedSize = fontSize;
    // Texts are only ever shrunk: a width of 300 in a space of 200 takes font size 3 down to 2.
    // The size is restored afterwards, but lineWidth ends at 0, so the next drawString does not
    // wrap unless it is set again.
    if (w > width && w > 0.0f) fontSize = fontSize * width / w;
    drawString(x, y, text, align, 0);
    fontSize = savedSize;
    lineWidth = 0.0f;
    return false;
}

// A parameter x of 100 gives 2, and with aniSize 0.5 the result is 1. A missing parameter gives 0,
// which getObjStringSize treats as nothing to measure. The animation pointer itself must not be
// null.
float RXGraphics::objTextSize(const RXAnimationInfo* ani, const RXAniObjInfo& o) const {
    const RXAniParam* P = ani->parameterAt(o.parameterIndex);
    float size = (P ? P->x : 0.0f) / 50.0f;
    if (o.textScales) size *= o.scaleX;
    return size * aniSize;
}

platform::Vec2 RXGraphics::getObjStringSize(RXAnimationInfo* ani, int row, int frame, int object) {
    if (!ani || !ani->loaded) return platform::Vec2();
    RXAniFrame* f = ani->frameAt(row, frame);
    if (!f || object < 0 || object >= static_cast<int>(f->objects.size())) return platform::Vec2();
    // Measuring changes drawing state: fontSize is overwritten, and lineWidth too if the frame has
    // an area of type 49. Without one, the earlier lineWidth still decides the wrapping.
    if (AREAINFO* box = getAreaByType(ani, row, frame, 49)) lineWidth = box->rect.width;
    fontSize = objTextSize(ani, f->objects[static_cast<std::size_t>(object)]);
    if (fontSize <= 0.0f) return platform::Vec2();
    platform::Label* label = nextLabel(true);
    if (!label) return platform::Vec2();
    const float size = fontSize * 3.5f;
    label->setString(f->objects[static_cast<std::size_t>(object)].replacementText);
    label->setScale(size);
    label->setMaxLineWidth(lineWidth > 0.0f ? lineWidth / size : 0.0f);
    platform::Rect box = label->getBoundingBox();
    return platform::Vec2(box.size.width, box.size.height);
}

// Reads the box of an outlined label as it stands, so the size belongs to whatever text and scale
// that label was last given.
platform::Vec2 RXGraphics::getStringSize(int n) {
    if (n < 0 || n >= static_cast<int>(outlinedLabels.size())) return platform::Vec2();
    platform::Rect box = outlinedLabels[static_cast<std::size_t>(n)]->getBoundingBox();
    return platform::Vec2(box.size.width, box.size.height);
}

// Leaves lineWidth and the draw colour as they are; a caller that wants no wrapping has to clear
// lineWidth itself.
void RXGraphics::fntReset() {
    fontSize = 1.0f;
    outlineOn = false;
    fontBold = false;
    outlineColor[0] = outlineColor[1] = outlineColor[2] = 0;
    outlineColor[3] = 255;
    fontRotate = 0;
}
