// The club's exercises on the launcher: named on a first run, they start all
// the same; once something is kept they are offered after the lists, those
// the lexicon has racks for; another run finds them built.

#include "lexicon/listbuilder.h"
#include "progress/store.h"
#include "screens/launcher.h"
#include "screens/trainingscreen.h"
#include "support/controls.h"
#include "support/launchersupport.h"
#include "support/testsupport.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace tirages;
using tirages::test::ui;

namespace {

// No word of eight letters: neither « Joker - 8 lettres » nor « 7 sur 8 ».
const lexicon::Lexicon kLexicon({"ENTRAIS", "TRAINES", "CHIEN", "CHIENS", "CHIENT", "NICHE",
                                 "NICHES"});

struct ExerciseLauncher {
    explicit ExerciseLauncher(const QString& database)
        : parts({}), form([] { return std::make_unique<screens::TrainingScreen>(
                                   test::countingSeeds()); },
                          parts.sittings, parts.carrying, test::systemNow) {
        parts.sittings.useStore(progress::Store::open(database, test::systemNow));
        form.show();
        form.storeOpened();
    }
    QStringList offered() const {
        QStringList names;
        for (int i = 0; i < ui(form).fichier->count(); ++i)
            names << ui(form).fichier->itemText(i);
        return names.mid(17);
    }
    test::LauncherParts parts;
    screens::Launcher form;
};

} // namespace

class TestExercises : public QObject {
    Q_OBJECT

private slots:
    void offeredOnceSomethingIsKept() {
        test::WorkingFolder cwd;
        cwd.write("data/lexique.lex", lexicon::lexiconBytes(kLexicon));
        QTemporaryDir data;
        const QString database = data.filePath("tirages.sqlite");
        {
            ExerciseLauncher first(database);
            QCOMPARE(ui(first.form).fichier->count(), 17); // the first run's launcher
            ui(first.form).fichier->setEditText("Joker - 7 lettres");
            QTest::mouseClick(ui(first.form).Command1, Qt::LeftButton);
            screens::TrainingScreen* screen = first.form.trainingScreen();
            QVERIFY(screen && screen->isVisible());
            // Seven racks of six of AEINRST and a joker, two words each.
            QCOMPARE(ui(screen).motsleft->text().trimmed(), QStringLiteral("14"));
            QVERIFY(ui(screen).tirage[0]->text().contains(u'?'));
            QTest::keyClicks(ui(screen).solution[0], "entrais traines");
            QTest::keyClick(ui(screen).solution[0], Qt::Key_F12);
            QTest::mouseClick(ui(screen).quitter, Qt::LeftButton);

            // Kept: the exercises the lexicon has racks for, after the lists.
            QTRY_COMPARE(first.offered(), (QStringList{"Joker - 7 lettres", "Scrabble ou pas ?",
                                                       "Rallonges"}));
            QCOMPARE(ui(first.form).fichier->currentText(), QStringLiteral("Joker - 7 lettres"));
            ui(first.form).fichier->setEditText("7 sur 8");
            QCOMPARE(ui(first.form).message->text(),
                     QStringLiteral("Le lexique en place n'a aucun tirage pour « 7 sur 8 » : "
                                    "cet exercice n'est pas proposé."));
            QTest::mouseClick(ui(first.form).Command1, Qt::LeftButton);
            QVERIFY(!first.form.trainingScreen()->isVisible());
            ui(first.form).fichier->setCurrentIndex(18);
            QVERIFY(ui(first.form).message->text().isEmpty());
            // Each says, under the list box, what it asks and what its signs mean.
            QVERIFY(ui(first.form).progress->text().endsWith(
                QStringLiteral("Sept lettres : tapez les mots qu'elles font, ou « - » si elles "
                               "n'en font aucun.")));
        }
        // Another run: built already, from the same lexicon.
        const QString stamp = data.filePath("exercices/construites-depuis.txt");
        const QDateTime built = QFileInfo(stamp).lastModified();
        QVERIFY(built.isValid());
        ExerciseLauncher next(database);
        QTRY_COMPARE(next.offered().size(), 3);
        QCOMPARE(QFileInfo(stamp).lastModified(), built);
        QCOMPARE(ui(next.form).continuer->isVisible(), true); // the joker's training
    }
};

QTEST_MAIN(TestExercises)
#include "widget_exercises.moc"
