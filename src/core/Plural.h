#pragma once

#include <QString>

// Czech plurals of the count texts of the program's windows: a count takes one form for 1, another
// for 2, 3 and 4, and a third for 0, 5 and more ("1 zásah", "3 zásahy", "13 zásahů"). Unlike
// Polish, 22 to 24 take the form of 5 ("22 výsledků").
namespace Plural {

enum class Form { One, Few, Many };

constexpr Form czechForm(long long count)
{
    if (count == 1)
        return Form::One;
    if (count >= 2 && count <= 4)
        return Form::Few;
    return Form::Many;
}

// The word or phrase for `count`: `one` for 1, `few` for 2 to 4, `many` for the rest.
inline QString czech(long long count, const QString &one, const QString &few, const QString &many)
{
    switch (czechForm(count)) {
    case Form::One:
        return one;
    case Form::Few:
        return few;
    case Form::Many:
        break;
    }
    return many;
}

// After "z" (genitive) the forms of 2 to 4 and of 5 are the same: "z 1 výsledku", "z 3 výsledků".
inline QString czechOf(long long count, const QString &one, const QString &other)
{
    return czech(count, one, other, other);
}

} // namespace Plural
