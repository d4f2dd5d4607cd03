#pragma once

#include <QList>

// Creates every window of the program in its start-up order, as the program does, but with the
// winnings window switched off, so a test's first activation of the main window opens nothing
// modal, and with every modal box that nobody answers closed and reported as a failure of the
// running test (failOnUnexpectedModals). Windows::destroyAll() ends them again.
void createWindowsWithHelpOff();

// Sets the main window up for a Start as a player would: a fresh pattern of the given mixed matches
// (all three tips each), the track bars of the ranges at 0 and 13, the guarantee button (0 = "13")
// and Úsporné zkrácení.
void setUpRun(const QList<int> &matches, int guarantee = 0, bool economical = false);
