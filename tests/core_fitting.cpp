// The fit of the memory's parameters against the optimiser of the FSRS
// project, on logs it fitted (tools/fsrs-fits.mjs): the evaluation of the
// default parameters, the fit's loss, the first stabilities.

#include "reviews/fitting.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <tuple>

using namespace tirages::reviews;

class CoreFitting : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void matchesTheReferenceFits_data();
    void matchesTheReferenceFits();
    void keepsAFitThatPredictsUnseenAnswersBetter();

private:
    QJsonArray m_logs;
};

// The log of a reference: each question a line of "day:rating", its reviews
// taken in the order of their day, then of their question.
ReviewLog logOf(const QJsonArray& questions) {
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

void CoreFitting::initTestCase() {
    QFile file(QStringLiteral(TIRAGES_TEST_DATA "/fsrs-fits.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_logs = QJsonDocument::fromJson(file.readAll())["logs"].toArray();
    QCOMPARE(m_logs.size(), 4);
}

void CoreFitting::matchesTheReferenceFits_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < m_logs.size(); ++i)
        QTest::addRow("%d reviews", m_logs[i].toObject()["reviews"].toInt()) << i;
}

void CoreFitting::matchesTheReferenceFits() {
    QFETCH(int, index);
    const QJsonObject reference = m_logs[index].toObject();
    const ReviewLog log = logOf(reference["questions"].toArray());

    const Evaluation defaults = evaluate(log, log.items, kDefaultWeights);
    QVERIFY2(qAbs(defaults.logLoss - reference["defaults"]["logLoss"].toDouble()) < 1e-6 &&
                 qAbs(defaults.rmseBins - reference["defaults"]["rmseBins"].toDouble()) < 1e-6,
             qPrintable(QStringLiteral("defaults: %1, %2").arg(defaults.logLoss, 0, 'g', 10)
                            .arg(defaults.rmseBins, 0, 'g', 10)));

    const Fit fit = fitWeights(log, log.items);
    QCOMPARE(fit.outcome, Fit::Outcome::Fitted);
    const Evaluation fitted = evaluate(log, log.items, fit.weights);
    const double referenceLoss = reference["fittedEvaluation"]["logLoss"].toDouble();
    QVERIFY2(qAbs(fitted.logLoss - referenceLoss) / referenceLoss < 0.01 &&
                 qAbs(fitted.rmseBins - reference["fittedEvaluation"]["rmseBins"].toDouble()) < 0.005,
             qPrintable(QStringLiteral("fitted: %1, %2").arg(fitted.logLoss).arg(fitted.rmseBins)));
    QVERIFY(fitted.logLoss < defaults.logLoss);

    // The first stabilities, pre-trained on the answers of each question's second day.
    std::vector<ReviewLog::Item> secondDays;
    std::copy_if(log.items.begin(), log.items.end(), std::back_inserter(secondDays),
                 [&](const ReviewLog::Item& item) { return item.length == 2; });
    const Fit first = fitWeights(log, secondDays);
    QCOMPARE(first.outcome, Fit::Outcome::Pretrained);
    const QJsonArray pretrained = reference["pretrained"].toArray();
    for (int i = 0; i < 4; ++i) {
        const double expected = pretrained[i].toDouble();
        QVERIFY2(qAbs(first.weights[i] - expected) / expected < 0.02,
                 qPrintable(QStringLiteral("w%1: %2 against %3").arg(i).arg(first.weights[i]).arg(expected)));
    }
}

// A player's log over a year: each question reviewed when the default
// parameters expect 90 % of recall, and remembered as `memory` has it.
ReviewLog simulated(const Weights& memory, int questions, quint32 seed) {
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

// The parameters in force against a fit, each on answers the fit did not see.
void CoreFitting::keepsAFitThatPredictsUnseenAnswersBetter() {
    Weights forgetful = kDefaultWeights; // a memory that fades three times as fast
    for (int i = 0; i < 4; ++i)
        forgetful[i] /= 3;
    forgetful[8] -= 1.1;
    const ReviewLog log = simulated(forgetful, 700, 7);
    qint64 last = 0;
    qint64 calls = 0;
    bool forward = true;
    const Assessment fitted = assess(log, kDefaultWeights, {}, [&](qint64 done, qint64 total) {
        forward = forward && done >= last && done <= total;
        last = done;
        ++calls;
        return true;
    });
    QCOMPARE(fitted.verdict, Assessment::Verdict::Better);
    QVERIFY(fitted.candidate.logLoss < fitted.inForce.logLoss);
    QCOMPARE(fitted.items, qint32(log.items.size()));
    QCOMPARE(fitted.fitted, fitWeights(log, log.items).weights); // the same for the same log
    QVERIFY(forward && calls > 20);

    // A player whose memory is as the defaults have it gains nothing.
    const Assessment same = assess(simulated(kDefaultWeights, 700, 7), kDefaultWeights);
    QCOMPARE(same.verdict, Assessment::Verdict::NotBetter);

    int batches = 0;
    const Assessment stopped =
        assess(log, kDefaultWeights, {}, [&](qint64, qint64) { return ++batches < 3; });
    QCOMPARE(stopped.verdict, Assessment::Verdict::Stopped);

    const ReviewLog small = logOf(m_logs[0].toObject()["questions"].toArray());
    const Assessment tooFew = assess(small, kDefaultWeights);
    QCOMPARE(tooFew.verdict, Assessment::Verdict::TooFew);
    QCOMPARE(tooFew.items, 265); // of the 400 it takes
}

QTEST_GUILESS_MAIN(CoreFitting)
#include "core_fitting.moc"
