// The schedule of reviews: the reference sequences of ts-fsrs, the grades an
// answer gives, and one review a day.

#include "reviews/grades.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>
#include <cmath>

using namespace tirages::reviews;

// QTest runs each private slot as its own test function; a slot ending in _data supplies the rows
// for the slot of the same name without the suffix.
class CoreReviews : public QObject {
    Q_OBJECT

private slots:
    void matchesTheReferenceSequences();
    void gradesComeFromTheAnswerAndItsSeconds_data();
    void gradesComeFromTheAnswerAndItsSeconds();
    void onlyTheFirstReviewOfADayMovesTheCard();
    void fuzzSpreadsLongIntervalsOnly();
};

// Parses ISO 8601 with milliseconds and converts to UTC, so a time written with any offset in the
// vector file compares equal to the card's; an unparsable string gives an invalid QDateTime.
QDateTime utc(const QString& iso) {
    return QDateTime::fromString(iso, Qt::ISODateWithMs).toUTC();
}

void CoreReviews::matchesTheReferenceSequences() {
    QFile file(QStringLiteral(TIRAGES_TEST_DATA "/fsrs-vectors.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray sequences = QJsonDocument::fromJson(file.readAll())["sequences"].toArray();
    // At least 200 sequences keeps a truncated or emptied vector file from passing with few
    // checks.
    QVERIFY(sequences.size() >= 200);
    int steps = 0;
    for (qsizetype i = 0; i < sequences.size(); ++i) {
        const QJsonValue sequence = sequences[i];
        // Each sequence starts from a default Card, and each review's card is carried into the
        // next step, so every step is checked against the state left by all the earlier ones.
        Card card;
        for (const QJsonValue& value : sequence["steps"].toArray()) {
            const QJsonObject step = value.toObject();
            const QString where =
                QStringLiteral("sequence %1, review of %2").arg(i).arg(step["at"].toString());
            const Review done =
                review(card, static_cast<Grade>(step["grade"].toInt()), utc(step["at"].toString()));
            card = done.card;
            // Interval, due time, reps and lapses must match exactly, stability and difficulty
            // within 1e-6; on failure the card's values print to ten significant digits after the
            // sequence index and review time.
            QVERIFY2(done.scheduled && card.scheduledDays == step["interval"].toInt() &&
                         card.due == utc(step["due"].toString()) &&
                         qAbs(card.stability - step["stability"].toDouble()) < 1e-6 &&
                         qAbs(card.difficulty - step["difficulty"].toDouble()) < 1e-6 &&
                         card.reps == step["reps"].toInt() && card.lapses == step["lapses"].toInt(),
                     qPrintable(where + QStringLiteral(": %1 days, S %2, D %3")
                                            .arg(card.scheduledDays)
                                            .arg(card.stability, 0, 'g', 10)
                                            .arg(card.difficulty, 0, 'g', 10)));
            ++steps;
        }
    }
    // More than 1000 steps in all makes sure the sequences are not mostly empty.
    QVERIFY(steps > 1000);
}

// A wrong answer is Again whatever its time; a right one is Easy up to 5 s, Good from 6 to 20 s
// and Hard from 21 s. The rows sit on both sides of each boundary.
void CoreReviews::gradesComeFromTheAnswerAndItsSeconds_data() {
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<Grade>("grade");
    QTest::newRow("wrong at once") << false << 0 << Grade::Again;
    QTest::newRow("wrong, slow") << false << 240 << Grade::Again;
    QTest::newRow("right at once") << true << 0 << Grade::Easy;
    QTest::newRow("right in 5 s") << true << 5 << Grade::Easy;
    QTest::newRow("right in 6 s") << true << 6 << Grade::Good;
    QTest::newRow("right in 20 s") << true << 20 << Grade::Good;
    QTest::newRow("right in 21 s") << true << 21 << Grade::Hard;
    QTest::newRow("right after the whole series") << true << 240 << Grade::Hard;
}

void CoreReviews::gradesComeFromTheAnswerAndItsSeconds() {
    QFETCH(bool, right);
    QFETCH(int, seconds);
    QFETCH(Grade, grade);
    QCOMPARE(gradeOf(right, seconds), grade);
}

void CoreReviews::onlyTheFirstReviewOfADayMovesTheCard() {
    const QDateTime morning(QDate(2026, 12, 9), QTime(9, 0));
    const Card first = review(Card{}, Grade::Again, morning).card;
    QCOMPARE(first.due, morning.addDays(1));
    // Later the same day, and with the clock set back a week: recorded only.
    for (const QDateTime& at : {morning.addSecs(14 * 3600), morning.addDays(-7)}) {
        // The first time is 23:00 the same day; the second is dated a week before the review that
        // made first.
        const Review again = review(first, Grade::Easy, at);
        QVERIFY(!again.scheduled);
        QCOMPARE(again.card, first);
        QCOMPARE(again.elapsedDays, 0);
    }
    // Just after midnight is another day.
    const Review next = review(first, Grade::Good, QDateTime(QDate(2026, 12, 10), QTime(0, 5)));
    QVERIFY(next.scheduled);
    // 00:05 on 10 December is only 15 h 5 min after the 9:00 review, yet elapsedDays is 1: days
    // are counted by calendar date.
    QCOMPARE(next.elapsedDays, 1);
    QVERIFY(next.card.due > first.due);
    // reps is 2, not 4: the two same-day reviews above were not counted.
    QCOMPARE(next.card.reps, 2);

    // A card whose memory makes no sense starts again as new: a stability
    // that is no number, or a last review later than now while the card is
    // due (it would be due for ever).
    Card noNumber = first;
    noNumber.stability = std::nan("");
    Card reviewedLater = first;
    reviewedLater.lastReview = QDateTime(QDate(2199, 12, 31), QTime(0, 0));
    reviewedLater.due = QDateTime(QDate(1990, 1, 1), QTime(0, 0));
    for (const Card& broken : {noNumber, reviewedLater}) {
        const Card again = review(broken, Grade::Good, morning.addDays(3)).card;
        // A broken card is reviewed as a new one: its stability after Good equals a fresh card's,
        // and its due is counted from the review time, 3 + scheduledDays days after morning.
        QCOMPARE(again.stability, review(Card{}, Grade::Good, morning).card.stability);
        QCOMPARE(again.due, morning.addDays(3 + again.scheduledDays));
    }
    // What is no review leaves the card as it was.
    for (const int rating : {0, 5, 7, -3})
        QCOMPARE(review(first, static_cast<Grade>(rating), morning.addDays(3)).card, first);
    QCOMPARE(review(first, Grade::Good, QDateTime()).card, first);
}

void CoreReviews::fuzzSpreadsLongIntervalsOnly() {
    const QDateTime at(QDate(2026, 12, 9), QTime(9, 0), Qt::UTC);
    Card card = review(Card{}, Grade::Easy, at).card; // 8 days
    card = review(card, Grade::Easy, card.due).card;
    const qint32 plain = review(card, Grade::Good, card.due).card.scheduledDays;
    QRandomGenerator fuzz(7);
    QSet<qint32> seen;
    for (int i = 0; i < 200; ++i) {
        const qint32 days = review(card, Grade::Good, card.due, &fuzz).card.scheduledDays;
        // The spread allowed is the larger of 2 days and a tenth of plain: plain 15 allows 13 to
        // 17, plain 45 allows 41 to 49, since 45 / 10 is 4 in integer division.
        QVERIFY2(qAbs(days - plain) <= qMax(2, plain / 10), qPrintable(QString::number(days)));
        seen.insert(days);
    }
    // More than two distinct intervals in 200 draws shows the generator really changes the result.
    QVERIFY(seen.size() > 2);
    // A new question failed comes back the next day, fuzz or not.
    QCOMPARE(review(Card{}, Grade::Again, at, &fuzz).card.scheduledDays, 1);
}

// Builds main with a QCoreApplication and no GUI; the .moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(CoreReviews)
#include "core_reviews.moc"
