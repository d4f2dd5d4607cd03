#pragma once

#include <QString>

// The numbered table of interface texts (169 entries, 0 to 168).
namespace Texts {

inline constexpr int Count = 169;

// Entries by name, so a line that shows one reads as what it shows.
enum Entry : int {
    // The main window's menu.
    FileMenu = 0,      // "Soubor"
    OpenSystem = 1,    // "Otevři systém"
    SaveSystem = 2,    // "Zapiš systém"
    PrintMenu = 3,     // "Tisk"
    Printer = 4,       // "Tiskárna"
    Quit = 5,          // "Opuštění programu"
    ToolsMenu = 6,     // "Nástroje"
    Configuration = 7, // "Konfigurace programu"
    HelpMenu = 8,      // "Nápověda"
    About = 9,         // "O programě"
    // The main window's controls: caption, then hint.
    Guarantee = 10,      // "Záruka"
    GuaranteeHint = 11,  // "Stupeň záruky"
    PatternHeading = 12, // "Vzor"
    PressAll = 14,       // "Spust."
    PressAllHint = 15,   // "Vtiskni všechny tlačítka"
    ReleaseAll = 16,     // "Vypni"
    ReleaseAllHint = 17, // "Vypni všechny tlačítka"
    RangeMinHint = 18,   // "Nejmenší počet výskytů"
    RangeMaxHint = 19,   // "Největší počet výskytů"
    RangeHeading = 20,   // "Nastavení rozsahu"
    Offer = 21,          // "Nabídka"
    OfferHint = 22,      // "Firemní nabídka"
    Help = 23,           // "Nápověda"
    HelpHint = 24,       // "Ukaž nápovědu"
    Start = 25,          // "Start"
    StartHint = 26,      // "Vytvoření systému"
    Cost = 27,           // "Výdaje"
    CostHint = 28,       // "Vypočti výdaje na systém"
    Test = 29,           // "Test"
    TestHint = 30,       // "Testování systému"
    Analysis = 31,       // "Analýza"
    AnalysisHint = 32,   // "Analýza výskytů"
    RemoveAdd = 33,      // "Odstraň"
    RemoveAddHint = 34,  // "Odstraň, přidej sázky"
    Print = 35,          // "Tisk"
    PrintHint = 36,      // "Tiskni tikety a systémy"
    Open = 37,           // "Otevři"
    OpenHint = 38,       // "Večti systém"
    Save = 39,           // "Zapiš"
    SaveHint = 40,       // "Zapiš systém"
    Join = 41,           // "Dodej"
    JoinHint = 42,       // "Dodej nový systém do aktuálního"
    Calculator = 43,     // "Kalkul."
    CalculatorHint = 44, // "Kalkulačka"
    Stop = 45,           // "Stop"
    StopHint = 46,       // "Zastav tvoření systému"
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
    WinningsTitle = 158, // "Naše výhry"
    Prize = 159,         // "Výhra"
    // The configuration window.
    BetPrice = 160,           // "Cena sázky"
    ShowWinnings = 161,       // "Ukazuj výhry"
    ConfigurationTitle = 162, // "Konfigurace"
    GeneratedCount = 167,     // "Kombinace: "
    BadFileFormat = 168,      // "Błędny format pliku"
    // The system tools: cost, round test, analysis, remove/add.
    ShowHelpHint = 24,     // "Ukaž nápovědu"
    CostTitle = 53,        // "Výdaje systému"
    CostFactor = 54,       // "Zkrácený systém je vždy levnější než úplný"
    CostFull = 55,         // "Výdaje na úplný systém"
    CostReduced = 56,      // "Výdaje na zkrácený systém"
    CostCombinations = 57, // "Počet kombinací"
    CostBets = 58,         // "Počet sázek"
    CostTickets = 59,      // "Počet tiketů"
    Compute = 60,          // "Vypočti"
    Times = 62,            // "krát"
    TestTitle = 63,        // "Test s výsledkami losování"
    TestResults = 64,      // "Výsledky"
    TestRun = 65,          // "Testuj"
    TestEnd = 66,          // "Konec"
    HelpButton = 67,       // "Nápověda"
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
    Enter1Hint = 138,      // "Vlož 1 (výhra domácích)"
    Enter0Hint = 139,      // "Vlož 0 (remíza)"
    Enter2Hint = 140,      // "Vlož 2 (výhra hostů)"
    AllOnHint = 141,       // "Označ všechny utkání"
    AllOffHint = 142,      // "Vypni všechny utkání"
    // The results history, its statistics and row editor.
    ShowHelp = 24,         // "Ukaž nápovědu"
    Results = 64,          // "Výsledky"
    HistoryTitle = 115,    // "Výpočty"
    Date = 116,            // "Data"
    Clear = 118,           // "Vyčisti"
    Delete = 119,          // "Odstraň"
    Insert = 120,          // "Vlož"
    Edit = 121,            // "Úpravy"
    New = 122,             // "Nové"
    Statistics = 123,      // "Statist."
    ClearHint = 124,       // "Vymaž všechny data"
    DeleteHint = 125,      // "Odstraň aktualně označený řádek"
    InsertHint = 126,      // "Vlož nový řádek před aktualně označený"
    EditHint = 127,        // "Uprav aktualně označený řádek"
    NewHint = 128,         // "Vložení nového losování"
    StatisticsHint = 129,  // "Ukaž statistiku podle výsledků"
    OpenResultsHint = 130, // "Večti výsledky"
    SaveResultsHint = 131, // "Zapiš výsledky"
    EditorTitle = 143,     // "Úprava výsledků"
    EditorDateLabel = 144, // "Datum utkání (sázkového týdne)"
    CancelHint = 145,      // "Stornuj úpravu"
    OkHint = 146,          // "Vlož"
    StatisticsTitle = 147, // "Statistika výsledků"
    HowMany = 148,         // "kolik"
    // The printing window.
    ListingClose = 66,     // "Konec" of the listing tab
    Caption = 90,          // "Tisk tiketů"
    SettingsTab = 91,      // "Nastavení"
    LeftOffset = 92,       // "Levý okraj"
    TopOffset = 93,        // "Horní okraj"
    Correction = 94,       // "Oprava [‰]"
    CorrectionHor = 95,    // "poloha:"
    CorrectionVert = 96,   // "svisle:"
    Steps = 97,            // "Rozlišení v mm"
    Orientation = 98,      // "     Orientace"
    PrinterTest = 99,      // "Test"
    PrintClose = 100,      // "Konec"
    PrinterTestHint = 102, // "Vytiskni testující stranu"
    TicketsTab = 103,      // "Tikety"
    BlankCount = 104,      // "Počet tiketů"
    FromBlank = 105,       // "od tiketu"
    ToBlank = 106,         // "do tiketu"
    LineThickness = 107,   // "Tloušťka čar na tiketu"
    PrintTicketsHint = 108,
    PrintButton = 109, // "Tisk"
    ListingTab = 110,  // "Systémy"
    PageCount = 111,   // "Počet stran"
    FromPage = 112,    // "od strany"
    ToPage = 113,      // "do strany"
    PrintListingHint = 114,
    JobFailed = 150, // "Soubor neexistuje nebo je poškozený."
    AskTest = 151,   // "Test správného nastavení tiskárny"
};

// The text of entry `index`; indices outside the table give an empty string.
QString at(int index);

// A caption with the character at `index` as its mnemonic (Alt and that letter presses the button
// or opens the menu); an ampersand already in the text is doubled, so it stays a character.
QString withMnemonic(QString text, int index);

} // namespace Texts
