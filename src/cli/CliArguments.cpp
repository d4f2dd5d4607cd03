/*
 * Converts command-line bytes to text and back, and prepares such text for messages. Decoding and
 * encoding both walk the input in runs: ordinary stretches go through QFile in one piece, and a
 * byte that is not UTF-8 crosses as one reserved code unit. The message functions share one
 * routine that turns a single character into its visible form, so the full and the shortened
 * output escape alike.
 */
#include "cli/CliArguments.h"

#include <QFile>

namespace {

constexpr char16_t EscapeBase = 0xDC00; // + byte, for the bytes 0x80..0xFF

bool isContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at `p` (at most `left` bytes), or 0 when the byte
// there starts none: no overlong forms, no surrogates, nothing above U+10FFFF.
int sequenceLength(const unsigned char *p, qsizetype left)
{
    const unsigned char b = p[0];
    if (b < 0x80)
        return 1;
    int length = 0;
    // Narrowed below for four lead bytes: E0 and F0 raise the lower bound against overlong forms,
    // F4 lowers the upper one to stay within U+10FFFF, and ED lowers it against surrogates.
    // Without the ED case, the bytes ED B2 80 would pass as U+DC80, the very unit that stands for
    // the raw byte 0x80.
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0)
            low = 0xA0;
        else if (b == 0xED)
            high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0)
            low = 0x90;
        else if (b == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // The length test comes first, so a sequence cut off by the end of the input is refused before
    // p[1] is read.
    if (left < length || p[1] < low || p[1] > high)
        return 0;
    for (int i = 2; i < length; ++i) {
        if (!isContinuation(p[i]))
            return 0;
    }
    return length;
}

bool isEscapedByte(char16_t c)
{
    return c >= EscapeBase + 0x80 && c <= EscapeBase + 0xFF;
}

QString hexEscape(char prefix, uint value, int width)
{
    return QStringLiteral("\\%1%2").arg(QLatin1Char(prefix)).arg(value, width, 16, QLatin1Char('0'));
}

// One code point of `text` at `i` as it is shown; `i` moves past it.
QString printableUnit(QStringView text, qsizetype &i)
{
    const char16_t c = text[i].unicode();
    // Pairs are taken before the test for escaped bytes, because the low half of a real character
    // can lie in the same range: U+10080 is D800 DC80.
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
        const char32_t code = QChar::surrogateToUcs4(c, text[i + 1].unicode());
        i += 2;
        const QChar::Category category = QChar::category(code);
        if (category == QChar::Other_Format)
            return hexEscape('U', code, 8);
        return text.sliced(i - 2, 2).toString();
    }
    ++i;
    if (isEscapedByte(c))
        return hexEscape('x', c - EscapeBase, 2);
    switch (c) {
    case u'\n':
        return QStringLiteral("\\n");
    case u'\t':
        return QStringLiteral("\\t");
    case u'\r':
        return QStringLiteral("\\r");
    case u'\\':
        return QStringLiteral("\\\\");
    default:
        break;
    }
    if (c < 0x20 || c == 0x7F)
        return hexEscape('x', c, 2);
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return hexEscape('u', c, 4);
    default:
        return QString(QChar(c));
    }
}

} // namespace

namespace Cli {

QString decodeArgument(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype size = bytes.size();
    // Start of the valid stretch not yet converted. For the bytes 61 FF 62, the "a" is flushed at
    // FF, U+DCFF is added, and the "b" is flushed after the loop.
    qsizetype runStart = 0;
    qsizetype i = 0;
    while (i < size) {
        const int length = sequenceLength(p + i, size - i);
        if (length > 0) {
            i += length;
            continue;
        }
        text += QFile::decodeName(bytes.sliced(runStart, i - runStart));
        text += QChar(static_cast<char16_t>(EscapeBase + p[i]));
        // Only one byte is skipped, so the scan can pick up a valid sequence right after it; a
        // truncated E2 82 becomes two escaped units.
        runStart = ++i;
    }
    text += QFile::decodeName(bytes.sliced(runStart));
    return text;
}

QByteArray encodeArgument(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype runStart = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            i += 2; // a pair is one character, whatever its low half
            continue;
        }
        if (!isEscapedByte(c)) {
            ++i;
            continue;
        }
        bytes += QFile::encodeName(text.sliced(runStart, i - runStart));
        // U+DCE9 gives back the byte 0xE9. It bypasses encodeName because a lone surrogate has no
        // UTF-8 form.
        bytes += static_cast<char>(c - EscapeBase);
        runStart = ++i;
    }
    bytes += QFile::encodeName(text.sliced(runStart));
    return bytes;
}

QString printable(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    // No increment here: printableUnit moves i on by one unit, or by two for a surrogate pair.
    for (qsizetype i = 0; i < text.size();)
        shown += printableUnit(text, i);
    return shown;
}

QString echoed(const QString &text)
{
    // Cut between whole characters and whole escapes, so the echo never ends in half of one.
    QString shown;
    qsizetype characters = 0;
    for (qsizetype i = 0; i < text.size();) {
        const QString unit = printableUnit(text, i);
        // A surrogate pair is two units but one visible character, while an escape such as \n
        // counts as the two characters it shows.
        const qsizetype width = unit.size() == 2 && unit[0].isHighSurrogate() ? 1 : unit.size();
        // Checked before appending: after 79 characters, a \x1b of width 4 would reach 83, so the
        // echo ends at 79 plus the ellipsis. Text of exactly 80 is returned whole.
        if (characters + width > EchoLength)
            return shown + QStringLiteral("…");
        shown += unit;
        characters += width;
    }
    return shown;
}

} // namespace Cli
