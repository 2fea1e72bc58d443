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

const QString kCardColumns =
    QStringLiteral("state, stability, difficulty, due, last_review, scheduled_days, reps, lapses");

// The card from the query's columns of kCardColumns, from `first` on.
Card cardAt(const QSqlQuery& query, int first) {
    Card card;
    card.state = static_cast<reviews::CardState>(query.value(first).toInt());
    card.stability = query.value(first + 1).toDouble();
    card.difficulty = query.value(first + 2).toDouble();
    card.due = timeOf(query.value(first + 3));
    card.lastReview = timeOf(query.value(first + 4));
    card.scheduledDays = query.value(first + 5).toInt();
    card.reps = query.value(first + 6).toInt();
    card.lapses = query.value(first + 7).toInt();
    return card;
}

QVariantList valuesOf(const Card& card) {
    return {static_cast<int>(card.state), card.stability,     card.difficulty, seconds(card.due),
            seconds(card.lastReview),     card.scheduledDays, card.reps,       card.lapses};
}

const QString kWeightsName = QStringLiteral("memory_weights");
const QString kRetentionName = QStringLiteral("memory_retention");
const QString kFitName = QStringLiteral("memory_fit"); // its day, then the reviews it read

// The grade of an answer's review: as answered, unless the player said otherwise.
reviews::Grade gradeFor(const SeriesRecord::Answer& answer) {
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
    return QDateTime::fromSecsSinceEpoch(at.toSecsSinceEpoch(), playersZone());
}

} // namespace

Memory::Memory(Connection& connection, QRandomGenerator* fuzz)
    : m_connection(connection), m_fuzz(fuzz) {}

// The words a review asks: as many as dueQuestions gives.
Result<qint32> Memory::dueCount(const QDateTime& before) const {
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
    for (const Row& row : *rows) {
        if (row.due && !m_leftOut.contains(row.entry.expected) && !row.entry.draw.trimmed().isEmpty())
            asked.insert(row.entry.draw);
    }
    lists::ListContent due;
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
    kinds.said = true;
    QHash<QString, lists::QuestionKind> byList;
    QVariantList names;
    for (const lists::CatalogueList& exercise : lists::exerciseCatalogue()) {
        byList.insert(exercise.name, exercise.kind);
        names << exercise.name;
    }
    static_assert(std::tuple_size_v<std::remove_cvref_t<decltype(lists::exerciseCatalogue())>> == 5,
                  "one placeholder an exercise");
    // One pass over the answers, whatever their number.
    const auto read = m_connection.forEach(
        QStringLiteral("SELECT DISTINCT a.draw, s.list FROM answers a JOIN series s"
                       " ON s.id = a.series WHERE s.list IN (?, ?, ?, ?, ?)"),
        names, [&](const QSqlQuery& row) {
            const QString draw = row.value(0).toString();
            if (draws.contains(draw))
                kinds.byDraw.insert(draw, byList.value(row.value(1).toString()));
        });
    if (!read)
        return read.failure();
    return kinds;
}

Result<lists::ListContent> Memory::withTheirDraws(const lists::ListContent& questions) const {
    QHash<QString, lists::ListContent> byDraw;
    QStringList draws; // in the order they come
    for (const lists::Entry& question : questions) {
        if (!byDraw.contains(question.draw))
            draws << question.draw;
        lists::ListContent& lines = byDraw[question.draw];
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
            found = StoredCard{row.value(0).toLongLong(), cardAt(row, 1)};
        });
    if (!read)
        return read.failure();
    return found ? Result<StoredCard>(*found) : Failure::nothing();
}

