// The training screen's controls made, placed by the layout's table, named
// as the manual names them, and put in the keyboard's order.

#include "entry/answerbox.h"
#include "entry/tilebutton.h"
#include "entry/wrappingbox.h"
#include "screens/colours.h"
#include "screens/geometry.h"
#include "screens/spoken.h"
#include "screens/trainingscreen.h"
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

// Labels size themselves to their caption.
QLabel* label(Scaling& scaling, QWidget* parent, const QString& caption, const Twips& twips) {
    // The margin is zeroed before placing, so the size that placeCaption gives the label comes
    // from the caption alone.
    auto* control = new QLabel(caption, parent);
    control->setMargin(0);
    return scaling.placeCaption(control, twips);
}

QPushButton* button(Scaling& scaling, QWidget* parent, const QString& caption, const Twips& twips) {
    auto* control = scaling.place(new QPushButton(caption, parent), twips);
    control->setAutoDefault(true); // Enter clicks the button that has the focus
    return control;
}

// Box defaults to QLineEdit. It is also used with WrappingBox, AnswerBox and QuietLineEdit, so any
// Box used here needs a parent constructor, setText and setTextMargins.
template <typename Box = QLineEdit>
Box* textBox(Scaling& scaling, QWidget* parent, const QString& text, const Twips& twips) {
    auto* control = scaling.place(new Box(parent), twips);
    control->setText(text);
    // With zero text margins, the placed box is filled by its text as far as the frame allows.
    control->setTextMargins(0, 0, 0, 0);
    return control;
}

} // namespace

// The frames are made before the slots. Siblings made later stack above earlier ones, so making
// the frames last would cover the slots.
void TrainingScreen::createSlotsAndTiles() {
    // Frames first: the slots lie in front of them.
    for (int c = 0; c < 3; ++c)
        m_columns[c] = m_scaling.place(new QGroupBox(this), layout::column(c));
    // Each slot gets a read-only draw box and an editable answer box, placed with the layout's
    // default widths. renderSlots places them again when the view asks for wide answers or a tall
    // draw.
    for (int s = 0; s < kSlots; ++s) {
        m_draws[s] = textBox<entry::WrappingBox>(m_scaling, this, {}, layout::draw(s));
        m_draws[s]->setReadOnly(true);
        m_draws[s]->setAlignment(Qt::AlignCenter);
        m_answers[s] = textBox<entry::AnswerBox>(m_scaling, this, {}, layout::answer(s));
        m_answers[s]->setAlignment(Qt::AlignCenter);
    }
    // All kMostTiles tiles exist from the start, and only the first kTiles are shown. renderTiles
    // later shows exactly those whose index is below the view's tile count and hides the rest.
    for (int k = 0; k < kMostTiles; ++k) {
        m_tiles[k] = m_scaling.place(new entry::TileButton(this), layout::tile(k));
        // A tile with the focus takes Enter as its own click, like the other buttons made by
        // button().
        m_tiles[k]->setAutoDefault(true);
        m_tiles[k]->setVisible(k < kTiles);
    }
}

