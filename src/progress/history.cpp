// The history as the statistics read it: sums worked out by SQLite, and the
// rows a figure needs one by one.

#include "progress/history.h"

#include "progress/connection.h"
#include "reviews/fsrs.h"

namespace tirages::progress {

History::History(Connection& connection) : m_connection(connection) {}

Result<bool> History::hasSeries() const {
    const auto any = m_connection.value(QStringLiteral("SELECT EXISTS (SELECT 1 FROM series)"));
    // EXISTS gives 0 or 1, read here as false or true.
    return any ? Result<bool>(any->toBool()) : any.failure();
}

Result<bool> History::keepsAnything() const {
    // Anything at all kept in trainings, series or cards counts.
    const auto any = m_connection.value(
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM trainings)"
                       " OR EXISTS (SELECT 1 FROM series) OR EXISTS (SELECT 1 FROM cards)"));
    return any ? Result<bool>(any->toBool()) : any.failure();
}

// The series are summed by the day of the player's calendar they were
// corrected on.
Result<QList<DayTotal>> History::dayTotals(const QDate& from) const {
    QList<DayTotal> days;
    // Rows come in order of correction time, so a day's series arrive together and a new total
    // begins only when the day changes; days without a series get no total.
    const auto read = m_connection.forEach(
        QStringLiteral("SELECT corrected, seconds_used, found, shown FROM series"
                       " WHERE corrected >= ? ORDER BY corrected"),
        {seconds(from.startOfDay())}, [&](const QSqlQuery& row) {
            // Each correction time is read in the player's zone before its date is taken, so the
            // day is the player's calendar day.
            const QDate day = timeOf(row.value(0)).date();
            if (days.isEmpty() || days.last().day != day)
                days.append({day, 0, 0, 0});
            days.last().seconds += row.value(1).toLongLong();
            days.last().right += row.value(2).toInt();
            days.last().answers += row.value(3).toInt();
        });
    return read ? Result<QList<DayTotal>>(std::move(days)) : read.failure();
}

Result<QList<ListTotal>> History::listTotals() const {
    // Only trainings with at least one series done are listed, the most recently updated first.
    return m_connection.rows<ListTotal>(
        QStringLiteral(
            "SELECT t.list, t.entries_at_start, t.series_done, t.seconds_trained, t.finished,"
            " (SELECT count(*) FROM entries e WHERE e.list = t.list AND e.left_in = 1),"
            " (SELECT total(found) FROM series s WHERE s.list = t.list),"
            " (SELECT total(shown) FROM series s WHERE s.list = t.list)"
            " FROM trainings t WHERE t.series_done > 0 ORDER BY t.updated DESC"),
        {}, [](const QSqlQuery& row) {
            // total() gives a real, 0.0 when a list has no series, hence the double read and the
            // cast; the count of entries still left in the list, column 5, fills the third field.
            ListTotal list{lists::ListId::fromKey(row.value(0).toString()),
                           row.value(1).toInt(),
                           row.value(5).toInt(),
                           row.value(2).toInt(),
                           row.value(3).toLongLong(),
                           static_cast<qint32>(row.value(6).toDouble()),
                           static_cast<qint32>(row.value(7).toDouble()),
                           std::nullopt};
            // A training not yet finished keeps std::nullopt.
            if (!row.value(4).isNull())
                list.finished = timeOf(row.value(4));
            return list;
        });
}

Result<QList<LeftAfter>> History::wordsLeftAfterSeries(const lists::ListId& list) const {
    // Only series corrected since the list's training began are kept, so those of an earlier
    // training of the same list are left out.
    return m_connection.rows<LeftAfter>(
        QStringLiteral("SELECT s.corrected, s.words_left FROM series s JOIN trainings t"
                       " ON t.list = s.list WHERE s.list = ? AND s.corrected >= t.started"
                       " AND s.words_left IS NOT NULL ORDER BY s.id"),
        {list.key()}, [](const QSqlQuery& row) {
            return LeftAfter{timeOf(row.value(0)), row.value(1).toInt()};
        });
}

