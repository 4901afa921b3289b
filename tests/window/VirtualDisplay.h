#pragma once
// A virtual X display for the window tests: Xvfb started on a free display number (it picks
// one and says which), DISPLAY pointed at it and SDL's video at X11, for the lifetime of the
// object; stopped and DISPLAY put back when it goes.
#include <cstdlib>
#include <string>

#include "support/ChildProcess.h"

namespace windowtest {

class VirtualDisplay {
public:
    VirtualDisplay()
        : m_server({"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "1000x1500x24", "-nolisten", "tcp"}) {
        if (const char* old = std::getenv("DISPLAY")) m_oldDisplay = old, m_hadDisplay = true;
        const std::string number = m_server.started() ? m_server.line() : std::string();
        if (number.empty()) return;
        m_display = ":" + number;
        setenv("DISPLAY", m_display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    ~VirtualDisplay() {
        m_server.stop();
        if (m_hadDisplay)
            setenv("DISPLAY", m_oldDisplay.c_str(), 1);
        else
            unsetenv("DISPLAY");
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ready() const { return !m_display.empty(); }
    const std::string& name() const { return m_display; }

private:
    testsupport::ChildProcess m_server;
    std::string m_display;
    std::string m_oldDisplay;
    bool m_hadDisplay = false;
};

}  // namespace windowtest
