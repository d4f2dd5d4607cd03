// The main window's commands end to end, from the click to the filled table and count line:
// Start on the largest systems, and saving and opening a 400,001-column file. Each is measured
// beside the plain part of the same work (the bare generation, the bare file read), so the
// window's own share shows as a ratio.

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
    MainWindow *form = nullptr;

    Fixture()
    {
        Windows::createAll();
        settings().PokazPomoc = false;
        form = Windows::mainWindow();
        form->resize(1200, 720);
        form->show();
        QApplication::processEvents();
        for (int m = 1; m <= 13; ++m)
            for (int s : {0, 1, 2, 3})
                form->m_patternPanel->SetButton(m, s, true);
        for (QLineEdit *e : {form->rangePanel()->min1Edit(), form->rangePanel()->min0Edit(), form->rangePanel()->min2Edit()})
            e->setText(QStringLiteral("0"));
        for (QLineEdit *e : {form->rangePanel()->max1Edit(), form->rangePanel()->max0Edit(), form->rangePanel()->max2Edit()})
            e->setText(QStringLiteral("13"));
    }
    ~Fixture() { Windows::destroyAll(); }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// Start with all 13 matches open; the argument is the guarantee index.
void BM_Window_Start(benchmark::State &state)
{
    MainWindow *f = fixture().form;
    f->m_guaranteeButtons->button(static_cast<int>(state.range(0)))->setChecked(true);
    for (auto _ : state) {
        f->StartClick();
        QApplication::processEvents();
    }
    state.counters["columns"] = f->system().columnCount();
}
BENCHMARK(BM_Window_Start)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bare generation of the same systems, for the ratio.
void BM_Window_Start_GenerationOnly(benchmark::State &state)
{
    MainWindow *f = fixture().form;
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
        fx.form->m_guaranteeButtons->button(0)->setChecked(true);
        fx.form->StartClick();
        fx.form->setFileChooser([file](MainWindow::FileDialog) { return file; });
        fx.form->ZapiszClick();
    }
    return file;
}

void BM_Window_Save400001(benchmark::State &state)
{
    const QString file = fullFile();
    MainWindow *f = fixture().form;
    f->setFileChooser([file](MainWindow::FileDialog) { return file; });
    for (auto _ : state) {
        f->ZapiszClick();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_Window_Save400001)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Window_Open400001(benchmark::State &state)
{
    const QString file = fullFile();
    MainWindow *f = fixture().form;
    f->setFileChooser([file](MainWindow::FileDialog) { return file; });
    for (auto _ : state) {
        f->OtworzClick();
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
