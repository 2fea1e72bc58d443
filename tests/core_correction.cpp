// Correcting a series as the screen shows it: judging, the list shortened,
// its end, the clocks. What the drill decides is tested in core_drill.

#include "support/testsupport.h"
#include "training/rules.h"
#include "training/training.h"

#include <QtTest>

using namespace tirages;
using namespace tirages::training;
using test::answerRight;
using test::numberedEntries;
using test::slotShowing;
using test::wordEntries;

namespace {

// slotShowing picks the slot for each word, so the words can be given in any order.
void answerWords(Training& t, const QStringList& words) {
    for (const QString& word : words)
        answerRight(t, slotShowing(t, word));
}

// A training on `entries` with threshold `threshold` under the successes criterion.
Training successes(const lists::ListContent& entries, const QString& threshold = "1") {
    // thresholdEdited keeps the drill's criterion and changes only its text, so this helper relies
    // on a fresh Training being under successes. It sets the threshold before start so that the
    // first series is drawn with it.
    Training t(test::countingSeeds());
    t.thresholdEdited(threshold);
    t.start(entries);
    return t;
}

} // namespace

class TestCorrection : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the words answered right at threshold 1 and the draws that must remain, in
    // list order. Between them the rows cover removal at the end, at the start, of two neighbours,
    // and of nothing.
    void compactionCases_data() {
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("last entry") << QStringList{"E"} << QStringList{"A", "B", "C", "D"};
        QTest::newRow("first entry") << QStringList{"A"} << QStringList{"B", "C", "D", "E"};
        QTest::newRow("two adjacent") << QStringList{"B", "C"} << QStringList{"A", "D", "E"};
        QTest::newRow("nothing") << QStringList{} << QStringList{"A", "B", "C", "D", "E"};
    }
    void compactionCases() {
        QFETCH(QStringList, found);
        QFETCH(QStringList, left);
        Training t = successes(wordEntries({"A", "B", "C", "D", "E"}));
        answerWords(t, found);
        // This is read before correct() so it can be checked as unchanged afterwards.
        const QString wordsLeftShown = t.screen().wordsLeftShown;
        t.correct();
        QCOMPARE(t.state().draws(), left);
        QCOMPARE(t.state().entryCount(), left.size());
        QCOMPARE(t.screen().wordsLeftShown, wordsLeftShown); // written by the next set-up only
        // Entries remain in every row, so F8 must stay available after the correction.
        QVERIFY(t.screen().newSeriesEnabled);
    }

    // Both entries are answered right at threshold 1, so the correction removes them all and the
    // end-of-list look takes over: every timer stopped, red total, light red tiles.
    void aCorrectionThatEmptiesTheListEndsTheTraining() {
        Training t = successes(wordEntries({"AB", "CDE"}));
        answerWords(t, {"AB", "CDE"});
        t.correct();
        const ScreenView screen = t.screen();
        const TrainingState& s = t.state();
        QCOMPARE(t.state().entryCount(), 0);
        QVERIFY(!s.isRunning(Timer::Countdown) && !s.isRunning(Timer::Total) &&
                !s.isRunning(Timer::Stopwatch));
        QCOMPARE(screen.totalColour, Colour::Red);
        QCOMPARE(screen.tileColour, Colour::LightRed);
        QCOMPARE(screen.wordsLeftShown, QStringLiteral("0"));
        QStringList tiles;
        for (const TileView& tile : screen.tiles)
            tiles << tile.caption;
        // The captions of all tiles are joined, empty ones included, so the end message is checked
        // across the whole row.
        QCOMPARE(tiles.join(""), QStringLiteral(" BRAVO! "));
        QVERIFY(!screen.newSeriesEnabled && !screen.correctEnabled);
        QCOMPARE(screen.score, QStringLiteral("2/2"));
        QVERIFY(screen.scoreVisible && screen.timeUsedVisible);
        QCOMPARE(screen.seriesDone, QStringLiteral("1 série(s) déjà réalisée(s)."));
        // F8 can no longer start a series.
        t.answerKeyDown(0, Key::F8);
        // F8 goes through answerKeyDown to newSeries; "Corriger" staying disabled shows that no
        // series was started.
        QVERIFY(!t.screen().correctEnabled);
    }

    void correctionShowsRightAndWrongAnswers() {
        // The threshold is 5, so the one right answer earns a success without eliminating
        // anything, and all three entries stay.
        Training t = successes(wordEntries({"ARBRE", "TABLE", "CHAT"}), "5");
        const int right = slotShowing(t, "ARBRE");
        const int wrong = slotShowing(t, "TABLE");
        const int empty = slotShowing(t, "CHAT");
        t.answerEdited(right, "ARBRE");
        t.answerEdited(wrong, "TABLO");
        t.correct();
        const auto views = t.screen().slotViews;
        QCOMPARE(views[right].typedColour, Colour::LightGreen);
        QVERIFY(!views[right].struckOut);
        QCOMPARE(views[wrong].typedColour, Colour::LightRed);
        QVERIFY(views[wrong].struckOut);
        QCOMPARE(views[wrong].typed, QStringLiteral("TABLO"));
        QCOMPARE(views[wrong].draw, QStringLiteral("TABLE"));
        QCOMPARE(views[wrong].drawColour, Colour::LightGreen);
        // A slot left empty is marked wrong without being crossed out, and its answer box shows
        // the draw rather than an empty text.
        QCOMPARE(views[empty].typedColour, Colour::LightRed);
        QVERIFY(!views[empty].struckOut);
        QCOMPARE(views[empty].typed, QStringLiteral("CHAT")); // the draw, here the word itself
        QCOMPARE(t.screen().score, QStringLiteral("1/3"));
        // Index 0 is ARBRE because the list keeps its order; its count is 1 and below the
        // threshold of 5.
        QCOMPARE(t.state().successCounts()[0], 1);
        // The correction stops only the countdown; the total clock keeps running into the next
        // series.
        QCOMPARE(t.screen().countdownColour, Colour::Red);
        QVERIFY(!t.state().isRunning(Timer::Countdown));
        QVERIFY(t.state().isRunning(Timer::Total));
    }

    void anEmptyAnswerShowsItsDrawAndTheSolution() {
        // The draw "ABERR" differs from its word "ARBRE", which shows that with nothing typed the
        // answer box takes the draw while the draw box takes the solution.
        Training t = successes({{"ABERR", "ARBRE"}});
        t.correct();
        QCOMPARE(t.screen().slotViews[0].typed, QStringLiteral("ABERR"));
        QCOMPARE(t.screen().slotViews[0].draw, QStringLiteral("ARBRE"));
    }

    // A list's word in small letters is the word the box types in capitals.
    void aListsWordIsJudgedInCapitals() {
        Training t = successes({{"ABERR", "arbre"}});
        t.answerEdited(0, "ARBRE");
        t.correct();
        QCOMPARE(t.screen().score, QStringLiteral("1/1"));
        QCOMPARE(t.state().entryCount(), 0);
    }

    void thirtyRightAnswersWithThresholdOne() {
        // The loop over kSlots and the score of 30/30 show that a series takes 30 of the 40
        // entries; at threshold 1 each right answer eliminates, leaving 10.
        Training t = successes(numberedEntries(40));
        for (int s = 0; s < kSlots; ++s)
            answerRight(t, s);
        t.correct();
        QCOMPARE(t.screen().score, QStringLiteral("30/30"));
        QCOMPARE(t.state().entryCount(), 10);
    }

    void secondsCriterionEliminatesWhatWasFoundInTime() {
        Training t(test::countingSeeds());
        t.switchCriterion(); // threshold 5 seconds
        t.start(numberedEntries(7));
        // Slot 0 found at once, and judged when the focus leaves it.
        answerRight(t, 0);
        t.answerFocused(1);
        // Slot 2 right but never left: counted, not eliminated.
        answerRight(t, 2);
        // Slot 6, the last shown, is judged by the correction itself.
        t.answerFocused(6);
        answerRight(t, 6);
        // The expected words are captured through slotQuestions before correct(), because the
        // correction removes eliminated entries and the indices no longer point to the same
        // questions.
        const QString zero = t.state().expectedWords()[t.state().drill.slotQuestions()[0]];
        const QString two = t.state().expectedWords()[t.state().drill.slotQuestions()[2]];
        const QString six = t.state().expectedWords()[t.state().drill.slotQuestions()[6]];
        t.correct();
        QCOMPARE(t.screen().score, QStringLiteral("3/7"));
        // 7 entries minus slots 0 and 6 leaves 5. Slot 2 counts in the score of 3 but, never
        // judged in time, it stays.
        QCOMPARE(t.state().entryCount(), 5);
        QVERIFY(!t.state().expectedWords().contains(zero));
        QVERIFY(t.state().expectedWords().contains(two));
        QVERIFY(!t.state().expectedWords().contains(six));
        // Under the seconds criterion the remaining entries keep a success count of 0.
        QCOMPARE(t.state().successCounts(), QList<qint32>(5, 0));
        QCOMPARE(t.screen().judgement, QStringLiteral("OK"));
    }

    void secondsCriterionKeepsAFailedSlotFailed() {
        Training t(test::countingSeeds());
        t.switchCriterion();
        t.start(numberedEntries(7));
        // The focus leaving slot 0 judges it with its empty box. The right answer typed there
        // later counts in the score of 1/7, yet nothing is eliminated.
        t.answerFocused(6); // slot 0 left empty: failed
        t.answerFocused(0);
        answerRight(t, 0);
        t.answerFocused(1);
        t.correct();
        QCOMPARE(t.state().entryCount(), 7);
        QCOMPARE(t.screen().score, QStringLiteral("1/7"));
    }

    void anEmptyListCorrectsToNothing() {
        // An empty list under the seconds criterion is treated as a finished list: score 0/0, no
        // judgement, end-coloured tiles, and no new series.
        Training t(test::countingSeeds());
        t.switchCriterion();
        t.start({});
        t.correct();
        QCOMPARE(t.screen().score, QStringLiteral("0/0"));
        QVERIFY(t.screen().judgement.isEmpty());
        QCOMPARE(t.screen().tileColour, Colour::LightRed);
        QVERIFY(!t.screen().newSeriesEnabled);
    }

    // Time used is the four minutes less the countdown text, in m:ss. For example, 2:35 is 155 s,
    // and 240 − 155 = 85 s gives 1:25; 0:59 gives 240 − 59 = 181 s, which is 3:01.
    void timeUsedFromTheCountdownText_data() {
        QTest::addColumn<QString>("countdownShown");
        QTest::addColumn<QString>("used");
        QTest::newRow("2:35") << "2:35"
                              << "1:25";
        QTest::newRow("3:00") << "3:00"
                              << "1:00";
        QTest::newRow("3:55") << "3:55"
                              << "0:05";
        QTest::newRow("0:59") << "0:59"
                              << "3:01";
        QTest::newRow("0:00") << "0:00"
                              << "4:00";
        QTest::newRow("4:00") << "4:00"
                              << "0:00";
        QTest::newRow("3:50") << "3:50"
                              << "0:10";
    }
    void timeUsedFromTheCountdownText() {
        QFETCH(QString, countdownShown);
        QFETCH(QString, used);
        QCOMPARE(timeUsed(countdownShown), used);
    }

    // countdownText is m:ss, while totalText is h:mm:ss with no cap on hours. For example, 400000
    // s is 111 h (399600 s) plus 400 s, so 111:06:40.
    void clockTexts() {
        QCOMPARE(countdownText(239), QStringLiteral("3:59"));
        QCOMPARE(countdownText(185), QStringLiteral("3:05"));
        QCOMPARE(countdownText(59), QStringLiteral("0:59"));
        QCOMPARE(countdownText(0), QStringLiteral("0:00"));
        QCOMPARE(totalText(59), QStringLiteral("0:00:59"));
        QCOMPARE(totalText(60), QStringLiteral("0:01:00"));
        QCOMPARE(totalText(3599), QStringLiteral("0:59:59"));
        QCOMPARE(totalText(3600), QStringLiteral("1:00:00"));
        QCOMPARE(totalText(36000), QStringLiteral("10:00:00"));
        QCOMPARE(totalText(400000), QStringLiteral("111:06:40"));
    }

    void totalClockTicksAcrossSeries() {
        // 3599 ticks bring the total to one second short of an hour. The correction between ticks
        // neither resets nor stops it, so the next tick rolls it over to 1:00:00.
        Training t = successes(numberedEntries(40));
        for (int i = 0; i < 3599; ++i)
            t.totalTick();
        QCOMPARE(t.screen().totalShown, QStringLiteral("0:59:59"));
        t.correct();
        t.totalTick();
        QCOMPARE(t.screen().totalShown, QStringLiteral("1:00:00"));
        QVERIFY(t.state().isRunning(Timer::Total));
    }

    void countdownCorrectsOnItsLastTick() {
        Training t = successes(numberedEntries(40));
        answerRight(t, 0);
        t.countdownTick();
        QCOMPARE(t.screen().countdownShown, QStringLiteral("3:59"));
        // Counting from 1, this loop and the first tick make 239 ticks, which leaves one second on
        // the clock.
        for (int i = 1; i < 239; ++i)
            t.countdownTick();
        QCOMPARE(t.screen().countdownShown, QStringLiteral("0:01"));
        QVERIFY(t.screen().correctEnabled);
        // The 240th tick reaches 0:00 and corrects the series itself: "Corriger" is disabled, the
        // countdown stops, 4:00 is recorded as used and the one right answer is scored.
        t.countdownTick();
        QCOMPARE(t.screen().countdownShown, QStringLiteral("0:00"));
        QVERIFY(!t.screen().correctEnabled);
        QVERIFY(!t.state().isRunning(Timer::Countdown));
        QCOMPARE(t.screen().timeUsed, QStringLiteral("4:00"));
        QCOMPARE(t.screen().score, QStringLiteral("1/30"));
        QCOMPARE(t.state().secondsLeft, 0);
    }

    void correctingInTheFirstSecondOfASeries() {
        Training t = successes(numberedEntries(40));
        // 240 ticks run the countdown out, which corrects the first series; the new series must
        // then start again at 4:00 and count 0:00 if corrected at once.
        for (int i = 0; i < 240; ++i)
            t.countdownTick();
        t.newSeries();
        QCOMPARE(t.screen().countdownShown, QStringLiteral("4:00"));
        t.correct();
        QCOMPARE(t.screen().timeUsed, QStringLiteral("0:00"));
        QCOMPARE(t.screen().score, QStringLiteral("0/30"));
    }

    void seriesCounterStopsAtItsLargestValue() {
        Training t = successes(numberedEntries(40));
        // 32770 correct and new-series cycles go past the range of the qint16 seriesCount; the
        // count must hold at 32767 instead of wrapping.
        for (int i = 0; i < 32770; ++i) {
            t.correct();
            t.newSeries();
        }
        QCOMPARE(t.state().seriesCount, 32767);
        QCOMPARE(t.screen().seriesDone, QStringLiteral("32767 série(s) déjà réalisée(s)."));
    }
};

// A GUI-less main is enough because Training drives no widget. The moc include is needed because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestCorrection)
#include "core_correction.moc"
