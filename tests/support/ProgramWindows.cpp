#include "ProgramWindows.h"

#include "app/Windows.h"
#include "core/Settings.h"

void createWindowsWithHelpOff()
{
    Windows::createAll();
    // After the windows, since the main window loads the settings when it is made.
    settings().PokazPomoc = false;
}
