#pragma once

#include <QLineEdit>
#include <QStringList>

namespace tirages::entry {

// The box of a draw, read only, and of the words the correction writes into
// it: its text on one line, or, when it holds several words, on two where
// they take larger letters; set smaller and narrower as the box needs.
class DrawBox : public QLineEdit {
    Q_OBJECT

public:
    explicit DrawBox(QWidget* parent = nullptr);

    // Fits the text to the box, from `font` down to `smallestPoints`.
    void fit(const QFont& font, double smallestPoints);
    // The lines the text is shown on.
    const QStringList& lines() const { return m_lines; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList m_lines;
};

} // namespace tirages::entry
