#pragma once

// Creates every window of the program in its start-up order, as the program does, but with the
// winnings window switched off, so a test's first activation of the main window opens nothing
// modal. Windows::destroyAll() ends them again.
void createWindowsWithHelpOff();
