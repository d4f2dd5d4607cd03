#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// An INI document held in memory: read whole, edited key by key, written whole.
//
// Sections are "[name]" lines, values are "key=value" lines; ";" and "#" lines are comments. Section
// and key names are matched without regard to case and may contain blanks; blanks around a name
// do not belong to it. A UTF-8 byte-order mark at the start of the file marks the file and is kept;
// anywhere else, at the start of a line or around a name, it counts as a blank. Where a section or key occurs twice, the first occurrence is the one read and
// written. Lines before the first section belong to no section.
//
// Editing touches only the line of the key being written (or adds one), so a user's comments,
// blank lines, foreign keys and the file's line endings come back byte for byte on save.
class IniFile
{
public:
    IniFile() = default;

    // Parses UTF-8 text; LF and CRLF line ends are both accepted and kept per line.
    static IniFile fromBytes(const QByteArray &data);
    QByteArray toBytes() const;

    // No settings file comes near this; a bigger one is not ours, and reading it whole could
    // exhaust memory.
    static constexpr qint64 MaxSize = 1024 * 1024;

    // Reads the file at `path`. A file that does not exist gives an empty document and true: a
    // missing settings file is normal. So does a name that leads (by a link or directly) to a
    // device, a FIFO or a socket: that is never read, as it could block or never end. A failure
    // (with the system's reason) when the name is a folder, the file is longer than MaxSize or it
    // cannot be read; the document is then empty.
    Status load(const QString &path);
    // Writes the document through SafeFile, so a failure (with the system's reason) leaves the
    // previous file whole.
    Status save(const QString &path) const;

    // The text after the first "=" of the key's line, exactly as it stands (blanks included);
    // nothing when the section or key is missing.
    std::optional<QString> value(const QString &section, const QString &key) const;

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // A decimal 32-bit integer, blanks around it allowed; anything else gives the default.
    int readInt(const QString &section, const QString &key, int defaultValue) const;
    // An integer where any value other than 0 is true; a value that is not an integer gives the
    // default.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    // A finite number with "." as the decimal point whatever the locale, blanks around it allowed;
    // anything else gives the default.
    double readReal(const QString &section, const QString &key, double defaultValue) const;

    // Replaces the key's value in place (the line up to its "=" stays as written), or adds
    // "key=value" after the last key of the section, or adds the section with the key at the end
    // of the document. Line breaks in `value` become blanks: a value is one line.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInt(const QString &section, const QString &key, int value);

private:
    enum class Ending { None, Lf, CrLf };
    struct Line
    {
        QByteArray text; // without its line end
        Ending ending = Ending::Lf;
    };

    int findSection(const QString &section) const;
    int findKey(int sectionLine, const QString &key) const;
    int sectionInsertPoint(int sectionLine) const;
    void insertLine(qsizetype at, const QByteArray &text);
    Ending newLineEnding() const;

    QList<Line> m_lines;
    bool m_bom = false;
};
