#pragma once
// A label of a sheet frame that keeps its text until it is written again (RXGraphics::setObjStr
// lasts one draw): screens that write their texts when something changes, not every frame.
#include <string>

#include "graphics/RXAnimationInfo.h"

namespace growth {

inline void setSheetLabel(RXAnimationInfo* ani, int row, int frame, int object, const std::string& text) {
    RXAniFrame* f = ani ? ani->frameAt(row, frame) : nullptr;
    if (!f || object < 0 || object >= static_cast<int>(f->objects.size())) return;
    RXAniObjInfo& o = f->objects[static_cast<std::size_t>(object)];
    // The text is the label's own, not a row of the string table.
    if (o.parameterIndex < ani->parameters.size()) ani->parameters[o.parameterIndex].value2 = -1;
    o.text = text;
}

}  // namespace growth
