// The launcher: its controls, starting a list, and the farewell.

#include "entry/answerbox.h"
#include "lists/catalogue.h"
#include "screens/colours.h"
#include "screens/fonts.h"
#include "screens/launcher.h"
#include "screens/trainingscreen.h"
#include "support/controls.h"
#include "support/launchersupport.h"
#include "support/testsupport.h"
#include "support/widgetsupport.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace tirages;
using namespace tirages::training;
using tirages::test::ui;
using namespace tirages::screens;
using tirages::test::twips;
using namespace tirages::test::colours;

namespace {

// Builds a test::TestLauncher on the given folders and shows it before returning, because focus,
// visibility and geometry are only checked on a shown window. The folders are where catalogue
// lists are looked for: passing a folder that holds 9l_tir.txt lets « 9 lettres » start with no
// data folder in the working one.
std::unique_ptr<Launcher> makeLauncher(QStringList dataDirs = {}) {
    std::unique_ptr<Launcher> launcher = std::make_unique<test::TestLauncher>(dataDirs);
    launcher->show();
    return launcher;
}

// Sets the editable box's text rather than picking an item, so a catalogue name and a file path
// reach "LANCER" the same way.
void choose(Launcher& launcher, const QString& text) {
    ui(launcher).fichier->setEditText(text);
}

// Reads a fixture whole. A fixture that cannot be opened yields an empty array, which the caller
// then writes out as an empty list file instead of failing here.
QByteArray fixtureBytes(const QString& name) {
    QFile file(test::fixture(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each slot builds its own launcher through makeLauncher; the slots that read lists first write
// them into a fresh test::WorkingFolder, so the files one slot writes do not reach the next.
class TestLauncher : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before any launcher is built, so every slot's widgets are laid out with the
    // substituted fonts that the twips geometry below is compared against.
    void initTestCase() { installFontSubstitutions(); }

    // Every control where the layout's table puts it, in a window of the
    // table's size.
    void eachControlStandsWhereTheLayoutSays() {
        namespace layout = screens::launcherLayout;
        // test::misplaced lists the names of the controls that are not at their table rectangle;
        // an empty list means all eight are in place. Label1 is the only one passed with the third
        // field set.
        auto launcher = makeLauncher();
        QCOMPARE(test::misplaced(launcher.get(), {{"Label1", layout::heading, true},
                                                  {"fichier", layout::listBox},
                                                  {"Command1", layout::launch},
                                                  {"quitter", layout::quit},
                                                  {"Text1", layout::about},
                                                  {"Label2", layout::farewellCountdown},
                                                  {"parcourir", layout::browse},
                                                  {"lexique", layout::lexicon}}),
                 QStringList());
        // The window must match the table's client area once converted to pixels, not merely
        // contain the controls.
        QCOMPARE(launcher->size(), screens::toPixels({0, 0, layout::clientWidth, layout::clientHeight}).size());
    }

    void offersTheSeventeenListsUnderAPrompt() {
        auto launcher = makeLauncher();
        QComboBox* box = ui(launcher).fichier;
        QVERIFY(box->isEditable());
        // Index -1 with the prompt as its text: the prompt is edit text, not an item, so the box
        // holds just the 17 lists and the exercise tests' offered() skips exactly 17 items.
        QCOMPARE(box->currentIndex(), -1);
        QCOMPARE(box->currentText(), QStringLiteral("Sélectionnez votre liste"));
        QStringList names;
        for (int i = 0; i < box->count(); ++i)
            names << box->itemText(i);
        QCOMPARE(
            names,
            (QStringList{"2 à 4 lettres", "5 lettres", "6 lettres - Série A", "6 lettres - Série B",
                         "6 lettres - Série C", "7 lettres - Série A", "7 lettres - Série B",
                         "7 lettres - Série C", "8 lettres - Série A", "8 lettres - Série B",
                         "8 lettres - Série C", "2 à 6l avec lettre chère",
                         "7 et 8l avec lettre chère", "Verbes intransitifs (<10l)",
                         "Verbes transitifs (<10l)", "Mots invariables", "9 lettres"}));
    }

    void tabVisitsLancerQuitterThenTheListAndItsButton() {
        auto launcher = makeLauncher();
        // Focus starts on "LANCER", so Space or Enter launches at once.
        QCOMPARE(launcher->focusWidget(), ui(launcher).Command1);
        // Five Tab presses from Command1 give six widgets; the last being Command1 again shows the
        // chain is closed over these five controls.
        const QList<QWidget*> walk = test::tabWalk(launcher.get(), ui(launcher).Command1, 5);
        QCOMPARE(walk,
                 (QList<QWidget*>{ui(launcher).Command1, ui(launcher).quitter, ui(launcher).fichier,
                                  ui(launcher).parcourir, ui(launcher).lexique,
                                  ui(launcher).Command1}));
    }

    // « Parcourir… » with Qt's own file dialog: the file chosen goes into the
    // list box, "LANCER" opens it, and the dialog opens next in its folder.
    void parcourirPutsTheChosenFileInTheListBox() {
        // Qt's own dialog is needed: it is a QFileDialog child that findChild can reach, with a
        // "fileNameEdit" line edit that can take key presses.
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        test::WorkingFolder cwd;
        cwd.write("home/mes listes/nouveaux.txt", "ABERR;ARBRE\r\nBEERZ;ZEBRE\r\n");
        cwd.write("home/mes listes/mots.txt", "arbre\nzèbre\nbarre\n");
        // HOME is saved and pointed into the working folder, so QDir::homePath(), and with it the
        // dialog's first folder, lie in the temporary tree; it is put back at the end.
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(cwd.path() + "/home"));
        auto launcher = makeLauncher();
        QCOMPARE(ui(launcher).parcourir->text(), QStringLiteral("Parcourir…"));
        // Worked number: the list box spans 1200 to 1200 + 2295 = 3495 twips, and « Parcourir… »
        // starts at 3555, 60 twips to its right, on the same 1320 top and 315 height.
        QCOMPARE(ui(launcher).parcourir->geometry(), twips(3555, 1320, 1215, 315));
        QCOMPARE(
            QAccessible::queryAccessibleInterface(ui(launcher).parcourir)->text(QAccessible::Name),
            QStringLiteral("Parcourir…"));
        QCOMPARE(ui(launcher).parcourir->accessibleDescription(),
                 QStringLiteral("Choisir un fichier de liste"));
        QCOMPARE(ui(launcher).fichier->geometry(), twips(1200, 1320, 2295, 315));

        // The click must return while the dialog is still up, because the test goes on to find it
        // and drive it.
        const auto dialogFor = [&](auto click) -> QFileDialog* {
            click();
            return launcher->findChild<QFileDialog*>();
        };
        // By the mouse; the file's name typed into the dialog.
        QFileDialog* dialog =
            dialogFor([&] { QTest::mouseClick(ui(launcher).parcourir, Qt::LeftButton); });
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        QCOMPARE(QDir(dialog->directory()).canonicalPath(),
                 QDir(QDir::homePath()).canonicalPath()); // the one made above, where HOME counts
        // ExistingFile: only a file that exists can be chosen, so a typed new name is not
        // accepted.
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
        QVERIFY(dialog->nameFilters().first().contains("*.txt"));
        const QString chosen = cwd.path() + "/home/mes listes/nouveaux.txt";
        dialog->selectFile(chosen);
        // Return in the name field accepts the file. QTRY waits until the dialog is gone from the
        // launcher's children, not merely hidden.
        QTest::keyClick(dialog->findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
        QTRY_VERIFY(!launcher->findChild<QFileDialog*>());
        // The box shows the path with native separators, so on Windows the slashes come back as
        // backslashes.
        QCOMPARE(ui(launcher).fichier->currentText(), QDir::toNativeSeparators(chosen));
        // Focus returns to "LANCER", which is why a Space on it starts the chosen file.
        QCOMPARE(launcher->focusWidget(), ui(launcher).Command1);
        QTest::keyClick(ui(launcher).Command1, Qt::Key_Space);
        QVERIFY(launcher->trainingScreen()->isVisible());
        QCOMPARE(launcher->trainingScreen()->training().state().entryCount(), 2);

        // Back on the launcher, by the keyboard: the dialog opens in that
        // folder, and Escape leaves the list box as it was.
        QTest::mouseClick(ui(launcher->trainingScreen()).quitter, Qt::LeftButton);
        // Focus is set by hand so that the keyboard Space reaches « Parcourir… », showing that the
        // keyboard opens the dialog too.
        ui(launcher).parcourir->setFocus();
        dialog = dialogFor([&] { QTest::keyClick(ui(launcher).parcourir, Qt::Key_Space); });
        QVERIFY(dialog);
        QCOMPARE(QDir(dialog->directory()).canonicalPath(),
                 QDir(cwd.path() + "/home/mes listes").canonicalPath());
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!launcher->findChild<QFileDialog*>());
        QCOMPARE(ui(launcher).fichier->currentText(), QDir::toNativeSeparators(chosen));
        // After Escape, focus stays on « Parcourir… » rather than moving to "LANCER", since
        // nothing was chosen.
        QCOMPARE(launcher->focusWidget(), ui(launcher).parcourir);
        qputenv("HOME", home);
    }

    // A plain word list: the words left out are named, then the training
    // starts on the others.
    void aWordListTellsTheWordsLeftOutThenStarts() {
        test::WorkingFolder cwd;
        cwd.write("mots.txt", "arbre\r\nzèbre\r\nbarre\r\nl'eau\r\nzèbre\r\n");
        // ARBRE and BARRE, of the same letters, are one question.
        auto launcher = makeLauncher();
        choose(*launcher, "mots.txt");
        QString told;
        // Queued before the click, so it runs inside the message box's own event loop; it records
        // the title and text and presses the only button, without which the click would not
        // return.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            told = box->windowTitle() + " | " + box->text();
            QCOMPARE(box->buttons().size(), 1);
            QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
        });
        QTest::mouseClick(ui(launcher).Command1, Qt::LeftButton);
        QCOMPARE(told, QStringLiteral("Mots laissés de côté | 2 mots laissés de côté : ligne 4, "
                                      "« l'eau » n'est pas un mot de 2 à 15 lettres ; ligne 5, "
                                      "« zèbre » est déjà à la ligne 2.\nL'entraînement porte "
                                      "sur 3 mots."));
        // One entry is ABERR with its two words ARBRE and BARRE, shown as "×2"; the other is
        // BEERZ.
        TrainingScreen* training = launcher->trainingScreen();
        QVERIFY(training->isVisible());
        QCOMPARE(training->training().state().entryCount(), 2);
        QCOMPARE(training->focusWidget(), ui(training).solution[0]); // typing goes there
        // Sorted because the order of the draws depends on the seeds, not on the file.
        QStringList draws{ui(training).tirage[0]->text(), ui(training).tirage[1]->text()};
        draws.sort();
        QCOMPARE(draws, (QStringList{"ABERR ×2", "BEERZ"}));

        // With nothing left out, the training starts at once.
        QTest::mouseClick(ui(training).quitter, Qt::LeftButton);
        cwd.write("mots.txt", "arbre\r\nzèbre\r\n");
        // No modal widget afterwards proves that no box was shown when nothing is left out.
        QTest::mouseClick(ui(launcher).Command1, Qt::LeftButton);
        QVERIFY(training->isVisible());
        QVERIFY(!QApplication::activeModalWidget());
    }

