#pragma once

// The memory's parameters fitted to the player's reviews, and the decision
// to put them in force. A fit runs off the caller's thread; when the fitted
// parameters predict the reviews better than those in force, they are put in
// force and every review's date worked out again, off that thread too (a
// memory of a million reviews takes seconds), in one transaction that ends
// whole or not at all. Progress and the end are signalled, queued to the
// caller's thread.

#include "clock.h"
#include "result.h"
#include "reviews/fitting.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QThread;

namespace tirages::progress {
class MemoryParameters;
struct MemorySettings;
} // namespace tirages::progress

namespace tirages::session {

class MemoryFit : public QObject {
    Q_OBJECT

public:
    // What « Mémoire » shows of the parameters.
    struct Shown {
        QString inForce;     // « Paramètres en vigueur : … »
        QString fitButton;   // « Ajuster à mes révisions », with the reviews still wanting
        bool canFit = false; // enough reviews, read
        bool fitted = false; // parameters fitted are in force: they can be undone
        int retentionPercent = 90;
    };
    // The figures of both sets, as the table shows them: a row each.
    using Figures = QList<QStringList>;

    MemoryFit(progress::MemoryParameters& memory, Clock now, QObject* parent = nullptr);
    ~MemoryFit() override; // a fit stopped, a rescheduling waited for

    Result<Shown> shown() const;
    Result<Done> setRetention(int percent);
    // Starts a fit: fails when the memory cannot be read, without starting.
    Result<Done> fit();
    // Stops a fit under way; a rescheduling begun ends all the same.
    void stop();
    // The default parameters put in force again.
    void backToDefaults();
    bool busy() const { return m_thread != nullptr; }

signals:
    // A fit or a rescheduling started (`what` says which, as a screen reader
    // names the progress), and how far it is, in thousandths.
    void started(const QString& what, bool stoppable);
    void progressed(int thousandths);
    // The figures of a fit that could be compared, before its end.
    void compared(const tirages::session::MemoryFit::Figures& figures);
    // The end of a fit or of a rescheduling, and what the player is told.
    void ended(const QString& sentence);

private:
    struct Run;
    void run(std::function<void()> work, void (MemoryFit::*end)(), const QString& what,
             bool stoppable);
    void fitEnded();
    void adopt(const progress::MemorySettings& settings, const QString& sentence);
    void adoptEnded();
    void tellProgress(Run& run, qint64 done, qint64 total);
    QString withUnreadable(QString sentence) const;

    progress::MemoryParameters& m_memory;
    Clock m_now;
    std::shared_ptr<Run> m_run;
    QThread* m_thread = nullptr;
};

} // namespace tirages::session
