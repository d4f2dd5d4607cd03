#pragma once

#include "core/Limits.h"
#include "core/Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

class IniFile;

// The player's own view of a round: for each of the 13 matches three numbers for the tips "1",
// "0" and "2" (in this order, the order of the tip digits 0, 1, 2). Either percentages, which are
// normalised when they do not add up to 100, or decimal odds as a bookmaker prints them, turned
// into probabilities with the bookmaker's margin taken off in proportion (each 1/odds divided by
// their sum).
//
// The numbers are kept as entered, so a window shows them again as the player typed them and a
// file written and read back is the same; probabilities() gives what the calculations use.
struct Estimates
{
    static constexpr int Matches = Limits::Matches;
    static constexpr int Tips = 3;

    enum class Form { Percent, Odds };
    using Triple = std::array<double, Tips>;
    // Per match (0 = match 1), per tip digit (0 = "1", 1 = "0", 2 = "2"): a probability, 0 to 1,
    // each match's three adding up to 1.
    using Probabilities = std::array<Triple, Matches>;

    Form form = Form::Percent;
    std::array<Triple, Matches> numbers{};

    // Nothing known: every tip of every match a third (as percentages 33.33 each).
    static Estimates even();

    // Why the numbers of a match cannot be used, or nothing when they can: a percentage must lie
    // between 0 and 100 and a match needs one above 0; odds must be above 1.
    static std::optional<QString> tripleError(Form form, const Triple &triple);
    // The first match that cannot be used, named for the user ("Zápas 5: ..."); success when all
    // 13 can.
    Status check() const;

    // The normalised probabilities. Only meaningful when check() succeeds.
    Probabilities probabilities() const;
    static Triple probabilities(Form form, const Triple &triple);
    // The bookmaker's margin of a match's odds: the sum of 1/odds less 1 (0.05 is a margin of 5 %).
    // Negative when the odds pay more than they should; 0 for percentages.
    static double margin(Form form, const Triple &triple);
    // A match's numbers in the other notation, to two decimals: percentages become the fair odds
    // (no margin), odds the percentages with the margin taken off. Nothing when the numbers are not
    // usable as they are, or when a tip has no chance at all, which no odds can say.
    static std::optional<Triple> converted(Form from, Form to, const Triple &triple);

    bool operator==(const Estimates &) const = default;
};

// Numbers as the player types them: digits with a decimal comma or a decimal dot ("2,10", "2.1",
// "45"), blanks around them allowed. No sign, no exponent, no thousands separator.
std::optional<double> parseEstimateNumber(QStringView text);
// A number back in the same form with the given decimal point, in the fewest decimals that
// parseEstimateNumber reads back as exactly the same number ("2,1", "33,33", "45",
// "0,00000000001"), with at least `minDecimals` decimals (odds as printed: "2,10").
QString estimateNumberText(double value, QChar decimalPoint = QLatin1Char(','), int minDecimals = 0);
// The decimals a form's numbers are shown with at least: odds 2, percentages none.
int shownDecimals(Estimates::Form form);

// The estimates as a small UTF-8 text file:
//
//     # comment (a "#" starts a comment anywhere on a line; blank lines are skipped)
//     odds                     <- or "percent"
//     2,10 3,40 3,60           <- match 1: "1", "0", "2", separated by blanks or tabs
//     ...                      <- 13 such lines in all, match 13 last
namespace EstimatesFile {

// No estimates file, however commented, comes near this; a bigger one is refused unread.
inline constexpr qint64 MaxFileSize = 64 * 1024;

// Checks the whole text first: a failure names the line that is wrong ("Řádek 4: ...").
Result<Estimates> parse(QByteArrayView bytes);
// The same from a file; a failure to read it gives the system's reason. The caller names the file.
Result<Estimates> read(const QString &fileName);

QByteArray toBytes(const Estimates &estimates);
// Through the safe writer: the old file stays whole until the new one is complete.
Status write(const QString &fileName, const Estimates &estimates);

} // namespace EstimatesFile

// The estimates and the prizes the player last used, kept in VANTOR.INI in a section of their own
// so the window starts with them next time.
namespace EstimatesSettings {

inline const QString Section = QStringLiteral("Odhady");

struct Stored
{
    Estimates estimates = Estimates::even();
    // Prize per winning column in Kč for 13, 12, 11 and 10 hits.
    std::array<double, 4> prizes{};
    bool operator==(const Stored &) const = default;
};

// A missing section gives the defaults; estimates that are damaged anywhere are left at their
// defaults whole (never half the file's and half the defaults), and so is a damaged prize.
Stored load(const IniFile &ini);
void store(IniFile &ini, const Stored &stored);
// Whether the file holds whole estimates of the player's (not the defaults load() falls back to).
bool holdsEstimates(const IniFile &ini);

// The same on the settings file: loading never fails (a missing or unreadable file gives the
// defaults); a save keeps every other section and key of the file as it was.
Stored load();
Status save(const Stored &stored);
bool holdsEstimates();

} // namespace EstimatesSettings
