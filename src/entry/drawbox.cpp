/*
 * Fits a read-only box's text by choosing between one line and a split into two, then paints the
 * two-line case itself. fit records the chosen lines in m_lines and sets the font, and paintEvent
 * reads both.
 */
#include "entry/drawbox.h"

#include "entry/fitting.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace tirages::entry {
namespace {

// Size is points times stretch: a 20-point unstretched font is 2000, so one line is kept unless
// fitting brings it below 1600, as 15.5 points (1550) would.
constexpr double kOneLineShare = 0.8; // of the letters' size, that one line may lose

} // namespace

DrawBox::DrawBox(QWidget* parent) : QLineEdit(parent) {}

void DrawBox::fit(const QFont& font, double smallestPoints) {
    // One line while it keeps most of the letters' size; else two lines,
    // where they take larger letters.
    const auto size = [](const QFont& f) { return f.pointSizeF() * f.stretch(); };
    QStringList lines{text()};
    QFont shown = fitted(font, lines, textRoom(this), smallestPoints);
    if (size(shown) < kOneLineShare * size(font)) {
        const QStringList two = inTwoLines(text());
        const QFont onTwo = fitted(font, two, textRoom(this), smallestPoints);
        // Where neither fits, two lines cut the least.
        if (two.size() == 2 && (!fits(shown, lines, textRoom(this)) || size(onTwo) > size(shown))) {
            lines = two;
            shown = onTwo;
        }
    }
    // The repaint is asked for only when the lines change, since paintEvent draws from m_lines.
    if (lines != m_lines) {
        m_lines = lines;
        update();
    }
    if (shown != this->font())
        setFont(shown);
}

void DrawBox::paintEvent(QPaintEvent* event) {
    // With one line, QLineEdit paints the box as usual.
    if (m_lines.size() < 2) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::Text));
    const QFontMetrics metrics(font());
    const int line = lineHeight(font());
    // The block of lines is centred vertically, each baseline sits one cap height plus a pixel
    // below its line's top, and each line is centred horizontally.
    const int top = (height() - static_cast<int>(m_lines.size()) * line) / 2;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const int baseline = top + static_cast<int>(i) * line + metrics.capHeight() + 1;
        const int left = (width() - metrics.horizontalAdvance(m_lines[i])) / 2;
        painter.drawText(left, baseline, m_lines[i]);
    }
}

} // namespace tirages::entry
