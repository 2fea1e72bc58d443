/*
 * Fills the statistics window's tabs from the session's statistics functions. open clears the
 * filled flags and fills the current tab, and the window is later filled again from showEvent and
 * from each tab change. fill works each tab out at most once until the next open, then rescales
 * the text so the charts just made get the window's size. Each fill reads a Result from the
 * session; on failure it shows a warning and stops. Every chart is rebuilt through freshChart, so
 * series and axes never pile up on an old chart.
 */
#include "screens/statistics.h"

#include "progress/store.h"
#include "screens/memoryfit.h"
#include "screens/window.h"
#include "session/statistics.h"
#include "texts.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

namespace tirages::screens {
namespace {

namespace say = texts::statistics;

// A new chart in the view, the old one (and its series and axes) let go.
// Up to so many series, the curve of a list has a tick for each.
constexpr int kSeriesTicked = 10;

// The title is copied because chartView set it on the first chart. The old chart is deleted only
// after the view holds the new one, and its series and axes go with it.
QChart* freshChart(QChartView* view) {
    auto* chart = new QChart;
    chart->setTitle(view->chart()->title());
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setAnimationOptions(QChart::NoAnimation);
    // Numbers on the axes in French: 0,5.
    chart->setLocale(QLocale(QLocale::French, QLocale::France));
    chart->setLocalizeNumbers(true);
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
    return chart;
}

// Bars against days, today and one day in seven from it named. A bar axis
// names every bar, in the width of a bar: the bars keep a hidden one, and a
// second axis beside it names the days.
void setBars(QChartView* view, QAbstractBarSeries* series, const QList<QDate>& days,
             const QDate& today, const QString& unit, bool legend) {
    QChart* chart = freshChart(view);
    chart->addSeries(series);
    auto* bars = new QBarCategoryAxis;
    auto* named = new QCategoryAxis;
    named->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // From −0.5 to n − 0.5, so a label at i sits under the middle of bar i. For 28 days, the range
    // is −0.5 to 27.5.
    named->setRange(-0.5, static_cast<double>(days.size()) - 0.5);
    for (qsizetype i = 0; i < days.size(); ++i) {
        bars->append(QString::number(i));
        // Names today and every seventh day from it, both ways, since −7 % 7 is also 0. With today
        // at index 27, indices 27, 20, 13 and 6 are named; on the due chart, with today at 0,
        // indices 0, 7 and 14 are named.
        if (days[i].daysTo(today) % 7 == 0)
            named->append(session::shortDay(days[i]), static_cast<double>(i));
    }
    bars->setVisible(false);
    chart->addAxis(bars, Qt::AlignBottom);
    series->attachAxis(bars);
    chart->addAxis(named, Qt::AlignBottom);
    auto* y = new QValueAxis;
    y->setTitleText(unit);
    y->setLabelFormat(QStringLiteral("%.3g")); // a precision, or the locale is not used
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    // Rounded after the series is attached, so the rounding applies to the range its values set.
    y->applyNiceNumbers();
    chart->legend()->setVisible(legend);
}

// Days along the bottom, in French; counts up the side, from 0 to `top` (0:
// as the values go).
void setTimeAxes(QChart* chart, QLineSeries* line, double top) {
    auto* x = new QDateTimeAxis;
    x->setFormat(QStringLiteral("d MMM"));
    x->setTickCount(9);
    chart->addAxis(x, Qt::AlignBottom);
    line->attachAxis(x);
    auto* y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(y, Qt::AlignLeft);
    line->attachAxis(y);
    // A top above 0 fixes the range, as 100 does for percentages. With 0, only the floor is fixed
    // and the top follows the values.
    if (top > 0)
        y->setRange(0, top);
    else
        y->setMin(0);
}

void setRows(QTableWidget* t, const QList<QStringList>& rows) {
    // The row count is set first, so rows from an earlier fill beyond the new count are dropped.
    // Each cell gets a fresh item.
    t->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c)
            t->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    }
}

} // namespace

QList<QChartView*> StatisticsWindow::charts() const {
    // Must stay in the order of the tabs: scaleText walks this list to scale every chart.
    return {m_minutes, m_answers, m_listCurve, m_known, m_due, m_right};
}

void StatisticsWindow::open() {
    // Cleared so each tab is worked out again with fresh data. The window is placed on screen only
    // when hidden, so an open window keeps its place.
    m_filled.fill(false);
    fill(m_tabs->currentIndex());
    if (!isVisible())
        fitOnScreen(this, parentWidget() ? parentWidget() : QApplication::activeWindow());
    show();
    raise();
    activateWindow();
}

void StatisticsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // When reached through open, this returns at once, since open has just set the flag of the
    // current tab.
    fill(m_tabs->currentIndex());
}

// A tab is worked out when it is first shown after the window was opened.
void StatisticsWindow::fill(int tab) {
    if (tab < 0 || tab >= m_filled.size() || m_filled[tab])
        return;
    // Set before filling, so a tab whose read failed is not tried again until the next open.
    m_filled[tab] = true;
    switch (tab) {
    case 0:
        fillDaily();
        break;
    case 1:
        fillLists();
        break;
    case 2:
        fillMemory();
        break;
    default:
        fillHardest();
        break;
    }
    // Charts just made come with default fonts, so they are scaled here.
    scaleText();
}

