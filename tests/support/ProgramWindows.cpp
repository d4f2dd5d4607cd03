#include "ProgramWindows.h"

#include "ModalGuard.h"

#include "app/MainWindow.h"
#include "app/Windows.h"
#include "core/Settings.h"
#include "systems/RangePanel.h"
#include "systems/TipPatternPanel.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QSlider>

void createWindowsWithHelpOff()
{
    // A box nobody answers fails the test with its text instead of holding it until the time limit.
    failOnUnexpectedModals();
    Windows::createAll();
    // After the windows, since the main window loads the settings when it is made.
    settings().PokazPomoc = false;
}

void setUpRun(const QList<int> &matches, int guarantee, bool economical)
{
    MainWindow *f = Windows::mainWindow();
    f->clearPattern();
    for (int m : matches)
        for (int s : {0, 1, 2, 3})
            f->m_patternPanel->setButton(m, s, true);
    // As a player sets them: the track bars, which the edits follow.
    for (QSlider *bar : {f->rangePanel()->max1Bar(), f->rangePanel()->max0Bar(), f->rangePanel()->max2Bar()})
        bar->setValue(13);
    for (QSlider *bar : {f->rangePanel()->min1Bar(), f->rangePanel()->min0Bar(), f->rangePanel()->min2Bar()})
        bar->setValue(0);
    f->m_guaranteeButtons->button(guarantee)->setChecked(true);
    f->m_economicalCheck->setChecked(economical);
}
