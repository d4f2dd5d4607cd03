#pragma once

#include <QByteArray>

// The contents the saver writes: bytes no two seeds share by chance, so a file holding a mixture
// of two saves or a cut one never passes for a whole one.
inline QByteArray saverPayload(qsizetype size, char seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    unsigned x = unsigned(uchar(seed)) * 2654435761u + 7;
    for (char &c : bytes) {
        x = x * 1103515245u + 12345u;
        c = char(x >> 16);
    }
    return bytes;
}
