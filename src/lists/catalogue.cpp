/*
 * Maps the names the launcher shows to list files and exercises, then finds and reads the matching
 * file. Two fixed tables are built once, on first use, and searched by exact name. Text that names
 * no catalogue list passes through listPath and locateList unchanged, so a typed path reaches
 * readList as it was typed. locateList looks in a built folder first, then the working directory,
 * then each data folder in turn. If none holds the file, it returns the catalogue's relative path,
 * so readList's error names that path.
 */
#include "lists/catalogue.h"

#include <QDir>
#include <QFileInfo>

namespace tirages::lists {

const std::array<CatalogueList, 17>& catalogue() {
    // A function-local static is built on the first call, and every later call returns the same
    // array, so the returned reference stays valid for the whole run.
    static const std::array<CatalogueList, 17> lists = {{
        {QStringLiteral("2 à 4 lettres"), QStringLiteral("data/2-4l_tir.txt")},
        {QStringLiteral("5 lettres"), QStringLiteral("data/5l_tir.txt")},
        {QStringLiteral("6 lettres - Série A"), QStringLiteral("data/6l_tir_a.txt")},
        {QStringLiteral("6 lettres - Série B"), QStringLiteral("data/6l_tir_b.txt")},
        {QStringLiteral("6 lettres - Série C"), QStringLiteral("data/6l_tir_c.txt")},
        {QStringLiteral("7 lettres - Série A"), QStringLiteral("data/7l_tir_a.txt")},
        {QStringLiteral("7 lettres - Série B"), QStringLiteral("data/7l_tir_b.txt")},
        {QStringLiteral("7 lettres - Série C"), QStringLiteral("data/7l_tir_c.txt")},
        {QStringLiteral("8 lettres - Série A"), QStringLiteral("data/8l_tir_a.txt")},
        {QStringLiteral("8 lettres - Série B"), QStringLiteral("data/8l_tir_b.txt")},
        {QStringLiteral("8 lettres - Série C"), QStringLiteral("data/8l_tir_c.txt")},
        {QStringLiteral("2 à 6l avec lettre chère"), QStringLiteral("data/2-6lc_tir.txt")},
        {QStringLiteral("7 et 8l avec lettre chère"), QStringLiteral("data/7-8lc_tir.txt")},
        {QStringLiteral("Verbes intransitifs (<10l)"), QStringLiteral("data/vbi_tir.txt")},
        {QStringLiteral("Verbes transitifs (<10l)"), QStringLiteral("data/vbt_tir.txt")},
        {QStringLiteral("Mots invariables"), QStringLiteral("data/inv_tir.txt")},
        {QStringLiteral("9 lettres"), QStringLiteral("data/9l_tir.txt")},
    }};
    return lists;
}

const std::array<CatalogueList, 5>& exerciseCatalogue() {
    // These paths are bare file names, sought in the built folder. Each entry sets the kind its
    // questions ask, where catalogue lists keep the default, Anagram.
    static const std::array<CatalogueList, 5> exercises = {{
        {QStringLiteral("Joker - 7 lettres"), QStringLiteral("ex-joker-7.txt"), QuestionKind::Joker},
        {QStringLiteral("Joker - 8 lettres"), QStringLiteral("ex-joker-8.txt"), QuestionKind::Joker},
        {QStringLiteral("7 sur 8"), QStringLiteral("ex-7-sur-8.txt"), QuestionKind::SevenOnEight},
        {QStringLiteral("Scrabble ou pas ?"), QStringLiteral("ex-scrabble-ou-pas.txt"),
         QuestionKind::ScrabbleOrNot},
        {QStringLiteral("Rallonges"), QStringLiteral("ex-rallonges.txt"), QuestionKind::Hooks},
    }};
    return exercises;
}

namespace {

// The list of `lists` named exactly `name`, or null.
template <std::size_t N>
const CatalogueList* named(const std::array<CatalogueList, N>& lists, const QString& name) {
    // A linear scan with exact QString equality: « 5 Lettres » or a trailing space finds nothing.
    // The pointer refers into the static array.
    for (const CatalogueList& list : lists) {
        if (list.name == name)
            return &list;
    }
    return nullptr;
}

const CatalogueList* findList(const QString& name) {
    return named(catalogue(), name);
}

} // namespace

const CatalogueList* exerciseNamed(const QString& text) {
    return named(exerciseCatalogue(), text);
}

AskedKinds kindsOfList(const QString& text) {
    AskedKinds kinds;
    // Only an exercise sets `all`. A catalogue list or a typed path leaves kinds empty, so
    // AskedKinds::of answers Anagram for each draw.
    if (const CatalogueList* exercise = exerciseNamed(text))
        kinds.all = exercise->kind;
    return kinds;
}

QString listPath(const QString& fichier) {
    const CatalogueList* list = findList(fichier);
    return list ? list->path : fichier;
}

QString locateList(const QString& fichier, const QStringList& dataDirs,
                   const QString& builtFolder) {
    const CatalogueList* list = findList(fichier);
    if (!list)
        return fichier;
    const QString& path = list->path;
    const QString fileName = QFileInfo(path).fileName();
    // A built folder wins without any check that the file exists there; a missing file then shows
    // up as readList's NotFound.
    if (!builtFolder.isEmpty())
        return QDir(builtFolder).filePath(fileName);
    if (QFileInfo::exists(path))
        return path;
    for (const QString& dir : dataDirs) {
        const QString candidate = QDir(dir).filePath(fileName);
        // isFile rather than exists, so a folder that bears the list's file name is passed over.
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return path;
}

ListResult openList(const QString& fichier, const QStringList& dataDirs,
                    const QString& builtFolder) {
    return readList(locateList(fichier, dataDirs, builtFolder));
}

} // namespace tirages::lists
