// Answering on the training screen through real keys and clicks.

#include "entry/fitting.h"
#include "support/controls.h"
#include "support/screenfixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>

using namespace tirages;
using namespace tirages::training;
using namespace tirages::test;

namespace {

// Four entries, so most slots stay empty; the tests rely on slots 20 and 25 showing nothing. The
// draws are 7, 3, 6 (its "+" counted) and 4 characters long.
const QStringList kList = {"ABCDEFG;GFEDCBA", "ABC;CBA", "EIPR+S;PRISE", "LMNO;MOLN"};

QString tileText(const screens::TrainingScreen& form) {
    QString text;
    // Captions in array order, which stays the same when tiles trade places on screen.
    for (const auto* tile : ui(form).Command1)
        text += tile->text();
    return text;
}

void typeChar(QWidget* box, int key, const QString& text) {
    // Sends the key with its text given, for letters such as é that keyClick cannot name by a
    // char.
    QTest::sendKeyEvent(QTest::Click, box, static_cast<Qt::Key>(key), text, Qt::NoModifier);
}

} // namespace

class TestAnswering : public QObject {
    Q_OBJECT

private slots:
    // As a French keyboard types them: é is the lists' E.
    void typedLettersBecomeCapitals() {
        ScreenFixture f(kList);
        // Lower case comes out as capitals, é as E, and the digit is kept; none of it beeps.
        auto* box = ui(f.form).solution[f.slotOf("ABCDEFG")];
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, 'a');
        typeChar(box, Qt::Key_Eacute, QStringLiteral("é"));
        QTest::keyClick(box, '7');
        QTest::keyClicks(box, "bc");
        QCOMPARE(box->text(), QStringLiteral("AE7BC"));
        QCOMPARE(f.beeps, 0);
    }

    void answersStopAtTheLengthOfTheirDraw() {
        ScreenFixture f(kList);
        auto* seven = ui(f.form).solution[f.slotOf("ABCDEFG")];
        QTest::mouseClick(seven, Qt::LeftButton);
        // Limit 7: the eighth letter is dropped with one beep.
        QTest::keyClicks(seven, "abcdefgh");
        QCOMPARE(seven->text(), QStringLiteral("ABCDEFG"));
        QCOMPARE(f.beeps, 1);

        // Z typed between A and B at the limit: the last letter goes.
        auto* three = ui(f.form).solution[f.slotOf("ABC")];
        QTest::mouseClick(three, Qt::LeftButton);
        QTest::keyClicks(three, "abc");
        // Home then Right leaves the cursor after A, so z makes AZBC, cut to AZB with the second
        // beep.
        QTest::keyClick(three, Qt::Key_Home);
        QTest::keyClick(three, Qt::Key_Right);
        QTest::keyClick(three, 'z');
        QCOMPARE(three->text(), QStringLiteral("AZB"));
        QCOMPARE(f.beeps, 2);

        // Pasted text is held as typed text is, and cut back one beep a letter.
        three->selectAll();
        QTest::keyClick(three, Qt::Key_Backspace);
        QApplication::clipboard()->setText(QStringLiteral("ABCDE"));
        // Into the emptied three-letter box, ABCDE keeps ABC; D and E beep once each, taking the
        // count from 2 to 4.
        QTest::keyClick(three, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(three->text(), QStringLiteral("ABC"));
        QCOMPARE(f.beeps, 4);
        three->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("xé"));
        // XE fits the limit and does not beep, as the count of 4 checked further on shows.
        QTest::keyClick(three, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(three->text(), QStringLiteral("XE"));

        // The draw "EIPR+S" counts its "+": six characters.
        auto* plus = ui(f.form).solution[f.slotOf("EIPR+S")];
        QTest::mouseClick(plus, Qt::LeftButton);
        // Six letters fill the six-character limit exactly: no beep.
        QTest::keyClicks(plus, "prises");
        QCOMPARE(plus->text(), QStringLiteral("PRISES"));
        QCOMPARE(f.beeps, 4);
    }

    void emptySlotsRefuseEveryCharacter() {
        ScreenFixture f(kList);
        auto* box = ui(f.form).solution[20];
        QTest::mouseClick(box, Qt::LeftButton);
        // The empty slot's limit is zero: a, b, 1 and é each beep once, four in all.
        QTest::keyClicks(box, "ab1");
        typeChar(box, Qt::Key_Eacute, QStringLiteral("é"));
        QVERIFY(box->text().isEmpty());
        QCOMPARE(f.beeps, 4);
    }

    void arrowsAndEnterCycleThroughTheBoxes() {
        ScreenFixture f(kList);
        const auto s = ui(f.form).solution;
        // Focus starts in the first box. Up from the first wraps to the last (29), Down from the
        // last wraps back, and Return and Enter both step forward.
        QCOMPARE(f.focused(), s[0]);
        QTest::keyClick(s[0], Qt::Key_Up);
        QCOMPARE(f.focused(), s[29]);
        QTest::keyClick(s[29], Qt::Key_Down);
        QCOMPARE(f.focused(), s[0]);
        QTest::keyClick(s[0], Qt::Key_Up);
        QTest::keyClick(s[29], Qt::Key_Return);
        QCOMPARE(f.focused(), s[0]);
        QTest::keyClick(s[0], Qt::Key_Enter);
        QCOMPARE(f.focused(), s[1]);
        QTest::keyClick(s[1], Qt::Key_Down);
        QCOMPARE(f.focused(), s[2]);
        // Moving by key also moves the training's current slot.
        QCOMPARE(f.form->training().state().currentSlot, 2);
        QTest::mouseClick(ui(f.form).Command2, Qt::LeftButton);
        // The Command2 click moves focus one box past the current slot, from 2 to 3.
        QCOMPARE(f.focused(), s[3]);
    }

    void f12AndF8WorkOnlyInTheirPhases() {
        ScreenFixture f(kList);
        auto* box = ui(f.form).solution[0];
        const QString draw = ui(f.form).tirage[0]->text();
        // While answering, F8 does nothing: correction stays enabled and the draw is unchanged.
        QTest::keyClick(box, Qt::Key_F8);
        QVERIFY(ui(f.form).corriger->isEnabled());
        QCOMPARE(ui(f.form).tirage[0]->text(), draw);

        // Shift+F12 corrects; a plain F12 in the correction phase leaves the series count at 1.
        QTest::keyClick(box, Qt::Key_F12, Qt::ShiftModifier);
        QVERIFY(!ui(f.form).corriger->isEnabled());
        QVERIFY(ui(f.form).restart->isEnabled());
        QCOMPARE(ui(f.form).nbseries->text(), QStringLiteral("1 série(s) déjà réalisée(s)."));
        QTest::keyClick(box, Qt::Key_F12);
        QCOMPARE(ui(f.form).nbseries->text(), QStringLiteral("1 série(s) déjà réalisée(s)."));

        // F9 turns the box's review, and the box itself shows it.
        QVERIFY(box->mark().isEmpty());
        QTest::keyClick(box, Qt::Key_F9);
        QCOMPARE(box->mark(), QStringLiteral("\u2713"));
        QVERIFY(box->toolTip().endsWith(QStringLiteral(" : Je le savais")));
        // A second F9 clears the mark again.
        QTest::keyClick(box, Qt::Key_F9);
        QVERIFY(box->mark().isEmpty());

        // F8 in the correction phase starts the next series with its boxes empty.
        QTest::keyClick(box, Qt::Key_F8);
        QVERIFY(ui(f.form).corriger->isEnabled());
        QVERIFY(!ui(f.form).restart->isEnabled());
        QVERIFY(ui(f.form).solution[0]->text().isEmpty());
    }

    // The longest answer right, then F9: the mark beside it, its letters
    // still whole in the room left.
    void aMarkedAnswerStaysWhole() {
        ScreenFixture f(kList);
        auto* seven = ui(f.form).solution[f.slotOf("ABCDEFG")];
        // Keys go straight to the widget, no click needed. The right answer, corrected, takes the
        // ↻ mark on F9.
        QTest::keyClicks(seven, "gfedcba");
        QTest::keyClick(seven, Qt::Key_F12);
        QTest::keyClick(seven, Qt::Key_F9);
        QCOMPARE(seven->mark(), QStringLiteral("\u21BB"));
        QVERIFY(seven->toolTip().endsWith(QStringLiteral(" : À revoir")));
        QCOMPARE(seven->text(), QStringLiteral("GFEDCBA"));
        // The mark takes a right text margin, yet the seven letters must still fit in the room
        // left.
        QVERIFY(seven->textMargins().right() > 0);
        QVERIFY(entry::fits(seven->font(), {seven->text()}, entry::textRoom(seven)));
    }

    void f8OnTheRestartButton() {
        ScreenFixture f(kList);
        QTest::mouseClick(ui(f.form).corriger, Qt::LeftButton);
        // F7 on the restart button leaves the phase as it is; F8 there starts the next series and
        // sends focus to the first box.
        QTest::keyClick(ui(f.form).restart, Qt::Key_F7);
        QVERIFY(ui(f.form).restart->isEnabled());
        QTest::keyClick(ui(f.form).restart, Qt::Key_F8);
        QVERIFY(!ui(f.form).restart->isEnabled());
        QVERIFY(ui(f.form).corriger->isEnabled());
        QCOMPARE(f.focused(), ui(f.form).solution[0]);
    }

    void theCurrentSlotIsMarkedAndItsDrawLaidOnTheTiles() {
        ScreenFixture f(kList);
        const int slot = f.slotOf("EIPR+S");
        QTest::mouseClick(ui(f.form).solution[slot], Qt::LeftButton);
        for (int s = 0; s < kSlots; ++s) {
            // Only the clicked slot is highlighted: its draw green and its answer yellow, all
            // others cyan and orange.
            QCOMPARE(f.colourOf(ui(f.form).tirage[s]), s == slot ? kLightGreen : kLightCyan);
            QCOMPARE(f.colourOf(ui(f.form).solution[s]), s == slot ? kLightYellow : kLightOrange);
        }
        // The tiles carry the draw's letters without its "+".
        QCOMPARE(tileText(*f.form), QStringLiteral("EIPRS"));
        QTest::mouseClick(ui(f.form).solution[f.slotOf("LMNO")], Qt::LeftButton);
        QCOMPARE(tileText(*f.form), QStringLiteral("LMNO"));
        // An empty slot leaves the tiles as they were.
        QTest::mouseClick(ui(f.form).solution[25], Qt::LeftButton);
        QCOMPARE(tileText(*f.form), QStringLiteral("LMNO"));
        QCOMPARE(f.colourOf(ui(f.form).solution[25]), kLightYellow);
    }

    void tilesExchangeUnderTheMouse() {
        ScreenFixture f(kList);
        QTest::mouseClick(ui(f.form).solution[f.slotOf("ABCDEFG")], Qt::LeftButton);
        auto* two = ui(f.form).Command1[2];
        auto* five = ui(f.form).Command1[5];
        const int twoX = two->x();
        const int fiveX = five->x();
        // Two clicks swap the tiles' x positions; captions stay, and index 2 of ABCDEFG is C.
        QTest::mouseClick(two, Qt::LeftButton);
        QTest::mouseClick(five, Qt::LeftButton);
        QCOMPARE(two->x(), fiveX);
        QCOMPARE(five->x(), twoX);
        QCOMPARE(two->text(), QStringLiteral("C"));
        // The answer box being worked on stays marked.
        const int slot = f.slotOf("ABCDEFG");
        // While the tiles are worked, the answer box stays yellow and its draw goes back to cyan.
        QCOMPARE(f.colourOf(ui(f.form).solution[slot]), kLightYellow);
        QCOMPARE(f.colourOf(ui(f.form).tirage[slot]), kLightCyan);
        // Back in the box: letters at home again.
        QTest::mouseClick(ui(f.form).solution[slot], Qt::LeftButton);
        QCOMPARE(two->x(), twoX);
    }

    void criterionButtonSwitchesCaptionsAndPlaces() {
        ScreenFixture f(kList);
        auto& form = *f.form;
        // Each click toggles the criterion between time (5 seconds) and successes (1). The
        // threshold box and the label after it move with the caption's width: 180 and 204 against
        // 120 and 144.
        QTest::mouseClick(ui(form).Command4, Qt::LeftButton);
        QCOMPARE(ui(form).Label5->text(), QStringLiteral("Eliminer un mot trouvé en moins de"));
        QCOMPARE(ui(form).seuiltxt->text(), QStringLiteral("5"));
        QCOMPARE(ui(form).seuiltxt->x(), 180);
        QCOMPARE(ui(form).Label6->text(), QStringLiteral("secondes."));
        QCOMPARE(ui(form).Label6->x(), 204);
        QTest::mouseClick(ui(form).Command4, Qt::LeftButton);
        QCOMPARE(ui(form).Label5->text(), QStringLiteral("Eliminer un mot après"));
        QCOMPARE(ui(form).seuiltxt->text(), QStringLiteral("1"));
        QCOMPARE(ui(form).seuiltxt->x(), 120);
        QCOMPARE(ui(form).Label6->text(), QStringLiteral("réussites."));
        QCOMPARE(ui(form).Label6->x(), 144);
    }

    void aFocusLossJudgesAgainstTheThreshold_data() {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("judgement");
        // With the 5-second threshold, four ticks before leaving the box judge it fast and five
        // judge it slow.
        QTest::newRow("4 ticks: fast") << 4 << "OK";
        QTest::newRow("5 ticks: slow") << 5 << "NO";
    }
    void aFocusLossJudgesAgainstTheThreshold() {
        QFETCH(int, ticks);
        QFETCH(QString, judgement);
        ScreenFixture f(kList);
        auto& form = *f.form;
        // The time criterion is chosen first, so that leaving the box is judged.
        QTest::mouseClick(ui(form).Command4, Qt::LeftButton);
        const int slot = f.slotOf("LMNO");
        QTest::mouseClick(ui(form).solution[slot], Qt::LeftButton);
        // Clicking the box starts its stopwatch; the ticks are then driven by hand rather than
        // waited for.
        QVERIFY(ui(form).Timer3->isActive());
        QTest::keyClicks(ui(form).solution[slot], "moln");
        for (int i = 0; i < ticks; ++i)
            form.stopwatchTick();
        // Down takes focus away, which is what triggers the judgement; the box then returns to the
        // unmarked orange.
        QTest::keyClick(ui(form).solution[slot], Qt::Key_Down);
        QCOMPARE(ui(form).voyant->text(), judgement);
        QCOMPARE(form.training().state().drill.verdict(slot),
                 judgement == "OK" ? FastVerdict::InTime : FastVerdict::Failed);
        QCOMPARE(f.colourOf(ui(form).solution[slot]), kLightOrange);
    }

    void switchingWindowsJudgesNothing() {
        ScreenFixture f(kList);
        auto& form = *f.form;
        QTest::mouseClick(ui(form).Command4, Qt::LeftButton);
        QTest::mouseClick(ui(form).solution[1], Qt::LeftButton);
        // Clicking box 0 makes it current; a judgement shown at this point is kept to be compared
        // after the window changes.
        QTest::mouseClick(ui(form).solution[0], Qt::LeftButton);
        const QString judgement = ui(form).voyant->text();
        form.stopwatchTick();

        QWidget other;
        other.setGeometry(700, 100, 100, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));

        // Losing and regaining activation keeps focus in box 0, judges nothing and leaves the
        // stopwatch at its one tick.
        QCOMPARE(f.focused(), ui(form).solution[0]);
        QCOMPARE(form.training().state().drill.verdict(0), FastVerdict::NotJudged);
        QCOMPARE(ui(form).voyant->text(), judgement);
        QCOMPARE(form.training().state().secondsInBox, 1); // not started again

        // Hidden and shown again: nothing judged either.
        form.hide();
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(form.training().state().drill.verdict(0), FastVerdict::NotJudged);
        QCOMPARE(form.training().state().secondsInBox, 1);
    }

    // A draw of three words, through the window with the mouse and the keys:
    // « Valider » adds a word, the line under the tiles shows the whole
    // answer, and the correction reaches the score, the box and the reader.
    void aDrawOfThreeWords() {
        // Three entries share the draw ACERT and show in one slot marked ×3; ABERR has a slot of
        // its own.
        ScreenFixture f({"ACERT;CARTE", "ABERR;ARBRE", "ACERT;ECART", "ACERT;TRACE"});
        const auto words = ui(f.form).motsreponse;
        const int s = f.slotOf("ACERT ×3");
        QVERIFY(s >= 0);
        auto* box = ui(f.form).solution[s];
        QCOMPARE(box->accessibleDescription(), QStringLiteral("Tirage : ACERT, 3 mots"));
        QVERIFY(!words->isVisible());
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClicks(box, "trace ");
        // A word typed in the search box and added with « Valider » lands after the words already
        // in the answer box.
        QTest::mouseClick(ui(f.form).recherche, Qt::LeftButton);
        QTest::keyClicks(ui(f.form).recherche, "crate");
        QTest::mouseClick(ui(f.form).valider, Qt::LeftButton);
        QCOMPARE(box->text(), QStringLiteral("TRACE CRATE"));
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, " ecart");
        QVERIFY(words->isVisible());
        QCOMPARE(words->text(), QStringLiteral("TRACE CRATE ECART"));
        QTest::keyClick(box, Qt::Key_F12);

        // 0/2 slots right, since both drawn slots are scored; 2/4 words, counting TRACE and ECART
        // out of CARTE, ECART, TRACE and ARBRE.
        QCOMPARE(ui(f.form).score->text(), QStringLiteral("0/2 · 2/4 mots"));
        QCOMPARE(f.colourOf(box), kLightRed);
        // After correction the draw box shows the word missed.
        QCOMPARE(ui(f.form).tirage[s]->text(), QStringLiteral("CARTE"));
        // Its words missed take the room between the rows.
        QVERIFY(ui(f.form).tirage[s]->height() > box->height());
        QCOMPARE(ui(f.form).tirage[s]->geometry().center().y(), box->geometry().center().y());
        QCOMPARE(box->accessibleDescription(),
                 QStringLiteral("Faux : 2 mots sur 3, manque : CARTE, en trop : CRATE"));
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(words->text(), QStringLiteral("Manque : CARTE · En trop : CRATE"));
        // The line ends short of the score, which grows to its left; so too
        // in a larger window.
        QVERIFY(words->geometry().right() < ui(f.form).score->x());
        // The window grows by half; the words line must still end left of the score.
        f.form->resize(f.form->size() * 3 / 2);
        QVERIFY(words->geometry().right() < ui(f.form).score->x());
    }
};

QTEST_MAIN(TestAnswering)
#include "widget_answering.moc"
