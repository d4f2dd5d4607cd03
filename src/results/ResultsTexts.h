#pragma once

#include "core/Plural.h"

#include <QString>

// The few texts of the results windows that the text table does not hold (its entries are named in
// Texts::Entry).
namespace ResultsTexts {

// The sums table's separator above the totals.
inline QString separator()
{
    return QStringLiteral("===============");
}

// The noun and the verb agree with the number: 1 řádek, 2 to 4 řádky, from 5 on (and 0, and 22)
// řádků.
inline QString undatedRowsNotSaved(int rows)
{
    return Plural::czech(rows, QStringLiteral("1 řádek bez data nebyl uložen."),
                         QStringLiteral("%1 řádky bez data nebyly uloženy.").arg(rows),
                         QStringLiteral("%1 řádků bez data nebylo uloženo.").arg(rows));
}

inline QString cannotWrite(const QString &fileName, const QString &reason)
{
    return QStringLiteral("Soubor „%1“ nelze zapsat.\n%2").arg(fileName, reason);
}

// The history test of the test dialog.
inline QString historyTestButton()
{
    return QStringLiteral("Historie");
}
inline QString historyTestHint()
{
    return QStringLiteral("Testuj systém se všemi losováními z historie výsledků");
}
inline QString historyTestTitle()
{
    return QStringLiteral("Test systému s historií výsledků");
}
inline QString historyTestTotal()
{
    return QStringLiteral("Celkem");
}
// Test → Historie with nothing in the history: where a history comes from.
inline QString emptyHistory()
{
    return QStringLiteral("Historie výsledků je prázdná.\nOtevřete soubor výsledků (.wyn) v okně Kalkul. "
                          "tlačítkem Otevři nebo tam zadejte kola tlačítkem Nové.");
}
inline QString noCompleteRound()
{
    return QStringLiteral("Historie výsledků nemá žádné losování se všemi 13 výsledky.");
}

} // namespace ResultsTexts
