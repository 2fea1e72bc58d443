#pragma once

#include "lists/listfile.h"

#include <QString>
#include <QStringList>
#include <array>

namespace tirages::lists {

struct CatalogueList {
    QString name; // as the launcher shows it
    QString path; // relative to the working directory
    QuestionKind kind = QuestionKind::Anagram;
};

// The lists offered on the launcher, in the order it shows them.
const std::array<CatalogueList, 17>& catalogue();

// The club's exercises, built from the lexicon in force into a folder of the
// player's data (their paths are file names there), offered after the lists
// of the catalogue; in the order of lexicon::Exercise.
const std::array<CatalogueList, 5>& exerciseCatalogue();
// The exercise the text names exactly, or null.
const CatalogueList* exerciseNamed(const QString& text);
// What the questions of the list the text names ask: an exercise's kind, or
// anagrams.
AskedKinds kindsOfList(const QString& text);

// The path the text of the launcher's list box stands for: the file of a
// catalogue list when the text is exactly its name (case, accents and spaces
// included), otherwise the text itself, unchanged.
QString listPath(const QString& fichier);

// Like listPath, and when the text names a catalogue list: its file in
// `builtFolder` when one is given (the lists of a player's lexicon), else
// relative to the working directory, else in the first of dataDirs that holds
// a file of that name. A typed path is never looked up elsewhere.
QString locateList(const QString& fichier, const QStringList& dataDirs,
                   const QString& builtFolder = {});

// Reads the list that the launcher's text stands for, found as locateList finds it.
ListResult openList(const QString& fichier, const QStringList& dataDirs,
                    const QString& builtFolder = {});

} // namespace tirages::lists
