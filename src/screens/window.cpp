/*
 * Gives each window of the program its common look and placement: setUpWindow sets the caption,
 * the shared font and a painted peach background, nameControls sets object names, fitOnScreen
 * sizes and centres a window before it is shown, and secondTimer makes a parented one-second
 * timer. The font, the tick and the frame allowance are constants shared by these calls.
 */
#include "screens/window.h"

#include "screens/colours.h"
#include "screens/spoken.h"

#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace tirages::screens {
namespace {

constexpr int kTickInterval = 1000; // ms
constexpr int kFrameAllowance = 24;  // px a window manager's frame may add on a side
const QString kScreenFontFamily = QStringLiteral("MS Sans Serif");

} // namespace

QFont screenFont(int points) {
    return QFont(kScreenFontFamily, points);
}

void setUpWindow(QWidget* window, const QString& title) {
    installSpokenControls(); // before the window's controls are made
    window->setWindowTitle(title);
    window->setFont(screenFont());
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, rgb(training::Colour::Peach));
    window->setPalette(palette);
    // Without auto-fill, the palette's Window colour would not be painted behind the controls.
    window->setAutoFillBackground(true);
}

void nameControls(std::initializer_list<std::pair<QObject*, const char*>> names) {
    for (const auto& [control, name] : names)
        control->setObjectName(QLatin1String(name));
}

void fitOnScreen(QWidget* window, const QWidget* owner) {
    const QScreen* screen = owner ? owner->screen() : window->screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    // The window manager's frame is not known before the window is shown.
    const QSize frame(kFrameAllowance, 2 * kFrameAllowance);
    // The room less the frame allowance caps the size, but the minimum size wins over it: a
    // 2000×900 window in a 1920×1040 room becomes 1896×900.
    const QSize size = window->size().boundedTo(room.size() - frame).expandedTo(window->minimumSize());
    window->resize(size);
    QRect placed(QPoint(), size + frame);
    placed.moveCenter(owner ? owner->frameGeometry().center() : room.center());
    // Clamping keeps the framed rectangle inside the room; when it is wider than the room, max()
    // shrinks the range to one point, the room's left edge.
    placed.moveLeft(std::clamp(placed.left(), room.left(),
                               std::max(room.left(), room.right() + 1 - placed.width())));
    placed.moveTop(std::clamp(placed.top(), room.top(),
                              std::max(room.top(), room.bottom() + 1 - placed.height())));
    window->move(placed.topLeft());
}

QTimer* secondTimer(QObject* parent) {
    auto* timer = new QTimer(parent);
    // The timer is not started here, and its parent deletes it with itself.
    timer->setInterval(kTickInterval);
    return timer;
}

} // namespace tirages::screens
