// What screens ask of the objects and areas of a loaded animation, the texts they put into
// text objects, and image swaps.
#include <cctype>
#include <cstdio>
#include <variant>

#include "graphics/RXGraphics.h"
#include "platform/ShortText.h"

namespace {

// Turns patterns and values into text, writes text into the objects of a loaded animation, and
// answers questions about object positions, areas, frame values and images. The drawing variants
// that use the animation's own text read the object's text as a pattern, expand it through
// formatOne, then hand the result to drawAniOneObjStr, which stores it in the object before
// drawing. Lookups go through objectAt, frameAt or the area getters, and a failed one gives a
// fallback value or null. Setters and image swaps change the loaded animation itself, so their
// effect outlasts the call.
constexpr float kMissing = -9999.0f;

using FormatValue = std::variant<std::string, long long, double>;

// Cuts a text to at most n bytes without leaving part of a UTF-8 character at its end.
void cutUtf8(std::string* s, std::size_t n) {
    // The test looks at byte n, the first one to be dropped. If it continues a character, end
    // walks back to that character's lead byte, which is dropped too. With the bytes 61 C3 A9 and
    // n = 2, byte 2 is A9, so end moves to 1 and just 61 remains.
    if (s->size() <= n) return;
    std::size_t end = n;
    while (end > 0 && (static_cast<unsigned char>((*s)[end]) & 0xC0) == 0x80) --end;
    s->resize(end);
}

// Expands a pattern with a single value. Once the value is used, or when a directive isn't one of
// the known conversions, the percent sign is copied and the characters after it follow as plain
// text: "%d of %d" with 5 gives "5 of %d".
std::string formatOne(const std::string& pattern, const FormatValue& value) {
    std::string out;
    bool used = false;
    const std::size_t n = pattern.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = pattern[i];
        if (c != '%') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < n && pattern[i + 1] == '%') {
            out.push_back('%');
            ++i;
            continue;
        }
        // Only the first conversion takes the value; a directive is rebuilt from the characters
        // checked here, never passed on as it stands.
        std::size_t j = i + 1;
        std::string flags;
        // The caps on flags, width and precision bound what snprintf can write. The longest case
        // is a sign, 309 digits, a point and 99 decimals, 410 characters, which fits buf. A longer
        // width isn't shortened: in "%123d" the 3 lands where the conversion should be, so the
        // directive is copied as text.
        while (j < n && std::string("-+ 0#").find(pattern[j]) != std::string::npos && flags.size() < 5)
            flags.push_back(pattern[j++]);
        std::string width;
        while (j < n && std::isdigit(static_cast<unsigned char>(pattern[j])) && width.size() < 2)
            width.push_back(pattern[j++]);
        std::string precision;
        bool hasPrecision = false;
        if (j < n && pattern[j] == '.') {
            hasPrecision = true;
            ++j;
            while (j < n && std::isdigit(static_cast<unsigned char>(pattern[j])) && precision.size() < 2)
                precision.push_back(pattern[j++]);
        }
        // A pattern ending inside a directive yields '\0' here, which counts as unknown, so a lone
        // trailing percent sign is printed as it is.
        const char conv = j < n ? pattern[j] : '\0';
        const bool known = conv != '\0' && std::string("sdiufFeEgG").find(conv) != std::string::npos;
        if (used || !known) {
            out.push_back('%');
            continue;
        }
        used = true;
        // The conversion letter is left off because the integer branch has to put a length
        // modifier before its own letter.
        std::string directive = "%" + flags + width + (hasPrecision ? "." + precision : "");
        char buf[512];
        if (conv == 's') {
            // Text is appended directly instead of going through buf, so its length isn't limited
            // by the buffer; the cut at the end handles it.
            if (const auto* s = std::get_if<std::string>(&value)) {
                out += *s;
            } else if (const auto* v = std::get_if<long long>(&value)) {
                out += std::to_string(*v);
            } else {
                std::snprintf(buf, sizeof buf, "%f", std::get<double>(value));
                out += buf;
            }
        } else if (conv == 'd' || conv == 'i' || conv == 'u') {
            long long v = 0;
            if (const auto* s = std::get_if<std::string>(&value)) {
                out += *s;
                i = j;
                continue;
            }
            // A double given to an integer conversion loses its fraction, so 2.9 prints as 2.
            if (const auto* iv = std::get_if<long long>(&value))
                v = *iv;
            else
                v = static_cast<long long>(std::get<double>(value));
            // '#' means nothing to a decimal conversion.
            std::string intDirective;
            for (char ch : directive)
                if (ch != '#') intDirective.push_back(ch);
            // The value is a long long, so the directive must end in "lld" whichever of d, i or u
            // the pattern had. "%05d" with 42 becomes "%05lld" and prints 00042.
            std::snprintf(buf, sizeof buf, (intDirective + "lld").c_str(), v);
            out += buf;
        } else {
            if (const auto* s = std::get_if<std::string>(&value)) {
                out += *s;
                i = j;
                continue;
            }
            double v = 0;
            if (const auto* iv = std::get_if<long long>(&value))
                v = static_cast<double>(*iv);
            else
                v = std::get<double>(value);
            // Integers were widened to double above, as these conversions read a double from the
            // argument list; "%.1f" with the integer 3 prints 3.0.
            std::snprintf(buf, sizeof buf, (directive + conv).c_str(), v);
            out += buf;
        }
        // Leaves i on the conversion letter, and the loop's own increment steps past it.
        i = j;
        if (out.size() > RXGraphics::kFormatLimit) break;
    }
    // The check in the loop runs only after a number or %s was appended. Plain text and text given
    // to a numeric conversion can pass the limit, so the final cut is what enforces it.
    cutUtf8(&out, RXGraphics::kFormatLimit);
    return out;
}

}  // namespace