    void lancerStartsTheChosenList() {
        test::WorkingFolder cwd;
        // « 5 lettres » reads data/5l_tir.txt from the working folder; the fixture holds twelve
        // entries, hence 12 below.
        cwd.write("data/5l_tir.txt", fixtureBytes("twelve.txt"));
        auto launcher = makeLauncher();
        QVERIFY(!launcher->trainingScreen());

        choose(*launcher, "5 lettres");
        QTest::mouseClick(ui(launcher).Command1, Qt::LeftButton);

        TrainingScreen* training = launcher->trainingScreen();
        QVERIFY(training);
        QVERIFY(training->isVisible());
        QVERIFY(!launcher->isVisible());
        QCOMPARE(training->training().state().entryCount(), 12);
        QCOMPARE(ui(training).motsleft->text(), QStringLiteral("12"));
        // The cursor is back to an arrow once the list is loaded.
        QCOMPARE(training->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(ui(launcher).message->text().isEmpty());
    }

    void findsCatalogueListsBesideTheProgram() {
        test::WorkingFolder cwd; // holds no data folder
        QTemporaryDir installed;
        QFile::copy(test::fixture("twelve.txt"), installed.filePath("9l_tir.txt"));
        auto launcher = makeLauncher({installed.path()});
        choose(*launcher, "9 lettres");
        QTest::mouseClick(ui(launcher).Command1, Qt::LeftButton);
        QVERIFY(launcher->trainingScreen()->isVisible());
        QCOMPARE(launcher->trainingScreen()->training().state().entryCount(), 12);
    }

    void everyShippedListStarts() {
        test::WorkingFolder cwd; // the lists come from the program's data folder
        // TIRAGES_SOURCE_DIR is set when building, so the shipped lists are read from the source
        // tree's data folder.
        auto launcher = makeLauncher({QStringLiteral(TIRAGES_SOURCE_DIR "/data")});
        for (const lists::CatalogueList& list : lists::catalogue()) {
            ui(launcher).fichier->setCurrentIndex(ui(launcher).fichier->findText(list.name));
            QCOMPARE(ui(launcher).fichier->currentText(), list.name);
            // QVERIFY2 prints the launcher's message should a list fail to start; « quitter »
            // returns to the launcher before the next list is chosen.
            QTest::mouseClick(ui(launcher).Command1, Qt::LeftButton);
            TrainingScreen* training = launcher->trainingScreen();
            QVERIFY2(training->isVisible(), qPrintable(ui(launcher).message->text()));
            QVERIFY(training->training().state().entryCount() > 0);
            QVERIFY(!ui(training).tirage[0]->text().isEmpty());
            QTest::mouseClick(ui(training).quitter, Qt::LeftButton);
            QVERIFY(launcher->isVisible());
        }
    }

    void lancerWithThePromptExplainsAndStays() {
        test::WorkingFolder cwd;
        auto launcher = makeLauncher();
        QTest::mouseClick(ui(launcher).Command1, Qt::LeftButton);

        QVERIFY(launcher->isVisible());
        QVERIFY(ui(launcher).Command1->isEnabled());
        // The list is read before any training screen is shown.
        QVERIFY(!launcher->trainingScreen());
        QVERIFY(ui(launcher).message->isVisible());
        QCOMPARE(ui(launcher).message->text(),
                 QStringLiteral("Choisissez d'abord une liste dans la liste déroulante, ou un "
                                "fichier avec « Parcourir… »."));
        QCOMPARE(launcher->cursor().shape(), Qt::ArrowCursor);
    }

    void aBrokenListLeavesTheLoadedOneAlone() {
        test::WorkingFolder cwd;
        cwd.write("data/5l_tir.txt", fixtureBytes("twelve.txt"));
        cwd.write("broken.txt", fixtureBytes("no_separator.txt"));
        cwd.write("huge.txt", test::numberedList(10001));
        auto launcher = makeLauncher();
        choose(*launcher, "5 lettres");
        QTest::mouseClick(ui(launcher).Command1, Qt::LeftButton);
        TrainingScreen* training = launcher->trainingScreen();
        // A copy of the loaded state, to check that no failed load below touches it.
        const TrainingState before = training->training().state();

        // Back on the launcher, as after "Sommaire".
        training->hide();
        launcher->show();
        // Four failures: a line without separator, 10001 numbered lines, a folder, and a missing
        // file. Each must keep the launcher up, name the file in guillemets, and leave the draws
        // and slot questions as they were.
        for (const QString bad : {"broken.txt", "huge.txt", "data", "missing.txt"}) {
            choose(*launcher, bad);
            QTest::mouseClick(ui(launcher).Command1, Qt::LeftButton);
            QVERIFY2(launcher->isVisible(), qPrintable(bad));
            QVERIFY(!training->isVisible());
            QVERIFY(ui(launcher).message->text().contains(QStringLiteral("« %1 »").arg(bad)));
            QCOMPARE(training->training().state().draws(), before.draws());
            QCOMPARE(training->training().state().drill.slotQuestions(), before.drill.slotQuestions());
        }
        choose(*launcher, "broken.txt");
        QTest::mouseClick(ui(launcher).Command1, Qt::LeftButton);
        // The separator fault is reported with the line it stands on.
        QVERIFY(ui(launcher).message->text().contains(QStringLiteral("ligne 3")));

        // A good list afterwards clears the message and starts.
        choose(*launcher, "5 lettres");
        QTest::mouseClick(ui(launcher).Command1, Qt::LeftButton);
        QVERIFY(ui(launcher).message->text().isEmpty());
        QVERIFY(training->isVisible());
    }

    void quitterSaysGoodbyeAndCountsDown() {
        auto launcher = makeLauncher();
        QSignalSpy ended(launcher.get(), &Launcher::programEnded);
        QTest::mouseClick(ui(launcher).quitter, Qt::LeftButton);

        QVERIFY(ui(launcher).Timer1->isActive());
        // The countdown starts at 6; the label then shows 5 down to 0.
        QCOMPARE(launcher->farewell().countdown(), 6);
        // Only the farewell's own controls stay, whatever was added to the launcher.
        for (const QWidget* control : launcher->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QCOMPARE(control->isVisible(),
                     control == ui(launcher).Text1 || control == ui(launcher).Label2);
        QVERIFY(!launcher->isEnabled());
        QCOMPARE(launcher->windowTitle(), QStringLiteral("A bientôt !"));
        QVERIFY(ui(launcher).Text1->isVisible());
        QCOMPARE(ui(launcher).Text1->geometry(), twips(360, 640, 3735, 2400));
        // The about text holds \r\n line ends, while the widget's plain text reads back with \n.
        QVERIFY(Launcher::aboutText().startsWith("A propos de l'auteur :\r\n\r\n"));
        QVERIFY(Launcher::aboutText().endsWith("\r\n"));
        QVERIFY(Launcher::aboutText().contains("GNU"));
        QVERIFY(ui(launcher).Text1->toPlainText().startsWith("A propos de l'auteur :\n\n"));

        // With the timer stopped, six ticks show 5 to 0 without ending; only the seventh emits
        // programEnded, once.
        ui(launcher).Timer1->stop(); // the test drives the ticks
        for (const char* shown : {"5", "4", "3", "2", "1", "0"}) {
            launcher->farewellTick();
            QCOMPARE(ui(launcher).Label2->text(), QString::fromLatin1(shown));
            QCOMPARE(ended.count(), 0);
        }
        launcher->farewellTick();
        QCOMPARE(ended.count(), 1);
    }

    void closingTheTrainingScreenBringsTheLauncherBack() {
        test::WorkingFolder cwd;
        cwd.write("data/5l_tir.txt", fixtureBytes("twelve.txt"));
        auto launcher = makeLauncher();
        choose(*launcher, "5 lettres");
        QTest::mouseClick(ui(launcher).Command1, Qt::LeftButton);
        QVERIFY(!launcher->isVisible());
        // Closing the training screen by its window hides it and shows the launcher again.
        launcher->trainingScreen()->close();
        QVERIFY(!launcher->trainingScreen()->isVisible());
        QVERIFY(launcher->isVisible());
    }

    void closingTheLauncherEndsTheProgram() {
        auto launcher = makeLauncher();
        QSignalSpy ended(launcher.get(), &Launcher::programEnded);
        // Closing the launcher emits programEnded at once, unlike « quitter », which waits for the
        // countdown.
        launcher->close();
        QCOMPARE(ended.count(), 1);
    }
};

// QTEST_MAIN builds the application and runs the private slots in order; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestLauncher)
#include "widget_launcher.moc"
