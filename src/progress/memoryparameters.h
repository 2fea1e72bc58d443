#pragma once

// The parameters the memory's schedule works with: the defaults, or those
// fitted to the player's reviews, and the retention aimed at; kept among the
// preferences. A fit put in force works every card's dates out again.

#include "clock.h"
#include "result.h"
#include "reviews/fitting.h"
#include "reviews/fsrs.h"

#include <QDate>
#include <functional>

class QRandomGenerator;

namespace tirages::progress {

class Connection;

// What the schedule works with, and the fit its parameters come from.
struct MemorySettings {
    reviews::Scheduling scheduling;
    QDate fittedOn;         // invalid: the default parameters
    qint32 fittedItems = 0; // the reviews the fit read
    friend bool operator==(const MemorySettings&, const MemorySettings&) = default;
};

class MemoryParameters {
public:
    MemoryParameters(Connection& connection, QRandomGenerator* fuzz);

    // The parameters and retention kept; the defaults when none are.
    Result<MemorySettings> settings() const;
    // The retention aimed at by every interval set from now on.
    Result<Done> setRetention(double retention);
    // Parameters put in force (`settings.fittedOn` invalid: the defaults),
    // and every card's schedule worked out again from its log by them, in
    // one transaction: all of it, or the parameters and schedule of before.
    // `progress` hears of the reviews replayed, out of all.
    using Progress = std::function<void(qint64 done, qint64 total)>;
    Result<Done> adopt(const MemorySettings& settings, const Progress& progress = {});
    // The same, from a thread of the caller's, on a connection of its own to
    // this database: a memory of a million reviews is rescheduled without
    // holding up the window. `now` dates what the opening may set aside.
    Result<Done> adoptApart(const MemorySettings& settings, Clock now,
                            const Progress& progress) const;
    // The log the fit reads: the reviews that moved a question's date (one
    // a day at most, the first of the day), in the order they were made.
    Result<reviews::ReviewLog> fitLog() const;

private:
    Result<Done> reschedule(const reviews::Scheduling& scheduling, const Progress& progress);

    Connection& m_connection;
    QRandomGenerator* m_fuzz;
};

} // namespace tirages::progress
