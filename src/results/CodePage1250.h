#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Windows code page 1250 (Central European), the character set of the dates in result files.
//
// The conversion is Qt's own (QStringDecoder for "windows-1250", which Qt takes from ICU), so it
// is the same wherever Qt runs, with no C library converter. The five bytes the code page leaves
// undefined (0x81, 0x83, 0x88, 0x90, 0x98) read as the control characters of the same number, as
// Windows reads them, so a date from a file written elsewhere survives opening and saving byte for
// byte.
namespace CodePage1250 {

// Every byte decodes to one character.
QString decode(QByteArrayView bytes);

// One byte per character; nothing when a character has no byte in the code page.
std::optional<QByteArray> encode(QStringView text);

} // namespace CodePage1250
