// The lexicon through the windows: a player's word list completed and told so
// before the training, the word sheet after the correction, « Lexique… » and
// a lexicon of the player's own.

#include "entry/answerbox.h"
#include "progress/store.h"
#include "screens/launcher.h"
#include "screens/trainingscreen.h"
#include "support/controls.h"
#include "support/launchersupport.h"
#include "support/testsupport.h"

#include <QAccessible>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QScrollBar>
#include <QtTest>

using namespace tirages;
using tirages::test::ui;

namespace {

// A shipped lexicon, as the list builder writes it.
const QByteArray kShipped = "tirages-lexique 1\n0CHIEN\n5S\n5T\n3NE\n5E\n5S\n0ECHINE\n"
                            "0NICHE\n5E\n5S\n";

// What the message box before the training says, then it is closed.
QString startTold(screens::Launcher& launcher) {
    QString told;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        told = box->windowTitle() + " | " + box->text();
        QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
    });
    QTest::mouseClick(ui(launcher).Command1, Qt::LeftButton);
    return told;
}

// Picks a file in the file dialog that shows.
void pickFile(screens::Launcher& launcher, const QString& path) {
    QFileDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = launcher.findChild<QFileDialog*>()));
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path); // as typed
    const QPointer<QFileDialog> picked = dialog;
    QPushButton* open = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open);
    QTRY_VERIFY(open->isEnabled());
    QTest::mouseClick(open, Qt::LeftButton);
    QTRY_VERIFY(!picked); // another may follow it
}

// The lexicon window's button of that text, clicked.
void clickInLexiconBox(screens::Launcher& launcher, const QString& current, const QString& text,
                       int buttons = 4) {
    QTest::mouseClick(ui(launcher).lexique, Qt::LeftButton);
    auto* box = launcher.findChild<QMessageBox*>("lexiqueChoix");
    QVERIFY(box);
    QVERIFY2(box->text().endsWith(current), qPrintable(box->text()));
    QCOMPARE(box->buttons().size(), buttons);
    QPushButton* clicked = nullptr;
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == text)
            clicked = qobject_cast<QPushButton*>(button);
    }
    QVERIFY(clicked);
    QTest::mouseClick(clicked, Qt::LeftButton);
}

void chooseLexiconFile(screens::Launcher& launcher, const QString& path, const QString& current) {
    clickInLexiconBox(launcher, current, QStringLiteral("Un fichier de mots…"));
    pickFile(launcher, path);
    // The keys go on from where the player left them.
    QCOMPARE(launcher.focusWidget(), ui(launcher).lexique);
}

} // namespace

class TestLexiconWindows : public QObject {
    Q_OBJECT

private slots:
    void aWordListCompletedThenTheSheetThenTheirOwnLexicon() {
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); // Qt's own, on Windows too
        test::WorkingFolder cwd;
        cwd.write("data/lexique.lex", kShipped);
        cwd.write("mots.txt", "chien\r\n");
        cwd.write("officiel.txt", "chien\r\nniche\r\nniches\r\n");
        cwd.write("vide.txt", "\r\n");
        test::TestLauncher launcher;
        launcher.show();
        QVERIFY(ui(launcher).lexique->isVisible()); // from the first run
        QVERIFY(ui(launcher).lexiqueLigne->isHidden());
        ui(launcher).fichier->setEditText("mots.txt");

        QCOMPARE(startTold(launcher),
                 QStringLiteral("Mots du lexique | 2 mots du lexique ont les lettres de vos mots ; "
                                "ils sont demandés aussi : CHINE, NICHE.\nL'entraînement porte "
                                "sur 3 mots."));
        screens::TrainingScreen* training = launcher.trainingScreen();
        QCOMPARE(ui(training).tirage[0]->text(), QStringLiteral("CEHIN ×3"));
        QVERIFY(ui(training).fiche->isHidden()); // nothing before the correction

        QTest::keyClicks(ui(training).solution[0], "chien chiot");
        QTest::keyClick(ui(training).solution[0], Qt::Key_F12);
        QVERIFY(ui(training).fiche->isVisible());
        QCOMPARE(ui(training).fiche->toPlainText(),
                 QStringLiteral("CEHIN : 1ᵉʳ tirage de 5 lettres le plus probable\n"
                                "CHIEN · S T\nE · CHINE · E S\nNICHE · E S\n"
                                "+ E : CHINEE, ECHINE, NICHEE\n+ S : CHIENS, CHINES, NICHES\n"
                                "+ T : CHIENT\nCHIOT n'est pas dans le lexique"));
        const QString heard =
            QAccessible::queryAccessibleInterface(ui(training).fiche)->text(QAccessible::Name);
        QVERIFY2(heard.startsWith("Fiche des mots : CEHIN : 1er tirage de 5 lettres le plus "
                                  "probable. CHIEN : rallonges devant : aucune ; derrière : S T."),
                 qPrintable(heard));
        QVERIFY(heard.endsWith("CHIOT n'est pas dans le lexique"));

