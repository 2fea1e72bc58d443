// What a screen reader reads of the two screens, and the changes it is told
// of, through Qt's accessibility interfaces.

#include "screens/launcher.h"
#include "support/controls.h"
#include "support/launchersupport.h"
#include "support/screenfixture.h"

#include <QAccessible>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>

using namespace tirages;
using namespace tirages::training;
using namespace tirages::test;

namespace {

// Every accessibility event the program raises.
QList<std::pair<QObject*, QAccessible::Event>> g_heard;
// Only the object pointer and the event type are copied from each event, which is all that heard()
// matches on.
void listen(QAccessibleEvent* event) {
    g_heard.append({event->object(), event->type()});
}

// Counts the log entries that match both the object and the type. Because init() and most tests
// clear g_heard just before the action under test, a count of 1 means "told exactly once since
// that clear", not since the program started.
int heard(const QObject* object, QAccessible::Event type) {
    return static_cast<int>(std::count_if(g_heard.cbegin(), g_heard.cend(), [&](const auto& e) {
        return e.first == object && e.second == type;
    }));
}

// The helpers below use the returned interface straight away, so they need accessibility to be
// active, which initTestCase waits for.
QAccessibleInterface* spoken(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}
QString name(QWidget* widget) {
    return spoken(widget)->text(QAccessible::Name);
}
QString description(QWidget* widget) {
    return spoken(widget)->text(QAccessible::Description);
}

// The tiles as a screen reader reads them, by their names in place order.
QStringList rack(screens::TrainingScreen& form) {
    // Command1 is not assumed to hold the tiles in place order, so the names are sorted
    // afterwards.
    QStringList names;
    for (entry::TileButton* tile : ui(form).Command1)
        names << name(tile);
    // Sorts on the number after "Lettre", read as an integer: "Lettre 2 : E" gives 2. A plain
    // string sort would put "Lettre 10" before "Lettre 2".
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.section(u' ', 1, 1).toInt() < b.section(u' ', 1, 1).toInt();
    });
    return names;
}

} // namespace

// Each slot builds its own screen. The only shared state is g_heard, which init() empties before
// every slot.
class TestSpoken : public QObject {
    Q_OBJECT

private slots:
    // QTRY_VERIFY polls until the condition holds or the default timeout ends. The handler is
    // installed only after that, so the whole run is logged through it.
    void initTestCase() {
        // Run on the accessibility bus with QT_LINUX_ACCESSIBILITY_ALWAYS_ON,
        // as with a screen reader running: the interfaces exist from the
        // controls' first events on, and every event reaches the listener.
        QTRY_VERIFY(QAccessible::isActive());
        QAccessible::installUpdateHandler(listen);
    }
    // Without this, events from an earlier slot would add to this slot's counts.
    void init() { g_heard.clear(); }

    void answerBoxesTellTheirDrawThenTheirResult() {
        ScreenFixture f({"ABERR;ARBRE", "BEERZ;ZEBRE", "AEHNT;THANE"});
        screens::TrainingScreen& form = *f.form;
        // Slots are found by their draw rather than by the order the draws were given in.
        const int arbre = f.slotOf("ABERR");
        const int zebre = f.slotOf("BEERZ");
        const int thane = f.slotOf("AEHNT");
        QCOMPARE(description(ui(form).solution[arbre]), QStringLiteral("Tirage : ABERR"));
        QCOMPARE(description(ui(form).solution[zebre]), QStringLiteral("Tirage : BEERZ"));
        QCOMPARE(name(ui(form).solution[zebre]), QStringLiteral("Réponse %1").arg(zebre + 1));
        QCOMPARE(description(ui(form).solution[3]), QString()); // an empty slot
        // The first answer box has the focus when the screen opens.
        QCOMPARE(f.focused(), ui(form).solution[0]);

        QTest::keyClicks(ui(form).solution[arbre], "ARBRE");
        QTest::keyClicks(ui(form).solution[thane], "HANTE");
        // Cleared after the typing, so the counts below hold only what the judging raised.
        g_heard.clear();
        // F12 in any box judges the whole series. Here ARBRE is right, HANTE is wrong for THANE
        // and ZEBRE is left blank, which gives the score 1/3 checked below.
        QTest::keyClick(ui(form).solution[0], Qt::Key_F12);
        QCOMPARE(description(ui(form).solution[arbre]), QStringLiteral("Juste"));
        QCOMPARE(description(ui(form).solution[zebre]), QStringLiteral("Faux, solution : ZEBRE"));
        QCOMPARE(description(ui(form).solution[thane]), QStringLiteral("Faux, solution : THANE"));
        QCOMPARE(description(ui(form).solution[3]), QString());
        // Each judged box must tell its result once, not once per box or per repaint.
        for (int slot : {arbre, zebre, thane})
            QCOMPARE(heard(ui(form).solution[slot], QAccessible::DescriptionChanged), 1);
        // The score and the time used are told; the result stays wherever the
        // focus goes.
        QCOMPARE(name(ui(form).score), QStringLiteral("Score de la série : 1/3"));
        // The time used comes from the real clock, so only its leading "0:0" is fixed.
        QVERIFY(name(ui(form).tps).startsWith(QStringLiteral("Temps utilisé : 0:0")));
        QCOMPARE(heard(ui(form).score, QAccessible::NameChanged), 1);
        QCOMPARE(heard(ui(form).tps, QAccessible::NameChanged), 1);
        // Clicking another box moves the focus; the description must not be reset by that.
        QTest::mouseClick(ui(form).solution[zebre], Qt::LeftButton);
        QCOMPARE(description(ui(form).solution[zebre]), QStringLiteral("Faux, solution : ZEBRE"));

        // The next series tells the draws again.
        QTest::keyClick(ui(form).restart, Qt::Key_F8);
        // The slot is looked up again because the new series may place BEERZ elsewhere.
        QCOMPARE(description(ui(form).solution[f.slotOf("BEERZ")]),
                 QStringLiteral("Tirage : BEERZ"));
    }

