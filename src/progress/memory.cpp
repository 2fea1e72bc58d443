/*
 * Keeps one card per question (draw and expected word) in the cards table and a row per review in
 * the reviews table, reading cards back through the column order of kCardColumns. dueQuestions
 * picks the draws with a due word and returns every word of them, minus the words left out. review
 * grades each answer of a corrected series, runs it through reviews::review, writes the card with
 * put only when needed and logs the review with log. turnRecalls rewrites grades already logged
 * and rebuilds the changed cards from their whole log. replayAnswers builds every card anew from
 * the answers table.
 */
#include "progress/memory.h"

#include "lists/catalogue.h"
#include "progress/connection.h"
#include "progress/store.h"
#include "reviews/grades.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <vector>

namespace tirages::progress {
namespace {

using reviews::Card;
using training::SeriesRecord;

// cardAt reads these columns in this order and valuesOf writes them in the same order, so all
// three change together; put's INSERT has ten placeholders, two for draw and solution and eight
// for these.
const QString kCardColumns =
    QStringLiteral("state, stability, difficulty, due, last_review, scheduled_days, reps, lapses");

// The card from the query's columns of kCardColumns, from `first` on.
Card cardAt(const QSqlQuery& query, int first) {
    Card card;
    card.state = static_cast<reviews::CardState>(query.value(first).toInt());
    card.stability = query.value(first + 1).toDouble();
    card.difficulty = query.value(first + 2).toDouble();
    // Times are kept as whole seconds, written with seconds() in valuesOf and read back with
    // timeOf, so a card read back has no milliseconds.
    card.due = timeOf(query.value(first + 3));
    card.lastReview = timeOf(query.value(first + 4));
    card.scheduledDays = query.value(first + 5).toInt();
    card.reps = query.value(first + 6).toInt();
    card.lapses = query.value(first + 7).toInt();
    return card;
}

// Bound after draw and solution in put's INSERT, or before the id in its UPDATE.
QVariantList valuesOf(const Card& card) {
    return {static_cast<int>(card.state), card.stability,     card.difficulty, seconds(card.due),
            seconds(card.lastReview),     card.scheduledDays, card.reps,       card.lapses};
}

// The grade of an answer's review: as answered, unless the player said otherwise.
reviews::Grade gradeFor(const SeriesRecord::Answer& answer) {
    // Known and ToReview override whether the answer was right; only AsAnswered falls through to
    // gradeOf on rightness and time.
    switch (answer.recall) {
    case training::Recall::Known:
        return reviews::Grade::Good;
    case training::Recall::ToReview:
        return reviews::Grade::Again;
    case training::Recall::AsAnswered:
        break;
    }
    return reviews::gradeOf(answer.right, answer.seconds);
}

// A review is worked out at the second it will be kept at.
QDateTime wholeSecond(const QDateTime& at) {
    // The log keeps seconds. replay reads the time back from the log, and turnRecalls matches rows
    // on `reviewed = seconds(when)`, so working a review out at this same second lets both reach
    // the same card and the same rows as the first pass.
    return QDateTime::fromSecsSinceEpoch(at.toSecsSinceEpoch(), playersZone());
}

} // namespace

Memory::Memory(Connection& connection, const MemoryParameters& parameters, QRandomGenerator* fuzz)
    : m_connection(connection), m_parameters(parameters), m_fuzz(fuzz) {}

// The words a review asks: as many as dueQuestions gives.
Result<qint32> Memory::dueCount(const QDateTime& before) const {
    // Counts entries, not draws, and includes the words of a due draw that are not due themselves.
    // A draw with one due card and two that are not counts 3.
    const auto due = dueQuestions(before);
    return due ? Result<qint32>(static_cast<qint32>(due->size())) : due.failure();
}

Result<QSet<QString>> Memory::words() const {
    QSet<QString> words;
    const auto read =
        m_connection.forEach(QStringLiteral("SELECT DISTINCT solution FROM cards"), {},
                             [&](const QSqlQuery& row) { words.insert(row.value(0).toString()); });
    return read ? Result<QSet<QString>>(std::move(words)) : read.failure();
}

// A draw comes with every word the memory holds for it, due or not: its
// question expects them all. It asks the words of the lexicon alone, and is
// asked for a word of the lexicon due.
Result<lists::ListContent> Memory::dueQuestions(const QDateTime& before) const {
    struct Row {
        lists::Entry entry;
        bool due;
    };
    // The subquery keeps each draw with at least one card due, with its earliest due time and
    // smallest id. The join brings back every card of those draws with a flag saying whether that
    // card is due. Ordering by the earliest due time puts the longest-due draw first, the first id
    // breaks ties between draws, and c.id orders the words within a draw.
    const auto rows = m_connection.rows<Row>(
        QStringLiteral("SELECT c.draw, c.solution, c.due < ? FROM cards c JOIN"
                       " (SELECT draw, min(due) AS first, min(id) AS first_id FROM cards"
                       " WHERE due < ? GROUP BY draw) d ON d.draw = c.draw"
                       " ORDER BY d.first, d.first_id, c.id"),
        {seconds(before), seconds(before)}, [](const QSqlQuery& row) {
            return Row{{row.value(0).toString(), row.value(1).toString()}, row.value(2).toBool()};
        });
    if (!rows)
        return rows.failure();
    // A card made of a list line with no draw (an earlier version took such
    // lines) asks nothing.
    QSet<QString> asked;
    // A draw is asked only when one of its due cards has a word that is not left out, so a draw
    // whose due words are all left out is dropped even though the query returned it.
    for (const Row& row : *rows) {
        if (row.due && !m_leftOut.contains(row.entry.expected) &&
            !row.entry.draw.trimmed().isEmpty())
            asked.insert(row.entry.draw);
    }
    lists::ListContent due;
    // The second pass keeps every word of an asked draw that is not left out, due or not, in the
    // query's order.
    for (const Row& row : *rows) {
        if (asked.contains(row.entry.draw) && !m_leftOut.contains(row.entry.expected))
            due << row.entry;
    }
    return due;
}

Result<lists::AskedKinds> Memory::kindsOf(const lists::ListContent& questions) const {
    QSet<QString> draws;
    for (const lists::Entry& question : questions)
        draws.insert(question.draw);
    lists::AskedKinds kinds;
    // byDraw is filled only for draws answered in one of the catalogue's exercises; every other
    // draw stays absent.
    kinds.said = true;
    QHash<QString, lists::QuestionKind> byList;
    QVariantList names;
    for (const lists::CatalogueList& exercise : lists::exerciseCatalogue()) {
        byList.insert(exercise.name, exercise.kind);
        names << exercise.name;
    }
    // The IN clause has five placeholders bound from `names`; a sixth exercise fails to compile
    // here until the query gets another one.
    static_assert(std::tuple_size_v<std::remove_cvref_t<decltype(lists::exerciseCatalogue())>> == 5,
                  "one placeholder an exercise");
    // One pass over the answers, whatever their number.
    const auto read = m_connection.forEach(
        QStringLiteral("SELECT DISTINCT a.draw, s.list FROM answers a JOIN series s"
                       " ON s.id = a.series WHERE s.list IN (?, ?, ?, ?, ?)"),
        names, [&](const QSqlQuery& row) {
            const QString draw = row.value(0).toString();
            // When a draw was answered in several exercises, the last row read overwrites the
            // earlier ones.
            if (draws.contains(draw))
                kinds.byDraw.insert(draw, byList.value(row.value(1).toString()));
        });
    if (!read)
        return read.failure();
    return kinds;
}

Result<lists::ListContent> Memory::withTheirDraws(const lists::ListContent& questions) const {
    QHash<QString, lists::ListContent> byDraw;
    // QHash keeps no order, so `draws` records each draw's first appearance to return them in the
    // order given.
    QStringList draws; // in the order they come
    for (const lists::Entry& question : questions) {
        if (!byDraw.contains(question.draw))
            draws << question.draw;
        lists::ListContent& lines = byDraw[question.draw];
        // Duplicates are dropped. The given questions come first, then the stored words by card
        // id. For example, (A,x), (B,y), (A,z) with cards A:x, A:w gives A:x, A:z, A:w, then B:y,
        // with one query per distinct draw.
        if (!lines.contains(question))
            lines << question;
    }
    lists::ListContent all;
    for (const QString& draw : std::as_const(draws)) {
        lists::ListContent& lines = byDraw[draw];
        const auto read = m_connection.forEach(
            QStringLiteral("SELECT solution FROM cards WHERE draw = ? ORDER BY id"), {text(draw)},
            [&](const QSqlQuery& row) {
                const lists::Entry word{draw, row.value(0).toString()};
                if (!lines.contains(word))
                    lines << word;
            });
        if (!read)
            return read.failure();
        all += lines;
    }
    return all;
}

Result<Card> Memory::card(const lists::Entry& question) const {
    const Result<StoredCard> found = stored(question);
    return found ? Result<Card>(found->card) : found.failure();
}

Result<StoredCard> Memory::stored(const lists::Entry& question) const {
    std::optional<StoredCard> found;
    const auto read = m_connection.forEach(
        QStringLiteral("SELECT id, %1 FROM cards WHERE draw = ? AND solution = ?")
            .arg(kCardColumns),
        {text(question.draw), text(question.expected)}, [&](const QSqlQuery& row) {
            // Column 0 is the id, so the card's columns start at 1; if several rows matched, the
            // last one read would be kept.
            found = StoredCard{row.value(0).toLongLong(), cardAt(row, 1)};
        });
    if (!read)
        return read.failure();
    return found ? Result<StoredCard>(*found) : Failure::nothing();
}

Result<QList<LoggedReview>> Memory::reviewLog(const lists::Entry& question) const {
    // The log comes back in insertion order (r.id), not sorted by the time of each review.
    return m_connection.rows<LoggedReview>(
        QStringLiteral("SELECT r.reviewed, r.grade, r.elapsed_days, r.scheduled FROM reviews r"
                       " JOIN cards c ON c.id = r.card WHERE c.draw = ? AND c.solution = ?"
                       " ORDER BY r.id"),
        {text(question.draw), text(question.expected)}, [](const QSqlQuery& row) {
            return LoggedReview{timeOf(row.value(0)),
                                static_cast<reviews::Grade>(row.value(1).toInt()),
                                row.value(2).toInt(), row.value(3).toBool()};
        });
}

Result<Done>
Memory::forEachCard(const std::function<void(const lists::Entry&, const StoredCard&)>& card) const {
    // Cards whose stored state is 0 are skipped; the card's columns start at 3, after id, draw and
    // solution.
    return m_connection.forEach(
        QStringLiteral("SELECT id, draw, solution, %1 FROM cards WHERE state <> 0")
            .arg(kCardColumns),
        {}, [&](const QSqlQuery& row) {
            card({row.value(1).toString(), row.value(2).toString()},
                 {row.value(0).toLongLong(), cardAt(row, 3)});
        });
}

Result<qint64> Memory::put(const lists::Entry& question, const Card& card,
                           std::optional<qint64> id) {
    // With an id, only that row is updated and `question` is not used, which is why replay can
    // pass an empty entry.
    if (id) {
        const auto updated = m_connection.run(
            QStringLiteral("UPDATE cards SET state = ?, stability = ?, difficulty = ?, due = ?,"
                           " last_review = ?, scheduled_days = ?, reps = ?, lapses = ?"
                           " WHERE id = ?"),
            valuesOf(card) + QVariantList{*id});
        return updated ? Result<qint64>(*id) : updated.failure();
    }
    const auto inserted = m_connection.run(
        QStringLiteral(
            "INSERT INTO cards (draw, solution, %1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(kCardColumns),
        QVariantList{text(question.draw), text(question.expected)} + valuesOf(card));
    if (!inserted)
        return inserted.failure();
    // A new card's id is the one the database gave the inserted row.
    return (*inserted)->lastInsertId().toLongLong();
}

Result<Done> Memory::log(qint64 card, qint64 seriesId, const QDateTime& at, reviews::Grade grade,
                         const reviews::Review& done) {
    const auto logged = m_connection.run(
        QStringLiteral("INSERT INTO reviews (card, series, reviewed, grade, elapsed_days,"
                       " scheduled, stability) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {card, seriesId, seconds(at), static_cast<int>(grade), done.elapsedDays,
         done.scheduled ? 1 : 0, done.card.stability});
    return logged ? Result<Done>(Done{}) : logged.failure();
}

Result<Done> Memory::review(qint64 seriesId, const SeriesRecord& series, const QDateTime& at) {
    // Rounded once, so the card, every log row of this series and a later turnRecalls all use the
    // same second.
    const QDateTime when = wholeSecond(at);
    const Result<MemorySettings> kept = m_parameters.settings();
    if (!kept)
        return kept.failure();
    for (const SeriesRecord::Answer& answer : series.answers) {
        if (answer.word.expected.trimmed().isEmpty())
            continue; // no word to remember: an empty answer of a list read before it was refused
        const Result<StoredCard> known = stored(answer.word);
        // Any failure other than having no card aborts; a question with no card is reviewed from a
        // fresh Card{}.
        if (!known && !known.nothing())
            return known.failure();
        const reviews::Grade grade = gradeFor(answer);
        const reviews::Review done =
            reviews::review(known ? known->card : Card{}, grade, when, m_fuzz, kept->scheduling);
        Result<qint64> id = known ? Result<qint64>(known->id) : Failure::nothing();
        // A known card whose review did not move its date keeps its stored card and is only
        // logged. A new card is always written so the log row has a card id.
        if (!known || done.scheduled)
            id = put(answer.word, done.card, known ? std::optional(known->id) : std::nullopt);
        if (!id)
            return id.failure();
        // Returns at the first failure without undoing earlier answers; the caller's transaction
        // has to cover the whole series.
        if (auto logged = log(*id, seriesId, when, grade, done); !logged)
            return logged;
    }
    return Done{};
}

// Inside the step of the schema that adds the memory: cards are worked out in
// memory, in the order the answers were recorded, and written once at the end
// into the empty table, where they take the ids the log gave them.
Result<Done> Memory::replayAnswers() {
    struct Question {
        lists::Entry entry;
        Card card;
    };
    // Index plus one is the id the log rows are written with, so the cards must be inserted in
    // this order into the empty table for their ids to match.
    std::vector<Question> questions;
    QHash<QString, qint64> idOf; // draw and expected word -> card id, from 1
    qint64 seriesId = -1;
    QDateTime at;
    // The callback cannot return a failure, so the first failed log is kept here and every later
    // row is skipped.
    Result<Done> logged = Done{};
    const auto read = m_connection.forEach(
        QStringLiteral("SELECT s.id, s.corrected, a.draw, a.solution, a.correct, a.seconds"
                       " FROM answers a JOIN series s ON s.id = a.series ORDER BY s.id, a.rowid"),
        {}, [&](const QSqlQuery& row) {
            if (row.value(0).toLongLong() != seriesId) {
                seriesId = row.value(0).toLongLong();
                // The time is read once per series; when it is invalid, every answer of that
                // series is skipped.
                at = wholeSecond(timeOfAnyVersion(row.value(1)));
            }
            if (!at.isValid() || !logged || row.value(3).toString().trimmed().isEmpty())
                return;
            const lists::Entry entry{row.value(2).toString(), row.value(3).toString()};
            // The key is draw, newline, expected word. operator[] inserts 0 for a new key, and 0
            // means no card yet.
            qint64& id = idOf[entry.draw + u'\n' + entry.expected];
            if (id == 0) {
                questions.push_back({entry, Card{}});
                // The size after push_back, so the first question gets id 1.
                id = static_cast<qint64>(questions.size());
            }
            Card& card = questions[static_cast<std::size_t>(id - 1)].card;
            const reviews::Grade grade =
                reviews::gradeOf(row.value(4).toBool(), row.value(5).toInt());
            // Called without a Scheduling, unlike in review, turnRecalls and replay.
            const reviews::Review done = reviews::review(card, grade, at, m_fuzz);
            card = done.card;
            logged = log(id, seriesId, at, grade, done);
        });
    // A failed read is returned before a failed log.
    if (!read || !logged)
        return read ? logged : read;
    for (const Question& question : questions) {
        if (auto put = this->put(question.entry, question.card, std::nullopt); !put)
            return put.failure();
    }
    return Done{};
}

Result<Done> Memory::turnRecalls(const SeriesRecord& series) {
    // Rounded the way review rounded the series' time, so `reviewed = seconds(when)` finds the
    // rows it logged.
    const QDateTime when = wholeSecond(series.at);
    return m_connection.write([&]() -> Result<Done> {
        const Result<MemorySettings> kept = m_parameters.settings();
        if (!kept)
            return kept.failure();
        for (const SeriesRecord::Answer& answer : series.answers) {
            const Result<StoredCard> known = stored(answer.word);
            if (known.nothing())
                continue;
            if (!known)
                return known.failure();
            const int grade = static_cast<int>(gradeFor(answer));
            // `grade <> ?` leaves unchanged rows alone, so rows affected means a grade really
            // turned, and only then is the card replayed.
            const auto turned = m_connection.run(
                QStringLiteral("UPDATE reviews SET grade = ? WHERE card = ? AND reviewed = ?"
                               " AND grade <> ?"),
                {grade, known->id, seconds(when), grade});
            if (!turned)
                return turned.failure();
            if ((*turned)->numRowsAffected() > 0) {
                if (auto replayed = replay(known->id, kept->scheduling); !replayed)
                    return replayed;
            }
        }
        return Done{};
    });
}

// A card worked out again from its first review to its last.
Result<Done> Memory::replay(qint64 id, const reviews::Scheduling& scheduling) {
    // Starts from a fresh Card and applies every logged review in id order with the scheduling in
    // force, including reviews made after the turned one.
    Card card;
    const auto read = m_connection.forEach(
        QStringLiteral("SELECT reviewed, grade FROM reviews WHERE card = ? ORDER BY id"), {id},
        [&](const QSqlQuery& row) {
            card = reviews::review(card, static_cast<reviews::Grade>(row.value(1).toInt()),
                                   timeOf(row.value(0)), m_fuzz, scheduling)
                       .card;
        });
    if (!read)
        return read;
    const Result<qint64> written = put({}, card, id); // over the card it had: no question needed
    return written ? Result<Done>(Done{}) : written.failure();
}

} // namespace tirages::progress