        // A wider window gives the sheet a pane of its own, beside the slots,
        // where every line shows.
        const QRect under = ui(training).fiche->geometry();
        training->resize(training->width() + 300, training->height());
        const QRect pane = ui(training).fiche->geometry();
        QVERIFY(pane.left() > ui(training).Frame1[2]->geometry().right());
        QVERIFY(pane.width() > under.width() && pane.height() > 5 * under.height());
        QVERIFY(ui(training).fiche->verticalScrollBar()->maximum() == 0);
        QTest::mouseClick(ui(training).quitter, Qt::LeftButton);

        // Their own lexicon, which lacks CHINE; one that has no word is refused.
        chooseLexiconFile(launcher, cwd.path() + "/officiel.txt",
                          "Lexique en place : le lexique fourni (Grammalecte).");
        QTRY_COMPARE(ui(launcher).lexiqueLigne->text(), QStringLiteral("Lexique : officiel.txt"));
        QVERIFY(ui(launcher).lexiqueLigne->isVisible());
        chooseLexiconFile(launcher, cwd.path() + "/vide.txt", "Lexique en place : officiel.txt.");
        QTRY_COMPARE(ui(launcher).message->text(),
                 QStringLiteral("Le lexique « vide.txt » n'a aucun mot de 2 à 32 lettres. "
                                "Le lexique en place est gardé."));
        QCOMPARE(ui(launcher).lexiqueLigne->text(), QStringLiteral("Lexique : officiel.txt"));
        // A later choice that holds: the refusal is no longer so.
        chooseLexiconFile(launcher, cwd.path() + "/officiel.txt", "Lexique en place : officiel.txt.");
        QTRY_VERIFY(ui(launcher).message->text().isEmpty());
        ui(launcher).fichier->setEditText("mots.txt");
        QCOMPARE(startTold(launcher),
                 QStringLiteral("Mots du lexique | 1 mot du lexique a les lettres de vos mots ; "
                                "il est demandé aussi : NICHE.\nL'entraînement porte sur 2 mots."));
        QCOMPARE(ui(training).tirage[0]->text(), QStringLiteral("CEHIN ×2"));
        QTest::mouseClick(ui(training).quitter, Qt::LeftButton);

        // The file gone, the lexicon shipped takes over, and the launcher says so.
        QVERIFY(QFile::remove(cwd.path() + "/officiel.txt"));
        launcher.refresh();
        QCOMPARE(ui(launcher).lexiqueLigne->text(),
                 QStringLiteral("Le lexique « officiel.txt » est introuvable : le lexique fourni "
                                "(Grammalecte) est utilisé."));
        QVERIFY(startTold(launcher).contains("CHINE, NICHE"));
        QTest::mouseClick(ui(training).quitter, Qt::LeftButton);

        // Back, but with no word: said as soon as the launcher shows.
        cwd.write("officiel.txt", "\n");
        launcher.refresh();
        QTRY_COMPARE(ui(launcher).lexiqueLigne->text(),
                     QStringLiteral("Le lexique « officiel.txt » n'a aucun mot de 2 à 32 lettres. "
                                    "Le lexique fourni (Grammalecte) est utilisé."));

