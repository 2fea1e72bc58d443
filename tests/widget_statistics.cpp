// The « Statistiques » window on a small made-up history: its tabs, tables and
// the sentences a screen reader reads of its charts; and, from the launcher,
// « Entraîner ces mots » starting the training on the hardest words.

#include "entry/answerbox.h"
#include "screens/launcher.h"
#include "screens/memoryfit.h"
#include "screens/statistics.h"
#include "screens/trainingscreen.h"
#include "session/carrying.h"
#include "session/sittings.h"
#include "session/statistics.h"
#include "support/controls.h"
#include "support/historysupport.h"
#include "support/progresssupport.h"
#include "support/testsupport.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QtTest>

using namespace tirages;
using namespace tirages::training;
using tirages::test::ui;

// Each slot opens its own database file inside m_dir, so the histories of different tests never
// mix.
class WidgetStatistics : public QObject {
    Q_OBJECT

private:
    // Removed with its contents when the test object is destroyed, as QTemporaryDir removes its
    // directory by default.
    QTemporaryDir m_dir;

    // A missing item yields an empty string, so the list always has columnCount() entries. A
    // trailing empty cell therefore shows as a final '|' once the cells are joined.
    static QStringList row(const QTableWidget* table, int r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
            cells << (table->item(r, c) ? table->item(r, c)->text() : QString());
        return cells;
    }

private slots:
    // « Ajuster à mes révisions »: too few reviews said on the button; then a
    // fit run off the window's thread, its figures, and the parameters it
    // leaves in force; back to the defaults; the retention aimed at.
    void theMemorysParametersAreFittedAndChosen() {
        const auto store = test::openStore(m_dir.filePath("fit.sqlite"));
        // Records one series of `questions` answers, dated `day` days after kNow minus 60. An
        // answer is wrong when (q*7+day) is a multiple of 5, which is one answer in five: on day 0
        // these are q = 0, 5, 10 and so on. The last field runs from 3 to 27.
        auto answerOn = [&](int day, int questions) {
            SeriesRecord series;
            for (int q = 0; q < questions; ++q)
                series.answers.append({{QStringLiteral("Q%1").arg(q), QStringLiteral("MOT%1").arg(q)},
                                       q + 1, {}, (q * 7 + day) % 5 != 0, 3 + (q + day) % 25});
            return store->trainings().record(test::list("liste"), {series},
                                             test::kNow.addDays(day - 60));
        };
        // Two days of 120 answers each: 240 answers, which the button reports as 280 revisions
        // short.
        QVERIFY(answerOn(0, 120));
        QVERIFY(answerOn(2, 120));
        // A fixed clock keeps every date the window shows tied to kNow.
        screens::StatisticsWindow window(store->records(), [] { return test::kNow; });
        window.open();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Tab 2 is « Mémoire ».
        test::inside<QTabWidget>(&window, "onglets")->setCurrentIndex(2);
        auto* panel = test::inside<screens::MemoryFitPanel>(&window, {});
        // Controls are looked up once by object name. The pointers are still used after the second
        // open() on the same window.
        struct {
            QLabel* inForce;
            QPushButton* fit;
            QProgressBar* progress;
            QPushButton* cancel;
            QTableWidget* figures;
            QLabel* verdict;
            QPushButton* backToDefaults;
            QSpinBox* retention;
        } const fitPanel{test::inside<QLabel>(panel, "enVigueur"), test::inside<QPushButton>(panel, "ajuster"),
                         test::inside<QProgressBar>(panel, "ajustement"),
                         test::inside<QPushButton>(panel, "annuler"), test::inside<QTableWidget>(panel, "chiffres"),
                         test::inside<QLabel>(panel, "verdict"), test::inside<QPushButton>(panel, "parDefaut"),
                         test::inside<QSpinBox>(panel, "retention")};
        QVERIFY(!fitPanel.fit->isEnabled());
        QCOMPARE(fitPanel.fit->text(), QStringLiteral("Ajuster à mes révisions (encore 280 révisions)"));
        QCOMPARE(fitPanel.inForce->text(), QStringLiteral("Paramètres en vigueur : ceux de FSRS, par défaut."));
        QVERIFY(fitPanel.backToDefaults->isHidden());

        // Five more days bring the log to 840 answers.
        for (const int day : {5, 9, 14, 20, 27})
            QVERIFY(answerOn(day, 120));
        // Two rows of the log damaged: left out, and said.
        QCOMPARE(test::execute(store->path(), {"UPDATE reviews SET grade = 9 WHERE id IN (1, 300)"}),
                 QString());
        // Opened again so the window reads the longer history.
        window.open();
        QVERIFY(fitPanel.fit->isEnabled());
        QTest::mouseClick(fitPanel.fit, Qt::LeftButton);
        // The fit runs off the window's thread, so it is still running when these checks are made.
        QVERIFY(panel->fitting() && fitPanel.progress->isVisible() && fitPanel.cancel->isVisible());
        QVERIFY(fitPanel.cancel->hasFocus());
        // Waits up to 60 seconds for the fit to finish.
        QTRY_VERIFY_WITH_TIMEOUT(!panel->fitting(), 60000);
        QVERIFY(fitPanel.fit->hasFocus()); // « Annuler » gone, the focus back where it was
        QVERIFY(fitPanel.figures->isVisible() && fitPanel.progress->isHidden());
        QCOMPARE(row(fitPanel.figures, 0).first(), QStringLiteral("Par défaut"));
        QCOMPARE(row(fitPanel.figures, 1).first(), QStringLiteral("Ajustés à vos révisions"));
        // Either outcome of the fit is accepted. What must hold is that the verdict, the figures
        // and the stored parameters agree with each other.
        const bool kept = fitPanel.verdict->text().startsWith(QStringLiteral("Les paramètres ajustés prédisent mieux"));
        // The second column is read with the French locale because it uses a decimal comma.
        const double defaults = QLocale(QLocale::French).toDouble(row(fitPanel.figures, 0)[1]);
        const double fitted = QLocale(QLocale::French).toDouble(row(fitPanel.figures, 1)[1]);
        QCOMPARE(kept, fitted < defaults);
        // fittedOn is set only when the fitted parameters were kept.
        QCOMPARE(store->memoryParameters().settings()->fittedOn.isValid(), kept);
        QVERIFY(fitPanel.verdict->text().endsWith(QStringLiteral(" 2 révisions illisibles laissées de côté.")));
        if (kept) {
            QCOMPARE(fitPanel.inForce->text(),
                     QStringLiteral("Paramètres en vigueur : ajustés à vos révisions le 9 décembre "
                                    "2026, sur 718 révisions."));
            QTest::mouseClick(fitPanel.backToDefaults, Qt::LeftButton);
            // Going back to the defaults also runs off the thread, with the progress bar shown
            // meanwhile.
            QVERIFY(panel->fitting() && fitPanel.progress->isVisible()); // the dates, off the thread
            QTRY_VERIFY_WITH_TIMEOUT(!panel->fitting(), 60000);
            // The stored settings must equal default-constructed MemorySettings.
            QCOMPARE(*store->memoryParameters().settings(), progress::MemorySettings{});
            QVERIFY(fitPanel.backToDefaults->isHidden() && fitPanel.fit->hasFocus());
        } else {
            QVERIFY(fitPanel.verdict->text().contains(QStringLiteral("rien ne change")));
        }

        fitPanel.retention->setValue(85);
        // Each change of the spin box is stored at once, as a fraction: 85 becomes 0.85.
        QCOMPARE(store->memoryParameters().settings()->scheduling.retention, 0.85);
        window.open(); // the share right set against the retention aimed at
        QVERIFY(window.charts().last()->accessibleDescription().contains(
            QStringLiteral("pour 85\u00A0% visés")));
    }

