/*
 * Keeps one process-wide shell pointer and falls back to a do-nothing shell when it is null.
 */
#include "player/RXShell.h"

namespace {

RXShell* g_installed = nullptr;

}  // namespace

RXShell& RXShell::get() {
    static RXShell none;
    return g_installed ? *g_installed : none;
}

RXShell* RXShell::install(RXShell* shell) {
    RXShell* previous = g_installed;
    g_installed = shell;
    return previous;
}
