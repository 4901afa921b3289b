#pragma once

// The request runner: runs one numbered game API request on a worker and hands its outcome
// back to the frame thread. Created and owned by the player state.
class HttpManager {
public:
};
