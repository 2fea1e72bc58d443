#pragma once

// A window drawn in twips for 96 dots per inch, shown at that size or larger:
// as the window grows, every control keeps its place, its size and its font
// in proportion, by the smaller of the window's two ratios to its drawn size,
// the whole centred, or on the left to leave the room on the right to a pane.
// The drawn size is the window's default and its smallest.

#include "screens/geometry.h"

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <vector>

namespace tirages::screens {

class Scaling {
public:
    enum class Align { Centre, Left };
    Scaling(QWidget* window, int widthTwips, int heightTwips, Align align = Align::Centre);

    // Puts a control at its place, at every size of the window from now on.
    template <typename Control> Control* place(Control* control, const Twips& twips) {
        keep(control, twips, Fit::Box);
        return control;
    }
    // A label that sizes itself to its caption: only its top left is placed.
    template <typename Control> Control* placeCaption(Control* control, const Twips& twips) {
        keep(control, twips, Fit::Caption);
        return control;
    }
    // A control whose font is not the window's: its size at the drawn size.
    void setPoints(QWidget* control, double points);

    // The window at its drawn size, the smallest it takes.
    void setDrawnSize();
    // After the window's size changed: every control follows.
    void resized();

    double factor() const { return m_factor; }
    // A place of the drawing, or the left edge of one, in pixels as the window
    // now stands.
    QRect pixels(const Twips& twips) const;
    int left(int twips) const;
    int length(int twips) const;
    // What the drawing leaves of the window on its right.
    QRect spare() const;

private:
    enum class Fit { Box, Caption };
    struct Kept {
        QPointer<QWidget> control;
        Twips twips;
        Fit fit;
    };
    struct OwnFont {
        QPointer<QWidget> control;
        double points;
    };
    void keep(QWidget* control, const Twips& twips, Fit fit);
    void apply(const Kept& kept) const;

    QWidget* m_window;
    int m_width;  // twips
    int m_height; // twips
    Align m_align;
    double m_factor = 1;
    QPoint m_offset; // of the drawing in the window, in pixels
    std::vector<Kept> m_kept;
    std::vector<OwnFont> m_fonts;
};

} // namespace tirages::screens