// createSlotsAndTiles runs first, so the three frames and the slot boxes lie under everything made
// after them. The default button is set last, once every button exists.
void TrainingScreen::createControls() {
    createSlotsAndTiles();
    m_newSeries = button(m_scaling, this, texts::restart, layout::newSeries);
    m_correct = button(m_scaling, this, texts::corriger, layout::correct);
    m_search = textBox<entry::AnswerBox>(m_scaling, this, {}, layout::search);
    setBackground(m_search, rgb(Colour::LightOrange));
    m_validate = button(m_scaling, this, texts::valider, layout::validate);
    m_nextBox = button(m_scaling, this, texts::command2, layout::nextBox);
    m_pause = button(m_scaling, this, texts::pause, layout::pause);
    m_changeFont = button(m_scaling, this, texts::changeFont, layout::changeFont);
    m_fontNumber = label(m_scaling, this, texts::firstFont, layout::fontNumber);
    m_changeCriterion = button(m_scaling, this, texts::changeCriterion, layout::changeCriterion);
    m_criterionCaption = label(m_scaling, this, texts::successesBefore, layout::criterionCaption);
    m_threshold = textBox(m_scaling, this, texts::successesThreshold,
                          layout::threshold(Criterion::Successes));
    m_thresholdUnit =
        label(m_scaling, this, texts::successesUnit, layout::thresholdUnit(Criterion::Successes));
    m_wordsLeftCaption = label(m_scaling, this, texts::wordsLeft, layout::wordsLeftCaption);
    m_wordsLeft = textBox(m_scaling, this, {}, layout::wordsLeft);
    // The count of words left is shown, never typed. Disabling the box keeps it out of input while
    // renderBoxes still sets its text.
    m_wordsLeft->setEnabled(false);
    m_seriesDone = label(m_scaling, this, texts::seriesDoneInitial, layout::seriesDone);
    m_judgement = label(m_scaling, this, {}, layout::judgement);
    m_score = label(m_scaling, this, {}, layout::score);
    // The score and the time used stay hidden until a view's scoreVisible or timeUsedVisible shows
    // them.
    m_score->hide();
    m_timeUsed = label(m_scaling, this, {}, layout::timeUsed);
    m_timeUsed->hide();
    // m_wordsLine keeps the layout's box rather than sizing to its text. With word wrap on,
    // fitLines can fit a long answer across that box's lines.
    m_wordsLine = m_scaling.place(new QLabel(this), layout::wordsLine);
    m_wordsLine->setMargin(0);
    m_wordsLine->setWordWrap(true);
    m_wordsLine->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_wordsLine->hide();
    // Read only, scrolled by the wheel, out of the keyboard's round of the screen.
    m_wordSheet = new QPlainTextEdit(this);
    m_wordSheet->setReadOnly(true);
    m_wordSheet->setFocusPolicy(Qt::ClickFocus);
    m_wordSheet->setFrameShape(QFrame::NoFrame);
    m_wordSheet->document()->setDocumentMargin(0);
    m_wordSheet->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_wordSheet->viewport()->setAutoFillBackground(false);
    // The word sheet must exist before placeWordSheet, because that method reads its font. The
    // sheet is then hidden until renderWordSheet has lines for it.
    placeWordSheet();
    m_wordSheet->hide();
    m_timeHeading = label(m_scaling, this, texts::timeHeading, layout::timeHeading);
    m_showClocks = m_scaling.place(new QCheckBox(this), layout::showClocks);
    m_showClocks->setChecked(true);
    m_countdownCaption = label(m_scaling, this, texts::seriesClock, layout::countdownCaption);
    m_countdown = textBox<QuietLineEdit>(m_scaling, this, texts::countdownStart, layout::countdown);
    m_totalCaption = label(m_scaling, this, texts::totalClock, layout::totalCaption);
    m_total = textBox<QuietLineEdit>(m_scaling, this, texts::totalStart, layout::total);
    m_backToLauncher = button(m_scaling, this, texts::backToLauncher, layout::backToLauncher);
    m_countdownTimer = secondTimer(this);
    m_totalTimer = secondTimer(this);
    m_stopwatchTimer = secondTimer(this);
    // With no auto-default button focused, Enter clicks the next-box strip. render later moves the
    // default between this strip and "Valider" as the view says.
    m_nextBox->setDefault(true);
}