    void theWindowShowsWhatTheModelSays() {
        const auto store = test::openStore(m_dir.filePath("window.sqlite"));
        QVERIFY(test::fillHistory(*store));
        screens::StatisticsWindow window(store->records(), [] { return test::kNow; });
        window.open();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Statistiques"));
        QStringList tabs;
        auto* tabWidget = test::inside<QTabWidget>(&window, "onglets");
        for (int i = 0; i < tabWidget->count(); ++i)
            tabs << tabWidget->tabText(i);
        QCOMPARE(tabs, (QStringList{"Jour par jour", "Listes", "Mémoire", "Mots difficiles"}));
        QCOMPARE(test::inside<QLabel>(&window, "semaine")->text(),
                 "Cette semaine : 4 min d'entraînement, 5 réponses, 40\u00A0% justes.");

        // Tab 0 is already current; tabs 1 to 3 are each shown once before their widgets are read.
        for (int tab = 1; tab < tabWidget->count(); ++tab)
            tabWidget->setCurrentIndex(tab);
        // The last column is empty for this row.
        QCOMPARE(row(test::inside<QTableWidget>(&window, "listes"), 0).join(u'|'), "5 lettres|3|2|2|5 min|25\u00A0%|");
        QCOMPARE(test::inside<QLabel>(&window, "connus")->text(),
                 "Mots connus aujourd'hui : " +
                     QString::number(session::memory(store->history(), test::kNow)->knownToday));
        auto* hardest = test::inside<QTableWidget>(&window, "difficiles");
        QCOMPARE(hardest->rowCount(), 2);
        // The last figure uses a decimal comma: 26,0.
        QCOMPARE(row(hardest, 0).join(u'|'), "BCEIL|CIBLE|2|2|26,0");

        // Every chart has its sentence, and it is the model's.
        const session::Memory memory = *session::memory(store->history(), test::kNow);
        // In chart order: the first two charts both take the daily sentence, the third the list
        // curve of « 5 lettres », and the last three the memory model's sentences.
        const QStringList spoken = {
            session::daily(store->history(), test::kNow)->spoken,
            session::daily(store->history(), test::kNow)->spoken,
            session::listCurve(store->history(), test::list("5 lettres"))->spoken,
            memory.knownSpoken,
            memory.dueSpoken,
            memory.rightSpoken};
        // Checking the sizes first means no chart is left without a sentence to compare.
        QCOMPARE(window.charts().size(), spoken.size());
        for (int i = 0; i < spoken.size(); ++i) {
            QCOMPARE(window.charts()[i]->accessibleDescription(), spoken[i]);
            QVERIFY(!window.charts()[i]->accessibleName().isEmpty());
        }
    }

