// The memory's parameters: those in force (the defaults, or fitted to the
// player's reviews) and the retention aimed at, kept among the preferences;
// a fit put in force with every card's dates worked out again; the log the
// fit reads.

#include "progress/memoryparameters.h"

#include "progress/connection.h"
#include "progress/store.h"
#include "reviews/fsrs.h"

#include <algorithm>
#include <cmath>

namespace tirages::progress {
namespace {

using reviews::Card;

const QString kWeightsName = QStringLiteral("memory_weights");
const QString kRetentionName = QStringLiteral("memory_retention");
const QString kFitName = QStringLiteral("memory_fit"); // its day, then the reviews it read

} // namespace

MemoryParameters::MemoryParameters(Connection& connection, QRandomGenerator* fuzz)
    : m_connection(connection), m_fuzz(fuzz) {}

Result<MemorySettings> MemoryParameters::settings() const {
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
                settings.fittedItems =
                    std::max(0, values[1].toInt()); // a count edited below 0: none known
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

Result<Done> MemoryParameters::setRetention(double retention) {
    const auto set = m_connection.run(
        QStringLiteral("INSERT OR REPLACE INTO preferences (name, value) VALUES (?, ?)"),
        {kRetentionName, QString::number(std::clamp(retention, reviews::kLeastRetention,
                                                    reviews::kMostRetention))});
    return set ? Result<Done>(Done{}) : set.failure();
}

Result<Done> MemoryParameters::adoptApart(const MemorySettings& adopted, Clock now,
                                          const Progress& progress) const {
    const Result<std::unique_ptr<Store>> own =
        Store::open(m_connection.path(), std::move(now), m_fuzz);
    if (!own)
        return own.failure();
    return (*own)->memoryParameters().adopt(adopted, progress);
}

Result<Done> MemoryParameters::adopt(const MemorySettings& adopted, const Progress& progress) {
    return m_connection.write([&]() -> Result<Done> {
        QStringList numbers;
        for (const double weight : adopted.scheduling.weights)
            numbers << QString::number(weight, 'g', 17);
        const bool fitted = adopted.fittedOn.isValid();
        const auto weights = m_connection.run(
            fitted
                ? QStringLiteral("INSERT OR REPLACE INTO preferences (name, value) VALUES (?, ?)")
                : QStringLiteral("DELETE FROM preferences WHERE name = ? OR name = ?"),
            fitted ? QVariantList{kWeightsName, numbers.join(u' ')}
                   : QVariantList{kWeightsName, kFitName});
        if (!weights)
            return weights.failure();
        if (fitted) {
            const auto fit = m_connection.run(
                QStringLiteral("INSERT OR REPLACE INTO preferences (name, value) VALUES (?, ?)"),
                {kFitName, QStringLiteral("%1 %2")
                               .arg(adopted.fittedOn.toString(Qt::ISODate))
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
Result<Done> MemoryParameters::reschedule(const reviews::Scheduling& scheduling,
                                          const Progress& progress) {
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
    const auto indexed =
        m_connection.run(QStringLiteral("CREATE INDEX cards_by_due ON cards (due)"));
    return indexed ? Result<Done>(Done{}) : indexed.failure();
}

Result<reviews::ReviewLog> MemoryParameters::fitLog() const {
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
