#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "graphics/RXImage.h"

// One slot of the renderer's image-sheet cache: a ".gid" sheet's images, packed into one
// picture (with a rectangle per image) or one picture each.
class RXGid {
public:
    std::vector<std::unique_ptr<RXImage>> images;
    int count = 0;
    std::string name;
    bool loaded = false;
    bool locked = false;
    // 1: packed; anything else: separate pictures.
    int packMode = 0;
    int sheetWidth = 0;
    int sheetHeight = 0;
    unsigned char headerByte = 0;
    unsigned char version = 0;
    float loadScale = 1.0f;
    int useCount = 0;
    // Packed sheets: x, y, width, height of each image inside the packed picture.
    std::vector<std::array<float, 4>> rectangles;

    // Reads the images of a whole ".gid" file. Every count and offset is checked against the
    // bytes there: a sheet that does not fit its bytes keeps no image and gives false. A
    // foreign magic or one of the old undecoded layouts gives no image and true. With
    // decodeSeparate false the pictures of a separate sheet stay undecoded; a packed
    // picture is always decoded.
    bool parse(const unsigned char* data, std::size_t size, bool decodeSeparate);

    // Frees the images, their textures and the rectangles (the slot's other fields stay).
    void releaseImages();
    // The slot becomes free: no images, not loaded, no name, no uses (the lock stays).
    void clear();

    // The texture and the source rectangle that image i is drawn from; false when i is not
    // an image of the sheet.
    bool textureOf(int i, std::shared_ptr<platform::Texture2D>* texture, std::array<float, 4>* rect) const;
    // The same without a copy of the texture's pointer: null (and the rectangle untouched)
    // when i is not an image of the sheet.
    const std::shared_ptr<platform::Texture2D>* textureOf(int i, std::array<float, 4>* rect) const;
};
