#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <bit>
#include <cstdint>

// Small helpers of the file tests: whole files in and out, and a double's exact bits (a price
// that "stays exactly as it was" has to be compared bit for bit).

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return f.readAll();
}

inline bool writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

inline std::uint64_t bits(double d)
{
    return std::bit_cast<std::uint64_t>(d);
}