std::string RXGraphics::formatAniText(const std::string& pattern, const std::string& value) {
    return formatOne(pattern, FormatValue(value));
}
std::string RXGraphics::formatAniText(const std::string& pattern, long long value) {
    return formatOne(pattern, FormatValue(value));
}
std::string RXGraphics::formatAniText(const std::string& pattern, double value) {
    return formatOne(pattern, FormatValue(value));
}

// ------------------------------------------------------------------ texts of objects

void RXGraphics::setObjStr(RXAnimationInfo* ani, int row, int frame, int object, const std::string& text) {
    // Writes replacementText and leaves text alone, so a pattern held in text is still there for
    // the next call of the UseAniStr functions.
    if (RXAniObjInfo* o = objectAt(ani, row, frame, object)) o->replacementText = text;
}

// Unlike setObjStr this overwrites text itself in the row's frames, so a pattern stored there is
// gone afterwards.
void RXGraphics::setObjStrAllFrame(RXAnimationInfo* ani, int row, int object, const std::string& text) {
    if (!ani || !ani->loaded || row < 0 || row >= static_cast<int>(ani->rows.size()) || object < 0) return;
    RXAniRow& r = ani->rows[static_cast<std::size_t>(row)];
    // Rows whose text is written every frame mostly get the text their frames already hold.
    if (r.filledObject == object && platform::sameText(r.filledText, text)) return;
    for (RXAniFrame& f : r.frames) {
        // Frames of one row may hold different numbers of objects; those too short for this index
        // are passed over.
        if (object >= static_cast<int>(f.objects.size())) continue;
        RXAniObjInfo& o = f.objects[static_cast<std::size_t>(object)];
        if (o.parameterIndex < ani->parameters.size()) ani->parameters[o.parameterIndex].value2 = -1;
        if (!platform::sameText(o.text, text)) o.text = text;
    }
    r.filledObject = object;
    r.filledText = text;
}

void RXGraphics::drawAniOneObjStr(RXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                                  const std::string& text, RXTicker* t) {
    setObjStr(ani, row, frame, object, text);
    drawAniOneObj(ani, x, y, row, frame, object, t);
}

