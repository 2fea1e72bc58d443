#pragma once

// What the launcher puts back as the player left it: the list trained last,
// and where each window stood, kept among the store's preferences. What
// cannot be read or kept of them is told, but never over trained words
// waiting to be kept.

#include "result.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace tirages::progress {
class Store;
}

namespace tirages::session {

class Places {
public:
    // `tell`: a failure the launcher keeps saying; `pending`: whether
    // trained words wait to be kept.
    Places(std::function<void(const Failure&)> tell, std::function<bool()> pending);

    // Where they are kept from now on; null: nowhere.
    void useStore(progress::Store* store) { m_store = store; }
    // What the list box held for the last list trained (a list's name or a
    // file's path), in this run or an earlier one; empty before the first.
    QString lastList();
    // Where a window stood and how large it was when last closed (as
    // QWidget::saveGeometry gives it), by the window's name; empty when none.
    QByteArray windowPlace(const QString& window);
    void keepWindowPlace(const QString& window, const QByteArray& place);

private:
    std::function<void(const Failure&)> m_tell;
    std::function<bool()> m_pending;
    progress::Store* m_store = nullptr;
};

} // namespace tirages::session
