// The search box, the pause, the display options and the return to the launcher,
// in the training core.

#include "support/testsupport.h"
#include "training/training.h"

#include <QtTest>

using namespace tirages;
using namespace tirages::training;
using test::numberedEntries;
using test::wordEntries;

class TestOptions : public QObject {
    Q_OBJECT

private slots:
    // Focusing an answer and then another control leaves that box as the one the search box fills.
    // Enter then validates, so "DEFGH" lands as "DEFG" in the four-letter box, one beep is
    // counted, the search text empties, and focus moves on with the default button back to
    // NextBox.
    void validationFillsTheCurrentBoxAndMovesOn() {
        Training t(test::countingSeeds());
        t.start(wordEntries({"ABC", "DEFG"}));
        const int slot = test::slotShowing(t, "DEFG");
        // The counter starts after the setup, so the single beep checked below comes from the
        // validation steps alone.
        test::EffectCounter effects(t);
        t.answerFocused(slot);
        t.otherControlFocused(); // into the search box
        t.searchBoxClicked();
        QCOMPARE(t.screen().defaultButton, DefaultButton::Validate);
        QCOMPARE(t.screen().slotViews[slot].typedColour, Colour::LightYellow);
        t.searchEdited("DEFGH");
        t.enterPressed();
        QCOMPARE(t.screen().slotViews[slot].typed, QStringLiteral("DEFG"));
        QCOMPARE(effects.beeps(), 1);
        QVERIFY(t.screen().searchText.isEmpty());
        QCOMPARE(t.state().focus, slot + 1);
        QCOMPARE(t.screen().defaultButton, DefaultButton::NextBox);
    }

    // Box 29 is taken as the last box here, so validating from it sends focus round to box 0
    // rather than on to 30.
    void validationFromTheLastBoxGoesToTheFirst() {
        Training t(test::countingSeeds());
        t.start(numberedEntries(40));
        t.answerFocused(29);
        t.otherControlFocused();
        t.searchEdited("S1");
        t.validate();
        QCOMPARE(t.screen().slotViews[29].typed, QStringLiteral("S1"));
        QCOMPARE(t.state().focus, 0);
        // An empty validation empties the box.
        t.answerFocused(29);
        t.otherControlFocused();
        t.validate();
        QVERIFY(t.screen().slotViews[29].typed.isEmpty());
    }

    // Under the switched criterion, a verdict that is already Failed stays Failed even when the
    // right word is validated afterwards.
    void validationAfterAFailedJudgingStaysFailed() {
        Training t(test::countingSeeds());
        t.switchCriterion();
        t.start(numberedEntries(40));
        t.otherControlFocused(); // the click into the search box judges the empty box 0
        t.searchBoxClicked();
        QCOMPARE(t.state().drill.verdict(0), FastVerdict::Failed);
        // Box 0's own expected word is typed, looked up through the question that slot shows, so
        // the verdict is checked against a correct answer.
        t.searchEdited(t.state().expectedWords()[t.state().drill.slotQuestions()[0]]);
        t.validate();
        QCOMPARE(t.state().drill.verdict(0), FastVerdict::Failed);
    }

    void pauseStopsTheClocksAndLocksTheAnswers() {
        Training t(test::countingSeeds());
        t.start(numberedEntries(40));
        t.togglePause();
        QCOMPARE(t.screen().pauseCaption, QStringLiteral("Reprendre"));
        QVERIFY(!t.state().isRunning(Timer::Countdown) && !t.state().isRunning(Timer::Total));
        QVERIFY(!t.screen().searchEnabled);
        QVERIFY(t.screen().answersReadOnly);
        // It is made after pausing, so the one countdown start it counts belongs to the resume.
        test::EffectCounter effects(t);
        t.togglePause();
        QCOMPARE(t.screen().pauseCaption, QStringLiteral("Pause"));
        QVERIFY(t.state().isRunning(Timer::Countdown) && t.state().isRunning(Timer::Total));
        QCOMPARE(effects.starts(Timer::Countdown), 1);
        QVERIFY(t.screen().searchEnabled && !t.screen().answersReadOnly);
    }

