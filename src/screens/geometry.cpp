#include "screens/geometry.h"

#include <QtMath>
#include <algorithm>
#include <array>

namespace tirages::screens {

int toPixels(int twips) {
    return qRound(static_cast<double>(twips) / kTwipsPerPixel);
}

QRect toPixels(const Twips& twips) {
    return {toPixels(twips.left), toPixels(twips.top), toPixels(twips.width),
            toPixels(twips.height)};
}

namespace trainingLayout {
namespace {

// Slots lie in three columns of ten; the third column is not on an even pitch.
struct Column {
    int frameLeft;
    int tirageLeft;
    int solutionLeft;
};
constexpr std::array<Column, 3> kColumns = {{
    {240, 360, 1680},
    {3120, 3240, 4560},
    {5880, 6000, 7320},
}};
constexpr int kSlotWidth = 1095;
// Wide answers: the draw box narrower, the answer box reaching left to just
// right of it, its right edge where it was.
constexpr int kNarrowDrawWidth = 900;
constexpr int kWideAnswerShift = 360; // to the left of its place
constexpr int kWideAnswerWidth = 1455;
constexpr int kSlotHeight = 285;
constexpr int kFirstRowTop = 600;
constexpr int kRowPitch = 480;
constexpr int kTallDrawGap = 60;
constexpr int kRows = 10;
constexpr int kTileTop = 5880;
constexpr int kTileSize = 375;
constexpr int kFirstTileLeft = 3000;
constexpr int kTilePitch = 360; // neighbouring tiles overlap by 15 twips
constexpr int kTileOverlap = kTileSize - kTilePitch;
// A row of more than nine tiles reaches left, as far as « Recommencer »'s right
// edge, and keeps clear of « Corriger » on its right; past ten tiles, they
// narrow to share that room.
constexpr int kLongRowLeft = 2100;
constexpr int kLongRowRight = 6300;
constexpr int kCriterionShift = 900;

int rowTop(int slot) {
    return kFirstRowTop + kRowPitch * (slot % kRows);
}

const Column& columnOf(int slot) {
    return kColumns[static_cast<std::size_t>(slot / kRows)];
}

int tilePitch(int count) {
    if (count <= training::kTiles)
        return kTilePitch;
    return std::min(kTilePitch, (kLongRowRight - kLongRowLeft - kTileOverlap) / count);
}

} // namespace

Twips column(int c) {
    return {kColumns[static_cast<std::size_t>(c)].frameLeft, 360, 2655, 5055};
}

Twips draw(int slot, bool wideAnswers, bool tall) {
    // A tall box grows up and down into the gaps between the rows, a little
    // short of its neighbours.
    const int grow = tall ? kRowPitch - kSlotHeight - kTallDrawGap : 0;
    return {columnOf(slot).tirageLeft, rowTop(slot) - grow / 2,
            wideAnswers ? kNarrowDrawWidth : kSlotWidth, kSlotHeight + grow};
}

Twips answer(int slot, bool wideAnswers) {
    if (wideAnswers)
        return {columnOf(slot).solutionLeft - kWideAnswerShift, rowTop(slot), kWideAnswerWidth,
                kSlotHeight};
    return {columnOf(slot).solutionLeft, rowTop(slot), kSlotWidth, kSlotHeight};
}

Twips tile(int k, int count) {
    return {tileLeft(k, count), kTileTop, tilePitch(count) + kTileOverlap, kTileSize};
}

int tileLeft(int place, int count) {
    const int pitch = tilePitch(count);
    const int rowWidth = pitch * count + kTileOverlap;
    const int first = count <= training::kTiles ? kFirstTileLeft
                                                : std::min(kFirstTileLeft, kLongRowRight - rowWidth);
    return first + pitch * place;
}

Twips threshold(training::Criterion criterion) {
    const int shift = criterion == training::Criterion::Seconds ? kCriterionShift : 0;
    return {1800 + shift, 7200, 255, 225};
}

Twips thresholdUnit(training::Criterion criterion) {
    const int shift = criterion == training::Criterion::Seconds ? kCriterionShift : 0;
    return {2160 + shift, 7200, 660, 195};
}

} // namespace trainingLayout
} // namespace tirages::screens
