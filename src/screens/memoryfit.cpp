/*
 * Puts a memory-parameter fit on screen: the panel owns a session::MemoryFit built from the
 * parameters and the clock, and its buttons start a fit, stop it, or go back to the defaults. The
 * fit reports back through its started, progressed, compared and ended signals, which show the
 * progress bar, « Annuler », the figures table and the closing sentence. refresh pulls the
 * parameters in force and the retention from the fit, and m_focusBack carries focus across buttons
 * that hide, so it comes back to the fit button at the end.
 */
#include "screens/memoryfit.h"

#include "progress/memoryparameters.h"
#include "texts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace tirages::screens {
namespace say = texts::statistics;

MemoryFitPanel::MemoryFitPanel(progress::MemoryParameters& memory, Clock now, QWidget* parent)
    : QGroupBox(say::fitGroup, parent), m_fit(memory, std::move(now)) {
    createControls();
    connectControls();
}

void MemoryFitPanel::createControls() {
    auto* layout = new QVBoxLayout(this);
    m_inForce = new QLabel(this);
    m_inForce->setObjectName(QStringLiteral("enVigueur"));
    m_inForce->setWordWrap(true);
    layout->addWidget(m_inForce);

    auto* buttons = new QHBoxLayout;
    m_fitButton = new QPushButton(say::fitButton, this);
    m_fitButton->setObjectName(QStringLiteral("ajuster"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ajustement"));
    m_progress->setAccessibleName(say::fitProgress);
    // Progress values from the fit go straight to setValue, so they are read on this 0 to 1000
    // scale.
    m_progress->setRange(0, 1000);
    m_cancel = new QPushButton(say::fitCancel, this);
    m_cancel->setObjectName(QStringLiteral("annuler"));
    m_backToDefaults = new QPushButton(say::fitBackToDefaults, this);
    m_backToDefaults->setObjectName(QStringLiteral("parDefaut"));
    // Only the progress bar gets a stretch factor, so it takes the spare width of the row.
    for (QWidget* button :
         {static_cast<QWidget*>(m_fitButton), static_cast<QWidget*>(m_progress),
          static_cast<QWidget*>(m_cancel), static_cast<QWidget*>(m_backToDefaults)})
        buttons->addWidget(button, button == m_progress ? 1 : 0);
    buttons->addStretch();
    layout->addLayout(buttons);

    // Two rows; the column count and headers both come from fitColumns, so adding a header adds a
    // column.
    m_figures = new QTableWidget(2, static_cast<int>(say::fitColumns.size()), this);
    m_figures->setObjectName(QStringLiteral("chiffres"));
    m_figures->setAccessibleName(say::fitFigures);
    m_figures->setHorizontalHeaderLabels(say::fitColumns);
    m_figures->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_figures->verticalHeader()->hide();
    m_figures->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_figures->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_figures->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_figures);
    m_verdict = new QLabel(this);
    m_verdict->setObjectName(QStringLiteral("verdict"));
    m_verdict->setWordWrap(true);
    layout->addWidget(m_verdict);

    auto* aim = new QHBoxLayout;
    auto* aimLabel = new QLabel(say::retention, this);
    m_retention = new QSpinBox(this);
    m_retention->setObjectName(QStringLiteral("retention"));
    // The fractions become whole percents, rounded: a bound of 0.85 becomes 85.
    m_retention->setRange(static_cast<int>(std::lround(reviews::kLeastRetention * 100)),
                          static_cast<int>(std::lround(reviews::kMostRetention * 100)));
    m_retention->setSuffix(QStringLiteral("\u00A0%"));
    m_retention->setAccessibleName(say::retention);
    m_retention->setAccessibleDescription(say::retentionHelp);
    m_retention->setToolTip(say::retentionHelp);
    aimLabel->setBuddy(m_retention);
    aim->addWidget(aimLabel);
    aim->addWidget(m_retention);
    aim->addStretch();
    layout->addLayout(aim);

    // These stay hidden until a fit starts, figures arrive or a sentence is told.
    for (QWidget* hidden : {static_cast<QWidget*>(m_progress), static_cast<QWidget*>(m_cancel),
                            static_cast<QWidget*>(m_figures), static_cast<QWidget*>(m_verdict)})
        hidden->hide();
}

void MemoryFitPanel::connectControls() {
    connect(m_fitButton, &QPushButton::clicked, this, &MemoryFitPanel::fitClicked);
    // Cancel only asks the fit to stop; the panel restores itself when ended arrives.
    connect(m_cancel, &QPushButton::clicked, &m_fit, &session::MemoryFit::stop);
    connect(m_backToDefaults, &QPushButton::clicked, this, &MemoryFitPanel::undo);
    // A retention the fit refuses is reported in the verdict line.
    connect(m_retention, &QSpinBox::valueChanged, this, [this](int percent) {
        if (const auto set = m_fit.setRetention(percent); !set)
            tell(set.why());
    });
    connect(&m_fit, &session::MemoryFit::started, this, &MemoryFitPanel::started);
    connect(&m_fit, &session::MemoryFit::progressed, m_progress, &QProgressBar::setValue);
    connect(&m_fit, &session::MemoryFit::compared, this, &MemoryFitPanel::showFigures);
    connect(&m_fit, &session::MemoryFit::ended, this, &MemoryFitPanel::ended);
}

void MemoryFitPanel::refresh() {
    const Result<session::MemoryFit::Shown> shown = m_fit.shown();
    if (!shown)
        return tell(shown.why());
    m_inForce->setText(shown->inForce);
    m_backToDefaults->setVisible(shown->fitted && !fitting());
    // Without the blocker, showing the fit's own value would fire valueChanged and send it back
    // through setRetention.
    const QSignalBlocker quiet(m_retention);
    m_retention->setValue(shown->retentionPercent);
    // While a fit runs, the fit button keeps the disabled state and text that fitClicked gave it.
    if (fitting())
        return;
    m_fitButton->setEnabled(shown->canFit);
    m_fitButton->setText(shown->fitButton);
}

void MemoryFitPanel::fitClicked() {
    if (const auto started = m_fit.fit(); !started)
        return tell(started.why());
    m_fitButton->setEnabled(false);
    m_backToDefaults->hide();
    m_verdict->hide();
    m_figures->hide();
}

void MemoryFitPanel::undo() {
    // Recorded before the button hides, since hasFocus would be false afterwards; ended uses it to
    // place the focus again.
    m_focusBack = m_backToDefaults->hasFocus();
    m_figures->hide();
    m_fitButton->setEnabled(false);
    m_backToDefaults->hide();
    m_verdict->hide();
    // The controls are hidden first, so anything the fit signals during this call finds them
    // already gone.
    m_fit.backToDefaults();
}

// A fit can be stopped, and has the focus meanwhile: the one thing to do.
// The dates worked out again cannot: « Annuler » goes, the focus coming back
// at the end to where it was.
void MemoryFitPanel::started(const QString& what, bool stoppable) {
    // A step that cannot be stopped is about to hide a visible « Annuler »: if it held the focus,
    // that is remembered for ended.
    if (!stoppable && m_cancel->isVisible())
        m_focusBack = m_focusBack || m_cancel->hasFocus();
    m_progress->setAccessibleName(what);
    m_progress->show();
    m_cancel->setVisible(stoppable);
    if (stoppable)
        m_cancel->setFocus(Qt::OtherFocusReason);
}

void MemoryFitPanel::showFigures(const session::MemoryFit::Figures& figures) {
    // Cells are copied by row and column index; each new item is owned by the table and replaces
    // the one before it.
    for (int r = 0; r < figures.size(); ++r) {
        for (int c = 0; c < figures[r].size(); ++c)
            m_figures->setItem(r, c, new QTableWidgetItem(figures[r][c]));
    }
    m_figures->show();
}

void MemoryFitPanel::ended(const QString& sentence) {
    // Focus also comes back when « Annuler » still holds it at the end, then the flag is cleared
    // for the next fit.
    const bool focusBack = m_focusBack || m_cancel->hasFocus();
    m_focusBack = false;
    m_progress->hide();
    m_cancel->hide();
    // refresh runs before the focus moves, so focusFit sees whether the fit button is enabled
    // again; the sentence then replaces any failure refresh told.
    refresh();
    tell(sentence);
    if (focusBack)
        focusFit();
}

// The button that had the focus is gone: it comes back to « Ajuster à mes
// révisions », or to the retention while that button cannot be used.
void MemoryFitPanel::focusFit() {
    (m_fitButton->isEnabled() ? static_cast<QWidget*>(m_fitButton) : m_retention)
        ->setFocus(Qt::OtherFocusReason);
}

void MemoryFitPanel::tell(const QString& sentence) {
    m_verdict->setText(sentence);
    m_verdict->setAccessibleName(sentence);
    // An empty sentence hides the verdict line rather than leaving a blank one.
    m_verdict->setVisible(!sentence.isEmpty());
}

} // namespace tirages::screens
