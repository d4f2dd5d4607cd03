#pragma once

#include "core/Result.h"

#include <optional>

// The kind of a failed call, or nothing for a success, so one check tells a success, the wrong
// failure and the right one apart: QVERIFY(failureKind(r) == SystemFile::Error::BadFormat).
template <typename T, typename Kind>
std::optional<Kind> failureKind(const Result<T, Failure<Kind>> &result)
{
    if (result)
        return std::nullopt;
    return result.error().kind;
}
