#pragma once
#include <string>
#include <vector>

// One object of an animation frame: the key values from the file and the current values
// that playback computes each frame (the image draw reads one set or the other).
class RXAniObjInfo {
public:
    // Object types as stored.
    static constexpr unsigned char TYPE_LINKED_FRAME = 214;
    static constexpr unsigned char TYPE_PARTICLE = 216;
    static constexpr unsigned char TYPE_SUB_ANIMATION = 217;
    static constexpr unsigned char TYPE_LINK = 218;
    static constexpr unsigned char TYPE_FILLED_RECT = 255;

    float x = 0.0f;
    float y = 0.0f;
    // Image objects: index into the animation's sheet slots.
    unsigned char link = 0;
    // Image objects: the image index inside the sheet.
    short image = 0;
    unsigned char type = 0;
    unsigned short parameterIndex = 0;
    float red = 1.0f;
    float green = 1.0f;
    float blue = 1.0f;
    float brightness = 1.0f;
    short rotation = 0;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int tiltX = 0;
    int tiltY = 0;
    signed char textScales = 0;
    float alpha = 1.0f;
    bool flipX = false;
    bool flipY = false;
    std::vector<unsigned char> children;
    unsigned char childCount = 0;
    signed char parent = -1;

    float curX = 0.0f;
    float curY = 0.0f;
    float curRed = 1.0f;
    float curGreen = 1.0f;
    float curBlue = 1.0f;
    float curBrightness = 1.0f;
    float curRotation = 0.0f;
    float curScaleX = 1.0f;
    float curScaleY = 1.0f;
    float curAlpha = 1.0f;
    float worldX = 0.0f;
    float worldY = 0.0f;
    // Per-frame changes of x, y, rotation, r, g, b, brightness, scale x, scale y, alpha.
    float deltas[10] = {};

    bool visible = false;
    unsigned char particleSlot = 0;
    unsigned char subSlot = 0;
    std::string text;
    std::string replacementText;

    // The current values become the key values.
    void resetCurrent() {
        curX = x;
        curY = y;
        curRed = red;
        curGreen = green;
        curBlue = blue;
        curBrightness = brightness;
        curRotation = rotation;
        curScaleX = scaleX;
        curScaleY = scaleY;
        curAlpha = alpha;
    }
};
