/*
 * Keeps a window's controls laid out from a drawing in twips as the window grows. keep records
 * each control with its twips box and how it fits, and setPoints records each font that is not the
 * window's. resized works out one factor and one offset, then rescales the window's font, those
 * recorded fonts and every kept control. Controls are held through QPointer, so one that has been
 * deleted is skipped. pixels, left and length convert with the factor and offset from the last
 * resize.
 */
#include "screens/scaling.h"

#include "screens/window.h"

#include <QtMath>
#include <algorithm>

namespace tirages::screens {

Scaling::Scaling(QWidget* window, int widthTwips, int heightTwips, Align align)
    : m_window(window), m_width(widthTwips), m_height(heightTwips), m_align(align) {}

// A control placed a second time replaces its earlier entry rather than adding another, so resized
// moves it once, to its newest place.
void Scaling::keep(QWidget* control, const Twips& twips, Fit fit) {
    const auto known = std::find_if(m_kept.begin(), m_kept.end(),
                                    [&](const Kept& kept) { return kept.control == control; });
    const Kept kept{control, twips, fit};
    if (known == m_kept.end())
        m_kept.push_back(kept);
    else
        *known = kept;
    // Applied at once with the current factor, so a control placed after a resize lands at its
    // scaled place too.
    apply(kept);
}

void Scaling::setPoints(QWidget* control, double points) {
    // The unscaled points are what is kept, so each resize scales from the drawn size and never
    // compounds on an already scaled font.
    m_fonts.push_back({control, points});
    QFont font = control->font();
    font.setPointSizeF(points * m_factor);
    control->setFont(font);
}

void Scaling::setDrawnSize() {
    const QSize drawn(toPixels(m_width), toPixels(m_height));
    m_window->setMinimumSize(drawn);
    m_window->resize(drawn);
}

void Scaling::resized() {
    // The smaller of the two ratios, never below 1. For example, drawn at 800×600 pixels in a
    // window of 1000×900, the ratios are 1.25 and 1.5, so the factor is 1.25.
    const double factor =
        std::max(1.0, std::min(m_window->width() / static_cast<double>(toPixels(m_width)),
                               m_window->height() / static_cast<double>(toPixels(m_height))));
    const int spareWidth = m_window->width() - qRound(toPixels(m_width) * factor);
    // Vertically the drawing is always centred. In the example, the offset is (900 − 750) / 2 =
    // 75, and the spare width is 1000 − 1000 = 0.
    const QPoint offset(m_align == Align::Centre ? spareWidth / 2 : 0,
                        (m_window->height() - qRound(toPixels(m_height) * factor)) / 2);
    // Nothing moved, so fonts and geometry are not set again.
    if (qFuzzyCompare(factor, m_factor) && offset == m_offset)
        return;
    m_factor = factor;
    m_offset = offset;
    QFont font = m_window->font();
    font.setPointSizeF(kScreenPoints * m_factor);
    m_window->setFont(font);
    for (const OwnFont& own : m_fonts) {
        if (!own.control)
            continue;
        QFont scaled = own.control->font();
        scaled.setPointSizeF(own.points * m_factor);
        own.control->setFont(scaled);
    }
    for (const Kept& kept : m_kept)
        apply(kept);
}

int Scaling::length(int twips) const {
    return qRound(twips * m_factor / kTwipsPerPixel);
}

// From the drawing's right edge to the window's right edge, full height. With Centre, this is only
// the right half of the margin.
QRect Scaling::spare() const {
    const int drawn = m_offset.x() + qRound(toPixels(m_width) * m_factor);
    return {drawn, 0, m_window->width() - drawn, m_window->height()};
}

int Scaling::left(int twips) const {
    return m_offset.x() + length(twips);
}

QRect Scaling::pixels(const Twips& twips) const {
    return {left(twips.left), m_offset.y() + length(twips.top), length(twips.width),
            length(twips.height)};
}

void Scaling::apply(const Kept& kept) const {
    if (!kept.control)
        return;
    // A caption keeps its own size: only its top left is scaled, and adjustSize fits it to its
    // text at the font already scaled.
    if (kept.fit == Fit::Caption) {
        kept.control->move(pixels(kept.twips).topLeft());
        kept.control->adjustSize();
        return;
    }
    kept.control->setGeometry(pixels(kept.twips));
}

} // namespace tirages::screens
