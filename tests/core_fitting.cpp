// The fit of the memory's parameters against the optimiser of the FSRS
// project, on logs it fitted (tools/fsrs-fits.mjs): the evaluation of the
// default parameters, the fit's loss, the first stabilities.

#include "reviews/fitparts.h"
#include "support/reviewlogs.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace tirages;
using namespace tirages::reviews;

class CoreFitting : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void matchesTheReferenceFits_data();
    void matchesTheReferenceFits();
    void keepsAFitThatPredictsUnseenAnswersBetter();
    void firstStabilitiesAreFilledInOrder_data();
    void firstStabilitiesAreFilledInOrder();

private:
    QJsonArray m_logs;
};

void CoreFitting::initTestCase() {
    m_logs = test::referenceLogs(QStringLiteral(TIRAGES_TEST_DATA "/fsrs-fits.json"));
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
    const ReviewLog log = test::logOf(reference["questions"].toArray());

    const Evaluation defaults = evaluate(log, log.items, kDefaultWeights);
    QVERIFY2(qAbs(defaults.logLoss - reference["defaults"]["logLoss"].toDouble()) < 1e-6 &&
                 qAbs(defaults.rmseBins - reference["defaults"]["rmseBins"].toDouble()) < 1e-6,
             qPrintable(QStringLiteral("defaults: %1, %2")
                            .arg(defaults.logLoss, 0, 'g', 10)
                            .arg(defaults.rmseBins, 0, 'g', 10)));

    const Fit fit = fitWeights(log, log.items);
    QCOMPARE(fit.outcome, Fit::Outcome::Fitted);
    const Evaluation fitted = evaluate(log, log.items, fit.weights);
    const double referenceLoss = reference["fittedEvaluation"]["logLoss"].toDouble();
    QVERIFY2(qAbs(fitted.logLoss - referenceLoss) / referenceLoss < 0.01 &&
                 qAbs(fitted.rmseBins - reference["fittedEvaluation"]["rmseBins"].toDouble()) <
                     0.005,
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
        QVERIFY2(
            qAbs(first.weights[i] - expected) / expected < 0.02,
            qPrintable(
                QStringLiteral("w%1: %2 against %3").arg(i).arg(first.weights[i]).arg(expected)));
    }
}

// The parameters in force against a fit, each on answers the fit did not see.
void CoreFitting::keepsAFitThatPredictsUnseenAnswersBetter() {
    Weights forgetful = kDefaultWeights; // a memory that fades three times as fast
    for (int i = 0; i < 4; ++i)
        forgetful[i] /= 3;
    forgetful[8] -= 1.1;
    const ReviewLog log = test::simulated(forgetful, 700, 7);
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
    const Assessment same = assess(test::simulated(kDefaultWeights, 700, 7), kDefaultWeights);
    QCOMPARE(same.verdict, Assessment::Verdict::NotBetter);

    int batches = 0;
    const Assessment stopped =
        assess(log, kDefaultWeights, {}, [&](qint64, qint64) { return ++batches < 3; });
    QCOMPARE(stopped.verdict, Assessment::Verdict::Stopped);

    // Every word remembered three months later: the first stabilities press against
    // their bound, and the fit is not kept.
    ReviewLogBuilder unbounded;
    for (int q = 0; q < 300; ++q)
        unbounded.add(q, 0, 3);
    for (int days : {90, 90})
        for (int q = 0; q < 300; ++q)
            unbounded.add(q, days, 3);
    QCOMPARE(assess(unbounded.take(), kDefaultWeights).verdict, Assessment::Verdict::Diverged);

    // Every word missed every time: the first stability of « à revoir » sits
    // at its lower bound, as single precision holds it; the fit is not kept.
    ReviewLogBuilder forgotten;
    for (int days : {0, 1, 1})
        for (int q = 0; q < 300; ++q)
            forgotten.add(q, days, 1);
    QCOMPARE(assess(forgotten.take(), kDefaultWeights).verdict, Assessment::Verdict::Diverged);
    // A log of one card: nothing to evaluate, and no figure NaN.
    ReviewLogBuilder one;
    for (int days : {0, 3})
        one.add(0, days, 3);
    // Ratings that are none and days before the last review, as a damaged
    // log holds them: counted, left out, and the card's other reviews read.
    for (const auto& [days, rating] : {std::pair{0, 5}, {3, 9}, {2, 0}, {4, -3}, {-2, 3}})
        one.add(0, days, rating);
    const ReviewLog single = one.take();
    QCOMPARE(single.unreadable, 5);
    QCOMPARE(single.questions[0], (std::vector<ModelReview>{{0, 3}, {3, 3}}));
    const Evaluation alone = evaluate(single, single.items, kDefaultWeights);
    QVERIFY(std::isfinite(alone.logLoss) && std::isfinite(alone.rmseBins));

    // Thirty words each seen on the same days: no interval answered often
    // enough to learn from.
    ReviewLogBuilder few;
    for (int day : {0, 2, 5, 9, 14, 20, 27, 35, 44, 54, 65, 77, 90, 104, 119})
        for (int q = 0; q < 30; ++q)
            few.add(q, day == 0 ? 0 : 1, static_cast<qint8>(1 + (q + day) % 4));
    QCOMPARE(assess(few.take(), kDefaultWeights).verdict, Assessment::Verdict::Untrained);

    const ReviewLog small = test::logOf(m_logs[0].toObject()["questions"].toArray());
    const Assessment tooFew = assess(small, kDefaultWeights);
    QCOMPARE(tooFew.verdict, Assessment::Verdict::TooFew);
    QCOMPARE(tooFew.items, 265); // of the 400 it takes
}

