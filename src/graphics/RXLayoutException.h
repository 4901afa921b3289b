#pragma once
// Deliberate overlays: a drawing that lies over others on purpose (a toast over the screen, a
// bar kept over a dimmed view) declares it beside itself with RX_LAYOUT_EXCEPTION, so the
// tests' layout check, which reads every frame's draw list, does not call it a fault. One
// process-wide list, filled during static initialisation; read-only afterwards.
#include <vector>

struct RXLayoutException {
    const char* name;
    const char* rule;  // the check's rule ("overflow", "overlap", "covered", "modal"), "" any
    const char* text;  // a part of the finding's labels (a text, or "(TAG)" for what a DrawTag names) or rectangles
    const char* why;
};

namespace RX {
// The draw tag (RXGraphics::DrawTag) of the battle drawn under the lobby: its pieces are no
// panel of a lobby screen.
inline constexpr const char* kBattleDrawTag = "battle";
// The draw tag of the shared close button (row 79 of the main menus) that full-screen popups
// put on its own under their box, at any size the view scales them to.
inline constexpr const char* kCloseButtonDrawTag = "close button";
// The draw tag of the shared reward popups (the battle's and the reward list's): what a player
// reads a grant from, whatever the popup's title.
inline constexpr const char* kRewardPopupDrawTag = "reward popup";
// The draw tag of the main lobby's bottom bar, which stands at the view's bottom over the end of
// the lists that scroll under it.
inline constexpr const char* kMainBarDrawTag = "main bar";
// Registers an overlay; returns true so a namespace-scope constant can hold it.
bool declareLayoutException(const RXLayoutException& exception);
const std::vector<RXLayoutException>& layoutExceptions();
}  // namespace RX

#define RX_LAYOUT_CONCAT2(a, b) a##b
#define RX_LAYOUT_CONCAT(a, b) RX_LAYOUT_CONCAT2(a, b)
// RX_LAYOUT_EXCEPTION("name", "rule", "text part", "why"), at namespace scope. Named by the
// counter, not the line: a unity batch compiles several sources as one.
#define RX_LAYOUT_EXCEPTION(name, rule, text, why)                                        \
    [[maybe_unused]] static const bool RX_LAYOUT_CONCAT(rxLayoutException, __COUNTER__) = \
        ::RX::declareLayoutException(::RXLayoutException{name, rule, text, why})