void RXGraphics::drawAniOneObjStr(RXAnimationInfo* ani, const platform::Vec2& p, int row, int frame, int object,
                                  const std::string& text, RXTicker* t) {
    drawAniOneObjStr(ani, p.x, p.y, row, frame, object, text, t);
}

void RXGraphics::drawAniOneObjInt(RXAnimationInfo* ani, float x, float y, int row, int frame, int object, int value,
                                  RXTicker* t) {
    drawAniOneObjStr(ani, x, y, row, frame, object, std::to_string(value), t);
}

void RXGraphics::drawAniOneObjFloat(RXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                                    float value, RXTicker* t) {
    // "%f" prints six decimals, so 1.5 is drawn as 1.500000.
    drawAniOneObjStr(ani, x, y, row, frame, object, formatAniText("%f", static_cast<double>(value)), t);
}

void RXGraphics::drawAniOneObjStrUseAniStr(RXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                                           const std::string& value, RXTicker* t) {
    RXAniObjInfo* o = objectAt(ani, row, frame, object);
    if (!o) return;
    drawAniOneObjStr(ani, x, y, row, frame, object, formatAniText(o->text, value), t);
}

void RXGraphics::drawAniOneObjIntUseAniStr(RXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                                           int value, RXTicker* t) {
    RXAniObjInfo* o = objectAt(ani, row, frame, object);
    if (!o) return;
    // The cast picks the overload: a plain int converts equally well to long long and to double,
    // and the call would be ambiguous.
    drawAniOneObjStr(ani, x, y, row, frame, object, formatAniText(o->text, static_cast<long long>(value)), t);
}

void RXGraphics::drawAniOneObjFloatUseAniStr(RXAnimationInfo* ani, float x, float y, int row, int frame,
                                             int object, float value, RXTicker* t) {
    RXAniObjInfo* o = objectAt(ani, row, frame, object);
    if (!o) return;
    drawAniOneObjStr(ani, x, y, row, frame, object, formatAniText(o->text, static_cast<double>(value)), t);
}

// ------------------------------------------------------------------ queries

float RXGraphics::getObjX(RXAnimationInfo* ani, int row, int frame, int object) {
    RXAniObjInfo* o = objectAt(ani, row, frame, object);
    // Offsets are stored unscaled and multiplied by the current aniSize, so the answer changes
    // with it. kMissing is returned unscaled.
    return o ? o->x * aniSize : kMissing;
}

float RXGraphics::getObjY(RXAnimationInfo* ani, int row, int frame, int object) {
    RXAniObjInfo* o = objectAt(ani, row, frame, object);
    return o ? o->y * aniSize : kMissing;
}

float RXGraphics::getObjRotate(RXAnimationInfo* ani, int row, int frame, int object) {
    RXAniObjInfo* o = objectAt(ani, row, frame, object);
    // A missing object gives 0, the same as an unrotated one.
    return o ? static_cast<float>(o->rotation) : 0.0f;
}

platform::Vec2 RXGraphics::getObjPos(RXAnimationInfo* ani, int row, int frame, int object, platform::Vec2* origin) {
    // A missing object isn't reported separately: kMissing is added to the base, so with an origin
    // x of 100 the result is -9899.
    const platform::Vec2 base = origin ? *origin : platform::Vec2(centerX, centerY);
    return platform::Vec2(getObjX(ani, row, frame, object) + base.x, getObjY(ani, row, frame, object) + base.y);
}

AREARECT* RXGraphics::getHitRect(RXAnimationInfo* ani, int row, int frame, int type, unsigned char flipped) {
    AREAINFO* a = getAreaByType(ani, row, frame, type);
    if (!a) return nullptr;
    // The pointer leads into the AREAINFO that was found, not to a copy, so writing through it
    // changes that area.
    return flipped ? &a->flipRect : &a->rect;
}

