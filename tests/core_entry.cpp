// Answer entry in the training: typing rules, tiles, focus, criterion and judging.

#include "support/testsupport.h"
#include "training/rules.h"
#include "training/training.h"

#include <QtTest>

using namespace tirages;
using namespace tirages::training;
using test::answerRight;
using test::numberedEntries;
using test::wordEntries;

namespace {

// Tests the training's answer entry without a screen. It covers how typed text is folded to the
// list's spelling, how a threshold's leading number is read, how a TileRack lays a draw and swaps
// tiles on two clicks, and how a Training moves focus, colours boxes, limits answers to their
// draw's length and judges a box by its seconds as it loses focus. The helpers read tile captions
// and places, build a training under the seconds criterion and advance its stopwatch. Each test
// drives a Training through its event methods and then checks state() and screen().
QStringList captions(const TileRack& tiles) {
    QStringList out;
    for (int k = 0; k < kTiles; ++k)
        out << tiles.caption(k);
    return out;
}

// Reads the tiles from the training's state, so a test can compare them with the draw shown in a
// slot.
QStringList captions(const Training& t) {
    return captions(t.state().tiles);
}

// The place each tile stands at: place p is the home of tile p.
QList<int> places(const TileRack& tiles) {
    // One entry per tile index k, holding place(k); before any exchange this equals kHome.
    QList<int> out;
    for (int k = 0; k < kTiles; ++k)
        out << tiles.place(k);
    return out;
}

// The nine home places 0 to 8, one per tile of a rack of kTiles, which captions() shows to be
// nine.
const QList<int> kHome = {0, 1, 2, 3, 4, 5, 6, 7, 8};

// A training under the seconds criterion with threshold `threshold`, on a list
// of `count` numbered entries.
Training secondsTraining(const QString& threshold, int count = 40) {
    Training t(test::countingSeeds());
    // The first switch turns the default successes criterion to seconds. The threshold is edited
    // after it, because a switch resets the threshold to the criterion's default. Starting last
    // lets the stopwatch run from the first box; a switch during a series waits for the next box.
    t.switchCriterion();
    t.thresholdEdited(threshold);
    t.start(numberedEntries(count));
    return t;
}

// Each tick adds one second to secondsInBox. It stops at 32767, as stopwatchStopsAtItsLargestValue
// shows.
void ticks(Training& t, int count) {
    for (int i = 0; i < count; ++i)
        t.stopwatchTick();
}

} // namespace

class TestEntry : public QObject {
    Q_OBJECT

private slots:
    // As a French keyboard types them, and as a list may write them.
    void typedTextTakesTheListsSpelling_data() {
        // Each row pairs what is typed with what the training holds: accents dropped, ligatures
        // split into two capitals, and characters with no Latin letter under them kept as typed.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("held");
        QTest::newRow("a to z") << "azerty" << "AZERTY";
        QTest::newRow("capitals, digits, signs") << "Q7`{ -?" << "Q7`{ -?";
        QTest::newRow("e") << "éèêëÉÈÊË" << "EEEEEEEE";
        QTest::newRow("a, c") << "àâäÀÂçÇ" << "AAAAACC";
        QTest::newRow("i, o") << "îïÎÏôöÔ" << "IIIIOOO";
        QTest::newRow("u, y") << "ùûüÙÛÜÿŸ" << "UUUUUUYY";
        QTest::newRow("ligatures") << "œŒæÆ" << "OEOEAEAE";
        QTest::newRow("a word") << "dénommer" << "DENOMMER";
        QTest::newRow("no Latin letter under it") << "ß€ψ·" << "ß€ψ·";
    }
    void typedTextTakesTheListsSpelling() {
        QFETCH(QString, typed);
        QTEST(foldedText(typed), "held");
    }

    void numericValueReadsTheLeadingNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("integer") << "5" << 5.0;
        QTest::newRow("decimal point") << "4.5" << 4.5;
        // Empty text and letters both read as 0, so a threshold of "" or "abc" acts as zero.
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("leading blanks") << " 7" << 7.0;
        // The comma ends the number, as the blank does in "1 5", so only the first digit counts.
        QTest::newRow("decimal comma") << "1,5" << 1.0;
        QTest::newRow("trailing text") << "12 secondes" << 12.0;
        QTest::newRow("bare fraction") << ".25" << 0.25;
        QTest::newRow("negative") << "-2" << -2.0;
        QTest::newRow("blank inside") << "1 5" << 1.0;
    }
    void numericValueReadsTheLeadingNumber() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(numericValue(text), value);
    }

    // Characters go onto tiles from tile 0 in order, and the tiles past the draw are left with
    // empty captions.
    void placerlettresLaysUpToNineLetters() {
        TileRack t;
        t.layTiles("ABCDEFG");
        QCOMPARE(captions(t), (QStringList{"A", "B", "C", "D", "E", "F", "G", "", ""}));
        QCOMPARE(places(t), kHome);

        t.layTiles("ABCDEFGHI");
        QCOMPARE(captions(t).join(""), QStringLiteral("ABCDEFGHI"));

        // Nothing to lay: the tiles stay as they are.
        t.layTiles("");
        t.layTiles("+++");
        QCOMPARE(captions(t).join(""), QStringLiteral("ABCDEFGHI"));

        // "+" takes no tile, and ten characters with one "+" fit.
        t.layTiles("ABCDEFG+HI");
        QCOMPARE(captions(t).join(""), QStringLiteral("ABCDEFGHI"));
        t.layTiles("AEI+RS");
        QCOMPARE(captions(t), (QStringList{"A", "E", "I", "R", "S", "", "", "", ""}));

        // Blanks and signs take tiles like letters: " BRAVO! " has eight characters, so only the
        // ninth tile is empty.
        t.layTiles(" BRAVO! ");
        QCOMPARE(captions(t), (QStringList{" ", "B", "R", "A", "V", "O", "!", " ", ""}));
    }

    // A draw of ten letters or more gets a tile a letter, every tile at home;
    // one too long for a row leaves none of the last draw's letters.
    void aLongerDrawGetsATileALetter() {
        TileRack t;
        t.layTiles("ABCDEFGHI");
        t.click(0);
        t.click(8);
        // Letters are counted without '+'. The rack has kTiles tiles at least and grows to the
        // number of letters. Past kMostTiles it falls back to kTiles empty tiles. "AEI" comes last
        // to show that a short draw after a long one shrinks the rack again, and the earlier swap
        // of tiles 0 and 8 is undone by each draw.
        for (const QString draw : {"DEEMNOR+MT", "ACDEGHILRUV", "ABCDEFG+HIJKLMNO",
                                   "ABCDEFGHIJKLMNOP", "AEI"}) {
            t.layTiles(draw);
            const QString letters = QString(draw).remove(u'+');
            const bool tooLong = letters.size() > kMostTiles;
            QCOMPARE(t.count(), tooLong ? kTiles : std::max(kTiles, static_cast<int>(letters.size())));
            QStringList shown;
            for (int k = 0; k < t.count(); ++k) {
                shown << t.caption(k);
                QCOMPARE(t.place(k), k);
            }
            QCOMPARE(shown.join(""), tooLong ? QString() : letters);
        }
    }

    void tilesExchangeOnTheSecondClick() {
        TileRack t;
        t.layTiles("ABCDEFGHI");
        // The first click only selects the tile. The second click on another tile swaps the two
        // places and clears the selection, while each caption stays with its tile.
        t.click(2);
        QCOMPARE(t.selected(), 2);
        QCOMPARE(places(t), kHome);
        t.click(5);
        QCOMPARE(t.selected(), -1);
        QCOMPARE(t.place(2), 5);
        QCOMPARE(t.place(5), 2);
        QCOMPARE(t.caption(2), QStringLiteral("C"));

        // The same tile twice only clears the selection.
        t.layTiles("ABCDEFGHI");
        t.click(4);
        t.click(4);
        QCOMPARE(t.selected(), -1);
        QCOMPARE(places(t), kHome);

        // A tile beyond a shorter draw keeps the place an exchange gave it.
        t.click(1);
        t.click(8);
        // Tile 1 lies within the new draw and goes home, so tiles 1 and 8 both report place 1.
        t.layTiles("ABCDE");
        QCOMPARE(places(t).mid(0, 5), kHome.mid(0, 5));
        QCOMPARE(t.place(8), 1);
        QCOMPARE(t.place(1), 1);
        QVERIFY(t.caption(8).isEmpty());
    }

    void aSelectionSurvivesANewDraw() {
        Training t(test::countingSeeds());
        t.start(wordEntries({"ABC", "DEF"}));
        // Tile 0 was selected before nextBox laid new letters, and clicking tile 2 still completes
        // the exchange.
        t.tileClicked(0);
        t.nextBox(); // focus to slot 1: new letters on the tiles
        t.tileClicked(2);
        QCOMPARE(t.screen().tiles[0].place, 2);
        QCOMPARE(t.screen().tiles[2].place, 0);
    }

    void aTileClickKeepsTheCurrentSlotMarked() {
        Training t(test::countingSeeds());
        t.start(numberedEntries(40));
        // Focus passing to a tile paints box 3 as unfocused. The tile click then marks it current
        // again: its answer box turns yellow and its draw box stays cyan.
        t.answerFocused(3);
        t.otherControlFocused(); // the tile takes the focus
        QCOMPARE(t.screen().slotViews[3].typedColour, Colour::LightOrange);
        t.tileClicked(0);
        QCOMPARE(t.screen().slotViews[3].drawColour, Colour::LightCyan);
        QCOMPARE(t.screen().slotViews[3].typedColour, Colour::LightYellow);
    }

    void answersAreNoLongerThanTheirDraw() {
        Training t(test::countingSeeds());
        t.start(wordEntries({"ABCDEFG", "ABC"}));
        // The slots are found by their draw, since the order of a series depends on its seed.
        const int seven = test::slotShowing(t, "ABCDEFG");
        const int three = test::slotShowing(t, "ABC");
        test::EffectCounter effects(t);

        // One character over a seven-letter draw: the answer is cut back to seven and one beep
        // sounds.
        t.answerEdited(seven, "ABCDEFGH");
        QCOMPARE(t.screen().slotViews[seven].typed, QStringLiteral("ABCDEFG"));
        QCOMPARE(effects.beeps(), 1);

        // The last character goes, wherever the new one was typed.
        t.answerEdited(three, "AZBC");
        QCOMPARE(t.screen().slotViews[three].typed, QStringLiteral("AZB"));
        QCOMPARE(effects.beeps(), 2);

        // Two characters over a three-letter draw: both last ones go, one beep each, taking the
        // count from 2 to 4.
        t.answerEdited(three, "ABCDE");
        QCOMPARE(t.screen().slotViews[three].typed, QStringLiteral("ABC"));
        QCOMPARE(effects.beeps(), 4);

        // An empty slot takes nothing.
        t.answerEdited(5, "X");
        QVERIFY(t.screen().slotViews[5].typed.isEmpty());
        QCOMPARE(effects.beeps(), 5);

        // Within the limit: no beep.
        t.answerEdited(three, "AB");
        QCOMPARE(effects.beeps(), 5);

        // Blanks around an answer, pasted or typed (a no-break space, a tab),
        // are no part of it: nothing goes, and it is right.
        t.answerEdited(three, QStringLiteral("\u00A0\tABC "));
        // The leading no-break space and tab are dropped. The trailing blank stays in the box and
        // is not counted against the three letters, so no beep sounds.
        QCOMPARE(t.screen().slotViews[three].typed, QStringLiteral("ABC "));
        QCOMPARE(effects.beeps(), 5);
        // Lower case is folded to capitals before the length check, so seven letters fit exactly.
        t.answerEdited(seven, QStringLiteral(" abcdefg"));
        QCOMPARE(t.screen().slotViews[seven].typed, QStringLiteral("ABCDEFG"));
        t.correct();
        for (const auto& answer : t.lastSeries().answers)
            QVERIFY2(answer.right, qPrintable(answer.word.expected));
    }

    void gotFocusMarksTheSlotOnlyWhileASeriesRuns() {
        Training t(test::countingSeeds());
        t.start(wordEntries({"ABC", "DEFG", "HI"}));
        // Under the successes criterion, focusing a box marks it current: draw green, answer
        // yellow, other boxes cyan and orange, and the tiles show its draw.
        const int slot = test::slotShowing(t, "DEFG");
        t.answerFocused(slot);
        QCOMPARE(t.state().currentSlot, slot);
        QCOMPARE(t.screen().slotViews[slot].drawColour, Colour::LightGreen);
        QCOMPARE(t.screen().slotViews[slot].typedColour, Colour::LightYellow);
        QCOMPARE(t.screen().slotViews[0].drawColour, Colour::LightCyan);
        QCOMPARE(t.screen().slotViews[0].typedColour, Colour::LightOrange);
        QCOMPARE(captions(t).join(""), QStringLiteral("DEFG"));
        QVERIFY(!t.state().isRunning(Timer::Stopwatch)); // successes criterion

        // After the correction, focus still moves the current slot but leaves the colours the
        // correction painted.
        t.correct();
        const SlotView before = t.screen().slotViews[2];
        t.answerFocused(2);
        QCOMPARE(t.state().currentSlot, 2);
        QCOMPARE(t.screen().slotViews[2].drawColour, before.drawColour);
        QCOMPARE(t.screen().slotViews[2].typedColour, before.typedColour);
        // The draw box now shows the solution, and the tiles follow it.
        QCOMPARE(captions(t).join(""), t.screen().slotViews[2].draw);
    }

    void movesCycleThroughAllThirtyBoxes() {
        Training t(test::countingSeeds());
        t.start(numberedEntries(5));
        QCOMPARE(t.state().focus, 0);
        // Up from box 0 wraps to 29 and Down from 29 wraps to 0, with the current slot following.
        // Boxes beyond the five questions still take the focus.
        t.answerKeyDown(0, Key::Up);
        QCOMPARE(t.state().focus, 29);
        QCOMPARE(t.state().currentSlot, 29);
        t.answerKeyDown(29, Key::Down);
        QCOMPARE(t.state().focus, 0);
        t.answerFocused(29);
        // Enter in the last box wraps to box 0, as Down does.
        t.enterPressed();
        QCOMPARE(t.state().focus, 0);
        t.answerKeyDown(0, Key::Down);
        t.answerKeyDown(1, Key::Down);
        QCOMPARE(t.state().focus, 2);
        t.answerKeyDown(2, Key::Other);
        QCOMPARE(t.state().focus, 2);
    }

    void f12AndF8OnlyInTheirPhases() {
        Training t(test::countingSeeds());
        t.start(numberedEntries(40));
        const auto series = t.state().drill.slotQuestions();
        // F8 during a running series draws nothing new, and the correction stays enabled.
        t.answerKeyDown(0, Key::F8);
        QCOMPARE(t.state().drill.slotQuestions(), series);
        QVERIFY(t.screen().correctEnabled);

        // F12 corrects and counts one series. A second F12 in the same phase counts nothing more.
        t.answerKeyDown(0, Key::F12);
        QVERIFY(!t.screen().correctEnabled);
        QVERIFY(t.screen().newSeriesEnabled);
        QCOMPARE(t.state().seriesCount, 1);
        t.answerKeyDown(0, Key::F12);
        QCOMPARE(t.state().seriesCount, 1);

        t.answerKeyDown(0, Key::F8);
        QVERIFY(t.screen().correctEnabled);
        QVERIFY(t.state().drill.slotQuestions() != series);
    }

    void criterionSwitchesCaptionsAndPlaces() {
        Training t(test::countingSeeds());
        t.start(numberedEntries(40));
        // The timers are captured here to show that a criterion switch leaves the countdown and
        // the total as they were.
        const auto timers = std::make_tuple(t.state().isRunning(Timer::Countdown),
                                            t.state().isRunning(Timer::Total));
        t.switchCriterion();
        QCOMPARE(t.screen().criterionCaption, QStringLiteral("Eliminer un mot trouvé en moins de"));
        // A switch resets the threshold to the new criterion's default: 5 seconds, or 1 success.
        QCOMPARE(t.screen().threshold, QStringLiteral("5"));
        QCOMPARE(t.screen().criterion, Criterion::Seconds);
        QCOMPARE(t.screen().thresholdUnit, QStringLiteral("secondes."));
        QCOMPARE(t.state().drill.criterion(), Criterion::Seconds);
        QCOMPARE(std::make_tuple(t.state().isRunning(Timer::Countdown),
                                 t.state().isRunning(Timer::Total)),
                 timers);

        t.switchCriterion();
        QCOMPARE(t.screen().criterionCaption, QStringLiteral("Eliminer un mot après"));
        QCOMPARE(t.screen().threshold, QStringLiteral("1"));
        QCOMPARE(t.screen().criterion, Criterion::Successes);
        QCOMPARE(t.screen().thresholdUnit, QStringLiteral("réussites."));
        QCOMPARE(t.state().drill.criterion(), Criterion::Successes);
    }

    void stopwatchRunsOnlyUnderTheSecondsCriterion() {
        Training t = secondsTraining("5");
        QVERIFY(t.state().isRunning(Timer::Stopwatch));
        // Three ticks give 3 seconds. Focusing another box starts the count again from 0, and
        // focusing another control stops the stopwatch.
        ticks(t, 3);
        QCOMPARE(t.state().secondsInBox, 3);
        t.answerFocused(1);
        QCOMPARE(t.state().secondsInBox, 0);
        QVERIFY(t.state().isRunning(Timer::Stopwatch));
        t.otherControlFocused();
        QVERIFY(!t.state().isRunning(Timer::Stopwatch));

        // Switched while a box has the focus: the stopwatch waits for the next box.
        Training r(test::countingSeeds());
        r.start(numberedEntries(40));
        r.switchCriterion();
        QVERIFY(!r.state().isRunning(Timer::Stopwatch));
        r.answerFocused(1);
        QVERIFY(r.state().isRunning(Timer::Stopwatch));
    }

    void judgingAtFocusLoss_data() {
        QTest::addColumn<QString>("threshold");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("right");
        QTest::addColumn<FastVerdict>("verdict");
        // With "5", 4 seconds are fast and 5 are not, so the time must be strictly below the
        // threshold; "4.5" splits 4 from 5 the same way.
        QTest::newRow("5: fast at 4 ticks") << "5" << 4 << true << FastVerdict::InTime;
        QTest::newRow("5: slow at 5 ticks") << "5" << 5 << true << FastVerdict::Failed;
        QTest::newRow("4.5: fast at 4") << "4.5" << 4 << true << FastVerdict::InTime;
        QTest::newRow("4.5: slow at 5") << "4.5" << 5 << true << FastVerdict::Failed;
        // "0" and "" both read as 0, and no count of seconds is below 0, so no answer is ever
        // fast.
        QTest::newRow("0: never fast") << "0" << 0 << true << FastVerdict::Failed;
        QTest::newRow("empty: never fast") << "" << 0 << true << FastVerdict::Failed;
        // "D" is a wrong answer, and it fails however quick it was.
        QTest::newRow("wrong but fast") << "5" << 1 << false << FastVerdict::Failed;
    }
    void judgingAtFocusLoss() {
        QFETCH(QString, threshold);
        QFETCH(int, seconds);
        QFETCH(bool, right);
        QFETCH(FastVerdict, verdict);
        Training t = secondsTraining(threshold);
        if (right)
            answerRight(t, 0);
        else
            t.answerEdited(0, "D");
        ticks(t, seconds);
        t.answerFocused(1);
        // Leaving box 0 for box 1 judges box 0. The screen shows "OK" only for InTime, and box 0
        // is repainted as unfocused.
        QCOMPARE(t.state().drill.verdict(0), verdict);
        QCOMPARE(t.screen().judgement,
                 verdict == FastVerdict::InTime ? QStringLiteral("OK") : QStringLiteral("NO"));
        QCOMPARE(t.screen().slotViews[0].drawColour, Colour::LightCyan);
        QCOMPARE(t.screen().slotViews[0].typedColour, Colour::LightOrange);
    }

    void aFailedSlotStaysFailed() {
        Training t = secondsTraining("5");
        t.answerFocused(1); // slot 0 left empty: failed
        QCOMPARE(t.state().drill.verdict(0), FastVerdict::Failed);
        QCOMPARE(t.screen().judgement, QStringLiteral("NO"));
        t.answerFocused(2); // slot 1 left empty: failed
        t.answerFocused(0);
        answerRight(t, 0);
        t.answerFocused(3); // right and fast, but judged failed before
        QCOMPARE(t.state().drill.verdict(0), FastVerdict::Failed);
        QCOMPARE(t.screen().judgement, QStringLiteral("NO")); // unchanged
        // A slot found in time fails when judged again with a wrong answer.
        answerRight(t, 3);
        t.answerFocused(4);
        QCOMPARE(t.state().drill.verdict(3), FastVerdict::InTime);
        t.answerFocused(3);
        t.answerEdited(3, "S");
        t.answerFocused(4);
        QCOMPARE(t.state().drill.verdict(3), FastVerdict::Failed);
    }

    void successesCriterionNeverJudges() {
        Training t(test::countingSeeds());
        t.start(numberedEntries(40));
        answerRight(t, 0);
        t.answerFocused(1);
        QCOMPARE(t.state().drill.verdict(0), FastVerdict::NotJudged);
        QVERIFY(t.screen().judgement.isEmpty());
        QCOMPARE(t.screen().slotViews[0].typedColour, Colour::LightOrange);
    }

    void anEmptySlotIsNotJudged() {
        // With three questions, slot 3 shows no draw. It is not judged, unlike a shown slot left
        // empty, which fails.
        Training t = secondsTraining("5", 3);
        t.answerFocused(3);
        answerRight(t, 0);
        t.answerFocused(4); // leaves an empty slot
        QCOMPARE(t.state().drill.verdict(3), FastVerdict::NotJudged);
        QCOMPARE(t.screen().slotViews[3].drawColour, Colour::LightCyan);
        QCOMPARE(t.screen().slotViews[3].typedColour, Colour::LightOrange);
    }

    void aNewSeriesDoesNotJudgeTheBoxItLeaves() {
        Training t = secondsTraining("5");
        // Box 7 has the focus when the series is corrected.
        t.answerFocused(7);
        t.correct();
        const QString judgement = t.screen().judgement;
        // A new series sends the focus to box 0 without judging box 7, and keeps the judgement
        // text the correction left.
        t.newSeries();
        QCOMPARE(t.state().focus, 0);
        QCOMPARE(t.state().drill.verdict(7), FastVerdict::NotJudged);
        QCOMPARE(t.screen().judgement, judgement);
        QCOMPARE(t.screen().slotViews[0].typedColour, Colour::LightYellow);
    }

    void aNewSeriesFromTheFirstBoxPaintsItAnew() {
        Training t = secondsTraining("5");
        // Box 0 was left empty, and the correction paints its answer light red.
        t.correct(); // focus still in box 0
        QCOMPARE(t.screen().slotViews[0].typedColour, Colour::LightRed);
        // F8 draws a new series: box 0 is painted current again, the stopwatch restarts and the
        // tiles show box 0's draw.
        t.answerKeyDown(0, Key::F8);
        QCOMPARE(t.screen().slotViews[0].typedColour, Colour::LightYellow);
        QCOMPARE(t.screen().slotViews[1].typedColour, Colour::LightOrange);
        QCOMPARE(t.screen().slotViews[1].drawColour, Colour::LightCyan);
        QVERIFY(t.state().isRunning(Timer::Stopwatch));
        QCOMPARE(captions(t).join(""), t.screen().slotViews[0].draw);
    }

    void stopwatchStopsAtItsLargestValue() {
        Training t = secondsTraining("5");
        // 40000 ticks stop at 32767, the largest qint16, rather than wrapping to a negative count.
        ticks(t, 40000);
        QCOMPARE(t.state().secondsInBox, 32767);
        // 32767 seconds are far above the threshold of 5, so leaving the box fails it.
        t.answerFocused(1);
        QCOMPARE(t.state().drill.verdict(0), FastVerdict::Failed);
    }
};

QTEST_GUILESS_MAIN(TestEntry)
#include "core_entry.moc"
