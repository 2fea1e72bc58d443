/*
 * Measures the room a line edit gives its text and searches for a font that fits it: shrunk lowers
 * the size by half points down to a floor, then narrows the stretch in steps of 4. fitted and
 * fitLabel run that search for lines or for a label, while inTwoLines and inLines split a text for
 * layouts on several lines.
 */
#include "entry/fitting.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <cstdlib>

namespace tirages::entry {
namespace {

constexpr double kPointStep = 0.5;
constexpr int kNarrowest = 66; // QFont's stretch, in per cent
constexpr int kStretchStep = 4;
constexpr int kLineGap = 2; // pixels between two lines of capitals

constexpr int kLineEditMargin = 2; // QLineEdit's own, on each side of the text

} // namespace

QSize textRoom(const QLineEdit* box) {
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    // One pixel more on the right, where an editable box draws its cursor;
    // less the margins given to the text (the room of a mark).
    const QMargins margins = box->textMargins();
    // For a box 200 by 30 pixels with a frame of 2 and no text margins: 200 − 2 × (2 + 2) − 1 =
    // 191 wide, 30 − 4 = 26 high.
    return {box->width() - 2 * (frame + kLineEditMargin) - 1 - margins.left() - margins.right(),
            box->height() - 2 * frame};
}

int lineHeight(const QFont& font) {
    return QFontMetrics(font).capHeight() + kLineGap;
}

bool fits(const QFont& font, const QStringList& lines, QSize room) {
    // Height counts only for several lines; a single line is judged on its width alone.
    if (lines.size() > 1 && lines.size() * lineHeight(font) > room.height())
        return false;
    const QFontMetrics metrics(font);
    for (const QString& line : lines) {
        if (metrics.horizontalAdvance(line) > room.width())
            return false;
    }
    return true;
}

QFont fitted(QFont font, const QStringList& lines, QSize room, double smallestPoints) {
    return shrunk(std::move(font), smallestPoints,
                  [&](const QFont& tried) { return fits(tried, lines, room); });
}

QFont shrunk(QFont font, double smallestPoints, const std::function<bool(const QFont&)>& fitsIn) {
    // The stretch restarts at 100 whatever the font passed in, so a narrowed font is first tried
    // wide again.
    font.setStretch(QFont::Unstretched);
    // A step is taken only if it stays at or above the floor: from 12 points with a floor of 9,
    // the sizes tried run 12, 11.5, … down to 9 at most.
    while (font.pointSizeF() - kPointStep >= smallestPoints && !fitsIn(font))
        font.setPointSizeF(font.pointSizeF() - kPointStep);
    // The stretches tried are 96, 92, … 68, since 64 is below 66; the font returned may still not
    // fit, which callers test with fits.
    for (int stretch = QFont::Unstretched - kStretchStep; stretch >= kNarrowest && !fitsIn(font);
         stretch -= kStretchStep)
        font.setStretch(stretch);
    return font;
}

QStringList inTwoLines(const QString& text) {
    const qsizetype middle = text.size() / 2;
    // Ties keep the earlier position, as the comparison is strict. For "AB CD EF" the middle is 4
    // and the spaces are at 2 and 5, so the cut falls at 5: "AB CD" and "EF".
    const auto nearestMiddle = [&](QChar at) {
        qsizetype cut = -1;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == at && (cut < 0 || std::abs(i - middle) < std::abs(cut - middle)))
                cut = i;
        }
        return cut;
    };
    if (const qsizetype space = nearestMiddle(u' '); space >= 0)
        return {text.left(space), text.mid(space + 1)};
    // A draw with letters on the board: the rack, then what it is played on.
    if (const qsizetype plus = nearestMiddle(u'+'); plus >= 0)
        return {text.left(plus + 1), text.mid(plus + 1)};
    return {text};
}

QStringList inLines(const QString& text, int count) {
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    // A word opens a new line when adding it would pass the share and fewer than count lines
    // exist; after that, words join the last line. For "AB CD EF" on 3 lines the share is about
    // 2.67, so each word gets its own line.
    const double share = static_cast<double>(text.size()) / std::max(count, 1);
    QStringList lines;
    for (const QString& word : words) {
        const bool room = lines.size() < count;
        if (lines.isEmpty() ||
            (room && static_cast<double>(lines.last().size() + 1 + word.size()) > share &&
             !lines.last().isEmpty()))
            lines << word;
        else
            lines.last() += u' ' + word;
    }
    return lines;
}

bool fitLabel(QLabel* label, double points, double smallestPoints) {
    QFont font = label->font();
    font.setPointSizeF(points);
    const auto whole = [label] { return label->heightForWidth(label->width()) <= label->height(); };
    // Each trial font is set on the label, so that heightForWidth measures it; the chosen font is
    // set once more at the end.
    font = shrunk(font, smallestPoints, [&](const QFont& tried) {
        label->setFont(tried);
        return whole();
    });
    label->setFont(font);
    return whole();
}

} // namespace tirages::entry
