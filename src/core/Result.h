#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

// The outcome of a call that can fail: its value, or the error. One shape for every fallible call
// of the logic (open, save, join, parse, settings), so a caller never has to guess whether an
// empty string, a false or an out-parameter is the error.
//
//     Result<SystemFileData> r = SystemFile::read(name);
//     if (!r)
//         report(r.error());
//     else
//         use(r.value());
//
// The error is the message the user reads. Where a caller must tell kinds of failure apart (a
// file that cannot be opened against a damaged one), E is a Failure<Kind>: the kind and the message.
template <typename T = void, typename E = QString>
class [[nodiscard]] Result
{
public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    static Result failure(E error) { return Result(std::in_place_index<1>, std::move(error)); }

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T &value() const & { return std::get<0>(m_state); }
    T &value() & { return std::get<0>(m_state); }
    T &&value() && { return std::get<0>(std::move(m_state)); }
    const T *operator->() const { return &value(); }
    T *operator->() { return &value(); }

    // The error of a failure; an empty one for a success.
    E error() const { return ok() ? E() : std::get<1>(m_state); }

private:
    template <std::size_t I, typename A>
    Result(std::in_place_index_t<I> i, A &&a) : m_state(i, std::forward<A>(a))
    {
    }
    std::variant<T, E> m_state;
};

// A call that only succeeds or fails.
template <typename E>
class [[nodiscard]] Result<void, E>
{
public:
    Result() = default;
    static Result failure(E error)
    {
        Result r;
        r.m_error = std::move(error);
        return r;
    }

    bool ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return ok(); }
    E error() const { return m_error.value_or(E()); }

private:
    std::optional<E> m_error;
};

using Status = Result<void>;

// The error of a call whose failures differ in kind: which one, and the message the user reads
// (the system's reason where there is one).
template <typename Kind>
struct Failure
{
    Kind kind{};
    QString message;
};
