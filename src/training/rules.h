#pragma once

// The small rules of the training screen, free of any state.

#include <QChar>
#include <QString>
#include <QStringView>
#include <limits>

namespace tirages::training {

// The spelling the answer boxes and the search box hold, and answers are
// judged in, as the lists write words: the letters a to z become capitals, an
// accented letter of either case its capital without accent (é è ê ë → E,
// ç → C, ÿ → Y...), œ and æ become OE and AE; anything else passes unchanged.
QString foldedText(QStringView text);
// Text as an answer or the search box holds it, however it came in (typed,
// pasted, dropped): folded, every run of blanks (tabs and non-breaking spaces
// too) one space, and none before its first character.
QString heldText(QStringView text);
// The characters of a text that are not blanks.
qsizetype lettersOf(QStringView text);

// The numeric value of a text: leading blanks skipped, then the leading decimal
// number, "." as decimal point; 0 when the text does not begin with a number.
double numericValue(QStringView text);

// "m:ss" for the countdown, "h:mm:ss" for the total clock.
QString countdownText(qint32 seconds);
QString totalText(qint32 seconds);

// The time a series took, read back from the countdown text it stopped at.
QString timeUsed(const QString& countdownShown);

// The letters a draw lays on the tiles: the draw without its "+" signs.
QString tileLetters(const QString& draw);

// Counters stop at their largest value instead of wrapping.
template <typename Counter> void increment(Counter& counter) {
    if (counter < std::numeric_limits<Counter>::max())
        ++counter;
}

} // namespace tirages::training