// The text grows with the window, as on the other screens: the controls'
// font and the charts' titles, legends and axes, from the size the window
// opens at.
void StatisticsWindow::scaleText() {
    // The smaller ratio to the opening size, kept between 1 and 3. At 1140×930 against 760×620,
    // both ratios are 1.5, so the text grows by half.
    const double factor = std::clamp(
        std::min(width() / double(kOpeningWidth), height() / double(kOpeningHeight)), 1.0, 3.0);
    QFont text = screenFont();
    text.setPointSizeF(text.pointSizeF() * factor);
    // Skipped when unchanged, so a resize that keeps the factor does not set the font again.
    if (font() != text)
        setFont(text);
    QFont title = text;
    title.setBold(true);
    for (QChartView* view : charts()) {
        QChart* chart = view->chart();
        chart->setTitleFont(title);
        chart->legend()->setFont(text);
        for (QAbstractAxis* axis : chart->axes()) {
            axis->setLabelsFont(text);
            axis->setTitleFont(text);
        }
    }
}

void StatisticsWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    scaleText();
}

void StatisticsWindow::fillDaily() {
    const auto read = session::daily(m_records.history, m_now());
    if (!read)
        return cannotRead(read.failure());
    const session::Daily& d = *read;
    m_week->setText(d.week);
    QList<QDate> days;
    auto* minutes = new QBarSet(say::minutes);
    auto* right = new QBarSet(say::right);
    auto* wrong = new QBarSet(say::wrong);
    for (const session::DayBar& bar : d.days) {
        days << bar.day;
        *minutes << bar.minutes;
        *right << bar.right;
        *wrong << bar.wrong;
    }
    auto* minuteBars = new QBarSeries;
    minuteBars->append(minutes);
    // The last day of the list is taken as today for the labels.
    setBars(m_minutes, minuteBars, days, days.last(), say::minutes, false);
    auto* answerBars = new QStackedBarSeries;
    answerBars->append(right);
    answerBars->append(wrong);
    right->setColor(QColor(0x4C, 0xAF, 0x50));
    wrong->setColor(QColor(0xE5, 0x73, 0x73));
    setBars(m_answers, answerBars, days, days.last(), say::answersAxis, true);
    m_minutes->setAccessibleDescription(d.spoken);
    m_answers->setAccessibleDescription(d.spoken);
}

void StatisticsWindow::fillLists() {
    const auto read = session::listRows(m_records.history);
    if (!read)
        return cannotRead(read.failure());
    const QList<session::ListRow>& rows = *read;
    // Rebuilt in step with the rows, so row r's list is m_listKeys[r], as fillListCurve expects.
    m_listKeys.clear();
    QList<QStringList> cells;
    for (const session::ListRow& row : rows) {
        m_listKeys << row.list;
        cells << row.cells;
    }
    setRows(m_lists, cells);
    // Selecting may trigger fillListCurve through itemSelectionChanged. The call below covers an
    // empty table, or a row 0 already selected, where the selection does not change.
    if (!rows.isEmpty())
        m_lists->selectRow(0);
    fillListCurve();
}

void StatisticsWindow::fillListCurve() {
    const int row = m_lists->currentRow();
    // The chart is replaced before the row is checked, so with no row selected the view is left
    // empty.
    QChart* chart = freshChart(m_listCurve);
    if (row < 0 || row >= m_listKeys.size()) {
        m_listCurve->setAccessibleDescription({});
        return;
    }
    const auto read = session::listCurve(m_records.history, m_listKeys[row]);
    if (!read)
        return cannotRead(read.failure());
    const session::ListCurve& curve = *read;
    auto* line = new QLineSeries;
    line->setName(say::wordsLeftAxis);
    line->setPointsVisible(true); // the first series alone is a point
    // Starts at 1 so the word axis never has a range of 0 to 0 when every point is 0.
    double most = 1;
    for (qsizetype i = 0; i < curve.points.size(); ++i) {
        // Series are numbered from 1 against an axis from 0.
        line->append(static_cast<double>(i + 1), curve.points[i].wordsLeft);
        most = std::max<double>(most, curve.points[i].wordsLeft);
    }
    chart->addSeries(line);
    // Series along the bottom, words up the side, both from 0.
    const auto series = static_cast<int>(curve.points.size());
    auto* x = new QValueAxis;
    x->setLabelFormat(QStringLiteral("%.0f"));
    x->setRange(0, std::max(1, series));
    // With 4 series, the range is 0 to 4 with 5 ticks, one on each whole number. Beyond 10, Qt
    // picks round ticks.
    if (series <= kSeriesTicked)
        x->setTickCount(std::max(1, series) + 1); // one tick a series
    else
        x->applyNiceNumbers();
    auto* y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->setRange(0, most);
    y->applyNiceNumbers();
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    line->attachAxis(x);
    line->attachAxis(y);
    chart->legend()->hide();
    m_listCurve->setAccessibleDescription(curve.spoken);
    // Called here as well because a selection change redraws the chart outside fill.
    scaleText();
}

