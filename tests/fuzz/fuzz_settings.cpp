// The settings file over arbitrary bytes: load, save, load again. A saved file must load back to
// exactly what was saved, and every line of the user's own (comments, foreign keys and sections)
// must come through the save unchanged and in order. A line the reader takes for one of the
// program's keys, byte-order marks around its name and all, is the program's; of those, the
// filters' keys (Pocet, Omezit, PodminkaN), which the load and save leave as they are, come through
// byte for byte as well.

#include "FuzzTarget.h"
#include "ScratchFolder.h"

#include "core/Settings.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

namespace {

// The keys the program writes; any other line is the user's and must survive a save.
const char *const kKeys[] = {"horcorr",      "vercorr",     "show sufler", "show",         "blankiet",
                             "orientacja",   "offsetx_poz", "offsetx_pion", "offsety_poz", "offsety_pion",
                             "systop",       "sysleft",     "sysdpi",      "cena",         "koszt zakladu",
                             "pokaz pomoc",  "offsetx",     "offsety",     "rodzaj",       "pocet",
                             "omezit"};
// The filters' lines: "Podminka" and a number.
const char *const kNumberedKey = "podminka";

// The reader's rule for a name: blanks, and byte-order marks past the start of the file, around
// it do not belong to it (U+FEFF is as invisible as a blank).
QString bareName(const QByteArray &bytes)
{
    const QString name = QString::fromUtf8(bytes);
    qsizetype first = 0;
    qsizetype last = name.size();
    const auto invisible = [](QChar c) { return c.isSpace() || c.unicode() == 0xFEFF; };
    while (first < last && invisible(name.at(first)))
        ++first;
    while (last > first && invisible(name.at(last - 1)))
        --last;
    return name.sliced(first, last - first);
}

bool isProgramKey(const QByteArray &line)
{
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return false;
    const QString key = bareName(line.left(eq));
    for (const char *k : kKeys) {
        if (key.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            return true;
    }
    const QLatin1String numbered(kNumberedKey);
    if (key.size() > numbered.size() && key.startsWith(numbered, Qt::CaseInsensitive)) {
        bool ok = false;
        key.sliced(numbered.size()).toInt(&ok);
        return ok;
    }
    return false;
}

// The lines of the filters' keys (whichever section they are in): a save that changes nothing of
// the filters keeps each of them byte for byte.
bool isFilterKey(const QByteArray &line)
{
    if (!isProgramKey(line))
        return false;
    const QString key = bareName(line.left(line.indexOf('=')));
    return key.startsWith(QLatin1String(kNumberedKey), Qt::CaseInsensitive) ||
           key.compare(QLatin1String("pocet"), Qt::CaseInsensitive) == 0 ||
           key.compare(QLatin1String("omezit"), Qt::CaseInsensitive) == 0;
}

// The file's lines without their ends and without the program's key lines (with `filters`, the
// filters' key lines alone).
QList<QByteArray> userLines(QByteArray bytes, bool filters = false)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QList<QByteArray> lines;
    const QList<QByteArray> parts = bytes.split('\n');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QByteArray line = parts[i];
        // CRs at a line's end count as its line end: a lone CR at the end of the file may come back
        // as part of a CR LF once lines are added after it.
        while (line.endsWith('\r'))
            line.chop(1);
        if (filters ? isFilterKey(line) : !isProgramKey(line))
            lines.append(line);
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool isSubsequence(const QList<QByteArray> &needle, const QList<QByteArray> &hay)
{
    qsizetype j = 0;
    for (const QByteArray &line : hay) {
        if (j < needle.size() && needle[j] == line)
            ++j;
    }
    return j == needle.size();
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Every save syncs the file to disk; in memory that costs nothing. LOSAR_FUZZ_SCRATCH names
    // another place (the tests use it to look at what a target leaves).
    static ScratchFolder dir("losar-fuzz-settings", [] {
        const QString chosen = qEnvironmentVariable("LOSAR_FUZZ_SCRATCH");
        if (!chosen.isEmpty())
            return chosen;
        return QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    }());
    FUZZ_CHECK(dir.isValid());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("VANTOR.INI"));
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    {
        QFile f(path);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(f.write(input) == input.size());
    }

    Settings first;
    LoadSettings(first, path);
    FUZZ_CHECK(SaveSettings(first, path).ok());
    const QByteArray saved = readAll(path);
    Settings second;
    LoadSettings(second, path);
    FUZZ_CHECK(SaveSettings(second, path).ok());
    Settings third;
    LoadSettings(third, path);
    // The file keeps some values coarser than memory (offsets to a tenth of a millimetre), so the
    // first load may differ from the second; from then on a save and a load change nothing.
    FUZZ_CHECK(second == third);
    FUZZ_CHECK(readAll(path) == saved);

    FUZZ_CHECK(isSubsequence(userLines(input), userLines(saved)));
    // The filters were loaded and saved unchanged: every line of their keys is kept as it was.
    FUZZ_CHECK(isSubsequence(userLines(input, true), userLines(saved, true)));
    return 0;
}
