// The main window's commands end to end, from the click to the filled table and count line:
// Start on the largest systems, and saving and opening a 400,001-column file. Each is measured
// beside the plain part of the same work (the bare generation, the bare file read), so the
// window's own share shows as a ratio.

#include "AppFixture.h"
#include "TempSettings.h"
#include "core/Settings.h"
#include "app/MainWindow.h"
#include "systems/RangePanel.h"
#include "app/Windows.h"
#include "systems/Generation.h"
#include "systems/SystemFile.h"
#include "systems/TipPatternPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct Fixture
{
    TempSettings settingsDir;
    QTemporaryDir dir;
    MainWindow *window = nullptr;

    Fixture()
    {
        Windows::createAll();
        settings().PokazPomoc = false;
        window = Windows::mainWindow();
        window->resize(1200, 720);
        // Every Start and Otevři replaces the last run's unsaved system; the question would wait for a
        // click nobody gives.
        window->setSaveQuestion([](const QString &) { return SystemDocument::Answer::Discard; });
        window->show();
        QApplication::processEvents();
        for (int m = 1; m <= 13; ++m)
            for (int s : {0, 1, 2, 3})
                window->m_patternPanel->setButton(m, s, true);
        for (QLineEdit *e : {window->rangePanel()->min1Edit(), window->rangePanel()->min0Edit(), window->rangePanel()->min2Edit()})
            e->setText(QStringLiteral("0"));
        for (QLineEdit *e : {window->rangePanel()->max1Edit(), window->rangePanel()->max0Edit(), window->rangePanel()->max2Edit()})
            e->setText(QStringLiteral("13"));
    }
    ~Fixture() { Windows::destroyAll(); }
};

Fixture &fixture()
{
    return appFixture<Fixture>();
}

// Start with all 13 matches open; the argument is the guarantee index.
void BM_Window_Start(benchmark::State &state)
{
    MainWindow *f = fixture().window;
    f->m_guaranteeButtons->button(static_cast<int>(state.range(0)))->setChecked(true);
    for (auto _ : state) {
        f->start();
        QApplication::processEvents();
    }
    state.counters["columns"] = f->system().columnCount();
}
BENCHMARK(BM_Window_Start)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bare generation of the same systems, for the ratio.
void BM_Window_Start_GenerationOnly(benchmark::State &state)
{
    MainWindow *f = fixture().window;
    TipRanges ranges{0, 13, 0, 13, 0, 13};
    for (auto _ : state) {
        Generator gen(f->m_patternPanel->pattern(), ranges, static_cast<int>(state.range(0)));
        gen.runAll();
        benchmark::DoNotOptimize(gen.columns().data());
    }
}
BENCHMARK(BM_Window_Start_GenerationOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

QString fullFile()
{
    Fixture &fx = fixture();
    const QString file = fx.dir.filePath(QStringLiteral("full.stp"));
    if (!QFile::exists(file)) {
        fx.window->m_guaranteeButtons->button(0)->setChecked(true);
        fx.window->start();
        fx.window->setFileChooser([file](MainWindow::FileDialog) { return file; });
        fx.window->saveSystem();
    }
    return file;
}

void BM_Window_Save400001(benchmark::State &state)
{
    const QString file = fullFile();
    MainWindow *f = fixture().window;
    f->setFileChooser([file](MainWindow::FileDialog) { return file; });
    for (auto _ : state) {
        f->saveSystem();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_Window_Save400001)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Window_Open400001(benchmark::State &state)
{
    const QString file = fullFile();
    MainWindow *f = fixture().window;
    f->setFileChooser([file](MainWindow::FileDialog) { return file; });
    for (auto _ : state) {
        f->openSystem();
        QApplication::processEvents();
    }
    state.counters["columns"] = f->system().columnCount();
}
BENCHMARK(BM_Window_Open400001)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Window_Open400001_ReadOnly(benchmark::State &state)
{
    const QString file = fullFile();
    for (auto _ : state) {
        SystemFile::ReadResult<SystemFileData> r = SystemFile::read(file);
        if (!r)
            state.SkipWithError("read failed");
        else
            benchmark::DoNotOptimize(r->codes.data());
    }
}
BENCHMARK(BM_Window_Open400001_ReadOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
