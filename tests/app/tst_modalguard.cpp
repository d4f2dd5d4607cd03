#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

// The window fixture's guard against unanswered boxes, seen from outside: a probe test binary
// meets two boxes that nobody answers. It must end on its own, report each of them as a failure
// with the box's text, and run its other cases to a pass.
class TestModalGuard : public QObject
{
    Q_OBJECT

private slots:
    void unansweredBoxesFailInsteadOfHanging();
};

void TestModalGuard::unansweredBoxesFailInsteadOfHanging()
{
    QProcess probe;
    probe.setProcessChannelMode(QProcess::MergedChannels);
#if defined(Q_OS_WIN)
    // Under Wine this test got no QT_ variable from the environment; the probe gets them here: the
    // offscreen platform, and Qt Test's plain log on its standard output, not the debugger's channel.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    probe.setProcessEnvironment(environment);
#endif
    probe.start(QStringLiteral(MODALGUARD_PROBE), {});
    QVERIFY(probe.waitForStarted());
    // Far more than the probe needs; a probe that hangs is killed and fails this test.
    if (!probe.waitForFinished(120000)) {
        probe.kill();
        probe.waitForFinished();
        QFAIL("The probe hung in an unanswered box.");
    }
    const QString report = QString::fromUtf8(probe.readAll());
    QVERIFY2(probe.exitStatus() == QProcess::NormalExit, qPrintable(report));
    // Qt Test exits with the number of failed cases.
    QCOMPARE(probe.exitCode(), 2);

    const auto line = [&report](const QString &start) {
        for (const QString &l : report.split(QLatin1Char('\n')))
            if (l.startsWith(start))
                return l;
        return QString();
    };
    const QString box = line(QStringLiteral("FAIL!  : ProbeModalGuard::unansweredMessageBox()"));
    QVERIFY2(box.contains(QStringLiteral("Nečekané hlášení")) && box.contains(QStringLiteral("„Hlášení“")),
             qPrintable(report));
    const QString question = line(QStringLiteral("FAIL!  : ProbeModalGuard::unansweredSaveQuestion()"));
    QVERIFY2(question.contains(QStringLiteral("Systém nebyl uložen. Uložit ho?")), qPrintable(report));
    for (const char *passed : {"answeredBoxPasses", "shownModalWindowIsLeftAlone",
                               "busyInsideAnsweredBoxPasses", "nothingIsLeftOpen"})
        QVERIFY2(!line(QStringLiteral("PASS   : ProbeModalGuard::%1()").arg(QLatin1String(passed))).isEmpty(),
                 qPrintable(report));
}

QTEST_MAIN(TestModalGuard)
#include "tst_modalguard.moc"