        // A damaged lexicon shipped: the word list trains on its own words,
        // and the launcher says why.
        cwd.write("data/lexique.lex", "tirages-lexique 1\n0CHIEN\n9S\n");
        test::TestLauncher next;
        next.show();
        ui(next).fichier->setEditText("mots.txt");
        QTest::mouseClick(ui(next).Command1, Qt::LeftButton);
        QCOMPARE(ui(next.trainingScreen()).tirage[0]->text(), QStringLiteral("CEHIN"));
        QTest::mouseClick(ui(next.trainingScreen()).quitter, Qt::LeftButton);
        QCOMPARE(ui(next).lexiqueLigne->text(),
                 QStringLiteral("Le lexique fourni « lexique.lex » est abîmé : réinstallez "
                                "tirages. Le lexique n'est pas utilisé."));
    }

    // The new words of an edition, chosen with « Mots nouveaux… »: the lists
    // hold their draws alone, each with every word of its letters; the words
    // removed can be read; a new start finds the same lists, and the shipped
    // lexicon brings the shipped lists back.
    void theNewWordsOfAnEdition() {
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        test::WorkingFolder cwd;
        cwd.write("data/lexique.lex",
                  "tirages-lexique 2\n0CHIENe\n5S\n3NE\n0DORMIRei\n0NICHEe\n0ZEBREe\n");
        cwd.write("data/5l_tir.txt", "BEERZ;ZEBRE\r\n");
        cwd.write("nouveau.txt", "chien\r\nniche\r\nzèbre\r\ndormir\r\nkayak\r\n");
        cwd.write("ancien.txt", "chien\r\nzebre\r\ndormir\r\nvite\r\n");
        const auto drawsShown = [](screens::TrainingScreen* training) {
            QStringList draws;
            for (QLineEdit* draw : ui(training).tirage) {
                if (!draw->text().isEmpty())
                    draws << draw->text();
            }
            draws.sort();
            return draws;
        };
        const QString origin = QStringLiteral(
            "Listes des mots nouveaux de nouveau.txt depuis ancien.txt (2 mots nouveaux, dont 1 "
            "sans classe connue).");
        const QString database = cwd.path() + "/donnees/tirages.sqlite";
        const auto opened = [&database](test::TestLauncher& launcher) {
            launcher.sittings.useStore(progress::Store::open(database, test::systemNow));
            launcher.show();
            launcher.storeOpened();
        };
        {
            test::TestLauncher launcher;
            opened(launcher);
            clickInLexiconBox(launcher, "le lexique fourni (Grammalecte).",
                              QStringLiteral("Mots nouveaux…"));
            pickFile(launcher, cwd.path() + "/nouveau.txt");
            pickFile(launcher, cwd.path() + "/ancien.txt");
            QTRY_COMPARE(ui(launcher).lexiqueLigne->text(), QStringLiteral("Lexique : nouveau.txt"));
            ui(launcher).fichier->setEditText("5 lettres");
            QTRY_COMPARE(ui(launcher).progress->text(), origin);
            QTest::mouseClick(ui(launcher).Command1, Qt::LeftButton);
            QCOMPARE(drawsShown(launcher.trainingScreen()),
                     (QStringList{"AAKKY", "CEHIN ×2"}));
            QTest::mouseClick(ui(launcher.trainingScreen()).quitter, Qt::LeftButton);

            clickInLexiconBox(launcher, "nouveau.txt, mots nouveaux depuis ancien.txt.",
                              QStringLiteral("Mots retirés…"), 5);
            QDialog* removed = nullptr;
            QTRY_VERIFY((removed = launcher.findChild<QDialog*>("motsRetiresFenetre")));
            QCOMPARE(removed->findChild<QPlainTextEdit*>()->toPlainText(), QStringLiteral("VITE\n"));
            removed->reject();
        }
        {
            test::TestLauncher again; // a new start: the lists as they were built
            opened(again);
            QVERIFY(QFile::exists(cwd.path() + "/donnees/listes-lexique/5l_tir.txt"));
            ui(again).fichier->setEditText("5 lettres");
            QCOMPARE(ui(again).progress->text(), origin);
        }
        {
            // The previous edition's file gone: said, with what the lists are now.
            QVERIFY(QFile::remove(cwd.path() + "/ancien.txt"));
            test::TestLauncher gone;
            opened(gone);
            ui(gone).fichier->setEditText("5 lettres");
            QTRY_COMPARE(ui(gone).progress->text(),
                         "L'édition précédente ne peut plus être lue : " +
                             QDir::toNativeSeparators(cwd.path() + "/ancien.txt") +
                             " n'existe pas. Listes faites d'après votre lexique "
                             "nouveau.txt (1 mot sans classe connue).");
            clickInLexiconBox(gone, "nouveau.txt, mots nouveaux depuis ancien.txt.",
                              QStringLiteral("Lexique fourni (Grammalecte)"), 5);
            QTRY_VERIFY(ui(gone).lexiqueLigne->isHidden());
            QCOMPARE(ui(gone).progress->text(), QString());
            QTest::mouseClick(ui(gone).Command1, Qt::LeftButton);
            QCOMPARE(drawsShown(gone.trainingScreen()), QStringList{"BEERZ"});
        }
    }
};

QTEST_MAIN(TestLexiconWindows)
#include "widget_lexicon.moc"