Result<QList<LoggedReview>> Memory::reviewLog(const lists::Entry& question) const {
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
    const QDateTime when = wholeSecond(at);
    const Result<MemorySettings> kept = settings();
    if (!kept)
        return kept.failure();
    for (const SeriesRecord::Answer& answer : series.answers) {
        if (answer.word.expected.trimmed().isEmpty())
            continue; // no word to remember: an empty answer of a list read before it was refused
        const Result<StoredCard> known = stored(answer.word);
        if (!known && !known.nothing())
            return known.failure();
        const reviews::Grade grade = gradeFor(answer);
        const reviews::Review done =
            reviews::review(known ? known->card : Card{}, grade, when, m_fuzz, kept->scheduling);
        Result<qint64> id = known ? Result<qint64>(known->id) : Failure::nothing();
        if (!known || done.scheduled)
            id = put(answer.word, done.card, known ? std::optional(known->id) : std::nullopt);
        if (!id)
            return id.failure();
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
    std::vector<Question> questions;
    QHash<QString, qint64> idOf; // draw and expected word -> card id, from 1
    qint64 seriesId = -1;
    QDateTime at;
    Result<Done> logged = Done{};
    const auto read = m_connection.forEach(
        QStringLiteral("SELECT s.id, s.corrected, a.draw, a.solution, a.correct, a.seconds"
                       " FROM answers a JOIN series s ON s.id = a.series ORDER BY s.id, a.rowid"),
        {}, [&](const QSqlQuery& row) {
            if (row.value(0).toLongLong() != seriesId) {
                seriesId = row.value(0).toLongLong();
                at = wholeSecond(timeOfAnyVersion(row.value(1)));
            }
            if (!at.isValid() || !logged || row.value(3).toString().trimmed().isEmpty())
                return;
            const lists::Entry entry{row.value(2).toString(), row.value(3).toString()};
            qint64& id = idOf[entry.draw + u'\n' + entry.expected];
            if (id == 0) {
                questions.push_back({entry, Card{}});
                id = static_cast<qint64>(questions.size());
            }
            Card& card = questions[static_cast<std::size_t>(id - 1)].card;
            const reviews::Grade grade =
                reviews::gradeOf(row.value(4).toBool(), row.value(5).toInt());
            const reviews::Review done = reviews::review(card, grade, at, m_fuzz);
            card = done.card;
            logged = log(id, seriesId, at, grade, done);
        });
    if (!read || !logged)
        return read ? logged : read;
    for (const Question& question : questions) {
        if (auto put = this->put(question.entry, question.card, std::nullopt); !put)
            return put.failure();
    }
    return Done{};
}

} // namespace tirages::progress

