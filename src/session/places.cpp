/*
 * Puts back and keeps the launcher's places through the store: the last list from its trainings,
 * each window's geometry among its preferences. Without a store, every read returns empty and
 * nothing is kept. A read that fails is told through `tell`, and the read still returns empty.
 */
#include "session/places.h"

#include "progress/store.h"
#include "texts.h"

namespace tirages::session {
namespace {

namespace say = texts::progress;
// The preference key of a window: its name fills %1, so each window has its own entry.
const QString kWindowPlace = QStringLiteral("window_%1");

} // namespace

Places::Places(std::function<void(const Failure&)> tell, std::function<bool()> pending)
    : m_tell(std::move(tell)), m_pending(std::move(pending)) {}

QString Places::lastList() {
    if (!m_store)
        return {};
    const Result<QString> last = m_store->trainings().lastSaved();
    if (!last)
        m_tell({say::cannotRead.arg(last.why())});
    return last ? *last : QString();
}

QByteArray Places::windowPlace(const QString& window) {
    if (!m_store)
        return {};
    const Result<QString> place = m_store->preferences().value(kWindowPlace.arg(window));
    if (!place)
        m_tell({say::cannotRead.arg(place.why())});
    // Preferences hold text, so the geometry's bytes are kept as Base64 in Latin-1 and decoded
    // here. A failed read gives an empty array, and the window keeps its default place.
    return place ? QByteArray::fromBase64(place->toLatin1()) : QByteArray();
}

void Places::keepWindowPlace(const QString& window, const QByteArray& place) {
    if (!m_store)
        return;
    // While trained words wait to be kept, what the launcher says is about them.
    if (const auto kept = m_store->preferences().set(kWindowPlace.arg(window),
                                                     QString::fromLatin1(place.toBase64()));
        !kept && !m_pending())
        m_tell({say::placeNotKept.arg(kept.why())});
}

} // namespace tirages::session
