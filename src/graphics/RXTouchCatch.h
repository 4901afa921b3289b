#pragma once
// The action of a touch area that only takes touches: the frame of a popup drawn over a screen
// that stays open around it, so that a touch on the popup (its press, its drag, its release)
// reaches nothing beneath. Registered with drawEmptyButton, after what lies beneath and before
// the popup's own controls. Its type tells such an area from a control that does nothing (the
// host's probe of the controls reads it).
namespace RX {

struct TouchCatch {
    void operator()(int) const {}
};

}  // namespace RX
