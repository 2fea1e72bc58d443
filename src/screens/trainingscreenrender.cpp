// Bringing the training screen up to date: what the training shows is copied
// onto the widgets, then the effects it asked for are carried out, once.

#include "entry/answerbox.h"
#include "entry/wrappingbox.h"
#include "entry/fitting.h"
#include "entry/tilebutton.h"
#include "screens/colours.h"
#include "screens/geometry.h"
#include "screens/spoken.h"
#include "screens/trainingscreen.h"
#include "screens/window.h"
#include "texts.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace tirages::screens {

using namespace training;
namespace layout = screens::trainingLayout;

namespace {

QLabel* caption(QLabel* label, const QString& text) {
    if (label->text() != text) {
        label->setText(text);
        label->adjustSize();
    }
    return label;
}

void setTextIfChanged(QLineEdit* box, const QString& text) {
    if (box->text() != text)
        box->setText(text);
}

// A label's text on the lines its box holds, set smaller if need be; whether
// it is whole.
bool fitLines(QLabel* label, double points) {
    return entry::fitLabel(label, points, kSmallestPoints);
}

} // namespace

void TrainingScreen::handle(std::function<void(Training&)> handler) {
    if (m_updating) {
        m_raisedWhileUpdating.push_back(std::move(handler));
        return;
    }
    handler(m_training);
    for (;;) {
        m_updating = true;
        const ScreenView view = m_training.screen();
        render(view);
        applyPhaseAndEffects(view, m_training.takeEffects());
        m_updating = false;
        if (m_raisedWhileUpdating.empty())
            return;
        const auto next = std::move(m_raisedWhileUpdating.front());
        m_raisedWhileUpdating.pop_front();
        next(m_training);
    }
}

void TrainingScreen::render(const ScreenView& view) {
    renderSlots(view);
    renderFonts(view);
    renderTiles(view);
    renderLabels(view);
    renderWordSheet(view);
    renderBoxes(view);
    m_pause->setText(view.pauseCaption);
    m_score->setVisible(view.scoreVisible);
    m_timeUsed->setVisible(view.timeUsedVisible);
    // Hidden or shown in this order: the countdown, the total, their captions.
    for (QWidget* clock :
         std::initializer_list<QWidget*>{m_countdown, m_total, m_countdownCaption, m_totalCaption})
        clock->setVisible(view.clocksVisible);
    m_nextBox->setDefault(view.defaultButton == DefaultButton::NextBox);
    m_validate->setDefault(view.defaultButton == DefaultButton::Validate);
}

void TrainingScreen::renderSlots(const ScreenView& view) {
    if (view.wideAnswers != m_wideAnswers) {
        m_wideAnswers = view.wideAnswers;
        for (int s = 0; s < kSlots; ++s) {
            m_scaling.place(m_draws[s], layout::draw(s, m_wideAnswers, m_tallDraws[s]));
            m_scaling.place(m_answers[s], layout::answer(s, m_wideAnswers));
        }
    }
    for (int s = 0; s < kSlots; ++s) {
        const SlotView& slot = view.slotViews[s];
        if (slot.tallDraw != m_tallDraws[s]) {
            m_tallDraws[s] = slot.tallDraw;
            m_scaling.place(m_draws[s], layout::draw(s, m_wideAnswers, slot.tallDraw));
        }
        // The whole text, where the box shows it smaller or the player cannot see it.
        m_draws[s]->setToolTip(slot.draw);
        setSpokenDescription(m_draws[s], slot.draw);
        m_answers[s]->setToolTip(slot.recall.isEmpty() ? slot.typed
                                                        : QStringLiteral("%1 : %2").arg(slot.typed, slot.recall));
        renderRecallMark(s, slot.recall);
        setBackground(m_draws[s], rgb(slot.drawColour));
        setBackground(m_answers[s], rgb(slot.typedColour));
        m_answers[s]->setReadOnly(view.answersReadOnly);
        m_answers[s]->setTypedIn(view.correctEnabled && !view.answersReadOnly);
        setSpokenDescription(m_answers[s], slot.spoken);
    }
}

// The review F9 turned, on the answer box itself: a check mark for « Je le
// savais », a circle arrow for « À revoir », drawn in the box's text colour.
void TrainingScreen::renderRecallMark(int slot, const QString& recall) {
    m_answers[slot]->setMark(recall.isEmpty()                  ? QString()
                             : recall == texts::recall::known ? QStringLiteral("\u2713")
                                                               : QStringLiteral("\u21BB"));
}

