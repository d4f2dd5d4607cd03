#pragma once

#include <QString>

// Guards a window test against a modal box that nobody answers. Without it, a test that runs into
// a question it did not expect (a save question, an error message, a file dialog) waits in that
// box's own event loop until CTest's time limit ends the whole test binary, and says nothing of
// why. Once installed, a modal window that stays up in its own event loop for `graceMs` (three
// seconds unless given) is closed
// (rejected, as Escape would) and the running test fails with the box's title and text; the test
// then goes on from where the box returned, and so do the tests after it.
//
// A box answered with answerNextModal() is left alone while the answer works in it, however long
// that takes; one closed by the test's own timer goes within a few milliseconds. A modal window
// that a test only shows (show(), no exec()) does not hold the test and is left alone however
// long it stays.
//
// There is one guard; calling again with a grace sets it, without one keeps it. The window fixture
// (createWindowsWithHelpOff) installs it for every test that uses the program's windows.
void failOnUnexpectedModals(int graceMs = -1);

// How many times the guard has looked at a modal window that was still up after its grace: a test
// of the guard waits for a look instead of for a time.
int modalGuardLooks();

class QWidget;
// What the guard reports of a modal window: its title and the texts it shows.
QString describeModal(const QWidget *modal);
