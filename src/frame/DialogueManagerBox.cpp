// DialogueManager: the text box (typing, pages, speakers, wrapping).
#include <algorithm>

#include "frame/DialogueManager.h"
#include "graphics/RXGraphics.h"

namespace {

// Placeholders the box shows while it pops open.
const char* const kOpeningTitle = "strTitle";
const char* const kOpeningBody = " ";

}  // namespace

// Runs the box for both modes: start, opening, reading, then closing, with kBoxSpeaker leading
// from reading back to opening. Returns true once the box has shrunk away, or at once for an empty
// first text. The line width and outline set here are put back at the end, since other text shares
// the renderer.
bool DialogueManager::drawDialogue() {
    RXGraphics* g = RXGraphics::Instance();
    g->setAniSize(1.0f);
    g->fntSetLineWidth(g->width);
    g->fntSetOutLine(false, 0);
    bool ended = false;
    const float dt = g->frameTime;
    auto body = [this] {
        // substr() throws when the start lies past the end, so it is clamped; a count that is too
        // long is simply cut.
        const int start = std::clamp(segmentStart, 0, static_cast<int>(text.size()));
        return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(std::max(revealed, 0)));
    };

    switch (drawState) {
        case kBoxStart:
            drawState = kBoxOpening;
            segmentStart = revealed = endBytes = 0;
            setFade(0, 0.3f, 1.0f);
            m_boxTickers[0].reset(1);
            m_boxTickers[1].reset(1);
            setSpeaker();
            shownSpeaker[0] = speaker[0];
            shownSpeaker[1] = speaker[1];
            boxScale = 0.0f;
            // From here on stepIndex names the next unread row, which the tap handler relies on.
            ++stepIndex;
            if (text.empty()) ended = true;
            break;
        case kBoxOpening:
            g->setAniSize(boxScale);
            g->setAlphaF(boxScale);
            drawBox(kOpeningTitle, kOpeningBody);
            // At kBoxSpeed the box takes about 0.2 s to reach full size, and its opacity follows
            // the same value.
            boxScale += dt * kBoxSpeed;
            if (boxScale > 1.0f) {
                drawState = kBoxReading;
                m_boxTickers[0].reset(1);
                m_boxTickers[1].reset(-1);
                g->resetTouchInfo();
                stepTimer = kFirstTapDelay;
            }
            g->setAniSize(1.0f);
            g->setAlphaF(1.0f);
            break;
        case kBoxReading:
            drawFade();
            // One character a frame, whatever its byte length, never past the page.
            if (revealed < endBytes) {
                // revealed counts bytes, and body() cuts the text there, so it has to move by
                // whole characters: a 3-byte character takes it from 0 to 3 in one frame. Stopping
                // in between would draw a broken character.
                const std::size_t at = static_cast<std::size_t>(segmentStart + revealed);
                const int step = at < text.size() ? utf8Length(static_cast<unsigned char>(text[at])) : 1;
                revealed = std::min(revealed + step, endBytes);
            }
            drawBox(title, body());
            stepTimer -= dt;
            if (stepTimer < 0.0f) {
                // The earlier buttons are dropped so that the whole screen counts as one tap
                // target.
                g->resetButton();
                g->drawEmptyButton(
                    0.0f, 0.0f, g->width, g->height, [this](int) { doButtonDialogue(); }, true, nullptr, 0, 0);
            }
            break;
        case kBoxClosing:
            drawFade();
            g->setAniSize(std::max(boxScale, 0.0f));
            // The opening can leave the scale slightly above 1, which is no valid opacity.
            g->setAlphaF(std::clamp(boxScale, 0.0f, 1.0f));
            drawBox(title, body());
            boxScale -= dt * kBoxSpeed;
            if (boxScale < 0.0f) ended = true;
            g->setAniSize(1.0f);
            g->setAlphaF(1.0f);
            break;
        case kBoxSpeaker:
            drawFade();
            // Shows the old page one last time before setSpeaker() replaces its text.
            drawBox(title, body());
            // The scale is still 1, so the opening passes at once: the box pops with the new text.
            drawState = kBoxOpening;
            m_boxTickers[0].reset(1);
            m_boxTickers[1].reset(1);
            setSpeaker();
            ++stepIndex;
            shownSpeaker[0] = speaker[0];
            shownSpeaker[1] = speaker[1];
            break;
        default:
            break;
    }
    g->fntSetOutLine(true, 0);
    g->fntSetLineWidth(0.0f);
    g->setAniFlip(false);
    return ended;
}

void DialogueManager::drawBox(const std::string& titleText, const std::string& bodyText) {
    RXGraphics* g = RXGraphics::Instance();
    const platform::Vec2 at(g->centerX, g->height - kBoxRise * g->scale);
    g->setObjStrAllFrame(menu1Ani, kRowBox, kObjTitle, titleText);
    g->setObjStrAllFrame(menu1Ani, kRowBox, kObjBody, bodyText);
    g->drawAni(menu1Ani, at, kRowBox, &m_boxTickers[0]);
}

// With resetScale false the box shrinks from the scale it already has, which the opening left just
// above 1; with true it starts from exactly 1.
void DialogueManager::closeBox(bool resetScale) {
    drawState = kBoxClosing;
    m_boxTickers[0].reset(1);
    m_boxTickers[1].reset(1);
    setFade(1, 0.0f, 5.0f);
    if (resetScale) boxScale = 1.0f;
}

