// Saves one file through the safe writer, for the tests that watch a save from outside: the calls
// it makes (under a recording preload) and what a kill at any moment leaves behind.
//
//     safefile_saver NAME SIZE SEEDS COUNT
//
// NAME is taken as bytes (a name that is no UTF-8 too), SIZE the size of each save, SEEDS the
// seeds of the contents taken in turn, COUNT the number of saves (0: until killed). Exit 0 when
// every save succeeded, 3 with the reason on standard error when one failed. A folder of NAME
// that is missing is made first, as the settings file's folder is.

#include "core/SafeFile.h"

#include "SaverPayload.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <optional>

int main(int argc, char *argv[])
{
    SafeFile::ignoreSizeLimitSignal();
    if (argc != 5) {
        std::fputs("usage: safefile_saver NAME SIZE SEEDS COUNT\n", stderr);
        return 2;
    }
    const QByteArray bytes(argv[1]);
    const qsizetype size = std::atoll(argv[2]);
    const QByteArray seeds(argv[3]);
    const long count = std::atol(argv[4]);
    if (seeds.isEmpty())
        return 2;

    std::optional<SafeFile::RawName> raw;
    QString name = QFile::decodeName(bytes);
    if (QFile::encodeName(name) != bytes) {
        raw.emplace(bytes);
        name = raw->standIn();
    }
    const qsizetype slash = bytes.lastIndexOf('/');
    if (slash > 0 && !QFileInfo::exists(QFile::decodeName(bytes.left(slash)))) {
        if (const Status made = SafeFile::makeFolders(QFile::decodeName(bytes.left(slash))); !made) {
            std::fprintf(stderr, "%s\n", made.error().toLocal8Bit().constData());
            return 3;
        }
    }
    for (long i = 0; count == 0 || i < count; ++i) {
        const Status saved = SafeFile::write(name, saverPayload(size, seeds.at(i % seeds.size())));
        if (!saved) {
            std::fprintf(stderr, "%s\n", saved.error().toLocal8Bit().constData());
            return 3;
        }
    }
    return 0;
}
