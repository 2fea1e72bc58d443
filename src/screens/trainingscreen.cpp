// The training screen: its wiring and the events forwarded to the training.
// Its controls are made in trainingscreencontrols.cpp; how the screen is
// brought up to date is in trainingscreenrender.cpp.

#include "screens/trainingscreen.h"

#include "entry/answerbox.h"
#include "entry/tilebutton.h"
#include "entry/wrappingbox.h"
#include "screens/colours.h"
#include "screens/geometry.h"
#include "screens/spoken.h"
#include "screens/window.h"
#include "texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtMath>

namespace tirages::screens {

using namespace training;
namespace layout = screens::trainingLayout;

namespace {

constexpr int kWordSheetPoints = 7;      // under the search box: small, to hold a few lines
constexpr int kWordSheetPaneWidth = 200; // px the window must leave beside the slots for it

Key keyOf(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Down:
        return Key::Down;
    case Qt::Key_Up:
        return Key::Up;
    case Qt::Key_F8:
        return Key::F8;
    case Qt::Key_F9:
        return Key::F9;
    case Qt::Key_F12:
        return Key::F12;
    default:
        return Key::Other;
    }
}

} // namespace

TrainingScreen::TrainingScreen(SeedSource seeds, QWidget* parent)
    : QWidget(parent, Qt::Window), m_training(std::move(seeds)),
      m_scaling(this, layout::clientWidth, layout::clientHeight, Scaling::Align::Left),
      m_beep(&QApplication::beep) {
    setUpWindow(this, texts::trainingTitle);
    m_scaling.setDrawnSize();
    setGeometry(QRect(QPoint(toPixels(layout::clientLeft), toPixels(layout::clientTop)), size()));

    createControls();
    nameForTheManual();
    connectControls();
    orderTabs();
    load();
    handle([](Training&) {}); // the screen as the training starts it
}

TrainingScreen::~TrainingScreen() = default;

void TrainingScreen::connectControls() {
    for (int s = 0; s < kSlots; ++s) {
        connect(m_answers[s], &QLineEdit::textEdited, this, [this, s](const QString& text) {
            handle([s, text](Training& t) { t.answerEdited(s, text); });
        });
        connect(m_answers[s], &entry::AnswerBox::keyDown, this, [this, s](int key) {
            handle([s, key](Training& t) { t.answerKeyDown(s, keyOf(key)); });
        });
    }
    for (int k = 0; k < kMostTiles; ++k) {
        connect(m_tiles[k], &QPushButton::clicked, this,
                [this, k] { handle([k](Training& t) { t.tileClicked(k); }); });
    }
    forwardClick(m_newSeries, &Training::newSeries);
    forwardClick(m_correct, &Training::correct);
    forwardClick(m_nextBox, &Training::nextBox);
    forwardClick(m_changeCriterion, &Training::switchCriterion);
    forwardClick(m_validate, &Training::validate);
    forwardClick(m_pause, &Training::togglePause);
    forwardClick(m_changeFont, &Training::cycleFont);
    forwardEdits(m_search, &Training::searchEdited);
    forwardEdits(m_countdown, &Training::countdownEdited);
    forwardEdits(m_total, &Training::totalEdited);
    forwardEdits(m_threshold, &Training::thresholdEdited);
    connect(m_showClocks, &QCheckBox::clicked, this,
            [this](bool checked) { handle([checked](Training& t) { t.showClocks(checked); }); });
    connect(m_backToLauncher, &QPushButton::clicked, this, &TrainingScreen::leave);
    connect(m_countdownTimer, &QTimer::timeout, this, &TrainingScreen::countdownTick);
    connect(m_totalTimer, &QTimer::timeout, this, &TrainingScreen::totalTick);
    connect(m_stopwatchTimer, &QTimer::timeout, this, &TrainingScreen::stopwatchTick);

    for (QWidget* child : findChildren<QWidget*>()) {
        if (child->focusPolicy() != Qt::NoFocus)
            child->installEventFilter(this);
    }
}

void TrainingScreen::forwardClick(QAbstractButton* button, void (Training::*handler)()) {
    connect(button, &QAbstractButton::clicked, this,
            [this, handler] { handle([handler](Training& t) { (t.*handler)(); }); });
}

void TrainingScreen::forwardEdits(QLineEdit* box, void (Training::*handler)(const QString&)) {
    connect(box, &QLineEdit::textEdited, this, [this, handler](const QString& text) {
        handle([handler, text](Training& t) { (t.*handler)(text); });
    });
}

void TrainingScreen::setBeep(std::function<void()> beep) {
    m_beep = std::move(beep);
}

void TrainingScreen::countdownTick() {
    handle([](Training& t) { t.countdownTick(); });
}

void TrainingScreen::totalTick() {
    handle([](Training& t) { t.totalTick(); });
}

void TrainingScreen::stopwatchTick() {
    handle([](Training& t) { t.stopwatchTick(); });
}

