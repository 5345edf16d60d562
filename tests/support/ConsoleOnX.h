#pragma once
// A test of the staged console on an X server of its own: Start() readies the server, with a
// window manager or without one, starts the console on it and waits for the main window to have
// the keyboard focus; a test that the server cannot run is skipped there. The console still
// running when the test ends is ended with SIGTERM. A wait for a window of the server that fails
// reports what the console printed beside what the server showed.
#include "support/MainTitle.h"
#include "support/StagedProgram.h"
#include "support/XServer.h"

#include <gtest/gtest.h>

namespace testsupport {

class ConsoleOnX : public ::testing::Test {
protected:
    ConsoleOnX();
    void Start(bool windowManager);
    void TearDown() override;

    XServer x;
    StagedProgram console;
    unsigned long main = 0; // the main window
};

} // namespace testsupport
