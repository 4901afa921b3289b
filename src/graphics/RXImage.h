#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Texture.h"

// One image of an image sheet: size, anchor, blend and layer flags, an optional costume
// table, and its texture (the first image of a packed sheet holds the sheet's picture).
class RXImage {
public:
    float width = 0.0f;
    float height = 0.0f;
    // Fractions: anchor pixel x / width and 1 - anchor pixel y / height.
    float anchorX = 0.0f;
    float anchorY = 0.0f;
    float ratioX = 0.0f;
    float ratioY = 0.0f;
    // Pixels from the image's top left.
    float anchorPixelX = 0.0f;
    float anchorPixelY = 0.0f;
    bool additive = false;
    bool back = false;
    bool hasCostumeTable = false;
    // Entry c: the image drawn instead of this one for costume c; -1 keeps this one.
    std::vector<short> costumeTable;
    unsigned char extraByte = 0;
    std::shared_ptr<platform::Texture2D> texture;

    // Decodes an encoded picture from memory into an RGBA4444 texture with linear filters
    // and clamped edges. False, and no texture, when the picture cannot be decoded. The
    // last three arguments are not used.
    bool loadTexture(unsigned char* data, int length, int = 0, int = 0, float = 0.0f);
    // Releases the texture and the costume table.
    void release();
};