    void theJudgingLightAndThePauseAreTold() {
        ScreenFixture f({"ABERR;ARBRE", "BEERZ;ZEBRE"});
        screens::TrainingScreen& form = *f.form;
        QTest::mouseClick(ui(form).Command4, Qt::LeftButton); // the seconds criterion
        const TrainingState& state = form.training().state();
        QTest::mouseClick(ui(form).solution[0], Qt::LeftButton);
        // The first accepted word of question 0 is typed, so the judgement is OK.
        QTest::keyClicks(ui(form).solution[0], state.drill.questionIn(0).words.first());
        g_heard.clear();
        QTest::keyClick(ui(form).solution[0], Qt::Key_Down); // judged on leaving the box
        QCOMPARE(name(ui(form).voyant), QStringLiteral("Jugement : OK"));
        QCOMPARE(heard(ui(form).voyant, QAccessible::NameChanged), 1);

        // The name must change on the click and be told once. Its exact wording is not fixed here.
        const QString before = name(ui(form).Command5);
        QTest::mouseClick(ui(form).Command5, Qt::LeftButton);
        QVERIFY(name(ui(form).Command5) != before);
        QCOMPARE(heard(ui(form).Command5, QAccessible::NameChanged), 1);
    }

    void tilesTellTheirPlaceAndLetter() {
        ScreenFixture f({"BEERZ;ZEBRE"});
        screens::TrainingScreen& form = *f.form;
        // The five letters of BEERZ in place order, then the empty places up to the ninth.
        QCOMPARE(rack(form),
                 (QStringList{"Lettre 1 : B", "Lettre 2 : E", "Lettre 3 : E", "Lettre 4 : R",
                              "Lettre 5 : Z", "Lettre 6 : vide", "Lettre 7 : vide",
                              "Lettre 8 : vide", "Lettre 9 : vide"}));
        g_heard.clear();
        // Clicking tile 0 and then tile 4 swaps their letters: B and Z trade places.
        QTest::mouseClick(ui(form).Command1[0], Qt::LeftButton);
        QTest::mouseClick(ui(form).Command1[4], Qt::LeftButton);
        QCOMPARE(rack(form).first(5), (QStringList{"Lettre 1 : Z", "Lettre 2 : E", "Lettre 3 : E",
                                                   "Lettre 4 : R", "Lettre 5 : B"}));
        QCOMPARE(heard(ui(form).Command1[0], QAccessible::NameChanged), 1);
        QCOMPARE(heard(ui(form).Command1[4], QAccessible::NameChanged), 1);
        // A tile whose letter did not change must stay silent.
        QCOMPARE(heard(ui(form).Command1[2], QAccessible::NameChanged), 0);

        // The end of the list: " BRAVO! " on the tiles, no word left.
        QTest::keyClicks(ui(form).solution[0], "ZEBRE");
        g_heard.clear();
        QTest::keyClick(ui(form).solution[0], Qt::Key_F12);
        // " BRAVO! " is spread over the places. The leading and trailing spaces read as "vide" at
        // places 1 and 8, and place 9 stays empty.
        QCOMPARE(rack(form), (QStringList{"Lettre 1 : vide", "Lettre 2 : B", "Lettre 3 : R",
                                          "Lettre 4 : A", "Lettre 5 : V", "Lettre 6 : O",
                                          "Lettre 7 : !", "Lettre 8 : vide", "Lettre 9 : vide"}));
        // At least one NameChanged, since a tile may be renamed more than once while the rack is
        // redrawn.
        QVERIFY(heard(ui(form).Command1[1], QAccessible::NameChanged) >= 1);
        QCOMPARE(spoken(ui(form).motsleft)->text(QAccessible::Value), QStringLiteral("0"));
        // Either kind of text event counts, as long as the new count is announced.
        QVERIFY(heard(ui(form).motsleft, QAccessible::TextUpdated) +
                    heard(ui(form).motsleft, QAccessible::TextInserted) >=
                1);
    }