// Every control carries its name as its object name. Text boxes and tiles tell
// a screen reader which slot or tile they are; the clocks, the m_score and the
// threshold are read with what they show.
void TrainingScreen::nameForTheManual() {
    namespace spoken = texts::spoken;
    // The index in an object name starts at zero, so indexed("tirage", 3) gives "tirage(3)". The
    // spoken names use s + 1, so slot 3 is announced as the fourth.
    const auto indexed = [](const char* name, int i) {
        return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
    };
    for (int s = 0; s < kSlots; ++s) {
        m_draws[s]->setObjectName(indexed("tirage", s));
        m_answers[s]->setObjectName(indexed("solution", s));
        m_draws[s]->setAccessibleName(spoken::drawBox.arg(s + 1));
        m_answers[s]->setAccessibleName(spoken::answerBox.arg(s + 1));
    }
    for (int k = 0; k < kMostTiles; ++k) {
        m_tiles[k]->setObjectName(indexed("Command1", k));
        m_tiles[k]->setAccessibleName(spoken::tileName.arg(k + 1));
    }
    for (int c = 0; c < 3; ++c) {
        m_columns[c]->setObjectName(indexed("Frame1", c));
        m_columns[c]->setAccessibleName(spoken::columnName.arg(c + 1));
    }
    // Each of these controls and timers is paired with the name it carries as its object name.
    // Tests find the controls by these names, so renaming one breaks the lookup.
    nameControls({{m_newSeries, "restart"},
                  {m_correct, "corriger"},
                  {m_search, "recherche"},
                  {m_validate, "valider"},
                  {m_nextBox, "Command2"},
                  {m_pause, "Command5"},
                  {m_changeFont, "Command3"},
                  {m_fontNumber, "police"},
                  {m_changeCriterion, "Command4"},
                  {m_criterionCaption, "Label5"},
                  {m_threshold, "seuiltxt"},
                  {m_thresholdUnit, "Label6"},
                  {m_wordsLeftCaption, "Label4"},
                  {m_wordsLeft, "motsleft"},
                  {m_seriesDone, "nbseries"},
                  {m_judgement, "voyant"},
                  {m_score, "score"},
                  {m_wordsLine, "motsreponse"},
                  {m_wordSheet, "fiche"},
                  {m_timeUsed, "tps"},
                  {m_timeHeading, "Label3"},
                  {m_showClocks, "Check1"},
                  {m_countdownCaption, "Label1"},
                  {m_countdown, "temps"},
                  {m_totalCaption, "Label2"},
                  {m_total, "tempstot"},
                  {m_backToLauncher, "quitter"},
                  {m_countdownTimer, "Timer1"},
                  {m_totalTimer, "Timer2"},
                  {m_stopwatchTimer, "Timer3"}});
    // These boxes and the strip show a value or nothing and have no caption of their own, so each
    // is given a spoken name.
    m_nextBox->setAccessibleName(spoken::nextBox);
    m_search->setAccessibleName(spoken::search);
    m_threshold->setAccessibleName(spoken::threshold);
    m_wordsLeft->setAccessibleName(spoken::wordsLeft);
    m_countdown->setAccessibleName(spoken::seriesClock);
    m_total->setAccessibleName(spoken::totalClock);
    m_showClocks->setAccessibleName(spoken::showClocks);
}

void TrainingScreen::orderTabs() {
    QList<QWidget*> order = {m_nextBox,    m_backToLauncher, m_total, m_countdown,
                             m_showClocks, m_validate,       m_search};
    // The first eight tiles join the round from the last to the first, after the search box.
    for (int k = 7; k >= 0; --k)
        order.append(m_tiles[k]);
    // Each column of ten gives its ten draw boxes, then its ten answer boxes. Slot index is column
    // * 10 + row, so column 1, row 2 is slot 12.
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 10; ++row)
            order.append(m_draws[column * 10 + row]);
        for (int row = 0; row < 10; ++row)
            order.append(m_answers[column * 10 + row]);
    }
    order << m_correct << m_newSeries << m_wordsLeft << m_threshold << m_changeFont
          << m_changeCriterion << m_pause;
    for (int k = kTiles - 1; k < kMostTiles; ++k)
        order.append(m_tiles[k]);
    // Each control is chained to the one after it, so a list of n controls takes n - 1 calls. The
    // list's order is the order of the Tab key.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace tirages::screens
