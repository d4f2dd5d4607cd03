#include "core/SystemReasons.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QHash>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <system_error>

#if defined(Q_OS_UNIX)
#include <clocale>
#include <locale.h>
#endif

namespace {

struct Reason
{
    int code;
    const char *text; // UTF-8
};

// Every errno a read or a save can meet, and a few more a file system may give.
constexpr Reason Table[] = {
    {EPERM, "Operace není povolena"},
    {ENOENT, "Soubor nebo složka neexistuje"},
    {EINTR, "Přerušené volání systému"},
    {EIO, "Chyba vstupu nebo výstupu"},
    {ENXIO, "Zařízení nebo adresa neexistuje"},
    {EBADF, "Chybný popisovač souboru"},
    {EAGAIN, "Prostředek je dočasně nedostupný"},
    {ENOMEM, "Nedostatek paměti"},
    {EACCES, "Přístup odepřen"},
    {EFAULT, "Chybná adresa"},
    {EBUSY, "Soubor nebo zařízení je právě používáno"},
    {EEXIST, "Soubor už existuje"},
    {EXDEV, "Odkaz mezi různými zařízeními"},
    {ENODEV, "Zařízení neexistuje"},
    {ENOTDIR, "Část cesty není složka"},
    {EISDIR, "Je to složka"},
    {EINVAL, "Neplatný argument"},
    {ENFILE, "V systému je otevřeno příliš mnoho souborů"},
    {EMFILE, "Příliš mnoho otevřených souborů"},
    {ENOTTY, "Nevhodná operace pro zařízení"},
    {ETXTBSY, "Soubor je právě spuštěn"},
    {EFBIG, "Soubor je příliš velký"},
    {ENOSPC, "Na zařízení nezbývá místo"},
    {ESPIPE, "Neplatný posun v souboru"},
    {EROFS, "Souborový systém je jen pro čtení"},
    {EMLINK, "Příliš mnoho odkazů"},
    {EPIPE, "Přerušená roura"},
    {EDOM, "Číselný argument mimo definiční obor"},
    {ERANGE, "Číselný výsledek mimo rozsah"},
    {EDEADLK, "Zabráněno uváznutí"},
    {ENAMETOOLONG, "Název souboru je příliš dlouhý"},
    {ENOLCK, "Zámky nejsou k dispozici"},
    {ENOSYS, "Funkce není podporována"},
    {ENOTEMPTY, "Složka není prázdná"},
    {ELOOP, "Příliš mnoho úrovní symbolických odkazů"},
    {EILSEQ, "Neplatná posloupnost bajtů"},
    {EOVERFLOW, "Hodnota je pro daný datový typ příliš velká"},
    {ENOTSUP, "Operace není podporována"},
    {ETIMEDOUT, "Vypršel časový limit"},
    {ECANCELED, "Operace zrušena"},
#if defined(EOPNOTSUPP) && EOPNOTSUPP != ENOTSUP
    {EOPNOTSUPP, "Operace není podporována"},
#endif
#if defined(EWOULDBLOCK) && EWOULDBLOCK != EAGAIN
    {EWOULDBLOCK, "Prostředek je dočasně nedostupný"},
#endif
#ifdef EDQUOT
    {EDQUOT, "Překročena disková kvóta"},
#endif
#ifdef ESTALE
    {ESTALE, "Zastaralý odkaz na soubor v síti"},
#endif
#ifdef ENOTCONN
    {ENOTCONN, "Souborový systém není připojen"},
#endif
#ifdef EHOSTDOWN
    {EHOSTDOWN, "Počítač je nedostupný"},
#endif
#ifdef ENOMEDIUM
    {ENOMEDIUM, "V mechanice není médium"},
#endif
#ifdef EREMOTEIO
    {EREMOTEIO, "Chyba vzdáleného vstupu nebo výstupu"},
#endif
};

#ifdef EDQUOT
constexpr int QuotaError = EDQUOT;
#else
constexpr int QuotaError = ENOSPC;
#endif

// The Windows codes a file operation gives, by the errno of the same meaning.
struct WindowsCode
{
    unsigned long code;
    int error;
};
constexpr WindowsCode WindowsCodes[] = {
    {2, ENOENT},        // ERROR_FILE_NOT_FOUND
    {3, ENOENT},        // ERROR_PATH_NOT_FOUND
    {4, EMFILE},        // ERROR_TOO_MANY_OPEN_FILES
    {5, EACCES},        // ERROR_ACCESS_DENIED
    {6, EBADF},         // ERROR_INVALID_HANDLE
    {8, ENOMEM},        // ERROR_NOT_ENOUGH_MEMORY
    {14, ENOMEM},       // ERROR_OUTOFMEMORY
    {15, ENOENT},       // ERROR_INVALID_DRIVE
    {17, EXDEV},        // ERROR_NOT_SAME_DEVICE
    {19, EROFS},        // ERROR_WRITE_PROTECT
    {21, EIO},          // ERROR_NOT_READY
    {23, EIO},          // ERROR_CRC
    {29, EIO},          // ERROR_WRITE_FAULT
    {30, EIO},          // ERROR_READ_FAULT
    {32, EBUSY},        // ERROR_SHARING_VIOLATION
    {33, EBUSY},        // ERROR_LOCK_VIOLATION
    {39, ENOSPC},       // ERROR_HANDLE_DISK_FULL
    {53, ENOENT},       // ERROR_BAD_NETPATH
    {80, EEXIST},       // ERROR_FILE_EXISTS
    {82, EACCES},       // ERROR_CANNOT_MAKE
    {87, EINVAL},       // ERROR_INVALID_PARAMETER
    {109, EPIPE},       // ERROR_BROKEN_PIPE
    {112, ENOSPC},      // ERROR_DISK_FULL
    {123, EINVAL},      // ERROR_INVALID_NAME
    {145, ENOTEMPTY},   // ERROR_DIR_NOT_EMPTY
    {183, EEXIST},      // ERROR_ALREADY_EXISTS
    {206, ENAMETOOLONG}, // ERROR_FILENAME_EXCED_RANGE
    {267, ENOTDIR},     // ERROR_DIRECTORY
    {1224, EBUSY},      // ERROR_USER_MAPPED_FILE
    {1295, QuotaError}, // ERROR_DISK_QUOTA_EXCEEDED
    {1921, ELOOP},      // ERROR_CANT_RESOLVE_FILENAME
};

// The errors Qt words itself rather than leaving them to the C library.
constexpr Reason QtTexts[] = {
    {EACCES, "Permission denied"},
    {EMFILE, "Too many open files"},
    {ENOENT, "No such file or directory"},
    {ENOSPC, "No space left on device"},
};

QString unknown(qint64 code)
{
    return QStringLiteral("Systémová chyba č. %1").arg(code);
}

// The English words of each errno in the table, as Qt and the C library give them untranslated.
const QHash<QString, int> &englishTexts()
{
    static const QHash<QString, int> texts = [] {
        QHash<QString, int> map;
#if defined(Q_OS_UNIX)
        const locale_t plain = ::newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
#endif
        for (const Reason &reason : Table) {
#if defined(Q_OS_UNIX)
            if (plain != locale_t(nullptr))
                map.insert(QString::fromLocal8Bit(::strerror_l(reason.code, plain)), reason.code);
#endif
            // And in the user's language, which the C library uses once Qt has set the locale.
            map.insert(QString::fromStdString(std::generic_category().message(reason.code)), reason.code);
        }
#if defined(Q_OS_UNIX)
        if (plain != locale_t(nullptr))
            ::freelocale(plain);
#endif
        return map;
    }();
    return texts;
}

} // namespace

namespace SystemReasons {

QString fromErrno(int errorCode)
{
    for (const Reason &reason : Table) {
        if (reason.code == errorCode)
            return QString::fromUtf8(reason.text);
    }
    return unknown(errorCode);
}

QString fromWindowsCode(unsigned long code)
{
    for (const WindowsCode &known : WindowsCodes) {
        if (known.code == code)
            return fromErrno(known.error);
    }
    return unknown(qint64(code));
}

QString fromText(const QString &text)
{
    if (const auto found = englishTexts().constFind(text); found != englishTexts().constEnd())
        return fromErrno(found.value());
    // Qt's own words for the commonest errors, through whatever translation is installed.
    for (const Reason &reason : QtTexts) {
        if (text == QCoreApplication::translate("QIODevice", reason.text))
            return fromErrno(reason.code);
    }
    return text;
}

QString fromDevice(const QFileDevice &file)
{
    return fromText(file.errorString());
}

} // namespace SystemReasons
