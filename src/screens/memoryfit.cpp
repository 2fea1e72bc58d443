#include "screens/memoryfit.h"

#include "french.h"
#include "progress/memory.h"
#include "texts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>
#include <cmath>

namespace tirages::screens {
namespace {

namespace say = texts::statistics;

const QLocale& french() {
    static const QLocale locale(QLocale::French, QLocale::France);
    return locale;
}

QString figure(double value) {
    return french().toString(value, 'f', 4);
}

} // namespace

MemoryFitPanel::MemoryFitPanel(progress::Memory& memory, Clock now, QWidget* parent)
    : QGroupBox(say::fitGroup, parent), m_memory(memory), m_now(std::move(now)) {
    auto* layout = new QVBoxLayout(this);
    inForce = new QLabel(this);
    inForce->setWordWrap(true);
    layout->addWidget(inForce);

    auto* buttons = new QHBoxLayout;
    fit = new QPushButton(say::fitButton, this);
    fit->setObjectName(QStringLiteral("ajuster"));
    progress = new QProgressBar(this);
    progress->setAccessibleName(say::fitProgress);
    progress->setRange(0, 1000);
    cancel = new QPushButton(say::fitCancel, this);
    backToDefaults = new QPushButton(say::fitBackToDefaults, this);
    buttons->addWidget(fit);
    buttons->addWidget(progress, 1);
    buttons->addWidget(cancel);
    buttons->addWidget(backToDefaults);
    buttons->addStretch();
    layout->addLayout(buttons);

    figures = new QTableWidget(2, static_cast<int>(say::fitColumns.size()), this);
    figures->setAccessibleName(say::fitFigures);
    figures->setHorizontalHeaderLabels(say::fitColumns);
    figures->setEditTriggers(QAbstractItemView::NoEditTriggers);
    figures->verticalHeader()->hide();
    figures->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    figures->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    figures->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(figures);
    verdict = new QLabel(this);
    verdict->setWordWrap(true);
    layout->addWidget(verdict);

    auto* aim = new QHBoxLayout;
    auto* aimLabel = new QLabel(say::retention, this);
    retention = new QSpinBox(this);
    retention->setRange(static_cast<int>(std::lround(reviews::kLeastRetention * 100)),
                        static_cast<int>(std::lround(reviews::kMostRetention * 100)));
    retention->setSuffix(QStringLiteral("\u00A0%"));
    retention->setAccessibleName(say::retention);
    retention->setAccessibleDescription(say::retentionHelp);
    retention->setToolTip(say::retentionHelp);
    aimLabel->setBuddy(retention);
    aim->addWidget(aimLabel);
    aim->addWidget(retention);
    aim->addStretch();
    layout->addLayout(aim);

    progress->hide();
    cancel->hide();
    figures->hide();
    verdict->hide();

    connect(fit, &QPushButton::clicked, this, &MemoryFitPanel::startFit);
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (m_run)
            m_run->stop = true;
    });
    connect(backToDefaults, &QPushButton::clicked, this, &MemoryFitPanel::undo);
    connect(retention, &QSpinBox::valueChanged, this, [this](int percent) {
        if (const auto set = m_memory.setRetention(percent / 100.0); !set)
            tell(say::memoryNotKept.arg(set.why()));
    });
    m_poll.setInterval(100);
    connect(&m_poll, &QTimer::timeout, this, [this] {
        const qint64 total = std::max<qint64>(1, m_run->total);
        progress->setValue(static_cast<int>(std::min<qint64>(1000, m_run->done * 1000 / total)));
    });
}

MemoryFitPanel::~MemoryFitPanel() {
    if (m_thread) {
        m_run->stop = true;
        m_thread->wait();
        delete m_thread;
    }
}

void MemoryFitPanel::refresh() {
    const Result<progress::MemorySettings> kept = m_memory.settings();
    if (!kept)
        return tell(say::memoryNotKept.arg(kept.why()));
    const QString fittedOn = french().toString(kept->fittedOn, QStringLiteral("d MMMM yyyy"));
    inForce->setText(!kept->fittedOn.isValid() ? say::inForceDefaults
                     : kept->fittedItems > 0
                         ? say::inForceFitted.arg(fittedOn, counted(kept->fittedItems, say::reviewsCounted))
                         : say::inForceFittedUncounted.arg(fittedOn));
    backToDefaults->setVisible(kept->fittedOn.isValid() && !fitting());
    const QSignalBlocker quiet(retention);
    retention->setValue(static_cast<int>(std::lround(kept->scheduling.retention * 100)));
    if (fitting())
        return;
    const Result<reviews::ReviewLog> log = m_memory.fitLog();
    const auto items = log ? static_cast<qint32>(log->items.size()) : 0;
    const qint32 missing = reviews::kItemsToAssess - items;
    fit->setEnabled(log && missing <= 0);
    fit->setText(missing > 0 ? say::fitTooFew.arg(counted(missing, say::reviewsCounted))
                             : say::fitButton);
}

