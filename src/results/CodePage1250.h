#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Windows code page 1250 (Central European), the character set of the dates in result files.
//
// Qt 6.4's QStringConverter knows only the Unicode encodings and Latin-1, so the conversion comes
// from the C library's iconv. The five bytes the code page leaves undefined (0x81, 0x83, 0x88,
// 0x90, 0x98) read as the control characters of the same number, as Windows reads them, so a date
// from a file written elsewhere survives opening and saving byte for byte.
namespace CodePage1250 {

// Every byte decodes to one character.
QString decode(QByteArrayView bytes);

// One byte per character; nothing when a character has no byte in the code page.
std::optional<QByteArray> encode(QStringView text);

} // namespace CodePage1250
