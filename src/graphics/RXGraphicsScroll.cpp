// Scrolling lists: the one drag and fling of the touch, consumed by every list whose drag
// region the drag began in.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graphics/RXGraphics.h"

namespace {

constexpr float kScrollArrive = 0.01f;

float rXGraphicsScrollClamp01(float v) { return std::min(std::max(v, 0.0f), 1.0f); }

// The four floats are x, y, width and height. Edges do not count, so a rectangle of zero size
// contains no point.
bool strictlyInside(const float* r, platform::Vec2 p) {
    return r[0] < p.x && p.x < r[0] + r[2] && r[1] < p.y && p.y < r[1] + r[3];
}

}  // namespace

void RXGraphics::setScroll(SCROLL* s, int count, int start, int itemSize, int gap, int margin, int view,
                           int ownerValue1, int divisor, bool snap, int ownerValue2, float speedFactor) {
    if (!s) return;
    *s = SCROLL{};
    // Positions fall as the list scrolls on: start shows the first item, and start minus range is
    // the far end.
    s->target = static_cast<float>(start);
    s->itemSize = itemSize;
    s->gap = gap;
    s->count = count;
    s->view = view;
    s->margin = margin;
    s->dragBase = s->start = s->origin = start;
    // Ten items of 80 with gap 10 in a view of 500 give 10 * 90 + 10 - 500 = 410. A list shorter
    // than its view gets zero.
    s->range = std::max(0, count * (itemSize + gap) + gap - view);
    s->ownerValue1 = ownerValue1;
    s->snap = snap;
    s->ownerValue2 = ownerValue2;
    s->speedFactor = speedFactor;
    // This belongs to the renderer, not the list, so the list set up last decides the fling
    // strength for all.
    flingDivisor = divisor;
    s->moved = false;
}

void RXGraphics::setScroll(SCROLL* s, int count, int start, int itemSize, int gap, int margin, int view,
                           int ownerValue1, int divisor, bool snap) {
    if (!s) return;
    setScroll(s, count, start, itemSize, gap, margin, view, ownerValue1, divisor, snap, 0, 1.0f);
    // Replaces the range from the full setup so that the last item can reach the start position:
    // five items of 300 with gap 20 give 4 * 320 = 1280. A negative view turns scrolling off.
    s->range = view < 0 ? 0 : (count - 1) * (itemSize + gap);
}

void RXGraphics::setScrollRect2(float x, float y, float w, float h) {
    scrollRect2[0] = x;
    scrollRect2[1] = y;
    scrollRect2[2] = w;
    scrollRect2[3] = h;
}

// --- Motion steps

void RXGraphics::startBack(SCROLL* s, int to) {
    s->backTarget = to;
    s->backMoving = true;
    const float distance = std::fabs(s->target - static_cast<float>(to));
    // The cap keeps the conversion to an integer in range.
    const long long d = distance >= 2147483647.0f ? 2147483647LL : static_cast<long long>(distance);
    // The step whose triangular sum first passes the distance; a short way keeps the step.
    long long sum = 0;
    // For a distance of 100 the sum is 91 at i = 13 and 105 at i = 14, so the step is 13.
    // Distances under 4 never pass the test; if backSpeed is then zero, springBackStep lands at
    // once.
    for (long long i = 0; i < d; ++i) {
        sum += i;
        if (sum > d) {
            const float step = static_cast<float>(i - 1);
            if (s->target > static_cast<float>(to))
                s->backSpeed = -step;
            else if (s->target < static_cast<float>(to))
                s->backSpeed = step;
            break;
        }
    }
}

void RXGraphics::springBackStep(SCROLL* s, float* velocity) {
    s->target += s->backSpeed * s->speedFactor;
    s->backSpeed -= s->backSpeed * rXGraphicsScrollClamp01(frameTime);
    const int at = truncToInt(s->target);
    // Lands when no speed is left or the whole-pixel position has met or passed the goal in the
    // direction of travel. From -5 at speed 13 towards 0 the list reaches 8 and is put on 0.
    if (s->backSpeed == 0.0f || (s->backSpeed < 0.0f && s->backTarget >= at) ||
        (s->backSpeed > 0.0f && s->backTarget <= at)) {
        // The fling velocity is cleared along with the spring, or what is left of it would push
        // the list off again.
        s->target = static_cast<float>(s->backTarget);
        *velocity = 0.0f;
        s->backSpeed = 0.0f;
        s->backMoving = false;
    }
}

// The velocity is added once per call and then loses a share given by frameTime. It is changed
// through the pointer, so the next call goes on from the reduced value.
void RXGraphics::coastStep(SCROLL* s, float* velocity) {
    float& v = *velocity;
    s->target += v * s->speedFactor;
    v -= v * rXGraphicsScrollClamp01(frameTime);
    const float top = static_cast<float>(s->origin + s->margin);
    const float bottom = static_cast<float>(s->origin - s->range - s->margin);
    if (v < 0.0f && s->target >= top) {
        s->target = top;
        v = 0.0f;
    } else if (v > 0.0f && s->target <= bottom) {
        s->target = bottom;
        v = 0.0f;
    }
}

