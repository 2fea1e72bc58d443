#pragma once

#include "result.h"

#include <QString>

namespace tirages::session {

class Sittings;

// The folder « Parcourir… » opens in: the one a list was chosen in last, in
// this run or an earlier one, while it exists.
class ListFolder {
public:
    explicit ListFolder(Sittings& sittings) : m_sittings(sittings) {}

    // That folder; `home` when there is none.
    QString folder(const QString& home) const;
    // A list chosen at `path`: its folder is the one from now on, and kept
    // for the next run, or why it cannot be.
    Result<Done> chosen(const QString& path);

private:
    Sittings& m_sittings;
    QString m_last;
};

} // namespace tirages::session