AREARECT* RXGraphics::getHitRectByIdx(RXAnimationInfo* ani, int row, int frame, int n, unsigned char) {
    AREAINFO* a = getArea(ani, row, frame, n);
    if (!a) return nullptr;
    // Here the renderer's current aniFlip chooses the rectangle, while getHitRect leaves the
    // choice to its caller.
    return aniFlip ? &a->flipRect : &a->rect;
}

int RXGraphics::getFrameInfo(RXAnimationInfo* ani, int row, int frame, int k) {
    // Valid k runs from 0 to 19. Each failure returns 0, which can't be told from a stored 0.
    if (!ani || !ani->loaded || k < 0 || k >= 20) return 0;
    const RXAniFrame* f = ani->frameAt(row, frame);
    return f ? f->values[static_cast<std::size_t>(k)] : 0;
}

// Scales in place, so calls multiply: 2 and then 2 again gives 4 times the size. Rectangles and
// corner values must change together, because drawButton takes its touch area from the corners and
// drawEmptyButton from rect.
void RXGraphics::setAreaByScale(AREAINFO* area, float s) {
    if (!area) return;
    for (AREARECT* r : {&area->rect, &area->flipRect}) {
        r->x *= s;
        r->y *= s;
        r->width *= s;
        r->height *= s;
        r->centerX *= s;
        r->centerY *= s;
    }
    area->x1 *= s;
    area->y1 *= s;
    area->x2 *= s;
    area->y2 *= s;
}

// ------------------------------------------------------------------ images

RXImage* RXGraphics::getImage(RXAnimationInfo* ani, int row, int frame, int object) {
    RXAniObjInfo* o = objectAt(ani, row, frame, object);
    if (!o) return nullptr;
    RXGid* sheet = sheetOf(ani, o->link);
    if (!sheet || o->image < 0 || static_cast<std::size_t>(o->image) >= sheet->images.size()) return nullptr;
    // The sheet keeps ownership of the image; the caller gets a plain pointer and must not delete
    // it.
    return sheet->images[static_cast<std::size_t>(o->image)].get();
}

RXImage* RXGraphics::getImage(const std::string& sheetName, int n) {
    for (RXGid& gid : gids) {
        if (!gid.loaded || gid.name != sheetName) continue;
        // The first loaded sheet of that name decides. An index outside it returns null without
        // trying a later sheet of the same name.
        if (n < 0 || static_cast<std::size_t>(n) >= gid.images.size()) return nullptr;
        return gid.images[static_cast<std::size_t>(n)].get();
    }
    return nullptr;
}

// Changes the matching objects for good. Calling it again with from and to exchanged also moves
// objects that showed the target image from the start. toSheet must fit an unsigned char and
// toImage a short, as the casts cut larger values.
void RXGraphics::changeImageOneAnimation(RXAnimationInfo* ani, int row, int fromSheet, int toSheet, int fromImage,
                                         int toImage) {
    if (!ani || !ani->loaded || row < 0 || row >= static_cast<int>(ani->rows.size())) return;
    for (RXAniFrame& f : ani->rows[static_cast<std::size_t>(row)].frames)
        for (RXAniObjInfo& o : f.objects)
            if (o.type == 254 && o.link == fromSheet && o.image == fromImage) {
                o.link = static_cast<unsigned char>(toSheet);
                o.image = static_cast<short>(toImage);
            }
}

// Replaces the image index alone and keeps each object's sheet, so the index must exist in that
// sheet; otherwise getImage returns null for the object.
void RXGraphics::changeImageOneAnimationByObjIdx(RXAnimationInfo* ani, int row, int object, int image) {
    if (!ani || !ani->loaded || row < 0 || row >= static_cast<int>(ani->rows.size()) || object < 0) return;
    for (RXAniFrame& f : ani->rows[static_cast<std::size_t>(row)].frames)
        if (object < static_cast<int>(f.objects.size()))
            f.objects[static_cast<std::size_t>(object)].image = static_cast<short>(image);
}