    // Once F12 has run the correction during the pause, resuming restarts only the total clock. A
    // new series started while paused runs both clocks yet keeps the pause caption and read-only
    // answers.
    void resumingAfterTheCorrectionLeavesTheCountdownStopped() {
        Training t(test::countingSeeds());
        t.start(numberedEntries(40));
        t.togglePause();
        t.answerKeyDown(0, Key::F12);
        QVERIFY(!t.screen().correctEnabled);
        t.togglePause();
        QVERIFY(!t.state().isRunning(Timer::Countdown));
        QVERIFY(t.state().isRunning(Timer::Total));
        // A new series while paused keeps the pause.
        t.togglePause();
        t.newSeries();
        QVERIFY(t.state().isRunning(Timer::Countdown) && t.state().isRunning(Timer::Total));
        QCOMPARE(t.screen().pauseCaption, QStringLiteral("Reprendre"));
        QVERIFY(t.screen().answersReadOnly);
    }

    // Each row pairs a click count with the expected fonts and step number. The step runs 1 to 7,
    // then back to 1. With no click both fonts are empty. The answer font stays empty until the
    // sixth click and then takes the draw font, so after eight clicks the draws use the first
    // step's font while answers keep the seventh's.
    void fontCycle_data() {
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QString>("draws");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QString>("fontNumber");
        QTest::newRow("none") << 0 << ""
                              << ""
                              << "1";
        QTest::newRow("one") << 1 << "Georgia"
                             << ""
                             << "2";
        QTest::newRow("five") << 5 << "Arial"
                              << ""
                              << "6";
        QTest::newRow("six") << 6 << "Abadi MT Condensed Light"
                             << "Abadi MT Condensed Light"
                             << "7";
        QTest::newRow("seven") << 7 << "MS Sans Serif"
                               << "MS Sans Serif"
                               << "1";
        QTest::newRow("eight") << 8 << "Georgia"
                               << "MS Sans Serif"
                               << "2";
    }
    void fontCycle() {
        QFETCH(int, clicks);
        QFETCH(QString, draws);
        QFETCH(QString, answers);
        QFETCH(QString, fontNumber);
        Training t(test::countingSeeds());
        for (int i = 0; i < clicks; ++i)
            t.cycleFont();
        QCOMPARE(t.screen().drawFont, draws);
        QCOMPARE(t.screen().answerFont, answers);
        QCOMPARE(t.screen().fontNumber, fontNumber);
        // The stored next step, printed as a number, must match the number shown on screen.
        QCOMPARE(QString::number(t.state().nextFontStep), fontNumber);
    }

    // A one-word series is finished, its font changed and a tile picked before going back. The
    // return then empties the tile selection and the series count, while the font step, the pause
    // and the last score stay.
    void sommaireResetsTheCountersOnly() {
        Training t(test::countingSeeds());
        t.start(wordEntries({"AB"}));
        t.cycleFont();
        t.togglePause();
        t.answerEdited(0, "AB");
        t.correct(); // the end: BRAVO
        t.tileClicked(3);
        t.backToLauncher();
        QCOMPARE(t.screen().tileColour, Colour::LightBlue);
        // 240 seconds is the full countdown, shown as "4:00" once used up.
        QCOMPARE(t.state().secondsLeft, 240);
        QCOMPARE(t.state().totalSeconds, 0);
        QCOMPARE(t.state().tiles.selected(), -1);
        QCOMPARE(t.state().seriesCount, 0);
        QCOMPARE(t.screen().seriesDone, QStringLiteral("0 série déjà réalisée."));
        // Kept: fonts, pause, scores of the last series.
        QCOMPARE(t.state().nextFontStep, 2);
        QCOMPARE(t.screen().pauseCaption, QStringLiteral("Reprendre"));
        QCOMPARE(t.screen().score, QStringLiteral("1/1"));
    }

    // After 100 of the 240 seconds, the return leaves both clocks running. The next 240 ticks
    // outlast the 140 left, so the series ends on its own with 4:00 used and is counted.
    void sommaireLeavesARunningSeriesToItsCountdown() {
        Training t(test::countingSeeds());
        t.start(numberedEntries(40));
        for (int i = 0; i < 100; ++i)
            t.countdownTick();
        t.backToLauncher();
        QVERIFY(t.state().isRunning(Timer::Countdown) && t.state().isRunning(Timer::Total));
        for (int i = 0; i < 240; ++i)
            t.countdownTick();
        QVERIFY(!t.screen().correctEnabled);
        QCOMPARE(t.screen().timeUsed, QStringLiteral("4:00"));
        QCOMPARE(t.state().seriesCount, 1);
    }
};

// It runs the test slots without a GUI application; the moc include is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_GUILESS_MAIN(TestOptions)
#include "core_options.moc"