namespace tirages::progress {

Result<MemorySettings> Memory::settings() const {
    MemorySettings settings;
    const auto read = m_connection.forEach(
        QStringLiteral("SELECT name, value FROM preferences WHERE name IN (?, ?, ?)"),
        {kWeightsName, kRetentionName, kFitName}, [&](const QSqlQuery& row) {
            const QString name = row.value(0).toString();
            const QStringList values = row.value(1).toString().split(u' ', Qt::SkipEmptyParts);
            if (name == kRetentionName && values.size() == 1) {
                const double retention = values[0].toDouble();
                if (retention >= reviews::kLeastRetention && retention <= reviews::kMostRetention)
                    settings.scheduling.retention = retention;
            } else if (name == kWeightsName && values.size() == reviews::kWeightCount) {
                reviews::Weights w{};
                bool sound = true;
                for (std::size_t i = 0; i < w.size(); ++i) {
                    bool number = false;
                    w[i] = values[static_cast<qsizetype>(i)].toDouble(&number);
                    sound = sound && number && std::isfinite(w[i]);
                }
                // Numbers edited by hand out of their bounds are not used.
                if (sound && reviews::clipped(w) == w)
                    settings.scheduling.weights = w;
            } else if (name == kFitName && values.size() == 2) {
                settings.fittedOn = QDate::fromString(values[0], Qt::ISODate);
                settings.fittedItems = std::max(0, values[1].toInt()); // a count edited below 0: none known
            }
        });
    if (!read)
        return read.failure();
    if (settings.scheduling.weights == reviews::kDefaultWeights)
        settings.fittedOn = {};
    if (!settings.fittedOn.isValid())
        settings.fittedItems = 0;
    return settings;
}

Result<Done> Memory::setRetention(double retention) {
    const auto set = m_connection.run(
        QStringLiteral("INSERT OR REPLACE INTO preferences (name, value) VALUES (?, ?)"),
        {kRetentionName,
         QString::number(std::clamp(retention, reviews::kLeastRetention, reviews::kMostRetention))});
    return set ? Result<Done>(Done{}) : set.failure();
}

Result<Done> Memory::adoptApart(const MemorySettings& adopted, Clock now,
                                const Progress& progress) const {
    const Result<std::unique_ptr<Store>> own = Store::open(m_connection.path(), std::move(now), m_fuzz);
    if (!own)
        return own.failure();
    return (*own)->memory().adopt(adopted, progress);
}

Result<Done> Memory::adopt(const MemorySettings& adopted, const Progress& progress) {
    return m_connection.write([&]() -> Result<Done> {
        QStringList numbers;
        for (const double weight : adopted.scheduling.weights)
            numbers << QString::number(weight, 'g', 17);
        const bool fitted = adopted.fittedOn.isValid();
        const auto weights = m_connection.run(
            fitted ? QStringLiteral("INSERT OR REPLACE INTO preferences (name, value) VALUES (?, ?)")
                   : QStringLiteral("DELETE FROM preferences WHERE name = ? OR name = ?"),
            fitted ? QVariantList{kWeightsName, numbers.join(u' ')} : QVariantList{kWeightsName, kFitName});
        if (!weights)
            return weights.failure();
        if (fitted) {
            const auto fit = m_connection.run(
                QStringLiteral("INSERT OR REPLACE INTO preferences (name, value) VALUES (?, ?)"),
                {kFitName, QStringLiteral("%1 %2").arg(adopted.fittedOn.toString(Qt::ISODate))
                                .arg(adopted.fittedItems)});
            if (!fit)
                return fit.failure();
        }
        const Result<MemorySettings> now = settings();
        return now ? reschedule(now->scheduling, progress) : now.failure();
    });
}

// Each card replayed from its first review to its last, and written once:
// its stability, difficulty and dates are all the parameters change. A card
// its log does not explain (one a cardbox brought, newer than its reviews
// here) is left as it is: replaying would lose what the cardbox brought. The index of
// the due dates is made again at the end rather than moved a hundred
// thousand times (within the same transaction).
Result<Done> Memory::reschedule(const reviews::Scheduling& scheduling, const Progress& progress) {
    if (const auto dropped = m_connection.run(QStringLiteral("DROP INDEX IF EXISTS cards_by_due"));
        !dropped)
        return dropped.failure();
    qint64 total = 0, replayed = 0;
    if (progress) {
        const auto counted = m_connection.value(QStringLiteral("SELECT count(*) FROM reviews"));
        if (!counted)
            return counted.failure();
        total = counted->toLongLong();
    }
    qint64 cardId = -1;
    Card stored, now;
    Result<Done> written = Done{};
    auto write = [&] {
        // The reviews that counted, the lapses and the last review do not
        // hang on the parameters.
        if (cardId < 0 || !written || now.reps != stored.reps || now.lapses != stored.lapses ||
            now.lastReview != stored.lastReview)
            return;
        const auto updated = m_connection.run(
            QStringLiteral("UPDATE cards SET stability = ?, difficulty = ?, due = ?,"
                           " scheduled_days = ? WHERE id = ?"),
            {now.stability, now.difficulty, seconds(now.due), now.scheduledDays, cardId});
        if (!updated)
            written = updated.failure();
    };
    const auto read = m_connection.forEach(
        QStringLiteral("SELECT r.card, r.reviewed, r.grade, c.reps, c.lapses, c.last_review"
                       " FROM reviews r JOIN cards c ON c.id = r.card ORDER BY r.card, r.id"),
        {}, [&](const QSqlQuery& row) {
            if (row.value(0).toLongLong() != cardId) {
                write();
                cardId = row.value(0).toLongLong();
                now = Card{};
                stored.reps = row.value(3).toInt();
                stored.lapses = row.value(4).toInt();
                stored.lastReview = timeOf(row.value(5));
            }
            now = reviews::review(now, static_cast<reviews::Grade>(row.value(2).toInt()),
                                  timeOf(row.value(1)), m_fuzz, scheduling)
                      .card;
            if (progress && ++replayed % 4096 == 0)
                progress(replayed, total);
        });
    write();
    if (progress)
        progress(replayed, total);
    if (!read)
        return read;
    if (!written)
        return written;
    const auto indexed = m_connection.run(QStringLiteral("CREATE INDEX cards_by_due ON cards (due)"));
    return indexed ? Result<Done>(Done{}) : indexed.failure();
}

Result<Done> Memory::turnRecalls(const SeriesRecord& series) {
    const QDateTime when = wholeSecond(series.at);
    return m_connection.write([&]() -> Result<Done> {
        const Result<MemorySettings> kept = settings();
        if (!kept)
            return kept.failure();
        for (const SeriesRecord::Answer& answer : series.answers) {
            const Result<StoredCard> known = stored(answer.word);
            if (known.nothing())
                continue;
            if (!known)
                return known.failure();
            const int grade = static_cast<int>(gradeFor(answer));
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

Result<reviews::ReviewLog> Memory::fitLog() const {
    reviews::ReviewLogBuilder log;
    const auto read = m_connection.forEach(
        QStringLiteral("SELECT card, elapsed_days, grade FROM reviews WHERE scheduled = 1"
                       " ORDER BY reviewed, id"),
        {}, [&](const QSqlQuery& row) {
            log.add(row.value(0).toLongLong(), row.value(1).toInt(), row.value(2).toLongLong());
        });
    return read ? Result<reviews::ReviewLog>(log.take()) : read.failure();
}

} // namespace tirages::progress