// Measures each item against the span from 0 to view. With view 500, items of 200, no gap and
// target -50, the visible lengths are 150, 200 and 150, so item 1 wins.
int RXGraphics::mostVisibleItem(const SCROLL* s) const {
    int best = 0;
    int bestLength = 0;
    for (int i = 0; i < s->count; ++i) {
        const int p = truncToInt(s->target + static_cast<float>(i * (s->itemSize + s->gap)));
        int visible;
        if (p > s->view)
            visible = 0;
        else if (p < 0)
            visible = p + s->itemSize;
        else if (p + s->itemSize > s->view)
            visible = s->view - p;
        else
            visible = s->itemSize;
        // The strict test gives a tie to the earlier item. Items far before the view have a
        // negative length and cannot win, so the result is 0 when nothing shows.
        if (visible > bestLength) {
            bestLength = visible;
            best = i;
        }
    }
    return best;
}

void RXGraphics::snapStep(SCROLL* s) {
    s->snapIndex = mostVisibleItem(s);
    const int at = s->origin - (s->itemSize + s->gap) * s->snapIndex;
    // A list already in place starts no spring, so snapping does not restart itself on every call.
    if (s->target != static_cast<float>(at)) startBack(s, at);
}

int RXGraphics::scrollStep(SCROLL* s, unsigned char active, int region, bool vertical) {
    // Easing comes before the early returns, so a locked or inactive list still glides to its
    // target.
    s->shown += (s->target - s->shown) * rXGraphicsScrollClamp01(frameTime * 15.0f);
    // The approach is asymptotic: from below, the float would settle a hair short of the
    // target and the list rest one pixel off once truncated.
    if (std::fabs(s->target - s->shown) < kScrollArrive) s->shown = s->target;
    if ((vertical && (s->locked || tutorialMode)) || !active || holdButtons) return truncToInt(s->shown);

    // A reference to the renderer's one fling, so a change made by this list is seen by the next.
    float& v = vertical ? fling.y : fling.x;
    const float dragged = vertical ? drag.y : drag.x;
    // Only zero against nonzero matters, so any nonzero region answers to the second rectangle.
    const bool regionMatches = (region == 0) == (dragRegion == 0);
    const float top = static_cast<float>(s->origin + s->margin);
    const float bottom = static_cast<float>(s->origin - s->range - s->margin);

    // After a coast: the vertical snap waits for the list to stop; the horizontal one pages.
    auto afterCoast = [&] {
        if (!s->snap) return;
        if (vertical) {
            if (v == 0.0f) snapStep(s);
            return;
        }
        const int best = mostVisibleItem(s);
        const int at = s->origin - (s->itemSize + s->gap) * best;
        if (std::fabs(s->target) == std::fabs(static_cast<float>(at))) return;
        // A positive velocity raises the position and so leads to the item before: from item 2 to
        // item 1. One fling moves one page at most, held within the list. Only snapIndex changes
        // here, not target.
        if (v > 0.0f)
            s->snapIndex = std::max(best - 1, 0);
        else if (v < 0.0f)
            s->snapIndex = std::min(best + 1, s->count - 1);
        else
            s->snapIndex = best;
        // Without this the same fling would turn another page on the next call.
        v = 0.0f;
    };

    if (dragging) {
        if (!regionMatches) return truncToInt(s->shown);
        s->backMoving = false;
        // The drag is the total since it began, so it is added to the base frozen at that time;
        // adding it to target would count earlier movement again. Base -100 and drag -30 give
        // -130.
        s->target = std::clamp(static_cast<float>(s->dragBase) + dragged, bottom, top);
        coastStep(s, &v);
        afterCoast();
        return truncToInt(s->shown);
    }

    // Follows the target while no drag is on, so the next drag picks up where the list stands.
    s->dragBase = truncToInt(s->target);
    // The last target is not updated during a drag, so the first call after one measures the whole
    // way the drag moved the list. The comparison must come before the update below.
    s->moved = s->target != s->lastTarget && std::fabs(s->lastTarget - s->target) > 50.0f * scale;
    s->lastTarget = s->target;

    if (s->backMoving) {
        if (!regionMatches) {
            v = 0.0f;
            s->backSpeed = 0.0f;
            s->backMoving = false;
        } else {
            springBackStep(s, &v);
        }
        return truncToInt(s->shown);
    }
    if (!regionMatches) return truncToInt(s->shown);

    const float start = static_cast<float>(s->origin);
    const float end = static_cast<float>(s->origin - s->range);
    // A slow list, with velocity under 5 either way, springs back as soon as it is past an end. A
    // faster one may run on into the margin: with origin 0 and margin 60, position 30 springs back
    // at velocity 3 but coasts at 20.
    if (std::abs(truncToInt(v)) <= 4) {
        if (s->target > start) {
            startBack(s, s->origin);
            springBackStep(s, &v);
        } else if (s->target < end) {
            startBack(s, s->origin - s->range);
            springBackStep(s, &v);
        } else {
            coastStep(s, &v);
            afterCoast();
        }
    } else {
        // Here the limits include the margin, so the spring starts only when the overrun is used
        // up.
        if (s->target >= top)
            startBack(s, s->origin);
        else if (s->target <= bottom)
            startBack(s, s->origin - s->range);
        else {
            coastStep(s, &v);
            afterCoast();
        }
    }
    return truncToInt(s->shown);
}