void StatisticsWindow::fillMemory() {
    m_memoryFit->refresh();
    const QDateTime now = m_now();
    // If the settings cannot be read, the chart's aim falls back to the default retention.
    const Result<progress::MemorySettings> settings = m_records.parameters.settings();
    const double retention = settings ? settings->scheduling.retention : reviews::kDefaultRetention;
    const auto read = session::memory(m_records.history, now, retention);
    if (!read)
        return cannotRead(read.failure());
    const session::Memory& m = *read;
    QString knownLine =
        say::known.arg(QLocale(QLocale::French, QLocale::France).toString(m.knownToday));
    // Words outside the lexicon are added to the line only when there are some.
    if (const qsizetype outside = m_records.memory.leftOut(); outside > 0)
        knownLine = say::outsideLexicon.arg(knownLine, texts::counted(outside, texts::words));
    m_knownLine->setText(knownLine);

    QChart* chart = freshChart(m_known);
    auto* line = new QLineSeries;
    // The last point falls on today: with 30 values, the first is today minus 29 days.
    const QDate first = now.date().addDays(1 - m.known.size());
    for (qsizetype i = 0; i < m.known.size(); ++i)
        line->append(static_cast<double>(first.addDays(i).startOfDay().toMSecsSinceEpoch()),
                     m.known[i]);
    chart->addSeries(line);
    setTimeAxes(chart, line, 0);
    chart->legend()->hide();
    m_known->setAccessibleDescription(m.knownSpoken);

    QList<QDate> days;
    auto* due = new QBarSet(say::dueAxis);
    for (qsizetype i = 0; i < m.due.size(); ++i) {
        // Index 0 is today, so the labels name today and every seventh day after it.
        days << now.date().addDays(i);
        *due << m.due[i];
    }
    auto* dueBars = new QBarSeries;
    dueBars->append(due);
    setBars(m_due, dueBars, days, now.date(), say::dueAxis, false);
    m_due->setAccessibleDescription(m.dueSpoken);

    chart = freshChart(m_right);
    auto* share = new QLineSeries;
    share->setName(say::rightAxis);
    share->setPointsVisible(true);
    auto* aim = new QLineSeries;
    // The retention is passed as thousandths, rounded: 0.9 gives 900 of 1000.
    aim->setName(say::aim.arg(session::percent(static_cast<qint64>(retention * 1000 + 0.5), 1000)));
    for (qsizetype i = 0; i < m.right.size(); ++i) {
        // Each week at its last day, this one today; a week alone shows as a point.
        const auto weekEnd = static_cast<double>(m.weekEnds[i].startOfDay().toMSecsSinceEpoch());
        // A week without a value adds no point to the share, but the aim still gets one.
        if (m.right[i])
            share->append(weekEnd, 100 * *m.right[i]);
        aim->append(weekEnd, 100 * retention);
    }
    chart->addSeries(share);
    chart->addSeries(aim);
    // The axes are made on the aim, which has a point for every week, and the share is then
    // attached to those same axes, 0 to 100.
    setTimeAxes(chart, aim, 100);
    share->attachAxis(chart->axes(Qt::Horizontal).first());
    share->attachAxis(chart->axes(Qt::Vertical).first());
    m_right->setAccessibleDescription(m.rightSpoken);
}

void StatisticsWindow::fillHardest() {
    const auto read = session::hardest(m_records.history);
    if (!read)
        return cannotRead(read.failure());
    const session::Hardest& h = *read;
    // Kept for « Entraîner ces mots », which is enabled only when there is something to train.
    m_hardest = h.entries();
    setRows(m_hardestTable, h.cells);
    m_trainHardest->setEnabled(!m_hardest.isEmpty());
}

// A tab the database could not give: said over the window, which stays open.
void StatisticsWindow::cannotRead(const Failure& failure) {
    // A window-modal box deleted on close, so the statistics window stays usable behind it.
    auto* box = new QMessageBox(QMessageBox::Warning, say::title, say::cannotRead.arg(failure.why),
                                QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void StatisticsWindow::exportClicked() {
    // Opened without blocking and deleted on close. The chosen path comes back through
    // fileSelected.
    auto* dialog = new QFileDialog(this, say::exportTitle, QDir::home().filePath(say::exportName),
                                   say::exportFilter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) {
        setCursor(Qt::WaitCursor);
        // The wait cursor covers the write. The result is then said in a modal box, with the path
        // on success or the failure's reason otherwise.
        const Result<Done> written = session::exportHistory(m_records, path);
        unsetCursor();
        QMessageBox box(written ? QMessageBox::Information : QMessageBox::Warning, say::title,
                        written ? say::exported.arg(QDir::toNativeSeparators(path)) : written.why(),
                        QMessageBox::Ok, this);
        box.exec();
    });
    dialog->open();
}

} // namespace tirages::screens
