/*
 * An editable box that is given one or more forms of its text and shows the first one whose layout
 * fits whole, or the last one if none does. The layout is on one line or on several, with an
 * optional mark at the right. show caches its inputs in m_fittedFor so a repeated call does
 * nothing, and layoutOf chooses the lines and fonts. paintEvent either lets QLineEdit draw or
 * draws m_lines in m_linesFont, then the mark.
 */
#include "entry/wrappingbox.h"

#include "entry/fitting.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace tirages::entry {
namespace {

constexpr double kOneLineShare = 0.8; // of the letters' size, that one line may lose
constexpr int kMostLines = 4;

} // namespace

WrappingBox::WrappingBox(QWidget* parent) : QLineEdit(parent) {}

// One line while it keeps most of the letters' size; else two lines, where
// they take larger letters.
WrappingBox::Layout WrappingBox::layoutOf(const QString& text, const QFont& font,
                                          double smallestPoints) const {
    const auto size = [](const QFont& f) { return f.pointSizeF() * f.stretch(); };
    const QSize room = textRoom(this);
    const QStringList line{text};
    Layout layout;
    layout.oneLineFont = fitted(font, line, room, smallestPoints);
    layout.lines = line;
    layout.linesFont = layout.oneLineFont;
    if (size(layout.oneLineFont) < kOneLineShare * size(font)) {
        // Two lines, or in a box tall enough, as many as its words, in the
        // largest letters that fit; where none fits, the most lines cut the least.
        const int most = std::min<int>(kMostLines, static_cast<int>(text.count(u' ')) + 1);
        // The number of lines the room holds at three quarters of the full font's line height, at
        // least 2: a room 26 high with a line height of 16 gives 26 / 12 = 2.
        const int tall = std::max(2, room.height() / std::max(1, lineHeight(font) * 3 / 4));
        for (int count = 2; count <= std::max(2, std::min(most, tall)); ++count) {
            const QStringList lines = count == 2 ? inTwoLines(text) : inLines(text, count);
            // A split that gives fewer lines than count is skipped.
            if (lines.size() != count)
                continue;
            const QFont onThem = fitted(font, lines, room, smallestPoints);
            // The first comparison is against the one-line layout. A candidate replaces the
            // current choice whenever the current one does not fit, even if the candidate does not
            // fit either, so with nothing fitting the last count tried wins; otherwise the
            // candidate must fit in larger letters.
            if (!fits(layout.linesFont, layout.lines, room) ||
                (fits(onThem, lines, room) && size(onThem) > size(layout.linesFont))) {
                layout.lines = lines;
                layout.linesFont = onThem;
            }
        }
    }
    layout.whole = fits(layout.linesFont, layout.lines, room);
    return layout;
}

void WrappingBox::show(const QStringList& forms, const QFont& font, double smallestPoints) {
    Fitted wanted{forms, font, smallestPoints, textRoom(this), text()};
    // The room and the current text are part of the key, so a resize or an edit fits again; an
    // empty list of forms leaves the box as it is.
    if (forms.isEmpty() || wanted == m_fittedFor)
        return;
    m_fittedFor = std::move(wanted);
    qsizetype chosen = 0;
    Layout layout = layoutOf(forms[0], font, smallestPoints);
    while (!layout.whole && chosen + 1 < forms.size())
        layout = layoutOf(forms[++chosen], font, smallestPoints);
    if (text() != forms[chosen])
        setText(forms[chosen]);
    if (layout.lines != m_lines || layout.linesFont != m_linesFont) {
        m_lines = layout.lines;
        m_linesFont = layout.linesFont;
        update();
    }
    // The widget's own font is the one-line font, which QLineEdit uses whenever the lines are not
    // shown.
    if (layout.oneLineFont != this->font())
        setFont(layout.oneLineFont);
    // The text after setText is recorded, so the next call with the same forms and room matches
    // the cache.
    m_fittedFor.shown = text();
}

void WrappingBox::setTypedIn(bool typedIn) {
    if (typedIn == m_typedIn)
        return;
    m_typedIn = typedIn;
    update();
}

bool WrappingBox::showsLines() const {
    // Several lines are drawn only while the box is not being typed into with focus; otherwise
    // QLineEdit draws its single line.
    return m_lines.size() > 1 && !(m_typedIn && hasFocus());
}

void WrappingBox::focusInEvent(QFocusEvent* event) {
    // Focus changes what showsLines returns, so the box is repainted.
    QLineEdit::focusInEvent(event);
    update();
}

void WrappingBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    update();
}

// As tall as the capitals of a box's text at most: it never hides a letter.
int WrappingBox::markWidth() const {
    // Half the box's height, at least 8 pixels; no room at all without a mark.
    return m_mark.isEmpty() ? 0 : std::max(8, height() / 2);
}

void WrappingBox::setMark(const QString& glyph) {
    if (glyph == m_mark)
        return;
    m_mark = glyph;
    // The right margin reserves the mark's room, and textRoom subtracts it, so texts fitted from
    // then on leave that room free.
    setTextMargins(0, 0, markWidth(), 0); // the text fitted and centred beside it
    update();
}

void WrappingBox::paintEvent(QPaintEvent* event) {
    if (!showsLines())
        QLineEdit::paintEvent(event);
    else
        paintLines();
    if (m_mark.isEmpty())
        return;
    QPainter painter(this);
    QFont font = this->font();
    font.setBold(true);
    font.setStrikeOut(false);
    font.setStretch(QFont::Unstretched);
    // A box 30 pixels high gets an 18-pixel glyph.
    font.setPixelSize(std::max(8, height() * 3 / 5)); // a narrow glyph: taller than its room is wide
    painter.setFont(font);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::Text));
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    painter.drawText(QRect(width() - frame - markWidth() - 1, 0, markWidth(), height()),
                     Qt::AlignCenter, m_mark);
}

void WrappingBox::paintLines() {
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setFont(m_linesFont);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::Text));
    const QFontMetrics metrics(m_linesFont);
    const int line = lineHeight(m_linesFont);
    const int top = (height() - static_cast<int>(m_lines.size()) * line) / 2;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const int baseline = top + static_cast<int>(i) * line + metrics.capHeight() + 1;
        // Each line is centred in the width left of the mark.
        const int left = (width() - markWidth() - metrics.horizontalAdvance(m_lines[i])) / 2;
        painter.drawText(left, baseline, m_lines[i]);
    }
}

} // namespace tirages::entry
