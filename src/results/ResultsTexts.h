#pragma once

#include <QString>

// The entries of the text table that the results windows show, by name, and the few texts of
// these windows that the table does not hold.
namespace ResultsTexts {

enum Entry : int {
    Help = 8,               // "Nápověda" (statistics window)
    Open = 37,              // "Otevři"
    Save = 39,              // "Zapiš"
    Close = 61,             // "Zavři"
    Results = 64,           // "Výsledky"
    HelpButton = 67,        // "Nápověda" (history window)
    ShowHelp = 24,          // "Ukaž nápovědu"
    CloseHint = 74,         // "Uzavření okna"
    IncompleteTable = 137,  // "Tabulka  s výsledky je neúplná."
    HistoryTitle = 115,     // "Výpočty"
    Date = 116,             // "Data"
    Clear = 118,            // "Vyčisti"
    Delete = 119,           // "Odstraň"
    Insert = 120,           // "Vlož"
    Edit = 121,             // "Úpravy"
    New = 122,              // "Nové"
    Statistics = 123,       // "Statist."
    ClearHint = 124,        // "Vymaž všechny data"
    DeleteHint = 125,       // "Odstraň aktualně označený řádek"
    InsertHint = 126,       // "Vlož nový řádek před aktualně označený"
    EditHint = 127,         // "Uprav aktualně označený řádek"
    NewHint = 128,          // "Vložení nového losování"
    StatisticsHint = 129,   // "Ukaž statistiku podle výsledků"
    OpenHint = 130,         // "Večti výsledky"
    SaveHint = 131,         // "Zapiš výsledky"
    Enter1Hint = 138,       // "Vlož 1 (výhra domácích)"
    Enter0Hint = 139,       // "Vlož 0 (remíza)"
    Enter2Hint = 140,       // "Vlož 2 (výhra hostů)"
    EditorTitle = 143,      // "Úprava výsledků"
    EditorDateLabel = 144,  // "Datum utkání (sázkového týdne)"
    CancelHint = 145,       // "Stornuj úpravu"
    OkHint = 146,           // "Vlož"
    StatisticsTitle = 147,  // "Statistika výsledků"
    HowMany = 148,          // "kolik"
    Cancel = 149,           // "Stornuj"
};

// Help contexts of the two windows.
inline constexpr int HistoryHelpContext = 110;
inline constexpr int StatisticsHelpContext = 140;

// The sums table's separator above the totals.
inline QString separator()
{
    return QStringLiteral("===============");
}

inline QString undatedRowsNotSaved(int rows)
{
    return QStringLiteral("%1 řádků bez data nebylo uloženo.").arg(rows);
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
inline QString noCompleteRound()
{
    return QStringLiteral("Historie výsledků nemá žádné losování se všemi 13 výsledky.");
}

} // namespace ResultsTexts
