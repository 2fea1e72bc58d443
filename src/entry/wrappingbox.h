#pragma once

#include <QFont>
#include <QLineEdit>
#include <QStringList>

namespace tirages::entry {

// A box whose text is set smaller and narrower as the box needs, and, when it
// holds several words, shown on two lines where they take larger letters.
// While the player types in it, it is a line edit like any other: one line,
// in the largest font that holds it, scrolled when even the smallest cannot.
class WrappingBox : public QLineEdit {
    Q_OBJECT

public:
    explicit WrappingBox(QWidget* parent = nullptr);

    // Shows the first of `forms` whose text is whole in the box at a size
    // from `font` down to `smallestPoints`, or the last where none is.
    void show(const QStringList& forms, const QFont& font, double smallestPoints);
    // The lines the text is shown on, and their font, when nobody types in it.
    const QStringList& lines() const { return m_lines; }
    const QFont& linesFont() const { return m_linesFont; }
    // Whether the player may type in it now: while it has the focus, its text
    // is then shown on one line, as typed.
    void setTypedIn(bool typedIn);
    // Whether the text is shown on its lines now, rather than as typed.
    bool showsLines() const;
    // A mark drawn at the box's right end (a check mark, a circle arrow), in
    // the text's colour, with room kept for it; none when empty.
    void setMark(const QString& glyph);
    const QString& mark() const { return m_mark; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Layout {
        QFont oneLineFont;
        QStringList lines;
        QFont linesFont;
        bool whole = false;
    };
    Layout layoutOf(const QString& text, const QFont& font, double smallestPoints) const;

    int markWidth() const;
    void paintLines();

    QStringList m_lines;
    QFont m_linesFont;
    bool m_typedIn = false;
    QString m_mark;
    // What the text was last fitted for: the same again changes nothing.
    struct Fitted {
        QStringList forms;
        QFont font;
        double smallestPoints = 0;
        QSize room; // its size, less the mark's room
        QString shown; // the text it showed, which typing may have changed since
        bool operator==(const Fitted&) const = default;
    } m_fittedFor;
};

} // namespace tirages::entry
