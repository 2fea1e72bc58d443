// The drill without a screen: the series drawn, elimination by successes or
// by speed, the record of a series, the questions loaded.

#include "training/drill.h"

#include <QtTest>
#include <set>

using namespace tirages::training;

Q_DECLARE_METATYPE(Criterion)

namespace {

QList<Question> numbered(int count) {
    QList<Question> questions;
    for (int i = 0; i < count; ++i)
        questions.append({QStringLiteral("D%1").arg(i), {QStringLiteral("W%1").arg(i)}, {i + 1}});
    return questions;
}

// A series drawn and corrected, the questions of these draws answered right.
void seriesFinding(Drill& drill, const QStringList& draws, quint64 seed = 1) {
    drill.drawSeries(seed);
    std::array<QString, kSlots> typed;
    for (int slot = 0; slot < shownCount(drill); ++slot) {
        if (draws.contains(drill.questionIn(slot).draw))
            typed[std::size_t(slot)] = drill.questionIn(slot).words.join(u' ');
    }
    drill.correct(typed, {}, 10);
}

QStringList drawsOf(const Drill& drill) {
    QStringList draws;
    for (const Question& question : drill.questions())
        draws << question.draw;
    return draws;
}

} // namespace

class TestDrill : public QObject {
    Q_OBJECT

private slots:
    void aSeriesDrawsDistinctQuestions() {
        Drill drill;
        drill.load(numbered(40));
        drill.drawSeries(7);
        const auto first = drill.slotQuestions();
        QCOMPARE(std::set<qint16>(first.begin(), first.end()).size(), std::size_t(kSlots));
        drill.drawSeries(7);
        QCOMPARE(drill.slotQuestions(), first); // a seed, a series
        drill.load(numbered(4));
        drill.drawSeries(8);
        QCOMPARE(shownCount(drill), 4);
        QCOMPARE(drill.slotQuestions()[4], qint16(-1));
    }

    // One question answered in a box held `seconds`, judged as it leaves the
    // box (under the seconds criterion), then corrected.
    void aQuestionLeavesByItsCriterion_data() {
        QTest::addColumn<Criterion>("criterion");
        QTest::addColumn<QString>("threshold");
        QTest::addColumn<int>("successesBefore");
        QTest::addColumn<QStringList>("typedOnLeaving"); // each time the box is left
        QTest::addColumn<bool>("leaves");
        const auto S = Criterion::Successes;
        const auto T = Criterion::Seconds;
        QTest::newRow("first success of 2") << S << "2" << 0 << QStringList{"W0"} << false;
        QTest::newRow("second success of 2") << S << "2" << 1 << QStringList{"W0"} << true;
        QTest::newRow("wrong") << S << "1" << 0 << QStringList{"X"} << false;
        QTest::newRow("threshold 0") << S << "0" << 0 << QStringList{"W0"} << true;
        QTest::newRow("no threshold") << S << "" << 0 << QStringList{"W0"} << true;
        QTest::newRow("threshold not a number") << S << "abc" << 0 << QStringList{"W0"} << true;
        QTest::newRow("in time") << T << "5" << 0 << QStringList{"W0"} << true;
        QTest::newRow("too slow") << T << "2" << 0 << QStringList{"W0"} << false;
        QTest::newRow("right after a failure") << T << "5" << 0 << QStringList{"X", "W0"} << false;
    }
    void aQuestionLeavesByItsCriterion() {
        QFETCH(Criterion, criterion);
        QFETCH(QString, threshold);
        QFETCH(int, successesBefore);
        QFETCH(QStringList, typedOnLeaving);
        QFETCH(bool, leaves);
        QList<Question> questions = numbered(2);
        questions[0].successes = successesBefore;
        Drill drill;
        drill.load(questions);
        drill.setCriterion(criterion, threshold);
        drill.drawSeries(1);
        const int slot = drill.slotQuestions()[0] == 0 ? 0 : 1;
        Judgement light = Judgement::None;
        for (const QString& typed : typedOnLeaving) // three seconds in the box each time
            light = drill.judgeInTime(slot, typed, 3);
        if (criterion == Criterion::Seconds)
            QCOMPARE(light == Judgement::Ok, leaves);
        std::array<QString, kSlots> typed;
        typed[std::size_t(slot)] = typedOnLeaving.last();
        const SeriesOutcome outcome = drill.correct(typed, {}, 30);
        QCOMPARE(outcome.found, qint16(typedOnLeaving.last() == "W0"));
        QCOMPARE(drill.questions().size(), leaves ? 1 : 2);
        QCOMPARE(drill.lastSeries().questions.size(), 2);
    }