// The load step: the frames, the check box and the labels take the window's
// own background colour.
void TrainingScreen::load() {
    const QColor window = palette().color(QPalette::Window);
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_columns[0], m_columns[1], m_columns[2], m_showClocks, m_countdownCaption,
             m_totalCaption, m_timeHeading, m_wordsLeftCaption, m_criterionCaption, m_thresholdUnit,
             m_seriesDone, m_score, m_fontNumber, m_timeUsed, m_judgement})
        setBackground(control, window);
}

void TrainingScreen::start(const lists::ListContent& entries, const lists::AskedKinds& kinds) {
    handle([entries, kinds](Training& t) { t.start(entries, kinds); });
    emit listStarted(m_training.snapshot());
}

void TrainingScreen::resume(const TrainingSnapshot& kept) {
    handle([kept](Training& t) { t.resume(kept); });
    emit listStarted(m_training.snapshot());
}

void TrainingScreen::setBusy() {
    handle([](Training& t) { t.setBusy(); });
}

bool TrainingScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Coming back from another window or a popup is not a move between controls.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            const auto box = std::find(m_answers.begin(), m_answers.end(), watched);
            const int slot =
                box == m_answers.end() ? -1 : static_cast<int>(box - m_answers.begin());
            handle([slot](Training& t) {
                if (slot >= 0)
                    t.answerFocused(slot);
                else
                    t.otherControlFocused();
            });
        }
    } else if (event->type() == QEvent::MouseButtonPress && watched == m_search) {
        // Only a left click into a box that takes input is a click into it; the
        // filter sees presses on a disabled box too.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_search->isEnabled())
            handle([](Training& t) { t.searchBoxClicked(); });
    } else if (event->type() == QEvent::KeyPress &&
               std::find(m_answers.begin(), m_answers.end(), watched) == m_answers.end()) {
        return keyElsewhere(watched, *static_cast<QKeyEvent*>(event));
    }
    return QWidget::eventFilter(watched, event);
}

// F12 and F8 act from anywhere in the window, as from an answer box; a letter
// typed on a tile goes to the answer box being worked on.
bool TrainingScreen::keyElsewhere(QObject* watched, const QKeyEvent& event) {
    switch (keyOf(event.key())) {
    case Key::F12:
        handle([](Training& t) { t.correct(); });
        return true;
    case Key::F8:
        handle([](Training& t) { t.newSeries(); });
        return true;
    default:
        break;
    }
    const bool onTile = std::find(m_tiles.begin(), m_tiles.end(), watched) != m_tiles.end();
    const QString text = event.text();
    if (!onTile || text.isEmpty() || !(text.front().isLetter() || text.front() == u'-'))
        return false;
    entry::AnswerBox* box = m_answers[m_training.state().currentSlot];
    if (!box->isEnabled() || box->isReadOnly())
        return false;
    box->setFocus(Qt::OtherFocusReason);
    QKeyEvent typed(QEvent::KeyPress, event.key(), event.modifiers(), text);
    QCoreApplication::sendEvent(box, &typed);
    return true;
}

// The word sheet has a pane of its own beside the slots where the window
// leaves room for one, from the top of the slots down; else its place under
// the search box, in a smaller font.
void TrainingScreen::placeWordSheet() {
    const QRect spare = m_scaling.spare();
    const bool beside = spare.width() >= kWordSheetPaneWidth;
    const int margin = m_scaling.length(layout::column(0).left);
    const int top = m_scaling.pixels(layout::column(0)).top();
    QFont font = m_wordSheet->font();
    font.setPointSizeF((beside ? kScreenPoints : kWordSheetPoints) * m_scaling.factor());
    m_wordSheet->setFont(font);
    QRect place =
        beside ? spare.adjusted(0, top, -margin, -margin) : m_scaling.pixels(layout::wordSheet);
    // Whole lines: the one under the last scrolls into view, never shows in half.
    const double line = QFontMetricsF(font).lineSpacing();
    place.setHeight(qCeil(line * std::max(1, static_cast<int>(place.height() / line))));
    m_wordSheet->setGeometry(place);
}

// A larger window scales the whole screen; the tiles, the threshold and the
// fonts fitted to their boxes are placed again as the training shows them.
void TrainingScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_scaling.resized();
    placeWordSheet();
    handle([](Training&) {});
}

void TrainingScreen::keyPressEvent(QKeyEvent* event) {
    // Enter in a text box reaches the window: it clicks the default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        handle([](Training& t) { t.enterPressed(); });
        return;
    }
    QWidget::keyPressEvent(event);
}

void TrainingScreen::closeEvent(QCloseEvent* event) {
    // The screen is only ever hidden: closing it is the way back to the launcher.
    event->ignore();
    leave();
}

void TrainingScreen::leave() {
    handle([](Training& t) { t.backToLauncher(); });
    // Let the new captions be painted before the screen goes. Timers keep running.
    QCoreApplication::processEvents();
    hide();
    emit backToLauncher(m_training.snapshot());
}

} // namespace tirages::screens
