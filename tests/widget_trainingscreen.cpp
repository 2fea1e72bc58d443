// The training screen: its controls as created, and a list started on it.

#include "entry/answerbox.h"
#include "entry/tilebutton.h"
#include "screens/colours.h"
#include "screens/fonts.h"
#include "screens/trainingscreen.h"
#include "support/controls.h"
#include "support/testsupport.h"
#include "support/widgetsupport.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace tirages;
using namespace tirages::training;
using tirages::test::ui;
using namespace tirages::screens;
using tirages::test::twips;
using namespace tirages::test::colours;

// Qt Test fixture that drives a training screen through its controls. Before each test, init
// builds a new TrainingScreen from test::countingSeeds(), and cleanup destroys it, so no state
// carries from one test to the next. Most tests call start(), which shows the window, waits until
// it is exposed, reads a fixture list and hands its entries to the screen. The tests then check
// each control's geometry against trainingLayout, the tab chain, cursor and timer state, the draws
// shown, and accessible names. Font substitutions are installed once in initTestCase, before any
// screen is built.
class TestTrainingScreen : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TrainingScreen> m_form;

    TrainingScreen& form() { return *m_form; }

    // Shows the screen and starts the fixture list `name` on it.
    void start(const QString& name) {
        form().show();
        // Geometry, focus and grab checks only hold on an exposed window; on failure QVERIFY
        // records it and returns from start before any list is started.
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        const lists::ListResult list = lists::readList(test::fixture(name));
        const auto* error = listError(list);
        // listError is null on success; the error's message is read only when one exists, and it
        // becomes the failure text.
        QVERIFY2(!error, error ? qPrintable(error->message()) : "");
        // listEntries is dereferenced only after the error check above has passed.
        form().start(*lists::listEntries(list));
    }

