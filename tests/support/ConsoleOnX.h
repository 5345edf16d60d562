#pragma once
// A test of the staged console on an X server of its own: Start() readies the server, with a
// window manager or without one, starts the console on it (its INI files as the test wrote them
// beforehand) with the pointer resting off every window, as an operator at the keyboard leaves
// it, and waits for the main window; a test that the server cannot run is skipped there.
// Linked to the test board, the console's first frame is awaited too. The console still running
// when the test ends is ended with SIGTERM. A wait for a window of the server that fails reports
// what the console printed beside what the server showed.
#include "support/BoardPeer.h"
#include "support/MainTitle.h"
#include "support/StagedProgram.h"
#include "support/XServer.h"

#include <QString>
#include <gtest/gtest.h>

namespace testsupport {

class ConsoleOnX : public ::testing::Test {
protected:
    // What Start waits for once the console runs: its main window shown with the keyboard focus,
    // the main window shown (a box that comes up with it may have the keys), or nothing.
    enum class Until { Active, Shown, Started };
    struct Launch {
        bool windowManager = false;
        // The console's link goes to the test board (peer) over TCP.
        bool board = false;
        Until until = Until::Active;
    };

    // The console is staged into `folder` when one is given (a small disk of the test's own, say).
    explicit ConsoleOnX(const QString &folder = QString());
    // Readies the server once, with a window manager or without one, or skips the test; Start
    // does it when it has not been done. A test that starts the console more than once calls it
    // from its SetUp, so that a skip ends the test there.
    void Ready(bool windowManager);
    // Starts the console, again after it was closed if need be.
    void Start(const Launch &launch);
    void TearDown() override;

    XServer x;
    BoardPeer peer;
    StagedProgram console;
    unsigned long main = 0; // the main window, once Start has waited for it

private:
    bool ready_ = false;
};

} // namespace testsupport
