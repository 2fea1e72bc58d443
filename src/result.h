#pragma once

// The one way an operation tells that it failed: it returns a Result, which
// holds either its value or why it failed, in French as the player reads it.

#include <QString>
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

template <typename T> class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Failure failure) : m_failure(std::move(failure)) {}

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& operator*() const& { return *m_value; }
    T& operator*() & { return *m_value; }
    T&& operator*() && { return std::move(*m_value); }
    const T* operator->() const { return &*m_value; }
    T* operator->() { return &*m_value; }
    // It failed with nothing to give and nothing wrong (Failure::Kind::Nothing).
    bool nothing() const { return !ok() && m_failure.kind == Failure::Kind::Nothing; }
    // Why it failed; empty when it did not.
    const QString& why() const { return m_failure.why; }
    const Failure& failure() const { return m_failure; }

private:
    std::optional<T> m_value;
    Failure m_failure;
};

} // namespace tirages
