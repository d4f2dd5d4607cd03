#pragma once

#include <QString>

class QFileDevice;

// The one table of the system's reasons in Czech: every message that says why a file could not be
// read or written takes its reason from here, whichever path failed and whatever language the
// C library or Qt would have used. A number the table does not know still reads in Czech, with the
// number itself.
namespace SystemReasons {

// The reason for an errno value.
QString fromErrno(int errorCode);

// The reason for a Windows error code (GetLastError), through the errno of the same meaning.
// Pure arithmetic on the code, so it builds and can be tested anywhere.
QString fromWindowsCode(unsigned long code);

// The reason a Qt file device gave up. Qt words a system error in English (its own texts, or the
// C library's); a text the table knows becomes its Czech one, anything else (Qt's own words on a
// failure the system did not report) stays as it is.
QString fromDevice(const QFileDevice &file);
QString fromText(const QString &text);

} // namespace SystemReasons
