#pragma once

// The memory's parameters in « Mémoire »: the ones in force, « Ajuster à mes
// révisions » (a fit off the window's thread, its progress and « Annuler »,
// then the figures of both sets, and the dates of the reviews worked out again
// off that thread too when the fit is kept), « Revenir aux paramètres par
// défaut », and the retention aimed at.

#include "clock.h"
#include "result.h"
#include "reviews/fitting.h"

#include <QGroupBox>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QThread;

namespace tirages::progress {
class Memory;
struct MemorySettings;
}

namespace tirages::screens {

class MemoryFitPanel : public QGroupBox {
    Q_OBJECT

public:
    MemoryFitPanel(progress::Memory& memory, Clock now, QWidget* parent = nullptr);
    ~MemoryFitPanel() override;

    QLabel* inForce = nullptr;
    QPushButton* fit = nullptr;
    QProgressBar* progress = nullptr;
    QPushButton* cancel = nullptr;
    QTableWidget* figures = nullptr;
    QLabel* verdict = nullptr;
    QPushButton* backToDefaults = nullptr;
    QSpinBox* retention = nullptr;

    // Brought up to date with what the memory keeps.
    void refresh();
    bool fitting() const { return m_thread != nullptr; }

private:
    struct Run {
        std::atomic<qint64> done{0};
        std::atomic<qint64> total{1};
        std::atomic<bool> stop{false};
        reviews::Assessment result;
        qint32 unreadable = 0;                // rows of the log that were no review
        std::optional<Result<Done>> adopted;  // the fitted parameters put in force
        bool focusBack = false;               // on « Ajuster… » at the end, as it was on the button
        QString saidAtTheEnd;                 // once the parameters are in force
    };
    void startFit();
    void fitEnded();
    void startAdopting(const progress::MemorySettings& settings, bool focusBack, const QString& sentence);
    void adoptEnded();
    void runOnItsThread(std::function<void()> work, void (MemoryFitPanel::*ended)());
    void undo();
    void tell(const QString& sentence);
    void focusFit();

    progress::Memory& m_memory;
    Clock m_now;
    std::shared_ptr<Run> m_run;
    QThread* m_thread = nullptr;
    QTimer m_poll;
};

} // namespace tirages::screens
