/*
 * Erases colour tags from a copy of the text, in passes repeated until one removes nothing.
 */
#include "engine/RXTextTags.h"

namespace RX {

std::string stripColourTags(const std::string& text) {
    std::string out = text;
    bool removed = true;
    // "<<c>c1>x" becomes "<c1>x" in the first pass and "x" in the second.
    while (removed) {
        removed = false;
        for (std::size_t i = out.find('<'); i != std::string::npos; i = out.find('<', i)) {
            const char next = i + 1 < out.size() ? out[i + 1] : '\0';
            const std::size_t end = out.find('>', i + 1);
            if ((next == 'c' || next == 'C' || next == '/') && end != std::string::npos) {
                out.erase(i, end - i + 1);
                removed = true;
            } else {
                // Any other '<' stays; the search resumes behind it.
                ++i;
            }
        }
    }
    return out;
}

}  // namespace RX
