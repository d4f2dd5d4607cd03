#pragma once

#include <QString>

// The numbered table of interface texts (169 entries, 0 to 168).
namespace Texts {

inline constexpr int Count = 169;

// Entries that logic and several windows read by name.
enum Entry : int {
    AllCombinations = 50,       // "Všechny kombinace: "
    NoCombination = 51,         // the count line when a run kept nothing
    RemainingCombinations = 52, // "Zbývajících kombinací: "
    MessageTitle = 135,         // "Hlášení"
    AskStop = 136,              // "Chceš určitě přerušit práci?"
    IncompleteTable = 137,      // "Tabulka  s výsledky je neúplná."
    FileMissingOrDamaged = 150, // "Soubor neexistuje nebo je poškozený."
    EmptyPattern = 152,         // "Vzor je prázdný"
    GeneratedCount = 167,       // "Kombinace: "
    BadFileFormat = 168,        // "Błędny format pliku"
};

// The text of entry `index`; indices outside the table give an empty string.
QString at(int index);

} // namespace Texts
