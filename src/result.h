#pragma once

// The one way an operation tells that it failed: it returns a Result, which
// holds either its value or why it failed, in French as the player reads it.

#include <QString>
#include <concepts>
#include <optional>
#include <utility>

namespace tirages {

// Why something failed: a French sentence that names the real cause, and
// what the player is to make of it.
struct Failure {
    enum class Kind {
        Told,     // the sentence is shown as it is
        Nothing,  // there was nothing to do, and nothing to say (no sentence)
        NotKept,  // something trained is not kept yet: true until it is
    };
    QString why;
    Kind kind = Kind::Told;

    static Failure nothing() { return {{}, Kind::Nothing}; }
};

// The value of an operation that gives nothing back when it succeeds.
struct Done {};

// A value, or why there is none. The why is a Failure, or for a reader that
// says more of what it met (a list file's line), a description of its own
// that can say itself as one.
template <typename T, typename Why = Failure> class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Why failure) : m_failure(std::move(failure)) {}

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& operator*() const& { return *m_value; }
    T& operator*() & { return *m_value; }
    T&& operator*() && { return std::move(*m_value); }
    const T* operator->() const { return &*m_value; }
    T* operator->() { return &*m_value; }
    // It failed with nothing to give and nothing wrong (Failure::Kind::Nothing).
    bool nothing() const
        requires std::same_as<Why, Failure>
    {
        return !ok() && m_failure.kind == Failure::Kind::Nothing;
    }
    // Why it failed; empty when it did not.
    const QString& why() const
        requires std::same_as<Why, Failure>
    {
        return m_failure.why;
    }
    const Why& failure() const { return m_failure; }

private:
    std::optional<T> m_value;
    Why m_failure;
};

} // namespace tirages
