#include "core/IniFile.h"

#include "core/Platform.h"
#include "core/SafeFile.h"
#include "core/SystemReasons.h"

#include <QFile>

#include <cerrno>
#include <cmath>

namespace {

const QByteArray Bom("\xEF\xBB\xBF");

enum class Kind { Other, Section, Key };

struct Parsed
{
    Kind kind = Kind::Other;
    QString name;
    qsizetype equals = -1; // position of the first "=" of a key line
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A byte-order mark after the start of the file is invisible like a blank, and counts as one: at
// the start of a line (two files with marks put one after the other) and around a name (an editor
// that left one there). The player sees "[Koszty]" and "Koszt zakladu", and so does the reader.
bool isBomAt(const QByteArray &text, qsizetype at)
{
    return QByteArrayView(text).sliced(at).startsWith(Bom);
}

// A section's or key's name: the text without blanks or byte-order marks around it.
QString nameOf(const QByteArray &text, qsizetype from, qsizetype to)
{
    const QString name = QString::fromUtf8(text.mid(from, to - from));
    const auto invisible = [](QChar c) { return c.isSpace() || c.unicode() == 0xFEFF; };
    qsizetype first = 0;
    qsizetype last = name.size();
    while (first < last && invisible(name.at(first)))
        ++first;
    while (last > first && invisible(name.at(last - 1)))
        --last;
    return name.sliced(first, last - first);
}

Parsed parse(const QByteArray &text)
{
    Parsed p;
    qsizetype start = 0;
    while (start < text.size()) {
        if (isBlank(text.at(start)))
            ++start;
        else if (isBomAt(text, start))
            start += Bom.size();
        else
            break;
    }
    if (start == text.size())
        return p;
    const char first = text.at(start);
    if (first == ';' || first == '#')
        return p;
    if (first == '[') {
        qsizetype close = text.indexOf(']', start + 1);
        if (close < 0)
            close = text.size();
        p.kind = Kind::Section;
        p.name = nameOf(text, start + 1, close);
        return p;
    }
    // "=" is ASCII and never part of a multi-byte UTF-8 sequence, so searching the bytes is safe.
    const qsizetype equals = text.indexOf('=', start);
    if (equals < 0)
        return p;
    p.name = nameOf(text, start, equals);
    if (p.name.isEmpty())
        return p;
    p.kind = Kind::Key;
    p.equals = equals;
    return p;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The bytes of the regular file at `path`; nothing when there is no such file or the name leads to
// something that holds no document (a device, a FIFO, a socket), which is never opened for
// reading: /dev/zero never ends and a FIFO without a writer never answers. A folder, a file
// above MaxSize and a file that cannot be read are failures with the system's reason.
Result<std::optional<QByteArray>> readBounded(const QString &path)
{
    using R = Result<std::optional<QByteArray>>;
    const qint64 limit = IniFile::MaxSize;
    QFile file;
    const Result<bool> opened = Platform::openRegularForReading(file, path);
    if (!opened)
        return R::failure(opened.error());
    if (!opened.value())
        return R(std::nullopt);
    // Read up to the bound, whatever size the system reports: a file may grow while it is read.
    QByteArray data;
    char block[16 * 1024];
    for (;;) {
        const qint64 n = file.read(block, qint64(sizeof block));
        if (n < 0)
            return R::failure(SystemReasons::fromDevice(file));
        if (n == 0)
            break;
        if (data.size() + n > limit)
            return R::failure(SafeFile::systemReason(EFBIG));
        data.append(block, qsizetype(n));
    }
    return R(std::optional<QByteArray>(std::move(data)));
}

} // namespace

IniFile IniFile::fromBytes(const QByteArray &data)
{
    IniFile ini;
    qsizetype pos = 0;
    if (data.startsWith(Bom)) {
        ini.m_bom = true;
        pos = Bom.size();
    }
    while (pos < data.size()) {
        const qsizetype lf = data.indexOf('\n', pos);
        Line line;
        if (lf < 0) {
            line.text = data.mid(pos);
            line.ending = Ending::None;
            pos = data.size();
        } else {
            qsizetype end = lf;
            line.ending = Ending::Lf;
            if (end > pos && data.at(end - 1) == '\r') {
                --end;
                line.ending = Ending::CrLf;
            }
            line.text = data.mid(pos, end - pos);
            pos = lf + 1;
        }
        ini.m_lines.append(line);
    }
    return ini;
}

QByteArray IniFile::toBytes() const
{
    QByteArray out;
    if (m_bom)
        out += Bom;
    for (const Line &line : m_lines) {
        out += line.text;
        if (line.ending == Ending::CrLf)
            out += "\r\n";
        else if (line.ending == Ending::Lf)
            out += '\n';
    }
    return out;
}

Status IniFile::load(const QString &path)
{
    *this = IniFile();
    const Result<std::optional<QByteArray>> read = readBounded(path);
    if (!read)
        return Status::failure(read.error());
    if (read.value())
        *this = fromBytes(*read.value());
    return Status();
}

Status IniFile::save(const QString &path) const
{
    return SafeFile::write(path, toBytes());
}

int IniFile::findSection(const QString &section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Parsed p = parse(m_lines.at(i).text);
        if (p.kind == Kind::Section && sameName(p.name, section))
            return int(i);
    }
    return -1;
}

int IniFile::findKey(int sectionLine, const QString &key) const
{
    for (qsizetype i = sectionLine + 1; i < m_lines.size(); ++i) {
        const Parsed p = parse(m_lines.at(i).text);
        if (p.kind == Kind::Section)
            break;
        if (p.kind == Kind::Key && sameName(p.name, key))
            return int(i);
    }
    return -1;
}

// A new key goes right after the section's last key, so blank lines and comments that lead into
// the next section stay in front of it.
int IniFile::sectionInsertPoint(int sectionLine) const
{
    qsizetype last = sectionLine;
    for (qsizetype i = sectionLine + 1; i < m_lines.size(); ++i) {
        const Parsed p = parse(m_lines.at(i).text);
        if (p.kind == Kind::Section)
            break;
        if (p.kind == Kind::Key)
            last = i;
    }
    return int(last + 1);
}

IniFile::Ending IniFile::newLineEnding() const
{
    for (const Line &line : m_lines) {
        if (line.ending != Ending::None)
            return line.ending;
    }
#ifdef Q_OS_WIN
    return Ending::CrLf;
#else
    return Ending::Lf;
#endif
}

void IniFile::insertLine(qsizetype at, const QByteArray &text)
{
    const Ending ending = newLineEnding();
    // Only the last line can lack a line end; it needs one once something follows it.
    if (at == m_lines.size() && !m_lines.isEmpty() && m_lines.last().ending == Ending::None)
        m_lines.last().ending = ending;
    m_lines.insert(at, Line{text, ending});
}

std::optional<QString> IniFile::value(const QString &section, const QString &key) const
{
    const int s = findSection(section);
    if (s < 0)
        return std::nullopt;
    const int k = findKey(s, key);
    if (k < 0)
        return std::nullopt;
    const QByteArray &text = m_lines.at(k).text;
    return QString::fromUtf8(text.mid(parse(text).equals + 1));
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    return value(section, key).value_or(defaultValue);
}

int IniFile::readInt(const QString &section, const QString &key, int defaultValue) const
{
    const std::optional<QString> text = value(section, key);
    if (!text)
        return defaultValue;
    bool ok = false;
    const int number = text->trimmed().toInt(&ok, 10);
    return ok ? number : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return readInt(section, key, defaultValue ? 1 : 0) != 0;
}

double IniFile::readReal(const QString &section, const QString &key, double defaultValue) const
{
    const std::optional<QString> text = value(section, key);
    if (!text)
        return defaultValue;
    // QString::toDouble always parses in the C locale, so "." is the decimal point everywhere;
    // it also takes "inf" and "nan", which are no use as a setting.
    bool ok = false;
    const double number = text->trimmed().toDouble(&ok);
    return ok && std::isfinite(number) ? number : defaultValue;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    QString oneLine = value;
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray valueBytes = oneLine.toUtf8();

    const int s = findSection(section);
    if (s < 0) {
        if (!m_lines.isEmpty() && !m_lines.last().text.trimmed().isEmpty())
            insertLine(m_lines.size(), QByteArray());
        insertLine(m_lines.size(), '[' + section.toUtf8() + ']');
        insertLine(m_lines.size(), key.toUtf8() + '=' + valueBytes);
        return;
    }
    const int k = findKey(s, key);
    if (k < 0) {
        insertLine(sectionInsertPoint(s), key.toUtf8() + '=' + valueBytes);
        return;
    }
    QByteArray &text = m_lines[k].text;
    text = text.left(parse(text).equals + 1) + valueBytes;
}

void IniFile::writeInt(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}
