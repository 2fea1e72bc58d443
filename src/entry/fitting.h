#pragma once

// Fitting a text to the room a box gives it: the box's font set smaller, down
// to a floor still legible, then narrower, down to two thirds of its width.

#include <QFont>
#include <QSize>
#include <QStringList>
#include <functional>

class QLabel;
class QLineEdit;

namespace tirages::entry {

// Whether `lines` fit `room` (in pixels) in `font`: each as wide as it, and,
// when there are several, all of them as high.
bool fits(const QFont& font, const QStringList& lines, QSize room);
// `font` as large and as wide as it can be for `lines` to fit `room`; at the
// floor and the narrowest when nothing fits.
QFont fitted(QFont font, const QStringList& lines, QSize room, double smallestPoints);
// The same for any test of fitting.
QFont shrunk(QFont font, double smallestPoints, const std::function<bool(const QFont&)>& fitsIn);
// A text of several words on two lines, cut at the space nearest its middle;
// a draw of one word, after its « + ».
QStringList inTwoLines(const QString& text);
// The words of a text on `count` lines of about as many letters each, in
// their order; fewer where it has fewer words.
QStringList inLines(const QString& text, int count);
// The room a line edit gives its text, in pixels.
QSize textRoom(const QLineEdit* box);
// The height one of several lines takes: capitals and the gap under them.
int lineHeight(const QFont& font);
// A word-wrapping label's text in `points`, set smaller down to
// `smallestPoints` until its lines fit its box; whether they do.
bool fitLabel(QLabel* label, double points, double smallestPoints);

} // namespace tirages::entry