    // Each word its own answer; the box's seconds shared among the words typed.
    void aSeriesIsRecordedWordByWord() {
        Drill drill;
        drill.load({{QStringLiteral("AEINRST?"), {"ENTRAIS", "TRAINES", "SATINER"}, {1, 2, 3}}});
        drill.drawSeries(1);
        std::array<QString, kSlots> typed{QStringLiteral("TRAINES ENTRAIS RIEN")};
        std::array<qint32, kSlots> seconds{9};
        const SeriesOutcome outcome = drill.correct(typed, seconds, 12);
        QCOMPARE(outcome.wordsFound, 2);
        QCOMPARE(outcome.markings[0].extra, QStringList{"RIEN"});
        const SeriesRecord& series = drill.lastSeries();
        QCOMPARE(series.secondsUsed, 12);
        QCOMPARE(series.answers.size(), 3);
        QCOMPARE(series.answers[0].right, true);
        QCOMPARE(series.answers[0].seconds, 3); // 9 seconds for three words typed
        QCOMPARE(series.answers[2].right, false);
        QCOMPARE(series.answers[2].seconds, 9);
        QCOMPARE(series.answers[2].line, 3);
    }

    // After the correction the player turns a box's review: a question
    // missed, « Je le savais »; one found (every word of it), « À revoir »;
    // turned again, as answered. A box that showed nothing has none.
    void theReviewOfABoxCanBeTurned() {
        Drill drill;
        drill.load({{QStringLiteral("AEINRST?"), {"ENTRAIS", "TRAINES"}, {1, 2}},
                    {QStringLiteral("ABERR"), {"ARBRE"}, {3}}});
        drill.drawSeries(1);
        const int found = drill.questionIn(0).draw == QStringLiteral("ABERR") ? 0 : 1;
        std::array<QString, kSlots> typed;
        typed[std::size_t(found)] = QStringLiteral("ARBRE");
        typed[std::size_t(1 - found)] = QStringLiteral("TRAINES"); // one word of two
        drill.correct(typed, {}, 10);
        auto recalls = [&] {
            QList<Recall> all;
            for (const SeriesRecord::Answer& answer : drill.lastSeries().answers)
                all << answer.recall;
            return all;
        };
        QVERIFY(drill.turnRecall(found));
        QCOMPARE(drill.recallOf(found), Recall::ToReview);
        QVERIFY(drill.turnRecall(1 - found));
        QCOMPARE(drill.recallOf(1 - found), Recall::Known); // both its words
        QCOMPARE(recalls().count(Recall::Known), 2);
        QVERIFY(drill.turnRecall(found));
        QCOMPARE(drill.recallOf(found), Recall::AsAnswered);
        QVERIFY(!drill.turnRecall(2));
        QVERIFY(!drill.turnRecall(-1));
        // The next series starts as answered.
        drill.drawSeries(2);
        drill.correct({}, {}, 10);
        QCOMPARE(recalls().count(Recall::AsAnswered), recalls().size());
    }

    // The questions left keep their order and their successes.
    void whatIsLeftKeepsItsOrder() {
        QList<Question> questions;
        for (const char* draw : {"A", "B", "C", "D", "E"})
            questions.append({draw, {draw}, {1}});
        Drill drill;
        drill.load(questions);
        drill.setCriterion(drill.criterion(), "3");
        seriesFinding(drill, {"A", "B", "C", "D", "E"});
        seriesFinding(drill, {"C", "D", "E"});
        seriesFinding(drill, {"C", "D"});
        QCOMPARE(drawsOf(drill), (QStringList{"A", "B", "E"}));
        QCOMPARE(drill.questions()[2].successes, 2);
    }

    // A question of no word is dropped; one of no draw leaves at the first
    // correction; the last one going finishes the list.
    void whatCannotBeAskedGoes() {
        Drill drill;
        drill.load({{QString(), {"MOT"}, {1}}, {QStringLiteral("AB"), {QString()}, {2}},
                    {QStringLiteral("EMOT"), {"MOTE"}, {3}}});
        QCOMPARE(drill.questions().size(), 2);
        seriesFinding(drill, {"EMOT"});
        QVERIFY(drill.questions().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDrill)
#include "core_drill.moc"
