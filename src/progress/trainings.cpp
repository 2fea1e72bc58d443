// Writing a training, each save in one transaction: whole when it begins, when
// an earlier save was not kept or another program wrote the list since; else
// only what its series changed.

#include "progress/trainings.h"

#include "progress/connection.h"
#include "progress/memory.h"

#include <QHash>
#include <QRandomGenerator>

namespace tirages::progress {

using namespace training;

namespace {

// Each save marks the training with a revision no other save gives, so that a
// program can tell whether another has saved the list since it last did.
qint64 newRevision() {
    return static_cast<qint64>(QRandomGenerator::global()->generate64() >> 1);
}

// A training counts as finished only when no question is left and at least one series was done, so
// a training begun on an empty list is not finished before its first series.
bool isFinished(const TrainingSnapshot& training) {
    return training.entries.isEmpty() && training.seriesDone > 0;
}

// Stored as 1 for Seconds and 0 for anything else; criterionOf reads back any code but 1 as
// Successes.
int criterionCode(Criterion criterion) {
    return criterion == Criterion::Seconds ? 1 : 0;
}

Criterion criterionOf(int code) {
    return code == 1 ? Criterion::Seconds : Criterion::Successes;
}

} // namespace

// Both are held by reference and must outlive this object; Store declares its connection and
// memory before its trainings, so they are built first and destroyed last.
Trainings::Trainings(Connection& connection, Memory& memory)
    : m_connection(connection), m_memory(memory) {}

Result<Summary> Trainings::summary(const lists::ListId& list) const {
    std::optional<Summary> summary;
    // The list key is bound three times, once for each placeholder; list is the primary key of
    // trainings, so at most one row comes back.
    const auto read = m_connection.forEach(
        QStringLiteral("SELECT entries_at_start, series_done, seconds_trained, finished, revision,"
                       " (SELECT count(*) FROM entries WHERE list = ? AND left_in = 1),"
                       " (SELECT count(DISTINCT draw) FROM entries WHERE list = ? AND left_in = 1)"
                       " FROM trainings WHERE list = ?"),
        {list.key(), list.key(), list.key()}, [&](const QSqlQuery& row) {
            // The columns are taken out of their select order to fit Summary: column 5 (lines
            // still in) is entriesLeft, and column 6 (distinct draws still in) is drawsLeft.
            summary = Summary{row.value(5).toInt(),       row.value(0).toInt(),
                              row.value(1).toInt(),       row.value(2).toLongLong(),
                              std::nullopt,               row.value(4).toLongLong(),
                              row.value(6).toInt()};
            if (!row.value(3).isNull())
                summary->finished = timeOf(row.value(3));
        });
    if (!read)
        return read.failure();
    // No row means no training is kept for the list, which is reported as Failure::nothing rather
    // than as an error.
    if (!summary)
        return Failure::nothing();
    return *summary;
}

Result<qint64> Trainings::revision(const lists::ListId& list) const {
    const auto kept = m_connection.value(
        QStringLiteral("SELECT revision FROM trainings WHERE list = ?"), {list.key()});
    if (!kept)
        return kept.failure();
    // An invalid value stands for no row here, the same test save uses before it compares
    // revisions.
    return kept->isValid() ? Result<qint64>(kept->toLongLong()) : Failure::nothing();
}

Result<QString> Trainings::lastSaved() const {
    // Saves in the same second share one updated value, so the later rowid breaks the tie; an
    // invalid value with no row turns into an empty key.
    const auto list = m_connection.value(
        QStringLiteral("SELECT list FROM trainings ORDER BY updated DESC, rowid DESC LIMIT 1"));
    return list ? Result<QString>(list->toString()) : list.failure();
}

// One read transaction: the summary and the entries of the same save.
Result<Kept> Trainings::load(const lists::ListId& list) const {
    return m_connection.read([&]() -> Result<Kept> {
        // Calling summary inside the read keeps its queries in the same transaction as the entries
        // read below.
        const Result<Summary> summary = this->summary(list);
        if (!summary)
            return summary.failure();
        Kept kept{*summary, {}, {}};
        const auto criterion = m_connection.forEach(
            QStringLiteral("SELECT criterion, threshold FROM trainings WHERE list = ?"),
            {list.key()}, [&](const QSqlQuery& row) {
                kept.snapshot.criterion = criterionOf(row.value(0).toInt());
                kept.snapshot.threshold = row.value(1).toString();
            });
        if (!criterion)
            return criterion.failure();
        kept.snapshot.seriesDone = summary->seriesDone;
        kept.snapshot.secondsTrained = summary->secondsTrained;
        QList<NumberedLine> left; // the lines still trained, grouped into questions below
        const auto entries = m_connection.forEach(
            QStringLiteral("SELECT line, draw, solution, reussites, left_in FROM entries"
                           " WHERE list = ? ORDER BY line"),
            {list.key()}, [&](const QSqlQuery& row) {
                // Every row goes into fileLines in line order, so an entry's place there, counted
                // from 1, matches its line number as writeWhole numbers them; only rows marked
                // left_in become questions again.
                const lists::Entry line{row.value(1).toString(), row.value(2).toString()};
                kept.fileLines.append(line);
                if (row.value(4).toBool())
                    left.append({line, row.value(0).toInt(), row.value(3).toInt()});
            });
        if (!entries)
            return entries.failure();
        kept.snapshot.entries = questionsOf(left);
        return kept;
    });
}

Result<qint64> Trainings::save(const lists::ListId& list, const Save& save) {
    return m_connection.write([&]() -> Result<qint64> {
        // The new revision is drawn inside the write transaction, before the kept revision is
        // compared.
        const qint64 revision = newRevision();
        const auto kept = m_connection.value(
            QStringLiteral("SELECT revision FROM trainings WHERE list = ?"), {list.key()});
        if (!kept)
            return kept.failure();
        // Changes alone are written only when the training is not begun afresh, a base is given, a
        // row exists and its revision equals the base. For example, base 7 against a stored 7
        // writes changes, while a stored 9, left by another save, writes the training whole.
        const bool changesOnly =
            !save.afresh && save.base && kept->isValid() && kept->toLongLong() == *save.base;
        Result<Done> done = changesOnly ? writeChanges(list.key(), save, revision)
                                        : writeWhole(list.key(), save, revision);
        // The series are recorded after the training row, and the first failure stops the loop and
        // is what the write returns.
        for (qsizetype i = 0; done && i < save.series.size(); ++i)
            done = recordSeries(list.key(), save.series[i], save.at);
        if (!done)
            return done.failure();
        return revision;
    });
}

Result<Done> Trainings::record(const lists::ListId& list, const QList<SeriesRecord>& series,
                               const QDateTime& at) {
    // The trainings and entries tables are left untouched; only the series, their answers and
    // their reviews are written.
    return m_connection.write([&]() -> Result<Done> {
        for (const SeriesRecord& one : series) {
            if (auto recorded = recordSeries(list.key(), one, at); !recorded)
                return recorded;
        }
        return Done{};
    });
}

Result<Done> Trainings::forget(const lists::ListId& list) {
    return m_connection.write([&]() -> Result<Done> {
        // Only the training and its entries go; its series and answers stay in place for the
        // history. The table names come from this fixed pair, never from input.
        for (const QString& table : {QStringLiteral("trainings"), QStringLiteral("entries")}) {
            if (auto deleted = m_connection.run(
                    QStringLiteral("DELETE FROM %1 WHERE list = ?").arg(table), {list.key()});
                !deleted)
                return deleted.failure();
        }
        return Done{};
    });
}

// Every line of the file, each marked as left in the training or not.
Result<Done> Trainings::writeWhole(const QString& list, const Save& save, qint64 revision) {
    const TrainingSnapshot& now = save.training;
    QVariant started = seconds(save.at);
    QVariant finished = isFinished(now) ? seconds(save.at) : QVariant();
    // With no row, or with a save begun afresh, both times stay those of this save. Otherwise the
    // first start is kept, and so is an earlier finish while the training is still finished.
    if (auto before = m_connection.forEach(
            QStringLiteral("SELECT started, finished FROM trainings WHERE list = ?"), {list},
            [&](const QSqlQuery& row) {
                if (save.afresh)
                    return;
                started = row.value(0);
                if (!finished.isNull() && !row.value(1).isNull())
                    finished = row.value(1);
            });
        !before)
        return before.failure();
    // A whole write also sets entries_at_start to the current file's line count, even for a
    // training that was not begun afresh.
    if (auto written = m_connection.run(
            QStringLiteral("INSERT OR REPLACE INTO trainings (list, criterion, threshold,"
                           " series_done, seconds_trained, entries_at_start, started, updated,"
                           " finished, revision) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {list, criterionCode(now.criterion), text(now.threshold), now.seriesDone,
             now.secondsTrained, static_cast<qint32>(save.fileLines.size()), started,
             seconds(save.at), finished, revision});
        !written)
        return written.failure();
    // Every line of every question left maps to that question's successes; a file line not in the
    // map is written with no successes and left_in 0.
    QHash<qint32, qint32> left; // line -> successes
    for (const Question& question : now.entries) {
        for (const qint32 line : question.lines)
            left.insert(line, question.successes);
    }
    // All rows are deleted and inserted again, so lines gone from the file do not remain as stale
    // entries.
    if (auto deleted =
            m_connection.run(QStringLiteral("DELETE FROM entries WHERE list = ?"), {list});
        !deleted)
        return deleted.failure();
    for (qsizetype i = 0; i < save.fileLines.size(); ++i) {
        const auto line = static_cast<qint32>(i + 1);
        const auto found = left.constFind(line);
        const bool in = found != left.constEnd();
        if (auto inserted = m_connection.run(
                QStringLiteral("INSERT INTO entries (list, line, draw, solution, reussites,"
                               " left_in) VALUES (?, ?, ?, ?, ?, ?)"),
                {list, line, text(save.fileLines[i].draw), text(save.fileLines[i].expected),
                 in ? *found : 0, in ? 1 : 0});
            !inserted)
            return inserted.failure();
    }
    return Done{};
}

// The questions each series showed, every line of them: their successes, and
// whether they left.
Result<Done> Trainings::writeChanges(const QString& list, const Save& save, qint64 revision) {
    // Only lines of questions a series showed are updated, each with its question's successes and
    // left_in cleared once it is eliminated; lines not shown keep their rows, and started and
    // entries_at_start do not change.
    for (const SeriesRecord& series : save.series) {
        for (const Question& question : series.questions) {
            for (const qint32 line : question.lines) {
                if (auto updated = m_connection.run(
                        QStringLiteral("UPDATE entries SET reussites = ?, left_in = ?"
                                       " WHERE list = ? AND line = ?"),
                        {question.successes, question.eliminated ? 0 : 1, list, line});
                    !updated)
                    return updated.failure();
            }
        }
    }
    const TrainingSnapshot& now = save.training;
    // When finished, coalesce keeps an earlier finish time or else sets this save's time; when not
    // finished, the finish time is cleared. Example: a finish kept from an earlier save stays,
    // while a training with questions again gets NULL.
    const auto updated = m_connection.run(
        QStringLiteral("UPDATE trainings SET criterion = ?, threshold = ?, series_done = ?,"
                       " seconds_trained = ?, updated = ?, revision = ?,"
                       " finished = CASE WHEN ? THEN coalesce(finished, ?) ELSE NULL END"
                       " WHERE list = ?"),
        {criterionCode(now.criterion), text(now.threshold), now.seriesDone, now.secondsTrained,
         seconds(save.at), revision, isFinished(now), seconds(save.at), list});
    return updated ? Result<Done>(Done{}) : updated.failure();
}

Result<Done> Trainings::recordSeries(const QString& list, const SeriesRecord& series,
                                     const QDateTime& saved) {
    // A series kept late, after its save failed, keeps the time it was corrected.
    const QDateTime at = series.at.isValid() ? series.at : saved;
    // A negative wordsLeft is written as a NULL of type Int, the same as the rows written before
    // the words_left column was added.
    const QVariant wordsLeft =
        series.wordsLeft >= 0 ? QVariant(series.wordsLeft) : QVariant(QMetaType(QMetaType::Int));
    const auto inserted = m_connection.run(
        QStringLiteral("INSERT INTO series (list, corrected, found, shown, seconds_used,"
                       " criterion, threshold, words_left) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {list, seconds(at), series.found, series.shown, series.secondsUsed,
         criterionCode(series.criterion), text(series.threshold), wordsLeft});
    if (!inserted)
        return inserted.failure();
    // The id of the new series row ties the answers to it and is passed to the memory for its
    // reviews.
    const qint64 id = (*inserted)->lastInsertId().toLongLong();
    for (const SeriesRecord::Answer& answer : series.answers) {
        if (auto recorded = m_connection.run(
                QStringLiteral("INSERT INTO answers (series, line, draw, solution, answer,"
                               " correct, seconds) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {id, answer.line, text(answer.word.draw), text(answer.word.expected),
                 text(answer.answer), answer.right ? 1 : 0, answer.seconds});
            !recorded)
            return recorded.failure();
    }
    // The reviews are written in the caller's write transaction, after the answers, at the time
    // the series was corrected.
    return m_memory.review(id, series, at);
}

} // namespace tirages::progress
