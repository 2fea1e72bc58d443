#pragma once

#include "session/sittings.h"

namespace tirages::test {

// A lexicon chosen (empty: the one shipped), read and settled as the
// launcher settles it once told it is read; whether it was taken, nothing
// said against it.
inline bool chooseLexicon(session::Sittings& sittings, const QString& path) {
    sittings.lexicons().choose(path);
    sittings.lexicons().waitForChoice();
    sittings.lookAgain();
    return sittings.view().message.isEmpty();
}

} // namespace tirages::test
