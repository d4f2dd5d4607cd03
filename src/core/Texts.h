#pragma once

#include <QString>

// The numbered table of interface texts (169 entries, 0 to 168).
namespace Texts {

inline constexpr int Count = 169;

// Entries by name, so a line that shows one reads as what it shows.
enum Entry : int {
    // The main window's menu.
    FileMenu = 0,               // "Soubor"
    OpenSystem = 1,             // "Otevři systém"
    SaveSystem = 2,             // "Zapiš systém"
    PrintMenu = 3,              // "Tisk"
    Printer = 4,                // "Tiskárna"
    Quit = 5,                   // "Opuštění programu"
    ToolsMenu = 6,              // "Nástroje"
    Configuration = 7,          // "Konfigurace programu"
    HelpMenu = 8,               // "Nápověda"
    About = 9,                  // "O programě"
    // The main window's controls: caption, then hint.
    Guarantee = 10,             // "Záruka"
    GuaranteeHint = 11,         // "Stupeň záruky"
    PatternHeading = 12,        // "Vzor"
    PressAll = 14,              // "Spust."
    PressAllHint = 15,          // "Vtiskni všechny tlačítka"
    ReleaseAll = 16,            // "Vypni"
    ReleaseAllHint = 17,        // "Vypni všechny tlačítka"
    RangeMinHint = 18,          // "Nejmenší počet výskytů"
    RangeMaxHint = 19,          // "Největší počet výskytů"
    RangeHeading = 20,          // "Nastavení rozsahu"
    Offer = 21,                 // "Nabídka"
    OfferHint = 22,             // "Firemní nabídka"
    Help = 23,                  // "Nápověda"
    HelpHint = 24,              // "Ukaž nápovědu"
    Start = 25,                 // "Start"
    StartHint = 26,             // "Vytvoření systému"
    Cost = 27,                  // "Výdaje"
    CostHint = 28,              // "Vypočti výdaje na systém"
    Test = 29,                  // "Test"
    TestHint = 30,              // "Testování systému"
    Analysis = 31,              // "Analýza"
    AnalysisHint = 32,          // "Analýza výskytů"
    RemoveAdd = 33,             // "Odstraň"
    RemoveAddHint = 34,         // "Odstraň, přidej sázky"
    Print = 35,                 // "Tisk"
    PrintHint = 36,             // "Tiskni tikety a systémy"
    Open = 37,                  // "Otevři"
    OpenHint = 38,              // "Večti systém"
    Save = 39,                  // "Zapiš"
    SaveHint = 40,              // "Zapiš systém"
    Join = 41,                  // "Dodej"
    JoinHint = 42,              // "Dodej nový systém do aktuálního"
    Calculator = 43,            // "Kalkul."
    CalculatorHint = 44,        // "Kalkulačka"
    Stop = 45,                  // "Stop"
    StopHint = 46,              // "Zastav tvoření systému"
    // The status box of a run.
    ElapsedTime = 47,           // "Čas k výpočtu"
    TimeLeft = 48,              // "Čas  k ukončení výpočtu"
    Candidates = 49,            // "Kombinace"
    AllCombinations = 50,       // "Všechny kombinace: "
    NoCombination = 51,         // the count line when a run kept nothing
    RemainingCombinations = 52, // "Zbývajících kombinací: "
    Close = 61,                 // "Zavři"
    MessageTitle = 135,         // "Hlášení"
    AskStop = 136,              // "Chceš určitě přerušit práci?"
    IncompleteTable = 137,      // "Tabulka  s výsledky je neúplná."
    Cancel = 149,               // "Stornuj"
    FileMissingOrDamaged = 150, // "Soubor neexistuje nebo je poškozený."
    EmptyPattern = 152,         // "Vzor je prázdný"
    // The winnings window: the offer in four lines, the switch-off note, title, captions.
    OfferLine1 = 153,
    OfferLine2 = 154,
    OfferLine3 = 155,
    OfferLine4 = 156,
    WinningsNote = 157,
    WinningsTitle = 158,        // "Naše výhry"
    Prize = 159,                // "Výhra"
    // The configuration window.
    BetPrice = 160,             // "Cena sázky"
    ShowWinnings = 161,         // "Ukazuj výhry"
    ConfigurationTitle = 162,   // "Konfigurace"
    GeneratedCount = 167,       // "Kombinace: "
    BadFileFormat = 168,        // "Błędny format pliku"
};

// The text of entry `index`; indices outside the table give an empty string.
QString at(int index);

} // namespace Texts
