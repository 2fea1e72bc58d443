#pragma once

// Review logs for the fit's tests and benchmarks: the reference logs of
// tools/fsrs-fits.mjs, and logs of a player simulated on a memory of one's choosing.

#include "reviews/fitting.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <algorithm>
#include <tuple>

namespace tirages::test {

using namespace tirages::reviews;

// The logs of the reference file, with their fits; empty when it cannot be read.
inline QJsonArray referenceLogs(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll())["logs"].toArray();
}

// The log of a reference: each question a line of "day:rating", its reviews
// taken in the order of their day, then of their question.
inline ReviewLog logOf(const QJsonArray& questions) {
    std::vector<std::tuple<int, int, int, int>> reviews; // day, question, rank, rating
    for (int q = 0; q < questions.size(); ++q) {
        const QStringList line = questions[q].toString().split(u' ');
        for (int k = 0; k < line.size(); ++k)
            reviews.emplace_back(line[k].section(u':', 0, 0).toInt(), q, k,
                                 line[k].section(u':', 1).toInt());
    }
    std::sort(reviews.begin(), reviews.end());
    QHash<int, int> lastDay;
    ReviewLogBuilder builder;
    for (const auto& [day, q, rank, rating] : reviews) {
        builder.add(q, rank == 0 ? 0 : day - lastDay[q], static_cast<qint8>(rating));
        lastDay[q] = day;
    }
    return builder.take();
}

// A player's log over a year: each question reviewed when the default
// parameters expect 90 % of recall, and remembered as `memory` has it.
inline ReviewLog simulated(const Weights& memory, int questions, quint32 seed) {
    QRandomGenerator random(seed);
    std::vector<std::tuple<int, int, int>> reviews; // day, question, rating
    for (int q = 0; q < questions; ++q) {
        std::vector<ModelReview> history;
        for (int day = q % 90, last = day; day < 365;) {
            qint8 rating = static_cast<qint8>(1 + random.bounded(4));
            if (!history.empty()) {
                const double chance = recallChance(memory, day - last, stateAfter(memory, history).stability);
                rating = random.generateDouble() < chance ? 3 : 1;
            }
            history.push_back({history.empty() ? 0 : day - last, rating});
            reviews.emplace_back(day, q, rating);
            last = day;
            day += std::max<int>(1, static_cast<int>(std::lround(stateAfter(kDefaultWeights, history).stability)));
        }
    }
    std::sort(reviews.begin(), reviews.end());
    QHash<int, int> lastDay;
    ReviewLogBuilder builder;
    for (const auto& [day, q, rating] : reviews) {
        builder.add(q, lastDay.contains(q) ? day - lastDay[q] : 0, static_cast<qint8>(rating));
        lastDay[q] = day;
    }
    return builder.take();
}

} // namespace tirages::test
