#include "session/listfolder.h"

#include "progress/store.h"
#include "session/sittings.h"
#include "texts.h"

#include <QFileInfo>

namespace tirages::session {
namespace {

const QString kListFolder = QStringLiteral("list_folder");

} // namespace

// A folder not read back or not kept is only a folder to look for again: the
// dialog opens at home, and the database's trouble is said by what needs it.
QString ListFolder::folder(const QString& home) const {
    QString folder = m_last;
    if (progress::Preferences* kept =
            m_sittings.store() ? &m_sittings.store()->preferences() : nullptr;
        folder.isEmpty() && kept) {
        const Result<QString> last = kept->value(kListFolder);
        folder = last ? *last : QString();
    }
    return folder.isEmpty() || !QFileInfo(folder).isDir() ? home : folder;
}

Result<Done> ListFolder::chosen(const QString& path) {
    m_last = QFileInfo(path).absolutePath();
    progress::Store* store = m_sittings.store();
    if (!store)
        return Done{};
    if (const auto kept = store->preferences().set(kListFolder, m_last); !kept)
        return Failure{texts::progress::folderNotKept.arg(kept.why())};
    return Done{};
}

} // namespace tirages::session
