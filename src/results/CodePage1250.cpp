#include "results/CodePage1250.h"

#include <QHash>
#include <QStringDecoder>

#include <array>

#if defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace {

// The code page is single-byte, so Qt's decoder is asked once for each of the 256 bytes and the
// answers are kept: a file of 10,000 rounds then decodes without 200,000 trips into the converter,
// and encoding is the same table read backwards, so a character goes back to exactly the byte it
// came from.
struct Mapping
{
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, unsigned char> fromUnicode;
};

constexpr char16_t Replacement = 0xfffd;

const Mapping &mapping()
{
    static const Mapping m = [] {
        Mapping built;
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<unsigned char>(b);
            char16_t c = b < 0x80 ? char16_t(b) : Replacement;
            // A decoder of its own for every byte, so no state of one byte reaches the next. A Qt
            // built without ICU has no "windows-1250"; then, but on Windows, only ASCII is certain,
            // and a date with other characters is refused on saving rather than written wrong.
            QStringDecoder decoder("windows-1250", QStringConverter::Flag::Stateless);
#if defined(Q_OS_WIN)
            // Qt for Windows has no ICU; the system itself knows its code page.
            if (!decoder.isValid() && b >= 0x80) {
                const char in = static_cast<char>(byte);
                wchar_t out = 0;
                c = MultiByteToWideChar(1250, MB_ERR_INVALID_CHARS, &in, 1, &out, 1) == 1
                        ? char16_t(out)
                        : char16_t(b);
            }
#endif
            if (decoder.isValid()) {
                const char in = static_cast<char>(byte);
                const QString decoded = decoder(QByteArrayView(&in, 1));
                if (!decoder.hasError() && decoded.size() == 1)
                    c = decoded.front().unicode();
                else if (b >= 0x80)
                    c = char16_t(b); // undefined in the code page: the control character of that number
            }
            built.toUnicode[static_cast<std::size_t>(b)] = c;
            if (c != Replacement)
                built.fromUnicode.insert(c, byte);
        }
        return built;
    }();
    return m;
}

} // namespace

namespace CodePage1250 {

QString decode(QByteArrayView bytes)
{
    const Mapping &m = mapping();
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(m.toUnicode[static_cast<unsigned char>(bytes[i])]);
    return text;
}

std::optional<QByteArray> encode(QStringView text)
{
    const Mapping &m = mapping();
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            bytes[i] = static_cast<char>(c);
            continue;
        }
        const auto found = m.fromUnicode.constFind(c);
        if (found == m.fromUnicode.constEnd())
            return std::nullopt;
        bytes[i] = static_cast<char>(found.value());
    }
    return bytes;
}

} // namespace CodePage1250