private slots:
    void initTestCase() { installFontSubstitutions(); }
    void init() { m_form = std::make_unique<TrainingScreen>(test::countingSeeds()); }
    void cleanup() { m_form.reset(); }

    // Twice as large, every control is twice as large, at twice the distance,
    // in a font twice the size; wider only, the screen stays on the left.
    // The drawn size is the smallest.
    void aLargerWindowScalesTheWholeScreen() {
        start("twelve.txt");
        // Right after start the screen sits at its minimum size, so the geometries captured below
        // are the base that scaling is measured from.
        QCOMPARE(form().minimumSize(), form().size());
        const QList<QWidget*> controls = form().findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        QHash<QWidget*, QRect> drawn;
        for (QWidget* control : controls)
            drawn[control] = control->geometry();
        const QSize size = form().size();
        // Allows one pixel of rounding, e.g. a control at x=13 scaled by 2 may land at 25, 26 or
        // 27.
        const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
        // Two cases: the whole size doubled (factor 2), and 200 pixels wider at the same height
        // (factor 1, so every control must stay where it was).
        for (const auto& [scaled, factor, shift] :
             {std::tuple{size * 2, 2, 0}, {QSize(size.width() + 200, size.height()), 1, 0}}) {
            form().resize(scaled);
            // The screen font is 8 points at the drawn size, so 16 when doubled.
            QCOMPARE(form().font().pointSizeF(), 8.0 * factor);
            for (QWidget* control : controls) {
                if (control == ui(form()).fiche)
                    continue; // beside the slots once there is room: see the lexicon's test
                const QRect was = drawn[control], now = control->geometry();
                // Captions are checked only for position, because their width and height are not
                // required to scale.
                const bool caption = qobject_cast<QLabel*>(control) != nullptr;
                QVERIFY2(near(now.x(), was.x() * factor + shift) && near(now.y(), was.y() * factor) &&
                             (caption || (near(now.width(), was.width() * factor) &&
                                          near(now.height(), was.height() * factor))),
                         qPrintable(control->objectName()));
            }
        }
    }

    // Every control where the layout's table puts it, the window too, at
    // the size it is drawn at.
    void eachControlStandsWhereTheLayoutSays() {
        namespace layout = trainingLayout;
        // Entries pair an object name with its layout rectangle; misplaced compares each named
        // control against it.
        QList<test::LaidOut> table = {
            {"restart", layout::newSeries}, {"corriger", layout::correct},
            {"recherche", layout::search}, {"valider", layout::validate},
            {"Command2", layout::nextBox}, {"Command5", layout::pause},
            {"Command3", layout::changeFont}, {"Command4", layout::changeCriterion},
            {"seuiltxt", layout::threshold(Criterion::Successes)},
            {"motsleft", layout::wordsLeft}, {"Check1", layout::showClocks},
            {"temps", layout::countdown}, {"tempstot", layout::total},
            {"quitter", layout::backToLauncher}, {"police", layout::fontNumber, true},
            {"Label5", layout::criterionCaption, true},
            {"Label6", layout::thresholdUnit(Criterion::Successes), true},
            {"Label4", layout::wordsLeftCaption, true}, {"nbseries", layout::seriesDone, true},
            {"voyant", layout::judgement, true}, {"score", layout::score, true},
            {"tps", layout::timeUsed, true}, {"Label3", layout::timeHeading, true},
            {"Label1", layout::countdownCaption, true}, {"Label2", layout::totalCaption, true}};
        // Control arrays are named like "tirage(3)", with one entry per index.
        for (int c = 0; c < 3; ++c)
            table.append({QStringLiteral("Frame1(%1)").arg(c), layout::column(c)});
        for (int s = 0; s < kSlots; ++s) {
            table.append({QStringLiteral("tirage(%1)").arg(s), layout::draw(s)});
            table.append({QStringLiteral("solution(%1)").arg(s), layout::answer(s)});
        }
        for (int k = 0; k < kTiles; ++k)
            table.append({QStringLiteral("Command1(%1)").arg(k), layout::tile(k)});
        // misplaced returns the names of controls that are off their rectangle, so an empty list
        // means every entry matched.
        QCOMPARE(test::misplaced(m_form.get(), table), QStringList());
        // The window itself must sit on the layout's client rectangle once it is converted with
        // toPixels.
        QCOMPARE(form().geometry(), toPixels({layout::clientLeft, layout::clientTop,
                                              layout::clientWidth, layout::clientHeight}));
    }

    void tilesShowTheirColourOnScreen() {
        form().show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        const QImage image = ui(form()).Command1[4]->grab().toImage();
        // Samples the centre pixel of tile 4 so that a border or edge colour does not affect the
        // result.
        QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), kLightBlue);
    }

    void tabFollowsTheLayoutOrder() {
        TrainingScreen& f = form();
        QList<QWidget*> expected = {ui(f).Command2, ui(f).quitter, ui(f).tempstot, ui(f).temps,
                                    ui(f).Check1,   ui(f).valider, ui(f).recherche};
        // Tiles 7 down to 0 are visited in reverse index order.
        for (int k = 7; k >= 0; --k)
            expected << ui(f).Command1[k];
        // Slots are walked one column at a time: for column 1, tirage[10..19] comes first, then
        // solution[10..19].
        for (int c = 0; c < 3; ++c) {
            for (int r = 0; r < 10; ++r)
                expected << ui(f).tirage[10 * c + r];
            for (int r = 0; r < 10; ++r)
                expected << ui(f).solution[10 * c + r];
        }
        // corriger, restart and motsleft are disabled before the first series.
        expected << ui(f).seuiltxt << ui(f).Command3 << ui(f).Command4 << ui(f).Command5
                 << ui(f).Command1[8] << ui(f).Command2;
        // The walk begins at Command2 and takes size-1 steps, so it must come back to Command2;
        // this proves the chain is closed.
        QCOMPARE(test::tabWalk(m_form.get(), ui(f).Command2, static_cast<int>(expected.size()) - 1),
                 expected);

        start("twelve.txt");
        // Once a series is running, corriger is enabled and joins the chain between the last
        // answer box and seuiltxt.
        const QList<QWidget*> afterSetUp = test::tabWalk(m_form.get(), ui(f).solution[29], 2);
        QCOMPARE(afterSetUp, (QList<QWidget*>{ui(f).solution[29], ui(f).corriger, ui(f).seuiltxt}));
    }

    void commencerShowsASeriesWithTheFocusInTheFirstAnswer() {
        TrainingScreen& f = form();
        // setBusy shows the wait cursor, and start must put the arrow back.
        f.setBusy();
        QCOMPARE(f.cursor().shape(), Qt::WaitCursor);
        start("twelve.txt");

        QCOMPARE(f.cursor().shape(), Qt::ArrowCursor);
        // twelve.txt holds twelve words, so the words-left count starts at 12.
        QCOMPARE(ui(f).motsleft->text(), QStringLiteral("12"));
        QVERIFY(ui(f).corriger->isEnabled());
        QVERIFY(!ui(f).restart->isEnabled());
        QVERIFY(!ui(f).score->isVisible() && !ui(f).tps->isVisible());
        QCOMPARE(test::background(ui(f).seuiltxt), rgb(Colour::SystemWindow));
        QCOMPARE(test::background(ui(f).temps), rgb(Colour::SystemWindow));
        QCOMPARE(f.focusWidget(), ui(f).solution[0]);
        // Timer1 and Timer2 run during a series, while Timer3 stays stopped.
        QVERIFY(ui(f).Timer1->isActive());
        QVERIFY(ui(f).Timer2->isActive());
        QVERIFY(!ui(f).Timer3->isActive());

        const QStringList draws = {"ABERR", "ABELT", "ACHT",  "AEGLP", "AEGNR", "EIOPR",
                                   "EOPRT", "EORTU", "EFLRU", "BEMOR", "AEGNU", "ILOST"};
        QStringList shown;
        for (int s = 0; s < 12; ++s)
            shown << ui(f).tirage[s]->text();
        // Compared as sets, so only which draws fill the first twelve slots is checked, not their
        // order.
        QCOMPARE(QSet<QString>(shown.begin(), shown.end()),
                 QSet<QString>(draws.begin(), draws.end()));
        // Slots beyond the list's twelve words show no draw, yet their answer boxes are still
        // enabled.
        for (int s = 12; s < kSlots; ++s) {
            QVERIFY(ui(f).tirage[s]->text().isEmpty());
            QVERIFY(ui(f).solution[s]->isEnabled());
        }
    }

    // An empty list gives zero words left, but the series still starts, with focus, timer and
    // correction all active.
    void anEmptyListStillRunsASeries() {
        start("empty.txt");
        QCOMPARE(ui(form()).motsleft->text(), QStringLiteral("0"));
        QVERIFY(ui(form()).corriger->isEnabled());
        QCOMPARE(form().focusWidget(), ui(form()).solution[0]);
        QVERIFY(ui(form()).Timer1->isActive());
        for (QLineEdit* box : ui(form()).tirage)
            QVERIFY(box->text().isEmpty());
    }

    void everyControlHasANameAScreenReaderCanRead() {
        start("twelve.txt");
        TrainingScreen& f = form();
        // Assumes every queried widget has an accessibility interface.
        auto name = [](QWidget* w) {
            return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
        };
        auto role = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->role(); };
        QCOMPARE(name(ui(f).tirage[0]), QStringLiteral("Tirage 1"));
        QCOMPARE(name(ui(f).solution[29]), QStringLiteral("Réponse 30"));
        QCOMPARE(role(ui(f).solution[29]), QAccessible::EditableText);
        QCOMPARE(name(ui(f).Command1[0]),
                 QStringLiteral("Lettre 1 : ") + ui(f).Command1[0]->text());
        QCOMPARE(name(ui(f).Command1[8]), QStringLiteral("Lettre 9 : vide"));
        QCOMPARE(role(ui(f).Command1[8]), QAccessible::Button);
        // The countdown reads 4:00 straight after start; its name adds a heading, while its value
        // is the bare time.
        QCOMPARE(name(ui(f).temps), QStringLiteral("Temps restant de la série : 4:00"));
        QCOMPARE(QAccessible::queryAccessibleInterface(ui(f).temps)->text(QAccessible::Value),
                 QStringLiteral("4:00"));
        QCOMPARE(name(ui(f).corriger), QStringLiteral("Corriger(F12)"));
        QCOMPARE(role(ui(f).Check1), QAccessible::CheckBox);
        // F12 in an answer box corrects the series; with nothing typed, the score is 0 out of 12.
        QTest::keyClick(ui(f).solution[0], Qt::Key_F12);
        QVERIFY(name(ui(f).score).startsWith(QStringLiteral("Score de la série : 0/12")));
        // Every visible direct child must expose a non-empty name, and a failure reports its class
        // name.
        for (QWidget* child : f.findChildren<QWidget*>()) {
            if (child->isVisible() && child->parentWidget() == &f)
                QVERIFY2(!name(child).isEmpty(), child->metaObject()->className());
        }
    }

    void f8OnTheDisabledRestartButtonDoesNothing() {
        start("twelve.txt");
        // Takes a snapshot of the slot questions so that any change made through the disabled
        // restart button would show.
        const auto series = form().training().state().drill.slotQuestions();
        QTest::keyClick(ui(form()).restart, Qt::Key_F8);
        QTest::mouseClick(ui(form()).restart, Qt::LeftButton);
        // Neither F8 nor a click on the disabled button starts a new series or ends the current
        // one.
        QCOMPARE(form().training().state().drill.slotQuestions(), series);
        QVERIFY(ui(form()).corriger->isEnabled());
    }
};

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestTrainingScreen)
#include "widget_trainingscreen.moc"
