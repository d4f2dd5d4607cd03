#pragma once

// Creates every window of the program in its start-up order, as the program does, but with the
// winnings window switched off, so a test's first activation of the main window opens nothing
// modal, and with every modal box that nobody answers closed and reported as a failure of the
// running test (failOnUnexpectedModals). Windows::destroyAll() ends them again.
void createWindowsWithHelpOff();
