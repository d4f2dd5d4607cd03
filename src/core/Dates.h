#pragma once

#include <QDate>
#include <QString>

// Dates are shown and stored as text in one short format throughout the program: "dd.mm.yyyy".
namespace Dates {

inline constexpr char16_t ShortFormat[] = u"dd.MM.yyyy";

inline QString toText(const QDate &date)
{
    return date.toString(QStringView(ShortFormat));
}

inline QDate fromText(const QString &text)
{
    return QDate::fromString(text.trimmed(), QStringView(ShortFormat));
}

} // namespace Dates
