/*
 * Checks the text table by index: chosen entries must match exactly, and the unused slots must
 * stay empty. Qt Test runs entries() once per row of entries_data(), while emptyAndOutside() looks
 * at the table as a whole.
 */
#include "core/Texts.h"

#include <QTest>

class TestTexts : public QObject
{
    Q_OBJECT

private slots:
    void entries_data();
    void entries();
    void emptyAndOutside();
};

void TestTexts::entries_data()
{
    // Names and types here must match the QFETCH lines in entries(), or the fetch fails at run
    // time.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");

    // The comparison is exact, so a trimmed or collapsed blank fails its row.
    QTest::newRow("first") << 0 << QStringLiteral("Soubor");
    QTest::newRow("trailing blank 50") << 50 << QStringLiteral("Všechny kombinace: ");
    QTest::newRow("trailing blank 52") << 52 << QStringLiteral("Zbývajících kombinací: ");
    QTest::newRow("trailing blank 167") << 167 << QStringLiteral("Kombinace: ");
    QTest::newRow("leading blanks 98") << 98 << QStringLiteral("     Orientace");
    QTest::newRow("leading blank 156")
        << 156 << QStringLiteral(" sportovního sázení a mít přehled o kvalitě družstev a jednotlivců.");
    QTest::newRow("double blank 48") << 48 << QStringLiteral("Čas  k ukončení výpočtu");
    QTest::newRow("double blank 137") << 137 << QStringLiteral("Tabulka  s výsledky je neúplná.");
    QTest::newRow("double blank 80") << 80 << QStringLiteral("Odstranění/připojení  označených kombinací");
    QTest::newRow("permille 94") << 94 << QStringLiteral("Oprava [‰]");
    // Indices 131 and 135 border the empty slots 132 to 134; closing that gap would shift later
    // texts and fail here.
    QTest::newRow("last before gap") << 131 << QStringLiteral("Zapiš výsledky");
    QTest::newRow("after gap") << 135 << QStringLiteral("Hlášení");
    QTest::newRow("stop question") << 136 << QStringLiteral("Chceš určitě přerušit práci?");
    QTest::newRow("polish 168") << 168 << QStringLiteral("Błędny format pliku");
    QTest::newRow("winnings 157")
        << 157
        << QStringLiteral(
               "V menu nářadí -> konfigurace programu, je možné vypnout objevující se okno ve startu tohoto programu");
}

void TestTexts::entries()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QCOMPARE(Texts::at(index), text);
}

void TestTexts::emptyAndOutside()
{
    QCOMPARE(Texts::Count, 169);
    for (int i : {132, 133, 134, 163, 164, 165, 166})
        QVERIFY2(Texts::at(i).isEmpty(), qPrintable(QString::number(i)));
    // With the seven slots above known to be empty, 169 - 7 = 162 proves that every other entry
    // has text.
    int filled = 0;
    for (int i = 0; i < Texts::Count; ++i)
        filled += Texts::at(i).isEmpty() ? 0 : 1;
    QCOMPARE(filled, 162);
}

QTEST_APPLESS_MAIN(TestTexts)
#include "tst_texts.moc"
