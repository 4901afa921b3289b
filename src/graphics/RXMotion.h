#pragma once

// A value that swings between +amplitude and -amplitude, the amplitude shrinking by the step
// at every turn (RXGraphics::setBounce / bounceProc).
struct BOUNCE {
    float amplitude = 0.0f;
    float step = 0.0f;
    int unused = 0;
    float value = 0.0f;
    int up = 0;  // 1 while the value grows
    unsigned char active = 0;
};

// A popup sliding from one position to another (RXGraphics::setMovingPopup / movingPopupProc),
// mode 1 ringing out with a bounce at the target; the second variant eases by a progress
// (setMovingPopup2 / movingPopupProc2).
struct MOVINGPOPUP {
    int mode = 0;
    int phase = 0;  // 0 sliding, 1 bouncing at the target
    float position = 0.0f;
    int frameCount = 0;
    float target = 0.0f;
    float start = 0.0f;
    float speed = 0.0f;
    float bounceAmplitude = 0.0f;
    float bounceStep = 0.0f;
    float bounceOffset = 0.0f;
    int bounceDirection = 0;  // 1 up, else down
    bool running = false;
    bool arrived = false;
    bool decreasing = false;  // the target lies below the start
    float progress = 0.0f;    // second variant: 0 to 1
    float rate = 0.0f;        // second variant: the growing factor k, within [0.5, 1]
};
