/*
 * Carries the player's kept progress in and out through the store's transfers: cardbox import and
 * export, backup to a copy and restore from one, each turned into a French message or a Failure.
 * Every action but restoreQuestion first asks storeTransfers for the store and answers with
 * nothingKept when there is none. Import matches the cardbox against questions gathered from every
 * catalogue list, then tells Sittings the memory changed. Restore tells Sittings that everything
 * changed, and does so even when the database fails to open again.
 */
#include "session/carrying.h"

#include "lists/catalogue.h"
#include "session/sittings.h"
#include "texts.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace tirages::session {
namespace {

namespace say = texts::carrying;

// The alphagrams of a cardbox that no known question has the letters of,
// listed beside it; the list's path, or nothing when it cannot be written.
std::optional<QString> listUnknown(const QString& cardbox, const QStringList& alphagrams) {
    const QFileInfo info(cardbox);
    // The list sits beside the cardbox: the cardbox's complete base name plus the unknown suffix,
    // in the same folder.
    const QString path = info.dir().filePath(info.completeBaseName() + say::unknownSuffix);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return std::nullopt;
    QString text = say::unknownHeading.arg(info.fileName()) + QStringLiteral("\r\n");
    for (const QString& alphagram : alphagrams)
        text += alphagram + QStringLiteral("\r\n");
    file.write(text.toUtf8());
    // QSaveFile replaces the file only on commit, so a failed write leaves no half-written list
    // behind.
    if (!file.commit())
        return std::nullopt;
    return path;
}

} // namespace

Failure Carrying::nothingKept() const {
    return {say::nothingKept.arg(m_sittings.whyNoStore())};
}

Carrying::Carrying(Sittings& sittings, QStringList dataDirs)
    : m_sittings(sittings), m_dataDirs(std::move(dataDirs)) {}

Result<QString> Carrying::importCardbox(const QString& file) {
    progress::Transfers* transfers = storeTransfers();
    if (!transfers)
        return nothingKept();
    lists::ListContent questions;
    const QString builtFolder = m_sittings.lexicons().listsFolder();
    for (const lists::CatalogueList& list : lists::catalogue()) {
        // Each list is looked for in the data folders and the lexicon's built folder; one that
        // cannot be read adds no questions rather than stopping the import.
        const lists::ListResult read = lists::openList(list.name, m_dataDirs, builtFolder);
        if (const auto* entries = lists::listEntries(read))
            questions += *entries;
    }
    const Result<progress::CardboxImport> done = transfers->importCardbox(file, questions);
    if (!done)
        return done.failure();
    m_sittings.keptChanged(Sittings::KeptChange::Memory);
    QString message = texts::counted(done->alphagrams, say::imported);
    // There are three endings: every alphagram is known; the unknown ones are listed in a file
    // whose path is given; or, when that list could not be written, the cardbox's folder is named
    // instead.
    if (done->unknown.isEmpty()) {
        message = say::importedAll.arg(message);
    } else if (const auto list = listUnknown(file, done->unknown)) {
        message = say::importedUnknown.arg(message, texts::french().toString(done->unknown.size()),
                                           QDir::toNativeSeparators(*list));
    } else {
        message =
            say::importedUnlisted.arg(message, texts::french().toString(done->unknown.size()),
                                      QDir::toNativeSeparators(QFileInfo(file).absolutePath()));
    }
    if (done->keptOwn > 0)
        message += u' ' + texts::counted(done->keptOwn, say::keptOwn) + u'.';
    if (done->refused > 0)
        message += u' ' + texts::counted(done->refused, say::datedAhead) + u'.';
    return message;
}

progress::Transfers* Carrying::storeTransfers() {
    progress::Store* store = m_sittings.store();
    return store ? &store->transfers() : nullptr;
}

Result<QString> Carrying::exportCardbox(const QString& file) {
    progress::Transfers* transfers = storeTransfers();
    if (!transfers)
        return nothingKept();
    const Result<qint32> rows = transfers->exportCardbox(file);
    if (!rows)
        return rows.failure();
    return say::exported.arg(texts::counted(*rows, say::alphagrams),
                             QDir::toNativeSeparators(file));
}

Result<QString> Carrying::backup(const QString& file) {
    progress::Transfers* transfers = storeTransfers();
    if (!transfers)
        return nothingKept();
    m_sittings.saves().retry(); // what waits to be kept goes into the copy too
    if (const auto copied = transfers->backup(file); !copied)
        return copied.failure();
    return say::backedUp.arg(QDir::toNativeSeparators(file));
}

Result<QString> Carrying::restoreQuestion(const QString& file) const {
    // Needs no open store: the copy is examined on its own, and its date of last use is shown in
    // French as day, month name and year.
    const Result<QDate> lastUse = progress::Transfers::examineCopy(file);
    if (!lastUse)
        return lastUse.failure();
    return say::restoreQuestion.arg(
        texts::french().toString(*lastUse, QStringLiteral("d MMMM yyyy")));
}

// A restore that leaves no database to open leaves nothing kept: the launcher
// says why, as when none could be opened at the start.
Result<QString> Carrying::restore(const QString& file) {
    progress::Transfers* transfers = storeTransfers();
    if (!transfers)
        return nothingKept();
    m_sittings.saves().retry(); // what waits to be kept goes aside with the rest
    const Result<QString> aside = transfers->restore(file);
    // This is checked before aside's success because a restore can fail and also leave the
    // database closed; only this branch hands the reason to Sittings so the launcher can say it.
    if (!m_sittings.store() || !m_sittings.store()->isOpen()) { // the database could not open again
        m_sittings.keptChanged(Sittings::KeptChange::Everything, aside.failure());
        return aside.failure();
    }
    if (!aside)
        return aside.failure();
    m_sittings.keptChanged(Sittings::KeptChange::Everything);
    return say::restored.arg(QDir::toNativeSeparators(*aside));
}

} // namespace tirages::session
