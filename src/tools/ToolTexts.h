#pragma once

// The entries of the text table that the system tools show, by name.
namespace ToolTexts {

enum : int {
    Cost = 27,             // "Výdaje"
    Test = 29,             // "Test"
    Analysis = 31,         // "Analýza"
    RemoveAdd = 33,        // "Odstraň"
    CostTitle = 53,        // "Výdaje systému"
    CostFactor = 54,       // "Zkrácený systém je vždy levnější než úplný"
    CostFull = 55,         // "Výdaje na úplný systém"
    CostReduced = 56,      // "Výdaje na zkrácený systém"
    CostCombinations = 57, // "Počet kombinací"
    CostBets = 58,         // "Počet sázek"
    CostTickets = 59,      // "Počet tiketů"
    Compute = 60,          // "Vypočti"
    Close = 61,            // "Zavři"
    Times = 62,            // "krát"
    TestTitle = 63,        // "Test s výsledkami losování"
    TestResults = 64,      // "Výsledky"
    TestRun = 65,          // "Testuj"
    TestEnd = 66,          // "Konec"
    Help = 67,             // "Nápověda"
    TestPrize = 68,        // "Výhra"
    TestTicket = 69,       // "Tiket"
    TestBet = 70,          // "Sázka"
    TestHits = 71,         // "Trefa"
    TestColumn = 72,       // "Kombinace"
    TestRunHint = 73,      // "Testuj systém"
    CloseHint = 74,        // "Uzavření okna"
    AnalysisTitle = 75,    // "Analýza systému"
    AnalysisRepeats = 76,  // "Relatívní opakování tipů"
    AnalysisShares = 77,   // "Podíl jednotlivých tipů"
    AnalysisMixed = 78,    // "ve smíšených polohách"
    AnalysisAll = 79,      // "ve všech polohách"
    RemoveTitle = 80,      // "Odstranění/připojení  označených kombinací"
    RemoveRange = 81,      // "Rozsah"
    RemoveAllOn = 82,      // "Zapni"
    RemoveAllOff = 83,     // "Vypni"
    RemoveMatches = 84,    // "Utkání"
    RemoveTips = 85,       // "Zkoumané výsledky"
    RemoveRun = 86,        // "Odstraň"
    AddRun = 87,           // "Přidej"
    RemoveRunHint = 88,    // "Odstraň kombinace odpovídající danému rozsahu"
    AddRunHint = 89,       // "Přidej kombinace odpovídající danému rozsahu"
    ShowHelpHint = 24,     // "Ukaž nápovědu"
    Enter1Hint = 138,      // "Vlož 1 (výhra domácích)"
    Enter0Hint = 139,      // "Vlož 0 (remíza)"
    Enter2Hint = 140,      // "Vlož 2 (výhra hostů)"
    AllOnHint = 141,       // "Označ všechny utkání"
    AllOffHint = 142,      // "Vypni všechny utkání"
};

// Help contexts of the tool windows.
inline constexpr int HelpTest = 60;
inline constexpr int HelpAnalysis = 70;
inline constexpr int HelpRemoveAdd = 80;

} // namespace ToolTexts