using Found = std::array<std::optional<double>, 5>; // by rating, 1 to 4
using Counts = std::array<qint32, 5>;

void CoreFitting::firstStabilitiesAreFilledInOrder_data() {
    QTest::addColumn<Found>("found");
    QTest::addColumn<Counts>("counts");
    QTest::addColumn<Found>("kept"); // what the four must hold as they are
    const auto none = std::nullopt;
    QTest::newRow("one") << Found{none, none, none, 5.0, none} << Counts{0, 0, 0, 9, 0}
                         << Found{none, none, none, 5.0, none};
    for (int a = 1; a <= 4; ++a) {
        for (int b = a + 1; b <= 4; ++b) {
            Found found{}, kept{};
            found[a] = kept[a] = 0.5 * a;
            found[b] = kept[b] = 4.0 * b;
            Counts counts{};
            counts[a] = counts[b] = 7;
            QTest::addRow("%d and %d", a, b) << found << counts << kept;
        }
    }
    QTest::newRow("three") << Found{none, 0.4, none, 3.0, 20.0} << Counts{0, 5, 0, 5, 5}
                           << Found{none, 0.4, none, 3.0, 20.0};
    // « hard » above « good »: the one of fewer answers takes the other's value.
    QTest::newRow("out of order") << Found{none, 0.3, 6.0, 2.0, 30.0} << Counts{0, 4, 3, 9, 4}
                                  << Found{none, 0.3, 2.0, 2.0, 30.0};
    QTest::newRow("no answer of it") << Found{none, 0.3, 1.0, 2.0, 30.0} << Counts{0, 4, 0, 9, 4}
                                     << Found{none, 0.3, none, 2.0, 30.0};
    QTest::newRow("past the bound") << Found{none, 0.3, 1.0, 2.0, 500.0} << Counts{0, 4, 4, 9, 4}
                                    << Found{none, 0.3, 1.0, 2.0, 100.0};
}

// The stabilities found stay, those missing come in between, all four from
// « again » to « easy » in order and within their bounds.
void CoreFitting::firstStabilitiesAreFilledInOrder() {
    QFETCH(Found, found);
    QFETCH(Counts, counts);
    QFETCH(Found, kept);
    const auto filled = fit::smoothedAndFilled(found, counts);
    QVERIFY(filled);
    for (int r = 1; r <= 4; ++r) {
        const double s = (*filled)[static_cast<std::size_t>(r - 1)];
        QVERIFY2(s >= kMinimumStability && s <= fit::kLargestFirstStability,
                 qPrintable(QString::number(r)));
        if (kept[static_cast<std::size_t>(r)])
            QVERIFY2(qFuzzyCompare(s, *kept[static_cast<std::size_t>(r)]),
                     qPrintable(QString::number(s)));
        if (r > 1)
            QVERIFY(s >= (*filled)[static_cast<std::size_t>(r - 2)]);
    }
    QVERIFY(!fit::smoothedAndFilled(Found{}, counts)); // none found: none to give
}

QTEST_GUILESS_MAIN(CoreFitting)
#include "core_fitting.moc"
