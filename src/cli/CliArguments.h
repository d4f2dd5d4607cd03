#pragma once

#include <QByteArray>
#include <QString>

// Command-line arguments as the bytes the shell passed. On Unix a file name is any run of bytes,
// and UTF-8 decoding (QCoreApplication::arguments(), QFile::decodeName) turns a byte that is no
// UTF-8 into U+FFFD: such a file could not be read, and -o would write to another name. Each such
// byte is kept instead as a lone low surrogate U+DC80..U+DCFF, which valid UTF-8 never decodes to,
// so the argument travels through the option parser as text and comes back as the same bytes.
namespace Cli {

// The argument's text: QFile::decodeName for valid UTF-8, each undecodable byte kept as above.
QString decodeArgument(const QByteArray &bytes);
// The bytes back, exactly as they were passed.
QByteArray encodeArgument(const QString &text);

// For messages: control characters as C escapes (\n, \t, \r, \x1b), the other invisible ones
// (C1 controls, format characters, line separators) as \uXXXX or \UXXXXXXXX, an undecodable
// byte as \xff, and
// a backslash doubled so that no escape can be mistaken for the name itself.
QString printable(const QString &text);

// A rejected argument echoed in a message: printable, cut to 80 characters followed by "…".
inline constexpr int EchoLength = 80;
QString echoed(const QString &text);

} // namespace Cli
