#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

// The outcome of a call that can fail: its value, or the message the user reads. One shape for
// every fallible call of the logic (open, save, join, parse, settings), so a caller never has to
// guess whether an empty string, a false or an out-parameter is the error.
//
//     Result<SystemFileData> r = SystemFile::read(name);
//     if (!r)
//         report(r.error());
//     else
//         use(r.value());
template <typename T = void>
class [[nodiscard]] Result
{
public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    static Result failure(QString message) { return Result(std::in_place_index<1>, std::move(message)); }

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T &value() const & { return std::get<0>(m_state); }
    T &value() & { return std::get<0>(m_state); }
    T &&value() && { return std::get<0>(std::move(m_state)); }
    const T *operator->() const { return &value(); }
    T *operator->() { return &value(); }

    // The message of a failure; empty for a success.
    QString error() const { return ok() ? QString() : std::get<1>(m_state); }

private:
    template <std::size_t I, typename A>
    Result(std::in_place_index_t<I> i, A &&a) : m_state(i, std::forward<A>(a)) {}
    std::variant<T, QString> m_state;
};

// A call that only succeeds or fails.
template <>
class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    static Result failure(QString message)
    {
        Result r;
        r.m_error = std::move(message);
        return r;
    }

    bool ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return ok(); }
    QString error() const { return m_error.value_or(QString()); }

private:
    std::optional<QString> m_error;
};

using Status = Result<void>;