int RXGraphics::getScrollPos(SCROLL* s, unsigned char active, int region) {
    return s ? scrollStep(s, active, region, true) : 0;
}

int RXGraphics::getScrollPosX(SCROLL* s, unsigned char active, int region) {
    return s ? scrollStep(s, active, region, false) : 0;
}

// --- Positions

int RXGraphics::getScrollMenuPos(SCROLL* s, int i) const {
    if (!s) return 0;
    // Uses the eased position so that items move with what is drawn, and gives the item's centre.
    // Shown -100, aniSize 1, size 80, gap 10 and index 2 give -100 + 180 + 40 = 120.
    return truncToInt(s->shown + aniSize * static_cast<float>(i) * static_cast<float>(s->itemSize + s->gap) +
                      static_cast<float>(s->itemSize / 2));
}

int RXGraphics::getScrollMenuPos(SCROLL*, int i, float start, float size, float gap) const {
    // Takes its layout from the arguments and ignores the list: start 10, size 80, gap 10, aniSize
    // 1 and index 1 give 140.
    return truncToInt(size / 2.0f + (size + gap) * static_cast<float>(i) * aniSize + start);
}

void RXGraphics::setScrollMenuPos(SCROLL* s, int i) {
    if (!s) return;
    const float wanted = static_cast<float>(s->origin - (s->itemSize + s->gap) * i);
    // Items near the end cannot reach the start position, so the target stops at the limit. Only
    // target is set, so the list glides there.
    s->target = std::clamp(wanted, static_cast<float>(s->origin - s->range - s->margin),
                           static_cast<float>(s->origin + s->margin));
}

int RXGraphics::getScrollMenuIdx(SCROLL* s) const {
    if (!s || s->itemSize + s->gap == 0) return 0;
    // With origin 0 and a pitch of 90, target -200 gives 2.2 and so index 2. The result is not
    // held to the item count.
    return truncToInt(-(s->target - static_cast<float>(s->origin)) / static_cast<float>(s->itemSize + s->gap));
}

float RXGraphics::getScrollBarPos(SCROLL* s) const {
    // A list that cannot scroll sits at its start.
    if (!s || s->range == 0) return 0.0f;
    // Range 410 and target 205 below the origin give 0.5. The clamp holds the bar at its end while
    // the list is pulled into the margin.
    return rXGraphicsScrollClamp01(-(s->target - static_cast<float>(s->origin)) / static_cast<float>(s->range));
}

void RXGraphics::setBackMove(SCROLL* s, int target) {
    if (s) startBack(s, target);
}

// --- Hand-over from the application frame

void RXGraphics::onScroll(platform::Vec2 press, platform::Vec2 point) {
    // The press point decides, not the current one, so a drag keeps its list after the finger
    // leaves the rectangle. Where the two overlap, the second wins.
    if (strictlyInside(scrollRect2, press))
        dragRegion = 1;
    else if (strictlyInside(scrollRect, press))
        dragRegion = 0;
    else
        return;
    // Any change of position starts a drag; there is no dead zone.
    if (point != touchPoint) {
        drag.x += point.x - touchPoint.x;
        drag.y += point.y - touchPoint.y;
        dragging = true;
        cancelTouch();
    }
    touchPoint = point;
}

void RXGraphics::onScroll(float x, float y) { onScroll(touchStart, platform::Vec2(x, y)); }

void RXGraphics::onFling(float ms) {
    // Without a drag there is no distance to use, and a zero time or divisor would divide by zero.
    if (!dragging || ms == 0.0f || flingDivisor == 0) return;
    const float divisor = static_cast<float>(flingDivisor);
    // The average speed of the whole drag: 300 units in 200 ms with divisor 10 give 75. It needs
    // the drag total, so resetScroll has to come after it.
    fling.x = drag.x / ms / divisor * 500.0f;
    fling.y = drag.y / ms / divisor * 500.0f;
    cancelTouch();
}

// The fling is left alone, so the lists coast on after the finger lifts.
void RXGraphics::resetScroll() {
    drag = platform::Vec2();
    dragging = false;
}

// There is one saved set, so a second save before recoverScroll replaces the first.
void RXGraphics::saveScroll() {
    std::copy(scrollRect, scrollRect + 4, savedScrollRect);
    std::copy(scrollRect2, scrollRect2 + 4, savedScrollRect2);
    savedDragRegion = dragRegion;
}

void RXGraphics::recoverScroll() {
    std::copy(savedScrollRect, savedScrollRect + 4, scrollRect);
    std::copy(savedScrollRect2, savedScrollRect2 + 4, scrollRect2);
    dragRegion = savedDragRegion;
    // A drag under way belongs to the regions being replaced, so it is dropped.
    resetScroll();
}
