#pragma once

#include "core/Result.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstdint>

// Where and how the ticket lies on the printer page. Only the fields kept in the settings file are
// here; all lengths are millimetres.
struct TicketLayout
{
    double offsetX = 0.0;
    double offsetY = 0.0;
    // 1 = the ticket's axes run along the page's axes, 0 = the ticket is turned a quarter turn.
    std::uint8_t upright = 0;
    // The only kind of ticket the program prints; every load sets it, whatever the file holds.
    std::uint8_t kind = 4;

    bool operator==(const TicketLayout &) const = default;
};

// Everything that outlives a run: the settings record and the print values held beside it. The
// program has one instance, settings(); every window reads and changes its values in place, and
// only SaveSettings() puts them into the file. The defaults are those of a first run without a file.
// Fields are named after their keys in VANTOR.INI.
struct Settings
{
    bool PokazPomoc = true;    // show the winnings window at start
    bool ShowSufler = true;    // kept and written back, used by nothing else
    bool Show = true;          // kept and written back, used by nothing else
    bool Orientacja = true;    // ticket orientation: false = upright, true = turned
    double Offsetx_poz = 0.0;  // left offset of the upright ticket, mm
    double Offsetx_pion = 0.0; // left offset of the turned ticket, mm
    double Offsety_poz = 0.0;  // top offset of the upright ticket, mm
    double Offsety_pion = 0.0; // top offset of the turned ticket, mm
    std::int32_t Systop = 0;   // listing margins, printer device units
    std::int32_t Sysleft = 0;
    // Device units per inch of Systop and Sysleft (key "Sysdpi" of the same section), so the margins
    // mean the same millimetres on every printer. 0: not recorded, as in files of the old program,
    // whose margins are taken in the units of the printer at hand. Written only once recorded.
    std::int32_t Sysdpi = 0;
    double Cena = 1.0;          // kept and written back, used by nothing else
    bool Blankiet = true;       // ticket form: true = new, false = old
    double KosztZakladu = 0.50; // bet price: one single combination, in crowns

    // The last set of filters, one line of the rules file each (section "Filtry").
    QStringList Filtry;
    // "Omezit výsledky": Start, the economical reduction and the proof work on the results the
    // filters allow.
    bool FiltryOmezit = false;

    // Print values.
    std::int32_t HorCorr = 1000; // horizontal print correction, per mille
    std::int32_t VerCorr = 1000; // vertical print correction, per mille
    TicketLayout ticketLayout;

    bool operator==(const Settings &) const = default;
};

// The ranges the calibration values are held to when they are read.
namespace CalibrationLimits {
// The per-mille correction fields.
inline constexpr int CorrectionMin = 1;
inline constexpr int CorrectionMax = 9999;
// A ticket offset, millimetres: the window moves the ticket within the sheet; a hand-edited file
// may put it outside, but never further than one sheet's length either way.
inline constexpr double OffsetMm = 297.0;
// The same for the ticket layout's offsets, kept in hundredths of a millimetre.
inline constexpr int OffsetHundredths = 29700;
// A recorded resolution of the listing margins outside this range is taken as not recorded.
inline constexpr int DpiMin = 1;
inline constexpr int DpiMax = 100000;
} // namespace CalibrationLimits

// The program's settings.
Settings &settings();

// VANTOR.INI in the folder named by LOSAR_SETTINGS_DIR when that is set, else in the folder
// "losar" of the user's configuration folder (~/.config/losar/VANTOR.INI). A VANTOR.INI that
// earlier versions kept straight in the configuration folder is copied there the first time the
// new one is missing, and read from where it is while the copy cannot be made.
QString settingsFilePath();

// Reads every setting from the file at `path`; whatever is missing or unreadable takes its default.
// A missing file is not created. The calibration values are held to the ranges their fields accept
// (CalibrationLimits), so no hand-edited number can overflow a printed coordinate.
void LoadSettings(Settings &s, const QString &path);
// Writes all settings to the file at `path` in one go, creating its folder if needed. A failure
// carries the message for the user; the previous file then stays whole.
Status SaveSettings(const Settings &s, const QString &path);

// The same on settings() and settingsFilePath().
void LoadSettings();
Status SaveSettings();

// The configuration dialog edits the bet price in hellers (hundredths of a crown).
// The field's text on every opening of the dialog: price × 100 in general number form with at most
// 15 significant digits, no trailing zeros and the locale's decimal separator (0.50 gives "50").
QString priceFieldText(double price, const QLocale &locale);
// Takes the field's text on OK and gives the price to keep. An empty or non-numeric text fails with
// "'TEXT' is not a valid floating point value". A number equal to price × 100, or to the number
// priceFieldText() shows for it, keeps `price` exactly as it was (so neither a price that is no
// whole number of hellers nor one like 0.57, whose × 100 is a hair below 57, drifts); any other
// gives number × 0.01. A negative number counts as 0, as the field itself allows nothing below 0.
Result<double> applyPriceField(const QString &fieldText, const QLocale &locale, double price);
