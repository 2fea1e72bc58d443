#pragma once

// The « Statistiques » window: four tabs that draw what the statistics model
// gives, each worked out when it is first shown and again each time the window
// is shown; the history exported as a CSV file.

#include "clock.h"
#include "lists/listfile.h"
#include "lists/listid.h"
#include "progress/store.h"
#include "result.h"

#include <QDateTime>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;

class QChartView;

namespace tirages::screens {
class MemoryFitPanel;
}

namespace tirages::screens {

class StatisticsWindow : public QWidget {
    Q_OBJECT

public:
    StatisticsWindow(progress::Records records, Clock now, QWidget* parent = nullptr);

    // The charts, in the order of the tabs.
    QList<QChartView*> charts() const;

    // Brought up to date, then shown and raised.
    Q_INVOKABLE void open();

signals:
    // « Entraîner ces mots »: the questions of the table, as a list.
    void trainRequested(const lists::ListContent& questions);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The size it opens at; its texts grow with it from there.
    static constexpr int kOpeningWidth = 760;
    static constexpr int kOpeningHeight = 620;

    void addDailyTab();
    void addListsTab();
    void addMemoryTab();
    void addHardestTab();
    void fill(int tab);
    void scaleText();
    void fillDaily();
    void fillLists();
    void fillListCurve();
    void fillMemory();
    void fillHardest();
    void cannotRead(const Failure& failure);
    void exportClicked();

    QTabWidget* m_tabs = nullptr;
    QLabel* m_week = nullptr;               // « Cette semaine : … »
    QTableWidget* m_lists = nullptr;        // one row per list trained
    QLabel* m_knownLine = nullptr;          // « Mots connus aujourd'hui : … »
    QTableWidget* m_hardestTable = nullptr; // the questions most often missed
    QPushButton* m_trainHardest = nullptr;
    QPushButton* m_exporter = nullptr;
    MemoryFitPanel* m_memoryFit = nullptr; // in « Mémoire »
    progress::Records m_records;
    Clock m_now;
    QList<bool> m_filled;
    QList<lists::ListId> m_listKeys; // the list of each row of `lists`
    lists::ListContent m_hardest;
    QChartView* m_minutes = nullptr;
    QChartView* m_answers = nullptr;
    QChartView* m_listCurve = nullptr;
    QChartView* m_known = nullptr;
    QChartView* m_due = nullptr;
    QChartView* m_right = nullptr;
};

} // namespace tirages::screens