// A tap has one effect, tried in this order: finish the typing, close after the last row, then
// turn to the next page or row.
void DialogueManager::doButtonDialogue() {
    const bool pagesLeft = lineCursor < static_cast<int>(lines.size());
    // A tap first finishes the typing, the last page too, so its text is read before the box goes.
    if (revealed < endBytes) {
        revealed = endBytes;
        return;
    }
    // The pages are checked too, because stepIndex is already past the last row while its later
    // pages are unread. A plain dialogue keeps no lines, so the row count alone decides there.
    if (stepIndex >= rowCount && !pagesLeft) {
        closeBox(true);
        return;
    }
    if (!running) {
        // The same speaker continues in the open box; another one goes through kBoxSpeaker, which
        // loads the row and counts it itself.
        if (script.getInt(stepIndex, 1) == shownSpeaker[0]) {
            setSpeaker();
            ++stepIndex;
        } else {
            drawState = kBoxSpeaker;
        }
        return;
    }
    if (pagesLeft) {
        takePage();
        return;
    }
    // stepIndex already names that row, so it is left alone for readNextRow() to pick up after the
    // box has closed.
    if (script.getInt(stepIndex, 1) != kStepDialogue) {
        closeBox(false);
        return;
    }
    // The next row is another dialogue row: it goes into the same box.
    if (script.getString(stepIndex, 0).empty())
        closeBox(false);
    else
        setSpeaker();
    // Applies to both branches: a loaded row is counted as read, and an empty one is skipped.
    ++stepIndex;
}

// Loads row stepIndex without advancing, so callers add the 1 afterwards. A tutorial text is
// wrapped into lines and shown page by page; a dialogue text becomes a single page.
void DialogueManager::setSpeaker() {
    const int row = stepIndex;
    segmentStart = revealed = 0;
    lineCursor = 0;
    if (running) {
        speaker[0] = script.getInt(row, 7);
        speaker[1] = script.getInt(row, 8);
        speaker[2] = script.getInt(row, 9);
        parseStringLine(script.getString(row, 0));
        takePage();
    } else {
        speaker[0] = script.getInt(row, 1);
        speaker[1] = script.getInt(row, 2);
        speaker[2] = script.getInt(row, 3);
        lines.clear();
        text = script.getString(row, 0);
        endBytes = static_cast<int>(text.size());
    }
}

void DialogueManager::takePage() {
    std::string page;
    const int last = std::min(lineCursor + kLinesPerPage, static_cast<int>(lines.size()));
    for (int i = lineCursor; i < last; ++i) {
        if (i > lineCursor) page += "\n";
        page += lines[static_cast<std::size_t>(i)];
    }
    // May run past the end, which reads as no pages left: with 4 lines the first page leaves it at
    // 3, and the second shows one line and leaves it at 6.
    lineCursor += kLinesPerPage;
    text = page;
    endBytes = static_cast<int>(text.size());
    segmentStart = revealed = 0;
}

// Greedy wrapping: the line grows by one character and is measured again until it no longer fits.
void DialogueManager::parseStringLine(const std::string& line) {
    RXGraphics* g = RXGraphics::Instance();
    const float width = kLineWidth * g->scale;
    // The body object's text size, which getObjStringSize leaves set.
    g->getObjStringSize(menu1Ani, kRowBox, 0, kObjBody);
    bodyFontSize = g->fontSize;
    g->fntSetLineWidth(width);
    lines.clear();
    const std::size_t n = line.size();
    std::size_t start = 0, at = 0;
    float referenceHeight = -1.0f;
    while (at < n) {
        // Cut to the bytes that remain, so a character truncated at the end of the text is not
        // read past it.
        const std::size_t step =
            std::min(static_cast<std::size_t>(utf8Length(static_cast<unsigned char>(line[at]))), n - at);
        const std::size_t end = at + step;
        const platform::Vec2 size = g->getStringLen(line.substr(start, end - start), 0);
        if (referenceHeight < 0.0f) referenceHeight = size.y;
        // The first character gives the height of a single line, so a greater height means that
        // the text has broken onto a second one.
        if (size.x > width || size.y > referenceHeight) {
            // Break after the last space inside the line, else before this character.
            std::size_t brk = at;
            // Stops before the first character of the line, so a break always leaves something on
            // it. In "hello world", if "hello wor" is too wide, the space at 5 gives a break at 6:
            // "hello" is stored and the next line starts at "world".
            for (std::size_t k = end; k-- > start + 1;) {
                const char c = line[k];
                if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                    brk = k + 1;
                    break;
                }
            }
            // One character wider than the line: the rest cannot be wrapped.
            if (brk <= start) return;
            std::string piece = line.substr(start, brk - start);
            while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\n' || piece.back() == '\r'))
                piece.pop_back();
            lines.push_back(piece);
            start = brk;
            // The characters after the break are measured again as part of the new line.
            at = brk;
            continue;
        }
        at = end;
    }
    // Stores the tail that still fits. An empty text yields no lines, hence an empty page.
    if (start < n) lines.push_back(line.substr(start));
}
