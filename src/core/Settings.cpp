#include "core/Settings.h"

#include "core/IniFile.h"
#include "core/Platform.h"
#include "core/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>

namespace {

const QString FileName = QStringLiteral("VANTOR.INI");

const QString Print = QStringLiteral("Parametry drukowania");
const QString Start = QStringLiteral("Start");
const QString Costs = QStringLiteral("Koszty");
const QString FilterSection = QStringLiteral("Filtry");
// More lines than any set of filters has (6 groups, 4 bases and 7 single conditions).
constexpr int MaxFilterLines = 32;
const QString Config = QStringLiteral("Konfig");
const QString Ticket = QStringLiteral("blankiet");

// The file always uses "." and pads on the left to a minimum width; a longer number is written
// whole. Exact halves round away from zero (0.125 gives "0.13").
QString fixed(double value, int decimals, int width)
{
    return QString::number(value, 'f', decimals).rightJustified(width, QLatin1Char(' '));
}

// Ticket offsets are kept as whole hundredths of a millimetre, halves going to the even neighbour
// (std::nearbyint under the default rounding mode).
int hundredths(double mm)
{
    const double h = std::nearbyint(mm * 100.0);
    if (!std::isfinite(h))
        return 0;
    if (h >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (h <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return int(h);
}

int readClamped(const IniFile &ini, const QString &section, const QString &key, int def, int low, int high)
{
    return std::clamp(ini.readInt(section, key, def), low, high);
}

double readOffset(const IniFile &ini, const QString &key)
{
    const double value = ini.readReal(Print, key, 0.0);
    if (!std::isfinite(value))
        return 0.0;
    return std::clamp(value, -CalibrationLimits::OffsetMm, CalibrationLimits::OffsetMm);
}

std::uint8_t readByte(const IniFile &ini, const QString &section, const QString &key, std::uint8_t def)
{
    const int value = ini.readInt(section, key, def);
    // A byte field takes 0 to 255; anything else is as unusable as a value that is no number.
    return value >= 0 && value <= 255 ? std::uint8_t(value) : def;
}

QString filterKey(int line)
{
    return QStringLiteral("Podminka%1").arg(line);
}

// The filters' lines as the file gives them: "Pocet" of them (at most MaxFilterLines), a missing
// one empty.
QStringList readFilterLines(const IniFile &ini)
{
    QStringList lines;
    const int count = std::clamp(ini.readInt(FilterSection, QStringLiteral("Pocet"), 0), 0, MaxFilterLines);
    for (int i = 1; i <= count; ++i)
        lines += ini.readString(FilterSection, filterKey(i), QString());
    return lines;
}

// Writes the filters into `ini` where they differ from what it holds. A key whose value reads as
// the one to be written is left as it stands: a line of bytes that are no UTF-8, a "Pocet" above
// the lines present or a number written with blanks come back byte for byte. A file of a player
// who never used the filters gets no section.
void writeFilters(IniFile &ini, const Settings &s)
{
    const QStringList wanted = s.Filtry.mid(0, MaxFilterLines);
    const QStringList held = readFilterLines(ini);
    if (wanted != held) {
        if (wanted.size() != held.size())
            ini.writeInt(FilterSection, QStringLiteral("Pocet"), static_cast<int>(wanted.size()));
        for (qsizetype i = 0; i < wanted.size(); ++i) {
            if (i >= held.size() || wanted[i] != held[i])
                ini.writeString(FilterSection, filterKey(static_cast<int>(i + 1)), wanted[i]);
        }
    }
    if (s.FiltryOmezit != ini.readBool(FilterSection, QStringLiteral("Omezit"), Settings().FiltryOmezit))
        ini.writeInt(FilterSection, QStringLiteral("Omezit"), s.FiltryOmezit ? 1 : 0);
}

} // namespace

Settings &settings()
{
    static Settings instance;
    return instance;
}

QString settingsFilePath()
{
    const QString chosen = qEnvironmentVariable("LOSAR_SETTINGS_DIR");
    if (!chosen.isEmpty())
        return QDir(chosen).filePath(FileName);

    QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty())
        config = QDir::homePath();
    const QString path = QDir(config).filePath(QStringLiteral("losar/") + FileName);
    const QString earlier = QDir(config).filePath(FileName);
    if (QFileInfo::exists(path) || !QFileInfo(earlier).isFile())
        return path;

    // Earlier versions kept the file straight in the configuration folder. It is read once and
    // written at the new place, with every line of it, so the user's settings come along; from then
    // on only the new file counts, and the old one is left as it was. When the new one cannot be
    // written the old one stays in use: the settings are not lost for want of a folder.
    IniFile ini;
    if (!ini.load(earlier))
        return path;
    if (!SafeFile::makeFolders(QFileInfo(path).absolutePath()) || !ini.save(path))
        return earlier;
    return path;
}

void LoadSettings(Settings &s, const QString &path)
{
    const Settings defaults;
    IniFile ini;
    // An unreadable file reads like a missing one: every key takes its default.
    (void)ini.load(path).ok();

    using namespace CalibrationLimits;
    s.HorCorr = readClamped(ini, Print, QStringLiteral("HorCorr"), defaults.HorCorr, CorrectionMin, CorrectionMax);
    s.VerCorr = readClamped(ini, Print, QStringLiteral("VerCorr"), defaults.VerCorr, CorrectionMin, CorrectionMax);
    s.ShowSufler = ini.readBool(Start, QStringLiteral("Show sufler"), defaults.ShowSufler);
    s.Show = ini.readBool(Start, QStringLiteral("Show"), defaults.Show);
    s.Blankiet = ini.readBool(Print, QStringLiteral("Blankiet"), defaults.Blankiet);
    s.Orientacja = ini.readBool(Print, QStringLiteral("Orientacja"), defaults.Orientacja);
    s.Offsetx_poz = readOffset(ini, QStringLiteral("Offsetx_poz"));
    s.Offsetx_pion = readOffset(ini, QStringLiteral("Offsetx_pion"));
    s.Offsety_poz = readOffset(ini, QStringLiteral("Offsety_poz"));
    s.Offsety_pion = readOffset(ini, QStringLiteral("Offsety_pion"));
    s.Systop = ini.readInt(Print, QStringLiteral("Systop"), defaults.Systop);
    s.Sysleft = ini.readInt(Print, QStringLiteral("Sysleft"), defaults.Sysleft);
    s.Sysdpi = ini.readInt(Print, QStringLiteral("Sysdpi"), defaults.Sysdpi);
    if (s.Sysdpi < DpiMin || s.Sysdpi > DpiMax)
        s.Sysdpi = defaults.Sysdpi;
    s.Cena = ini.readReal(Print, QStringLiteral("Cena"), defaults.Cena);
    s.PokazPomoc = ini.readBool(Config, QStringLiteral("Pokaz pomoc"), defaults.PokazPomoc);
    s.KosztZakladu = ini.readReal(Costs, QStringLiteral("Koszt zakladu"), defaults.KosztZakladu);
    s.ticketLayout.offsetX = readClamped(ini, Ticket, QStringLiteral("offsetx"), 0, -OffsetHundredths, OffsetHundredths) * 0.01;
    s.ticketLayout.offsetY = readClamped(ini, Ticket, QStringLiteral("offsety"), 0, -OffsetHundredths, OffsetHundredths) * 0.01;
    s.ticketLayout.upright =
        readByte(ini, Ticket, QStringLiteral("orientacja"), defaults.ticketLayout.upright);
    s.Filtry = readFilterLines(ini);
    s.FiltryOmezit = ini.readBool(FilterSection, QStringLiteral("Omezit"), defaults.FiltryOmezit);
    // "rodzaj" is deliberately not read: kind 4 is the only ticket there is.
    s.ticketLayout.kind = defaults.ticketLayout.kind;
}

Status SaveSettings(const Settings &s, const QString &path)
{
    const QFileInfo info(path);
    // The system's reason goes with the message: "Unable to write" alone leaves the user guessing
    // whether the disk is full, the folder locked or the name taken by a folder.
    const auto failure = [&info](const QString &reason) {
        return Status::failure(QStringLiteral("Unable to write to %1 (%2)").arg(info.fileName(), reason));
    };

    // Only a regular file (or a link to one, or a name not taken yet) holds the settings. The safe
    // writer would write a FIFO or a device directly, and a FIFO without a reader holds that write,
    // and the window that saves, for good; /dev/null would take the keys and keep none. Refused at
    // once, in the words the windows use for every file that is no document. A name the system
    // cannot look at is left to the load and the save below, which give its reason.
    if (const Result<Platform::Node> node = Platform::nodeAt(path); node && node.value() == Platform::Node::Stream)
        return failure(QStringLiteral("Není to obyčejný soubor, ale roura, zařízení nebo soket."));

    // The keys are written into the file as it is now, so a user's own lines survive. A file that
    // is there but cannot be read (or is far too big to be ours) is left alone rather than replaced
    // by our keys alone.
    IniFile ini;
    if (const Status loaded = ini.load(path); !loaded)
        return failure(loaded.error());

    ini.writeInt(Print, QStringLiteral("HorCorr"), s.HorCorr);
    ini.writeInt(Print, QStringLiteral("VerCorr"), s.VerCorr);
    ini.writeInt(Start, QStringLiteral("Show sufler"), s.ShowSufler ? 1 : 0);
    ini.writeInt(Start, QStringLiteral("Show"), s.Show ? 1 : 0);
    ini.writeInt(Print, QStringLiteral("Blankiet"), s.Blankiet ? 1 : 0);
    ini.writeInt(Print, QStringLiteral("Orientacja"), s.Orientacja ? 1 : 0);
    ini.writeString(Print, QStringLiteral("Offsetx_poz"), fixed(s.Offsetx_poz, 1, 8));
    ini.writeString(Print, QStringLiteral("Offsetx_pion"), fixed(s.Offsetx_pion, 1, 8));
    ini.writeString(Print, QStringLiteral("Offsety_poz"), fixed(s.Offsety_poz, 1, 8));
    ini.writeString(Print, QStringLiteral("Offsety_pion"), fixed(s.Offsety_pion, 1, 8));
    ini.writeInt(Print, QStringLiteral("Systop"), s.Systop);
    ini.writeInt(Print, QStringLiteral("Sysleft"), s.Sysleft);
    // Our own key, beside the margins it qualifies; a file that never had it keeps without it.
    if (s.Sysdpi > 0)
        ini.writeInt(Print, QStringLiteral("Sysdpi"), s.Sysdpi);
    ini.writeString(Print, QStringLiteral("Cena"), fixed(s.Cena, 2, 5));
    ini.writeString(Costs, QStringLiteral("Koszt zakladu"), fixed(s.KosztZakladu, 2, 4));
    writeFilters(ini, s);
    ini.writeInt(Config, QStringLiteral("Pokaz pomoc"), s.PokazPomoc ? 1 : 0);
    ini.writeInt(Ticket, QStringLiteral("offsetx"), hundredths(s.ticketLayout.offsetX));
    ini.writeInt(Ticket, QStringLiteral("offsety"), hundredths(s.ticketLayout.offsetY));
    ini.writeInt(Ticket, QStringLiteral("orientacja"), s.ticketLayout.upright);
    ini.writeInt(Ticket, QStringLiteral("rodzaj"), s.ticketLayout.kind);

    // One write of the whole file through a temporary: a failure part-way never leaves a file with
    // some keys new and some old.
    if (!SafeFile::makeFolders(info.absolutePath())) {
        if (const QString why = Platform::whyNoFolder(info.absolutePath()); !why.isEmpty())
            return failure(why);
    }
    if (const Status saved = ini.save(path); !saved)
        return failure(saved.error());
    return Status();
}

void LoadSettings()
{
    LoadSettings(settings(), settingsFilePath());
}

Status SaveSettings()
{
    return SaveSettings(settings(), settingsFilePath());
}

QString priceFieldText(double price, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    return plain.toString(price * 100, 'g', 15);
}

Result<double> applyPriceField(const QString &fieldText, const QLocale &locale, double price)
{
    QLocale strict = locale;
    strict.setNumberOptions(strict.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    double hellers = strict.toDouble(fieldText, &ok);
    if (!ok || !std::isfinite(hellers))
        return Result<double>::failure(QStringLiteral("'%1' is not a valid floating point value").arg(fieldText));
    if (hellers < 0)
        hellers = 0;
    // The field showed price × 100 to 15 digits, which hides a hair of binary noise (0.57 × 100 is
    // 56.99999999999999, shown as "57"); that number given back is no change either.
    const double shown = QString::number(price * 100, 'g', 15).toDouble();
    if (hellers != price * 100 && hellers != shown)
        return hellers * 0.01;
    return price;
}