    void clocksAreReadWithoutATellingEachSecond() {
        ScreenFixture f({"ABERR;ARBRE"});
        screens::TrainingScreen& form = *f.form;
        QCOMPARE(name(ui(form).temps), QStringLiteral("Temps restant de la série : 4:00"));
        g_heard.clear();
        for (int i = 0; i < 3; ++i) {
            // The ticks are called directly, so no real seconds pass. Three of each take the
            // countdown from 4:00 to 3:57 and the total from 0:00:00 to 0:00:03.
            form.countdownTick();
            form.totalTick();
        }
        QCOMPARE(name(ui(form).temps), QStringLiteral("Temps restant de la série : 3:57"));
        QCOMPARE(name(ui(form).tempstot), QStringLiteral("Temps total : 0:00:03"));
        QCOMPARE(spoken(ui(form).temps)->text(QAccessible::Value), QStringLiteral("3:57"));
        for (QWidget* clock :
             {static_cast<QWidget*>(ui(form).temps), static_cast<QWidget*>(ui(form).tempstot)}) {
            // No text a reader is handed on each change, nor any other news.
            QVERIFY(!spoken(clock)->textInterface());
            for (auto type : {QAccessible::NameChanged, QAccessible::ValueChanged,
                              QAccessible::DescriptionChanged, QAccessible::Alert})
                QCOMPARE(heard(clock, type), 0);
        }
    }

    void theLaunchersMessageIsAnAlert() {
        WorkingFolder cwd;
        // The second line "C" has no ';', which yields the "ligne 2" message below.
        cwd.write("broken.txt", "A;B\r\nC\r\n");
        test::TestLauncher launcher;
        launcher.show();
        // The message is hidden before the attempt, so its ObjectShow below comes from this click.
        QVERIFY(!ui(launcher).message->isVisible());
        ui(launcher).fichier->setEditText("broken.txt");
        g_heard.clear();
        QTest::mouseClick(ui(launcher).Command1, Qt::LeftButton);
        const QString said = QStringLiteral("La liste « broken.txt » est mal formée : la ligne 2 "
                                            "n'a pas de « ; » entre le tirage et la solution.");
        QCOMPARE(spoken(ui(launcher).message)->role(), QAccessible::AlertMessage);
        QCOMPARE(name(ui(launcher).message), said);
        QVERIFY(ui(launcher).message->isVisible());
        // Showing, renaming and alerting each happen once, so the reader hears the message once.
        QCOMPARE(heard(ui(launcher).message, QAccessible::ObjectShow), 1);
        QCOMPARE(heard(ui(launcher).message, QAccessible::NameChanged), 1);
        QCOMPARE(heard(ui(launcher).message, QAccessible::Alert), 1);
        // The same message again is told again.
        g_heard.clear();
        // The identical message gives a fresh Alert, so a repeated error is not silenced.
        QTest::mouseClick(ui(launcher).Command1, Qt::LeftButton);
        QCOMPARE(heard(ui(launcher).message, QAccessible::Alert), 1);

        // The farewell countdown is read, not told each second.
        QTest::mouseClick(ui(launcher).quitter, Qt::LeftButton);
        // The timer is stopped so that only the two manual farewellTick calls move the countdown.
        ui(launcher).Timer1->stop();
        g_heard.clear();
        launcher.farewellTick();
        launcher.farewellTick();
        QCOMPARE(name(ui(launcher).Label2), QStringLiteral("Compte à rebours : 4"));
        // The countdown label is read on demand and raises no NameChanged as it counts.
        QCOMPARE(heard(ui(launcher).Label2, QAccessible::NameChanged), 0);
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestSpoken)
#include "widget_spoken.moc"