void MemoryFitPanel::startFit() {
    const Result<progress::MemorySettings> kept = m_memory.settings();
    Result<reviews::ReviewLog> log = m_memory.fitLog();
    if (!kept || !log)
        return tell(say::memoryNotKept.arg(kept ? log.why() : kept.why()));
    m_run = std::make_shared<Run>();
    m_run->unreadable = log->unreadable;
    auto run = m_run;
    fit->setEnabled(false);
    backToDefaults->hide();
    verdict->hide();
    figures->hide();
    progress->setAccessibleName(say::fitProgress);
    cancel->show();
    runOnItsThread(
        [run, log = std::move(*log), inForce = kept->scheduling.weights] {
            run->result = reviews::assess(log, inForce, {}, [&run](qint64 done, qint64 total) {
                run->done = done;
                run->total = total;
                return !run->stop;
            });
        },
        &MemoryFitPanel::fitEnded);
    cancel->setFocus(Qt::OtherFocusReason); // the one thing to do meanwhile
}

// The work runs off the window's thread, its progress shown, until `ended`.
void MemoryFitPanel::runOnItsThread(std::function<void()> work, void (MemoryFitPanel::*ended)()) {
    m_thread = QThread::create(std::move(work));
    connect(m_thread, &QThread::finished, this, ended);
    progress->setValue(0);
    progress->show();
    m_poll.start();
    m_thread->start(QThread::LowPriority);
}

// Parameters put in force (a fit kept, or the defaults again): a memory of a
// million reviews takes seconds to reschedule,
// which its own connection does off the window's thread. Not stopped once
// begun: its one transaction ends whole or not at all.
void MemoryFitPanel::startAdopting(const progress::MemorySettings& fitted, bool focusBack,
                                   const QString& sentence) {
    auto run = std::make_shared<Run>();
    run->unreadable = m_run->unreadable;
    run->focusBack = focusBack;
    run->saidAtTheEnd = sentence;
    m_run = run;
    progress->setAccessibleName(say::rescheduling);
    runOnItsThread(
        [run, memory = &m_memory, fitted, now = m_now] {
            run->adopted = memory->adoptApart(fitted, now, [&run](qint64 done, qint64 total) {
                run->done = done;
                run->total = total;
            });
        },
        &MemoryFitPanel::adoptEnded);
}

void MemoryFitPanel::adoptEnded() {
    m_poll.stop();
    m_thread->deleteLater();
    m_thread = nullptr;
    progress->hide();
    const Result<Done>& adopted = *m_run->adopted;
    QString sentence = adopted ? m_run->saidAtTheEnd : say::memoryNotKept.arg(adopted.why());
    if (m_run->unreadable > 0)
        sentence += u' ' + counted(m_run->unreadable, say::unreadableLeftOut);
    const bool focusBack = m_run->focusBack;
    m_run.reset();
    refresh();
    tell(sentence);
    if (focusBack)
        focusFit();
}

void MemoryFitPanel::fitEnded() {
    const bool wasOnCancel = cancel->hasFocus();
    m_poll.stop();
    m_thread->deleteLater();
    m_thread = nullptr;
    progress->hide();
    cancel->hide();
    const reviews::Assessment& done = m_run->result;
    using Verdict = reviews::Assessment::Verdict;
    const Result<progress::MemorySettings> kept = m_memory.settings();
    if (done.verdict == Verdict::Better || done.verdict == Verdict::NotBetter) {
        const bool defaults = kept && !kept->fittedOn.isValid();
        const QList<QStringList> rows = {
            {defaults ? say::fitDefaults : say::fitInForce, figure(done.inForce.logLoss),
             figure(done.inForce.rmseBins)},
            {say::fitFitted, figure(done.candidate.logLoss), figure(done.candidate.rmseBins)}};
        for (int r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < rows[r].size(); ++c)
                figures->setItem(r, c, new QTableWidgetItem(rows[r][c]));
        }
        figures->show();
    }
    QString sentence;
    switch (done.verdict) {
    case Verdict::Better: {
        progress::MemorySettings fitted;
        fitted.scheduling = {done.fitted, kept ? kept->scheduling.retention : reviews::kDefaultRetention};
        fitted.fittedOn = m_now().date();
        fitted.fittedItems = done.items;
        // Said once the dates are worked out again.
        return startAdopting(fitted, wasOnCancel, say::fitKept);
    }
    case Verdict::NotBetter:
        sentence = say::fitNotBetter;
        break;
    case Verdict::Diverged:
        sentence = say::fitDiverged;
        break;
    case Verdict::Untrained:
        sentence = say::fitUntrained;
        break;
    case Verdict::Stopped:
    case Verdict::TooFew:
        sentence = say::fitStopped;
        break;
    }
    if (m_run->unreadable > 0)
        sentence += u' ' + counted(m_run->unreadable, say::unreadableLeftOut);
    m_run.reset();
    refresh();
    tell(sentence);
    if (wasOnCancel)
        focusFit();
}

void MemoryFitPanel::undo() {
    const bool wasOnButton = backToDefaults->hasFocus();
    progress::MemorySettings defaults;
    if (const auto kept = m_memory.settings())
        defaults.scheduling.retention = kept->scheduling.retention;
    figures->hide();
    fit->setEnabled(false);
    backToDefaults->hide();
    verdict->hide();
    m_run = std::make_shared<Run>();
    startAdopting(defaults, wasOnButton, say::fitBackDone);
}

// The button that had the focus is gone: it comes back to « Ajuster à mes
// révisions », or to the retention while that button cannot be used.
void MemoryFitPanel::focusFit() {
    (fit->isEnabled() ? static_cast<QWidget*>(fit) : retention)->setFocus(Qt::OtherFocusReason);
}

void MemoryFitPanel::tell(const QString& sentence) {
    verdict->setText(sentence);
    verdict->setAccessibleName(sentence);
    verdict->setVisible(!sentence.isEmpty());
}

} // namespace tirages::screens
