// The statistics window made: its four tabs, their tables and charts, and
// « Exporter… ». What fills them is in statistics.cpp.

#include "screens/memoryfit.h"
#include "screens/statistics.h"
#include "screens/window.h"
#include "texts.h"

#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tirages::screens {
namespace {

namespace say = texts::statistics;

// The least height of each chart, so a chart is never squeezed to nothing; the scroll area takes
// up the rest.
constexpr int kChartHeight = 220;

QChartView* chartView(QWidget* parent, const QString& title) {
    // The title given here is also the accessible name. freshChart copies the chart's title to
    // each new chart, so it survives every refill.
    auto* view = new QChartView(new QChart, parent);
    view->chart()->setTitle(title);
    view->chart()->legend()->setAlignment(Qt::AlignBottom);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(kChartHeight);
    view->setAccessibleName(title);
    return view;
}

// A tab's page in a scroll area: on a small screen the page scrolls, the
// window stays whole.
QScrollArea* scrolling(QWidget* page) {
    auto* area = new QScrollArea;
    // Resizable, so the page takes the area's full width and scrolls only when taller than the
    // area.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(page);
    return area;
}

QTableWidget* table(QWidget* parent, const QStringList& columns) {
    // Starts with no rows; setRows sets them when the tab is filled. Rows are read-only and picked
    // one at a time, whole.
    auto* t = new QTableWidget(0, static_cast<int>(columns.size()), parent);
    t->setHorizontalHeaderLabels(columns);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return t;
}

} // namespace

StatisticsWindow::StatisticsWindow(progress::Records records, Clock now, QWidget* parent)
    : QWidget(parent, Qt::Window), m_records(std::move(records)), m_now(std::move(now)) {
    setUpWindow(this, say::title);
    // Also the base from which scaleText measures how much the text grows.
    resize(kOpeningWidth, kOpeningHeight);
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("onglets"));
    layout->addWidget(m_tabs);
    addDailyTab();
    addListsTab();
    addMemoryTab();
    addHardestTab();
    m_exporter = new QPushButton(say::exportButton, this);
    m_exporter->setObjectName(QStringLiteral("exporter"));
    layout->addWidget(m_exporter, 0, Qt::AlignRight);
    connect(m_exporter, &QPushButton::clicked, this, &StatisticsWindow::exportClicked);

    // Escape closes it, as a dialog would.
    new QShortcut(QKeySequence::Cancel, this, this, &QWidget::close);

    // One flag per tab, made after all four are added. fill's switch maps 0 to 2 to their tabs and
    // any other index to the hardest.
    m_filled = QList<bool>(m_tabs->count(), false);
    // A tab shown for the first time since open gets worked out then.
    connect(m_tabs, &QTabWidget::currentChanged, this, &StatisticsWindow::fill);
}

void StatisticsWindow::addDailyTab() {
    auto* daily = new QWidget(m_tabs);
    auto* dailyLayout = new QVBoxLayout(daily);
    m_week = new QLabel(daily);
    m_week->setObjectName(QStringLiteral("semaine"));
    m_minutes = chartView(daily, say::minutes);
    m_answers = chartView(daily, say::answersAxis);
    for (QWidget* w : {static_cast<QWidget*>(m_week), static_cast<QWidget*>(m_minutes),
                       static_cast<QWidget*>(m_answers)})
        dailyLayout->addWidget(w);
    m_tabs->addTab(scrolling(daily), say::dailyTab);
}

void StatisticsWindow::addListsTab() {
    auto* listsTab = new QWidget(m_tabs);
    auto* listsLayout = new QVBoxLayout(listsTab);
    m_lists = table(listsTab, say::listColumns);
    m_lists->setObjectName(QStringLiteral("listes"));
    m_listCurve = chartView(listsTab, say::wordsLeftAxis);
    listsLayout->addWidget(m_lists);
    listsLayout->addWidget(m_listCurve);
    m_tabs->addTab(scrolling(listsTab), say::listsTab);
    // Each new selection redraws the curve of that row's list.
    connect(m_lists, &QTableWidget::itemSelectionChanged, this, &StatisticsWindow::fillListCurve);
}

void StatisticsWindow::addMemoryTab() {
    auto* memoryTab = new QWidget(m_tabs);
    auto* memoryLayout = new QVBoxLayout(memoryTab);
    m_knownLine = new QLabel(memoryTab);
    m_knownLine->setObjectName(QStringLiteral("connus"));
    // Shares the records' memory parameters and the window's clock, and is refreshed by
    // fillMemory.
    m_memoryFit = new MemoryFitPanel(m_records.parameters, m_now, memoryTab);
    m_known = chartView(memoryTab, say::knownAxis);
    m_due = chartView(memoryTab, say::dueAxis);
    m_right = chartView(memoryTab, say::rightAxis);
    for (QWidget* w : {static_cast<QWidget*>(m_knownLine), static_cast<QWidget*>(m_memoryFit),
                       static_cast<QWidget*>(m_known), static_cast<QWidget*>(m_due),
                       static_cast<QWidget*>(m_right)})
        memoryLayout->addWidget(w);
    m_tabs->addTab(scrolling(memoryTab), say::memoryTab);
}

void StatisticsWindow::addHardestTab() {
    auto* hardestTab = new QWidget(m_tabs);
    auto* hardestLayout = new QVBoxLayout(hardestTab);
    m_hardestTable = table(hardestTab, say::hardestColumns);
    m_hardestTable->setObjectName(QStringLiteral("difficiles"));
    m_trainHardest = new QPushButton(say::trainHardest, hardestTab);
    m_trainHardest->setObjectName(QStringLiteral("entrainerDifficiles"));
    hardestLayout->addWidget(m_hardestTable);
    hardestLayout->addWidget(m_trainHardest, 0, Qt::AlignRight);
    m_tabs->addTab(scrolling(hardestTab), say::hardestTab);
    connect(m_trainHardest, &QPushButton::clicked, this,
            [this] { emit trainRequested(m_hardest); });
}

} // namespace tirages::screens
