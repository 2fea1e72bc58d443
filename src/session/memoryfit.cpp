/*
 * Fits the memory parameters to the review log off the caller's thread, and puts parameters in
 * force, either a fit found better or the defaults again. fit() checks the settings and log and
 * makes a fresh Run, then run() starts a thread whose end calls fitEnded on the caller's thread.
 * fitEnded emits the comparison and, when the fit is better, hands it to adopt, which starts a
 * second thread ending in adoptEnded. The Run in m_run carries the stop flag, the progress, the
 * result and the sentence to end with between the threads. The destructor asks a thread under way
 * to stop and waits for it.
 */
#include "session/memoryfit.h"

#include "french.h"
#include "progress/memoryparameters.h"
#include "texts.h"

#include <QLocale>
#include <QThread>
#include <cmath>

namespace tirages::session {
namespace {

namespace say = texts::statistics;

// One French locale, made on first use, serves both the figures and the dates.
const QLocale& french() {
    static const QLocale locale(QLocale::French, QLocale::France);
    return locale;
}

QString figure(double value) {
    // Four decimals with the French separator: 0.31236 is shown as "0,3124".
    return french().toString(value, 'f', 4);
}

QString inForceLine(const progress::MemorySettings& kept) {
    const QString fittedOn = french().toString(kept.fittedOn, QStringLiteral("d MMMM yyyy"));
    // Defaults when no fit was ever made; otherwise the fit's date, with the count of reviews only
    // when one was kept.
    return !kept.fittedOn.isValid() ? say::inForceDefaults
           : kept.fittedItems > 0
               ? say::inForceFitted.arg(fittedOn, counted(kept.fittedItems, say::reviewsCounted))
               : say::inForceFittedUncounted.arg(fittedOn);
}

QString verdictSentence(reviews::Assessment::Verdict verdict) {
    using Verdict = reviews::Assessment::Verdict;
    switch (verdict) {
    case Verdict::Better:
        return say::fitKept;
    case Verdict::NotBetter:
        return say::fitNotBetter;
    case Verdict::Diverged:
        return say::fitDiverged;
    case Verdict::Untrained:
        return say::fitUntrained;
    // A stopped fit and one with too few reviews both end with fitStopped below.
    case Verdict::Stopped:
    case Verdict::TooFew:
        break;
    }
    return say::fitStopped;
}

} // namespace

// What a piece of work off the thread shares with the thread that waits.
struct MemoryFit::Run {
    std::atomic<bool> stop{false};
    // It starts at -1, so the first value told, even 0, differs from it and is said.
    std::atomic<int> thousandths{-1}; // the last said
    reviews::Assessment result;
    qint32 unreadable = 0;               // rows of the log that were no review
    std::optional<Result<Done>> adopted; // parameters put in force
    QString saidAtTheEnd;                // once they are
};

MemoryFit::MemoryFit(progress::MemoryParameters& memory, Clock now, QObject* parent)
    : QObject(parent), m_memory(memory), m_now(std::move(now)) {}

MemoryFit::~MemoryFit() {
    if (m_thread) {
        m_run->stop = true;
        m_thread->wait();
        delete m_thread;
    }
}

Result<MemoryFit::Shown> MemoryFit::shown() const {
    const Result<progress::MemorySettings> kept = m_memory.settings();
    if (!kept)
        return Failure{say::memoryNotKept.arg(kept.why())};
    Shown shown;
    shown.inForce = inForceLine(*kept);
    shown.fitted = kept->fittedOn.isValid();
    // Rounded rather than cut: a retention of 0.899999 shows as 90.
    shown.retentionPercent = static_cast<int>(std::lround(kept->scheduling.retention * 100));
    const Result<reviews::ReviewLog> log = m_memory.fitLog();
    const auto items = log ? static_cast<qint32>(log->items.size()) : 0;
    // A log that cannot be read counts 0 items, and canFit also requires the log itself.
    const qint32 missing = reviews::kItemsToAssess - items;
    shown.canFit = log && missing <= 0;
    shown.fitButton =
        missing > 0 ? say::fitTooFew.arg(counted(missing, say::reviewsCounted)) : say::fitButton;
    return shown;
}

Result<Done> MemoryFit::setRetention(int percent) {
    if (const auto set = m_memory.setRetention(percent / 100.0); !set)
        return Failure{say::memoryNotKept.arg(set.why())};
    return Done{};
}

Result<Done> MemoryFit::fit() {
    const Result<progress::MemorySettings> kept = m_memory.settings();
    Result<reviews::ReviewLog> log = m_memory.fitLog();
    // When the settings cannot be read, their reason is the one said.
    if (!kept || !log)
        return Failure{say::memoryNotKept.arg(kept ? log.why() : kept.why())};
    // The thread holds its own copy of this pointer, so the Run outlives a later reset of m_run.
    m_run = std::make_shared<Run>();
    m_run->unreadable = log->unreadable;
    run(
        [this, run = m_run, log = std::move(*log), inForce = kept->scheduling.weights] {
            run->result = reviews::assess(log, inForce, {}, [&](qint64 done, qint64 total) {
                tellProgress(*run, done, total);
                // Returning false asks the assessment to stop as soon as stop() has been called.
                return !run->stop;
            });
        },
        &MemoryFit::fitEnded, say::fitProgress, true);
    return Done{};
}

void MemoryFit::stop() {
    if (m_run)
        m_run->stop = true;
}

void MemoryFit::backToDefaults() {
    // Going back to the defaults keeps the retention the player chose.
    progress::MemorySettings defaults;
    if (const auto kept = m_memory.settings())
        defaults.scheduling.retention = kept->scheduling.retention;
    // adopt copies the unreadable count from m_run, so a fresh Run gives 0 here.
    m_run = std::make_shared<Run>();
    adopt(defaults, say::fitBackDone);
}

// The work runs off the caller's thread until `end`, on the caller's.
void MemoryFit::run(std::function<void()> work, void (MemoryFit::*end)(), const QString& what,
                    bool stoppable) {
    m_thread = QThread::create(std::move(work));
    // finished is emitted from the new thread, so `end` is queued to this object's thread.
    connect(m_thread, &QThread::finished, this, end);
    emit started(what, stoppable);
    emit progressed(0);
    m_thread->start(QThread::LowPriority);
}

void MemoryFit::fitEnded() {
    // This slot runs from the thread's own finished signal, so the thread is deleted later rather
    // than at once.
    m_thread->deleteLater();
    m_thread = nullptr;
    const reviews::Assessment& done = m_run->result;
    using Verdict = reviews::Assessment::Verdict;
    const Result<progress::MemorySettings> kept = m_memory.settings();
    if (done.verdict == Verdict::Better || done.verdict == Verdict::NotBetter) {
        // The parameters compared against are called the defaults while none were ever fitted.
        const bool defaults = kept && !kept->fittedOn.isValid();
        emit compared(
            {{defaults ? say::fitDefaults : say::fitInForce, figure(done.inForce.logLoss),
              figure(done.inForce.rmseBins)},
             {say::fitFitted, figure(done.candidate.logLoss), figure(done.candidate.rmseBins)}});
    }
    if (done.verdict == Verdict::Better) {
        progress::MemorySettings fitted;
        fitted.scheduling = {done.fitted,
                             kept ? kept->scheduling.retention : reviews::kDefaultRetention};
        fitted.fittedOn = m_now().date();
        fitted.fittedItems = done.items;
        // adopt replaces m_run, carrying over the unreadable count and the sentence.
        return adopt(fitted, say::fitKept); // said once the dates are worked out again
    }
    const QString sentence = withUnreadable(verdictSentence(done.verdict));
    m_run.reset();
    emit ended(sentence);
}

// Parameters put in force (a fit kept, or the defaults again) by the
// memory's own connection off the caller's thread. Not stopped once begun.
void MemoryFit::adopt(const progress::MemorySettings& settings, const QString& sentence) {
    auto next = std::make_shared<Run>();
    next->unreadable = m_run->unreadable;
    next->saidAtTheEnd = sentence;
    m_run = next;
    run(
        [this, run = m_run, settings, now = m_now] {
            run->adopted = m_memory.adoptApart(
                settings, now, [&](qint64 done, qint64 total) { tellProgress(*run, done, total); });
        },
        &MemoryFit::adoptEnded, say::rescheduling, false);
}

void MemoryFit::adoptEnded() {
    m_thread->deleteLater();
    m_thread = nullptr;
    // The worker has set adopted before finished was emitted.
    const Result<Done>& adopted = *m_run->adopted;
    const QString sentence =
        withUnreadable(adopted ? m_run->saidAtTheEnd : say::memoryNotKept.arg(adopted.why()));
    m_run.reset();
    emit ended(sentence);
}

// Called off the caller's thread: said when the thousandths change.
void MemoryFit::tellProgress(Run& run, qint64 done, qint64 total) {
    const auto thousandths =
        static_cast<int>(std::min<qint64>(1000, done * 1000 / std::max<qint64>(1, total)));
    // Storing and comparing in one step means an unchanged thousandth is not said again.
    if (run.thousandths.exchange(thousandths) != thousandths)
        emit progressed(thousandths);
}

QString MemoryFit::withUnreadable(QString sentence) const {
    // The rows of the log that were no review are added to the closing sentence.
    if (m_run->unreadable > 0)
        sentence += u' ' + counted(m_run->unreadable, say::unreadableLeftOut);
    return sentence;
}

} // namespace tirages::session