void TrainingScreen::renderTiles(const ScreenView& view) {
    for (int k = 0; k < kMostTiles; ++k) {
        entry::TileButton* tile = m_tiles[k];
        const bool inTheRow = k < view.tileCount;
        tile->setVisible(inTheRow);
        if (!inTheRow)
            continue;
        const TileView& shown = view.tiles[k];
        if (tile->text() != shown.caption)
            tile->setText(shown.caption);
        setSpokenName(tile, shown.spoken);
        tile->setGeometry(m_scaling.pixels(layout::tile(shown.place, view.tileCount)));
        setBackground(tile, rgb(view.tileColour));
    }
    // Where two tiles share a place, the lettered one is drawn on top.
    for (entry::TileButton* tile : m_tiles) {
        if (!tile->text().isEmpty())
            tile->raise();
    }
}

// Twips between the line under the tiles and the score.
constexpr int kScoreGap = 90;

void TrainingScreen::renderLabels(const ScreenView& view) {
    caption(m_criterionCaption, view.criterionCaption);
    caption(m_thresholdUnit, view.thresholdUnit)
        ->move(m_scaling.left(layout::thresholdUnit(view.criterion).left), m_thresholdUnit->y());
    m_threshold->move(m_scaling.left(layout::threshold(view.criterion).left), m_threshold->y());
    caption(m_judgement, view.judgement);
    caption(m_score, view.score);
    // A score of words too grows to the left of its place, clear of the clocks.
    const int scoreRight = m_scaling.left(layout::scoreRightEdge);
    m_score->move(std::min(m_scaling.left(layout::score.left), scoreRight - m_score->width()),
                  m_score->y());
    // The line under the tiles ends short of the score.
    QRect line = m_scaling.pixels(layout::wordsLine);
    if (view.scoreVisible)
        line.setRight(std::min(line.right(), m_score->x() - m_scaling.length(kScoreGap)));
    m_wordsLine->setGeometry(line);
    showWordsLine(view);
    m_wordsLine->setVisible(!view.wordsLine.isEmpty());
    caption(m_timeUsed, view.timeUsed);
    caption(m_seriesDone, view.seriesDone);
    caption(m_fontNumber, view.fontNumber);
    for (auto [label, name] :
         {std::pair{m_judgement, texts::spoken::judged}, std::pair{m_score, texts::spoken::score},
          std::pair{m_timeUsed, texts::spoken::timeUsed},
          std::pair{m_fontNumber, texts::spoken::fontNumber},
          std::pair{m_seriesDone, texts::spoken::seriesDone}})
        setSpokenName(label, texts::spoken::labelled(name, label->text()));
    setSpokenName(m_wordsLine, texts::spoken::labelled(texts::spoken::wordsLine, view.wordsLine));
}

// The line under the tiles, in the first of its forms that it holds whole.
void TrainingScreen::showWordsLine(const ScreenView& view) {
    m_wordsLine->setToolTip(view.wordsLine);
    if (view.wordsLine.isEmpty()) {
        m_wordsLine->clear();
        m_wordsLineFor = {};
        return;
    }
    const QStringList forms = QStringList{view.wordsLine} + view.wordsLineShorter;
    std::pair wanted{forms, m_wordsLine->size()};
    if (wanted == m_wordsLineFor)
        return;
    m_wordsLineFor = std::move(wanted);
    for (const QString& form : forms) {
        if (m_wordsLine->text() != form)
            m_wordsLine->setText(form);
        if (fitLines(m_wordsLine, font().pointSizeF()))
            return;
    }
}

// Worked out again only when the box or what it holds changes: a screen
// reader announces each change of its name.
void TrainingScreen::renderWordSheet(const ScreenView& view) {
    std::pair<QStringList, QStringList> wanted{view.sheetAnswers, view.sheetTyped};
    if (!view.sheetRecall.isEmpty())
        wanted.second.prepend(view.sheetRecall); // the sheet is made again when it changes
    if (wanted == m_sheetOf)
        return;
    m_sheetOf = std::move(wanted);
    lexicon::WordSheet sheet = m_makeWordSheet && !view.sheetAnswers.isEmpty()
                                   ? m_makeWordSheet(view.sheetAnswers, view.sheetTyped)
                                   : lexicon::WordSheet{};
    if (!sheet.isEmpty() && !view.sheetRecall.isEmpty()) {
        sheet.lines.prepend(view.sheetRecall);
        sheet.spoken = QStringLiteral("%1. %2").arg(view.sheetRecall, sheet.spoken);
    }
    m_wordSheet->setPlainText(sheet.lines.join(u'\n'));
    setSpokenName(m_wordSheet, sheet.isEmpty() ? texts::lexicon::spokenName
                                               : texts::spoken::labelled(
                                                     texts::lexicon::spokenName, sheet.spoken));
    m_wordSheet->setVisible(!sheet.isEmpty());
}