    // A history that cannot be read is said over the window, never shown as
    // one that holds nothing.
    void whatCannotBeReadIsSaid() {
        const QString database = m_dir.filePath("unreadable.sqlite");
        const auto store = test::openStore(database);
        QVERIFY(test::fillHistory(*store));
        // The tables are dropped after the history is written, so reading the records fails while
        // the store itself stays open.
        QCOMPARE(test::execute(database, {"DROP TABLE answers", "DROP TABLE series"}),
                 QString());
        screens::StatisticsWindow window(store->records(), [] { return test::kNow; });
        window.open();
        QMessageBox* box = nullptr;
        // QTRY because the box may appear only after open() returns. The assignment inside the
        // condition keeps the box that was found.
        QTRY_VERIFY((box = window.findChild<QMessageBox*>()));
        QVERIFY2(box->text().startsWith("Les statistiques ne peuvent pas être lues : "),
                 qPrintable(box->text()));
        QVERIFY(window.isVisible()); // the window stays, the box over it
    }

    void theAxesWriteNumbersTheFrenchWay() {
        const auto store = test::openStore(m_dir.filePath("half-minute.sqlite"));
        QVERIFY(store->trainings().record(
            lists::ListId::typed("mes mots"),
            {test::series(test::at(9, 9), 30, 0, {{test::kArbre, true, 4}})}, test::at(9, 9)));
        screens::StatisticsWindow window(store->records(), [] { return test::kNow; });
        window.open();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList labels;
        for (const QChartView* chart : window.charts()) {
            // Every text item in each chart's scene is collected, axis labels included.
            for (const QGraphicsItem* item : chart->scene()->items()) {
                if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item))
                    labels << text->toPlainText();
            }
        }
        const QStringList decimals =
            labels.filter(QRegularExpression(QStringLiteral("^[0-9]+[.,][0-9]+$")));
        // At least one decimal is required; with none, the next check would pass without testing
        // anything.
        QVERIFY2(!decimals.isEmpty(), qPrintable(labels.join(u' ')));
        // filter with a QString matches a substring, so any label containing '.' fails the check.
        QVERIFY2(decimals.filter(QStringLiteral(".")).isEmpty(), qPrintable(decimals.join(u' ')));
    }

    // A list's first series is a point on axes from 0; the window fits a
    // laptop's screen (1920 × 1080 at 150 % leaves 1280 × 720), scrolling.
    void oneSeriesShowsAndTheWindowFitsALaptop() {
        const auto store = test::openStore(m_dir.filePath("one-series.sqlite"));
        const auto list = lists::ListId::typed("5 lettres");
        const lists::ListContent lines{test::kArbre, test::kTable};
        TrainingSnapshot training{
            {test::oneWord(test::kArbre, 1), test::oneWord(test::kTable, 2)}, {}, "1", 0, 0, {}};
        // The first save makes a base with no series. The second, made on top of that base, adds
        // one series.
        auto base = store->trainings().save(list, {training, lines, {}, test::at(1, 9), {}, true});
        QVERIFY(base);
        ++training.seriesDone;
        QVERIFY(store->trainings().save(
            list, {training, lines, {test::series(test::at(1, 10), 120, 2, {{test::kArbre, false, 3}})},
                   test::at(1, 10), *base, false}));
        screens::StatisticsWindow window(store->records(), [] { return test::kNow; });
        window.open();
        test::inside<QTabWidget>(&window, "onglets")->setCurrentIndex(1);
        // Chart 2 is the list curve, the same index as in the sentence order above.
        const QChart* curve = window.charts()[2]->chart();
        const auto* x = qobject_cast<const QValueAxis*>(curve->axes(Qt::Horizontal).value(0));
        const auto* y = qobject_cast<const QValueAxis*>(curve->axes(Qt::Vertical).value(0));
        QVERIFY(x && y);
        QCOMPARE(x->min(), 0.0);
        QCOMPARE(y->min(), 0.0);
        // The saved series appears as the single point (1, 2), and it must lie inside the axes.
        QVERIFY(x->max() >= 1 && y->max() >= 2); // the point (1, 2) inside
        const QSize smallest = window.minimumSizeHint();
        // The height bound is 680, tighter than the 720 left on the screen.
        QVERIFY2(smallest.width() <= 1280 && smallest.height() <= 680,
                 qPrintable(QStringLiteral("%1 × %2").arg(smallest.width()).arg(smallest.height())));

        // Its text grows with it, the charts' too.
        const qreal points = window.font().pointSizeF();
        const qreal axisPoints = x->labelsFont().pointSizeF();
        // A window one and a half times larger must scale its fonts by at least 1.4, on the axes
        // too. The tab widget must follow the window's font.
        window.resize(window.size() * 3 / 2);
        QVERIFY(window.font().pointSizeF() >= points * 1.4);
        QVERIFY(x->labelsFont().pointSizeF() >= axisPoints * 1.4);
        QCOMPARE(test::inside<QTabWidget>(&window, "onglets")->font().pointSizeF(), window.font().pointSizeF());
    }

    void theHardestWordsAreTrainedFromTheLauncher() {
        test::WorkingFolder folder;
        const Clock now = [] { return test::kNow; };
        // The sittings start with no store, so the launcher has nothing to show in its statistics.
        session::Sittings sittings({}, now);
        session::Carrying carrying(sittings, {});
        auto store = test::openStore(m_dir.filePath("launcher.sqlite"));
        QVERIFY(test::fillHistory(*store));
        screens::Launcher launcher(
            [] { return std::make_unique<screens::TrainingScreen>(test::countingSeeds()); },
            sittings, carrying, now);
        // Connects the window's trainRequested to the callback the launcher passes in, which lets
        // « Entraîner ces mots » reach the launcher.
        launcher.setStatisticsMaker(
            [](const progress::Records& s, Clock clock,
               screens::TrainQuestions train) -> Result<std::unique_ptr<QWidget>> {
                auto window = std::make_unique<screens::StatisticsWindow>(s, std::move(clock));
                QObject::connect(window.get(), &screens::StatisticsWindow::trainRequested,
                                 window.get(), std::move(train));
                return std::unique_ptr<QWidget>(std::move(window));
            });
        QVERIFY(ui(launcher).statistiques->isHidden()); // no store yet: nothing to show
        sittings.useStore(std::move(store));
        // refresh() is what shows the button once the store is in place.
        launcher.refresh();
        launcher.show();
        QVERIFY(QTest::qWaitForWindowExposed(&launcher));
        QVERIFY(ui(launcher).statistiques->isVisible());
        // « Statistiques » takes the focus from "LANCER" as it is clicked.
        QCOMPARE(launcher.focusWidget(), ui(launcher).Command1);
        QTest::mouseClick(ui(launcher).statistiques, Qt::LeftButton);
        QCOMPARE(launcher.focusWidget(), ui(launcher).statistiques);
        auto* window = qobject_cast<screens::StatisticsWindow*>(launcher.statisticsWindow());
        QVERIFY(window && window->isVisible());
        // Tab 3 is « Mots difficiles ».
        test::inside<QTabWidget>(window, "onglets")->setCurrentIndex(3);
        QTest::mouseClick(test::inside<QPushButton>(window, "entrainerDifficiles"), Qt::LeftButton);
        screens::TrainingScreen* training = launcher.trainingScreen();
        QVERIFY(training && training->isVisible());
        QCOMPARE(training->windowTitle(),
                 QStringLiteral("Mots difficiles - ENTRAINEMENT SCRABBLE - Lettres Chères"));
        QVERIFY(!launcher.isVisible());
        QCOMPARE(training->focusWidget(), ui(training).solution[0]); // typing goes there
        QStringList draws;
        for (const Question& entry : training->training().state().drill.questions())
            draws << entry.draw;
        // Sorted because the drill's order is not fixed. The result must be exactly the draws of
        // the two hardest words in this history.
        draws.sort();
        QCOMPARE(draws, (QStringList{"ABELT", "BCEIL"}));
    }
};

QTEST_MAIN(WidgetStatistics)
#include "widget_statistics.moc"
