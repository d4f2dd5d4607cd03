#include "ProgramWindows.h"

#include "ModalGuard.h"

#include "app/Windows.h"
#include "core/Settings.h"

void createWindowsWithHelpOff()
{
    // A box nobody answers fails the test with its text instead of holding it until the time limit.
    failOnUnexpectedModals();
    Windows::createAll();
    // After the windows, since the main window loads the settings when it is made.
    settings().PokazPomoc = false;
}