// A count of more than 9999 words is longer than its box: the box grows to
// the right, where nothing stands, as far as the count needs.
void TrainingScreen::fitWordsLeft() {
    const QRect place = m_scaling.pixels(layout::wordsLeft);
    const int frame =
        m_wordsLeft->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_wordsLeft);
    const int needed =
        m_wordsLeft->fontMetrics().horizontalAdvance(m_wordsLeft->text()) + 2 * (frame + 2) + 1;
    m_wordsLeft->setGeometry(place.adjusted(0, 0, std::max(0, needed - place.width()), 0));
}

void TrainingScreen::renderBoxes(const ScreenView& view) {
    setTextIfChanged(m_search, view.searchText);
    setTextIfChanged(m_wordsLeft, view.wordsLeftShown);
    fitWordsLeft();
    m_wordsLeft->setToolTip(view.wordsLeftInDraws);
    setSpokenDescription(m_wordsLeft, view.wordsLeftInDraws);
    setTextIfChanged(m_countdown, view.countdownShown);
    setTextIfChanged(m_total, view.totalShown);
    setTextIfChanged(m_threshold, view.threshold);
    setBackground(m_countdown, rgb(view.countdownColour));
    setBackground(m_total, rgb(view.totalColour));
    setBackground(m_threshold, rgb(view.thresholdColour));
}

// The boxes' texts, each in the largest font that holds it whole.
void TrainingScreen::renderFonts(const ScreenView& view) {
    const double points = font().pointSizeF();
    for (int s = 0; s < kSlots; ++s) {
        const SlotView& slot = view.slotViews[s];
        QFont draw = m_draws[s]->font();
        if (!view.drawFont.isEmpty())
            draw.setFamily(view.drawFont);
        if (view.drawItalicsOff)
            draw.setItalic(false);
        draw.setPointSizeF(points);
        draw.setStretch(QFont::Unstretched);
        m_draws[s]->show(slot.drawShort.isEmpty() ? QStringList{slot.draw}
                                                  : QStringList{slot.draw, slot.drawShort},
                         draw, kSmallestPoints);

        QFont answer = m_answers[s]->font();
        if (!view.answerFont.isEmpty())
            answer.setFamily(view.answerFont);
        answer.setStrikeOut(slot.struckOut);
        answer.setPointSizeF(points);
        answer.setStretch(QFont::Unstretched);
        m_answers[s]->show({slot.typed}, answer, kSmallestPoints);
    }
}

// Controls are enabled before the effects are carried out and disabled after
// them: the focus that the toolkit moves off a control being disabled then
// lands on the next live control of the tab order, as after the correction,
// and never undoes the program's own move.
void TrainingScreen::applyPhaseAndEffects(const ScreenView& view, const Effects& effects) {
    const std::array<std::pair<QWidget*, bool>, 3> live = {{{m_correct, view.correctEnabled},
                                                            {m_newSeries, view.newSeriesEnabled},
                                                            {m_search, view.searchEnabled}}};
    for (const auto& [control, enabled] : live) {
        if (enabled)
            control->setEnabled(true);
    }
    for (const Effect& effect : effects)
        apply(effect);
    for (const auto& [control, enabled] : live) {
        if (!enabled)
            control->setEnabled(false);
    }
}

void TrainingScreen::apply(const Effect& effect) {
    switch (effect.kind) {
    case Effect::Kind::FocusAnswer:
        m_answers[effect.slot]->setFocus(Qt::OtherFocusReason);
        break;
    case Effect::Kind::Beep:
        m_beep();
        break;
    case Effect::Kind::StartTimer:
        timerOf(effect.timer)->start();
        break;
    case Effect::Kind::StopTimer:
        timerOf(effect.timer)->stop();
        break;
    case Effect::Kind::BusyPointer:
        setCursor(Qt::WaitCursor);
        break;
    case Effect::Kind::DefaultPointer:
        unsetCursor();
        break;
    case Effect::Kind::SeriesCorrected:
        emit seriesCorrected(m_training.snapshot(), m_training.lastSeries());
        break;
    case Effect::Kind::RecallTurned:
        emit recallTurned(m_training.lastSeries());
        break;
    }
}

QTimer* TrainingScreen::timerOf(Timer timer) const {
    switch (timer) {
    case Timer::Countdown:
        return m_countdownTimer;
    case Timer::Total:
        return m_totalTimer;
    case Timer::Stopwatch:
        return m_stopwatchTimer;
    }
    return m_countdownTimer;
}

} // namespace tirages::screens
