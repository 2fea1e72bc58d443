#pragma once

// What both windows share: their set-up, their font and their timers.

#include <QFont>
#include <QString>
#include <initializer_list>
#include <utility>

class QObject;
class QTimer;
class QWidget;

namespace tirages::screens {

// The size of the font every control starts with, at the drawn size.
inline constexpr int kScreenPoints = 8;
// The smallest size a text is set in to fit its box, legible on a screen of
// 96 dots per inch.
inline constexpr double kSmallestPoints = 6;

// The font every control starts with, at the given size.
QFont screenFont(int points = kScreenPoints);

// A window of the program: its caption, the screens' font and the light peach
// background; what a screen reader reads of its controls is set up too.
void setUpWindow(QWidget* window, const QString& title);

// Gives each control the name the manual uses for it, as its object name.
void nameControls(std::initializer_list<std::pair<QObject*, const char*>> names);

// Before a window is shown: no larger than the screen of `owner` has room for,
// centred on `owner` (on its screen without one), and whole on that screen.
void fitOnScreen(QWidget* window, const QWidget* owner);

// A timer that ticks once a second once started.
QTimer* secondTimer(QObject* parent);

} // namespace tirages::screens
