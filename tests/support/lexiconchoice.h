#pragma once

#include "session/sittings.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSignalSpy>

namespace tirages::test {

// A lexicon chosen (empty: the one shipped) and settled as the launcher
// settles it: when told that a read ended, never by waiting on it. Whether it
// was taken, nothing said against it.
inline bool chooseLexicon(session::Sittings& sittings, const QString& path) {
    session::Lexicons& lexicons = sittings.lexicons();
    QSignalSpy ended(&lexicons, &session::Lexicons::changed);
    lexicons.choose(path);
    const QString wanted = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    const QDeadlineTimer deadline(60000);
    for (;;) {
        sittings.lookAgain();
        if (lexicons.chosen().lexicon == wanted || !sittings.view().message.isEmpty())
            break;
        if (deadline.hasExpired() || !ended.wait(static_cast<int>(deadline.remainingTime())))
            return false;
    }
    return sittings.view().message.isEmpty() && lexicons.chosen().lexicon == wanted;
}

} // namespace tirages::test