Result<QList<MissedQuestion>> History::mostMissed(int count) const {
    // Misses are answers given minus correct ones; questions never missed are dropped, and ties go
    // to the slower mean time, then by draw.
    return m_connection.rows<MissedQuestion>(
        QStringLiteral("SELECT draw, solution, count(*) - sum(correct) AS misses, count(*),"
                       " avg(seconds) AS mean FROM answers GROUP BY draw, solution"
                       " HAVING misses > 0 ORDER BY misses DESC, mean DESC, draw LIMIT ?"),
        {count}, [](const QSqlQuery& row) {
            return MissedQuestion{{row.value(0).toString(), row.value(1).toString()},
                                  row.value(2).toInt(),
                                  row.value(3).toInt(),
                                  row.value(4).toDouble()};
        });
}

Result<QList<Recall>> History::recalls(const QDateTime& from) const {
    // SQLite takes the other columns from the row of max().
    return m_connection.rows<Recall>(
        QStringLiteral("SELECT card, reviewed, stability, grade, scheduled FROM ("
                       "  SELECT card, max(reviewed) AS reviewed, stability, grade, scheduled"
                       "   FROM reviews WHERE scheduled = 1 AND reviewed < ? GROUP BY card"
                       "  UNION ALL SELECT card, max(reviewed) AS reviewed, stability, grade,"
                       "   scheduled FROM reviews WHERE scheduled = 0 AND reviewed < ? GROUP BY card"
                       "  UNION ALL SELECT card, reviewed, stability, grade, scheduled FROM reviews"
                       "   WHERE reviewed >= ?)"
                       " ORDER BY card, reviewed, scheduled DESC"),
        {seconds(from), seconds(from), seconds(from)}, [](const QSqlQuery& row) {
            // Only the Again grade counts as a lapse.
            return Recall{row.value(0).toLongLong(), timeOf(row.value(1)),
                          row.value(2).toDouble(),
                          row.value(3).toInt() == static_cast<int>(reviews::Grade::Again),
                          row.value(4).toInt() != 0};
        });
}

Result<QList<QDateTime>> History::dueDates(const QDateTime& before) const {
    return m_connection.rows<QDateTime>(
        QStringLiteral("SELECT due FROM cards WHERE due < ? ORDER BY due"), {seconds(before)},
        [](const QSqlQuery& row) { return timeOf(row.value(0)); });
}

Result<QList<WeekOfReviews>> History::reviewsByWeek(const QDateTime& from) const {
    // 604800 is the seconds in a week, so the integer division numbers weeks from `from`: a review
    // 10 days after it is in week 1; only scheduled reviews with elapsed_days above zero are
    // counted.
    return m_connection.rows<WeekOfReviews>(
        QStringLiteral("SELECT (reviewed - ?) / 604800, count(*), sum(grade > 1) FROM reviews"
                       " WHERE scheduled = 1 AND elapsed_days > 0 AND reviewed >= ?"
                       " GROUP BY 1 ORDER BY 1"),
        {seconds(from), seconds(from)}, [](const QSqlQuery& row) {
            return WeekOfReviews{row.value(0).toInt(), row.value(1).toInt(), row.value(2).toInt()};
        });
}

Result<Done> History::forEachAnswer(const std::function<bool(const AnswerRow&)>& row) const {
    qint64 corrected = -1;
    QDateTime at;
    QString key;
    lists::ListId list;
    bool going = true;
    // Returning false from `row` stops the calls; the remaining rows are still read but skipped.
    return m_connection.forEach(
        QStringLiteral("SELECT s.corrected, s.list, a.draw, a.solution, a.answer, a.correct,"
                       " a.seconds FROM answers a JOIN series s ON s.id = a.series"
                       " ORDER BY s.id, a.rowid"),
        {}, [&](const QSqlQuery& query) {
            if (!going)
                return;
            // The time and the list of a series are read once for its answers.
            if (query.value(0).toLongLong() != corrected) {
                corrected = query.value(0).toLongLong();
                at = timeOf(query.value(0));
            }
            if (query.value(1).toString() != key) {
                key = query.value(1).toString();
                list = lists::ListId::fromKey(key);
            }
            going = row({at,
                         list,
                         {query.value(2).toString(), query.value(3).toString()},
                         query.value(4).toString(),
                         query.value(5).toBool(),
                         query.value(6).toInt()});
        });
}

} // namespace tirages::progress
