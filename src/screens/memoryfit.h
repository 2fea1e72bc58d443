#pragma once

// The memory's parameters in « Mémoire »: the ones in force, « Ajuster à mes
// révisions » (its progress and « Annuler », then the figures of both sets),
// « Revenir aux paramètres par défaut », and the retention aimed at. What is
// fitted and what is put in force is the session's MemoryFit: the panel shows
// what it signals.

#include "clock.h"
#include "session/memoryfit.h"

#include <QGroupBox>

class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace tirages::progress {
class MemoryParameters;
}

namespace tirages::screens {

class MemoryFitPanel : public QGroupBox {
    Q_OBJECT

public:
    MemoryFitPanel(progress::MemoryParameters& memory, Clock now, QWidget* parent = nullptr);

    // Brought up to date with what the memory keeps.
    void refresh();
    bool fitting() const { return m_fit.busy(); }

private:
    void createControls();
    void connectControls();
    void fitClicked();
    void undo();
    void started(const QString& what, bool stoppable);
    void showFigures(const session::MemoryFit::Figures& figures);
    void ended(const QString& sentence);
    void tell(const QString& sentence);
    void focusFit();

    session::MemoryFit m_fit;
    bool m_focusBack = false; // on « Ajuster… » at the end, as it was on a button gone
    QLabel* m_inForce = nullptr;
    QPushButton* m_fitButton = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_cancel = nullptr;
    QTableWidget* m_figures = nullptr;
    QLabel* m_verdict = nullptr;
    QPushButton* m_backToDefaults = nullptr;
    QSpinBox* m_retention = nullptr;
};

} // namespace tirages::screens
