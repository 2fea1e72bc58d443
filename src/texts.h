#pragma once

// The texts the program shows, exactly as the player reads them. Everything
// the screens and the training display as fixed text comes from here.

#include "french.h"

#include <QString>
#include <QStringList>
#include <array>

namespace tirages::texts {

// Launcher
inline const QString launcherTitle = QStringLiteral("Bienvenue :o)");
inline const QString launcherHeading = QStringLiteral("MOTS NOUVEAUX ODS 5");
inline const QString listPrompt = QStringLiteral("Sélectionnez votre liste");
inline const QString launch = QStringLiteral("LANCER");
inline const QString quit = QStringLiteral("Quitter");
inline const QString farewellTitle = QStringLiteral("A bientôt !");
inline const QString aboutHeading = QStringLiteral("A propos de l'auteur :");
inline const QStringList aboutLines = {
    QStringLiteral("tirages, entraînement aux mots nouveaux du Scrabble francophone."),
    QStringLiteral("Logiciel libre : vous pouvez le redistribuer et le modifier selon les termes "
                   "de la Licence publique générale GNU, version 3 ou toute version ultérieure."),
    QStringLiteral("Les listes de mots et le lexique sont tirés du lexique français de "
                   "Grammalecte (licence MPL 2.0)."),
};

// Why a list could not be started, as the launcher says it: %1 is the quoted
// file name, %2 a line number, a count or a reason.
namespace listMessages {
inline const QString quoted = QStringLiteral("« %1 »");
inline const QString notFound =
    QStringLiteral("Impossible d'ouvrir la liste %1 : ce fichier n'existe pas.");
inline const QString chooseAList = QStringLiteral(
    "Choisissez d'abord une liste dans la liste déroulante, ou un fichier avec « Parcourir… ».");
inline const QString notAFile =
    QStringLiteral("Impossible d'ouvrir la liste %1 : ce n'est pas un fichier.");
inline const QString unreadable = QStringLiteral("Impossible de lire la liste %1 : %2.");
inline const QString accessDenied = QStringLiteral("accès refusé");
inline const QString emptyLine =
    QStringLiteral("La liste %1 est mal formée : la ligne %2 est vide.");
inline const QString noSeparator = QStringLiteral(
    "La liste %1 est mal formée : la ligne %2 n'a pas de « ; » entre le tirage et la solution.");
inline const QString noWord = QStringLiteral(
    "La liste %1 est mal formée : la ligne %2 n'a pas de mot après le « ; ».");
inline const QString noDraw = QStringLiteral(
    "La liste %1 est mal formée : la ligne %2 n'a pas de tirage avant le « ; ».");
inline const QString tooManyWordsInDraw = QStringLiteral(
    "La liste %1 a un tirage de plus de %2 mots (%3) : une case de réponse en prend %2 au plus.");
inline const QString tooManyQuestions = QStringLiteral(
    "La liste %1 a plus de %2 tirages différents : une liste en compte %2 au plus.");
inline const QString tooManyLines =
    QStringLiteral("La liste %1 a plus de %2 lignes : une liste en compte %2 au plus.");
inline const QString tooLarge =
    QStringLiteral("La liste %1 est trop grande : un fichier de liste fait au plus %2 Mo.");
// A plain word list: one word a line.
inline const QString tooManyWords =
    QStringLiteral("La liste %1 a plus de %2 mots : une liste en compte %2 au plus.");
inline const QString notText = QStringLiteral("La liste %1 n'est pas un fichier de texte.");
inline const QString noWordToTrain =
    QStringLiteral("Aucun mot de la liste %1 ne peut être entraîné.");
inline const QString leftOutTitle = QStringLiteral("Mots laissés de côté");
inline const QString leftOutIntro = QStringLiteral("%1 : %2.");
inline const QString notAWord =
    QStringLiteral("ligne %1, « %2 » n'est pas un mot de %3 à %4 lettres");
inline const QString duplicate = QStringLiteral("ligne %1, « %2 » est déjà à la ligne %3");
inline const QString andOthers = QStringLiteral("et %1");
inline const QString trainedOn = QStringLiteral("L'entraînement porte sur %1.");
inline const QString startButton = QStringLiteral("Commencer");
} // namespace listMessages

// The nouns of counts (french.h).
inline const Forms wordsLeftCount{QStringLiteral("mot restant"), QStringLiteral("mots restants")};
inline const Forms seriesCount{QStringLiteral("série"), QStringLiteral("séries")};
inline const Forms minutes{QStringLiteral("min"), QStringLiteral("min")};
inline const Forms wordsAdded{QStringLiteral("mot ajouté"), QStringLiteral("mots ajoutés")};
inline const Forms wordsRemoved{QStringLiteral("retiré"), QStringLiteral("retirés")};
inline const Forms wordsLeftOut{QStringLiteral("mot laissé de côté"),
                                QStringLiteral("mots laissés de côté")};
inline const Forms others{QStringLiteral("autre"), QStringLiteral("autres")};
inline const Forms words{QStringLiteral("mot"), QStringLiteral("mots")};
inline const Forms draws{QStringLiteral("tirage"), QStringLiteral("tirages")};

// Choosing a list file of one's own.
namespace browsing {
inline const QString button = QStringLiteral("Parcourir…");
inline const QString title = QStringLiteral("Choisir une liste");
inline const QString filter = QStringLiteral("Listes de mots (*.txt);;Tous les fichiers (*)");
} // namespace browsing

// What went wrong with a file; %1 the file, as the system writes it.
namespace files {
inline const QString notFound = QStringLiteral("%1 n'existe pas.");
inline const QString isFolder = QStringLiteral("%1 est un dossier.");
inline const QString cannotRead = QStringLiteral("%1 ne peut pas être lu.");
inline const QString cannotWrite = QStringLiteral("%1 ne peut pas être écrit.");
inline const QString diskFull = QStringLiteral("%1 ne peut pas être écrit : le disque est plein.");
inline const QString sizeLimit = QStringLiteral(
    "%1 ne peut pas être écrit : il dépasse la taille de fichier permise à tirages (ulimit -f).");
inline const QString savedAsUtf16 = QStringLiteral(
    "Il est enregistré en UTF-16 : enregistrez-le en UTF-8 (ou en Windows-1252), puis choisissez-le "
    "de nouveau.");
inline const QString cannotRemove = QStringLiteral("%1 ne peut pas être supprimé.");
inline const QString notAFolder = QStringLiteral("%1 est un fichier, pas un dossier.");
inline const QString folderNotMade =
    QStringLiteral("le dossier %1 ne peut pas être créé (un dossier au-dessus n'est pas accessible en écriture).");
// %2 the folder.
inline const QString noFolder =
    QStringLiteral("%1 ne peut pas être écrit : le dossier %2 n'existe pas.");
inline const QString isTheDatabase = QStringLiteral(
    "%1 est le fichier où tirages garde vos entraînements : choisissez un autre nom.");
inline const QString isARestoreFile = QStringLiteral(
    "%1 est un nom que tirages se réserve pour restaurer vos entraînements : choisissez un autre "
    "nom.");
inline const QString exists =
    QStringLiteral("%1 existe déjà : ajoutez --remplacer pour le remplacer.");
} // namespace files

// Trainings kept across runs: the launcher's line, its button and its messages.
namespace progress {
inline const QString continueTraining = QStringLiteral("Continuer");
inline const QString inProgress = QStringLiteral("En cours : %1 sur %2 · %3 · %4");
inline const QString finished = QStringLiteral("Terminée le %1 · %2 · %3");
inline const QString fileChanged = QStringLiteral("La liste a changé : %1, %2 depuis le début.");
inline const QString fileUnreadable =
    QStringLiteral("Le fichier de la liste ne peut plus être lu : « Continuer » reprend les mots "
                   "gardés.");
inline const QString restartTitle = QStringLiteral("Recommencer la liste");
// %1 the list, %2 the count of words left.
inline const QString restartQuestionOne =
    QStringLiteral("Recommencer « %1 » ? Le mot restant et ses réussites seront oubliés.");
inline const QString restartQuestionMany =
    QStringLiteral("Recommencer « %1 » ? Les %2 mots restants et leurs réussites seront oubliés.");
inline const QString restartButton = QStringLiteral("Recommencer");
inline const QString cancelButton = QStringLiteral("Annuler");
// At the start after a restore that was stopped.
inline const QString restoreFinished = QStringLiteral(
    "Une restauration avait été interrompue : elle a été terminée, vos entraînements sont ceux de "
    "la copie restaurée. Ceux d'avant sont gardés à côté, sous un nom en « avant-restauration ».");
inline const QString restoreNotDone = QStringLiteral(
    "Une restauration avait été interrompue avant d'avoir rien changé : vos entraînements sont "
    "ceux d'avant. Recommencez-la si vous le voulez.");
inline const QString cannotKeep =
    QStringLiteral("Les entraînements ne pourront pas être gardés : %1.");
inline const QString cannotRead =
    QStringLiteral("Ce que tirages garde ne peut pas être lu : %1.");
inline const QString notForgotten = QStringLiteral(
    "L'entraînement gardé de cette liste n'a pas pu être oublié : %1.");
// %1 why the choices kept could not be written.
inline const QString placeNotKept =
    QStringLiteral("La place des fenêtres ne pourra pas être gardée : %1.");
inline const QString folderNotKept =
    QStringLiteral("Le dossier de cette liste ne pourra pas être gardé : %1.");
inline const QString notAFile = QStringLiteral("« %1 » n'est pas un fichier");
inline const QString cannotCreateFolder = QStringLiteral("le dossier « %1 » ne peut pas être créé");
inline const QString cannotOpen = QStringLiteral("le fichier « %1 » ne peut pas être ouvert");
inline const QString cannotWrite = QStringLiteral("le fichier « %1 » ne peut pas être écrit");
inline const QString folderReadOnly =
    QStringLiteral("le dossier « %1 » ne peut pas être écrit");
inline const QString busy =
    QStringLiteral("le fichier des entraînements est occupé par un autre programme");
inline const QString newerVersion =
    QStringLiteral("le fichier « %1 » vient d'une version plus récente de tirages");
inline const QString diskFull = QStringLiteral("le disque est plein");
inline const QString diskError = QStringLiteral("le disque ne répond pas comme il faut");
inline const QString databaseError = QStringLiteral("erreur de la base de données (%1)");
inline const QString setAside =
    QStringLiteral("Le fichier des entraînements était abîmé : il a été mis de côté sous « %1 », "
                   "et un nouveau a été commencé.");
inline const QString saveFailed =
    QStringLiteral("Les dernières séries n'ont pas pu être gardées : %1.");
inline const QString notKeptTitle = QStringLiteral("Séries non gardées");
inline const QString retryButton = QStringLiteral("Réessayer");
inline const QString quitWithoutKeeping = QStringLiteral("Quitter sans les garder");
inline const QString savePending =
    QStringLiteral("Les dernières séries ne sont pas encore gardées : %1. Elles le seront dès "
                   "que possible.");
// %2 why, a sentence.
inline const QString listNotLocked = QStringLiteral(
    "La liste « %1 » ne peut pas être réservée à ce tirages, et l'entraînement n'est pas lancé : %2");
inline const QString listInUse =
    QStringLiteral("La liste « %1 » est déjà ouverte dans un autre tirages : choisissez une "
                   "autre liste, ou quittez l'autre tirages.");
} // namespace progress

// The reviews of questions due.
namespace reviews {
inline const QString listName = QStringLiteral("Révisions");
inline const QString due = QStringLiteral("Révisions : %1 aujourd'hui");
inline const Forms dueCount{QStringLiteral("mot à revoir"), QStringLiteral("mots à revoir")};
inline const QString button = QStringLiteral("Réviser");
// The grades of an answer, from the worst (FSRS's Again, Hard, Good, Easy).
inline const std::array<QString, 4> grades = {QStringLiteral("À revoir"),
                                              QStringLiteral("Difficile"), QStringLiteral("Bien"),
                                              QStringLiteral("Facile")};
}

// The « Statistiques » window.
namespace statistics {
inline const QString button = QStringLiteral("Statistiques");
inline const QString title = QStringLiteral("Statistiques");
inline const QString cannotOpen =
    QStringLiteral("Les statistiques ne peuvent pas être ouvertes : %1.");
inline const QString cannotRead =
    QStringLiteral("Les statistiques ne peuvent pas être lues : %1.");
inline const QString dailyTab = QStringLiteral("Jour par jour");
inline const QString listsTab = QStringLiteral("Listes");
inline const QString memoryTab = QStringLiteral("Mémoire");
inline const QString hardestTab = QStringLiteral("Mots difficiles");
inline const QString exportButton = QStringLiteral("Exporter…");
inline const QString trainHardest = QStringLiteral("Entraîner ces mots");
inline const QString hardestList = QStringLiteral("Mots difficiles");
// %1 the time, %2 the answers, %3 the share right.
inline const QString week = QStringLiteral("Cette semaine : %1 d'entraînement, %2, %3 justes.");
inline const QString weekNothing = QStringLiteral("Cette semaine : pas encore d'entraînement.");
inline const Forms answers{QStringLiteral("réponse"), QStringLiteral("réponses")};
inline const Forms days{QStringLiteral("jour"), QStringLiteral("jours")};
inline const Forms series{QStringLiteral("série"), QStringLiteral("séries")};
inline const QString minutes = QStringLiteral("Minutes");
inline const QString answersAxis = QStringLiteral("Réponses");
inline const QString right = QStringLiteral("Justes");
inline const QString wrong = QStringLiteral("Fausses");
// %1 and %2 the first and last days, %3 the days trained, %4 the time.
inline const QString dailySpoken = QStringLiteral(
    "Minutes d'entraînement et réponses justes et fausses par jour, du %1 au %2 : %3 "
    "d'entraînement, %4 en tout.");
inline const QStringList listColumns = {
    QStringLiteral("Liste"),  QStringLiteral("Mots au début"), QStringLiteral("Mots restants"),
    QStringLiteral("Séries"), QStringLiteral("Temps"),         QStringLiteral("Justes"),
    QStringLiteral("Fin")};
inline const QString finishedOn = QStringLiteral("Terminée le %1");
inline const QString wordsLeftAxis = QStringLiteral("Mots restants");
// %1 the list, %2 the words at the first point, %3 at the last, %4 the series.
inline const QString listSpoken =
    QStringLiteral("Mots restants de « %1 » après chaque série : de %2 à %3 en %4.");
inline const QString listSpokenNone =
    QStringLiteral("Mots restants de « %1 » : aucune série depuis le début de la liste.");
inline const QString known = QStringLiteral("Mots connus aujourd'hui : %1");
// The words of the memory that the player's lexicon lacks.
inline const QString outsideLexicon =
    QStringLiteral("%1 ; %2 hors lexique, gardés mais pas révisés");
inline const QString knownAxis = QStringLiteral("Mots connus");
// %1 the first day, %2 the count then, %3 today's.
inline const QString knownSpoken = QStringLiteral(
    "Mots connus, qu'on a au moins 90\u00A0% de chances de retrouver, depuis le %1 : %2 ce jour-là, "
    "%3 aujourd'hui.");
inline const QString dueAxis = QStringLiteral("Révisions à faire");
// %1 today's, %2 all of them.
inline const QString dueSpoken =
    QStringLiteral("Révisions des 30 prochains jours : %1 aujourd'hui, %2 en tout.");
inline const QString rightAxis = QStringLiteral("Révisions justes");
// %1 the retention aimed at.
inline const QString aim = QStringLiteral("Objectif : %1");
// %1 the last week's share, or « aucune révision »; %2 the retention aimed at.
inline const QString rightSpoken = QStringLiteral(
    "Part des révisions justes par semaine, sur huit semaines, pour %2 visés : %1 cette "
    "semaine.");
inline const QString noReview = QStringLiteral("aucune révision");
inline const QStringList hardestColumns = {QStringLiteral("Tirage"), QStringLiteral("Solution"),
                                           QStringLiteral("Ratés"), QStringLiteral("Réponses"),
                                           QStringLiteral("Secondes en moyenne")};
inline const QString exportTitle = QStringLiteral("Exporter l'historique");
inline const QString exportFilter = QStringLiteral("Fichiers CSV (*.csv)");
inline const QString exportName = QStringLiteral("historique-tirages.csv");
inline const QString exported = QStringLiteral("L'historique a été écrit dans « %1 ».");
inline const QStringList csvColumns = {
    QStringLiteral("date"),     QStringLiteral("liste"), QStringLiteral("tirage"),
    QStringLiteral("solution"), QStringLiteral("réponse"), QStringLiteral("juste"),
    QStringLiteral("secondes"), QStringLiteral("note")};
inline const QString yes = QStringLiteral("oui");
inline const QString no = QStringLiteral("non");
// The memory's parameters, in « Mémoire ».
inline const QString fitGroup = QStringLiteral("Paramètres de la mémoire");
inline const QString inForceDefaults =
    QStringLiteral("Paramètres en vigueur : ceux de FSRS, par défaut.");
// %1 the day of the fit, %2 the reviews it read.
inline const QString inForceFitted =
    QStringLiteral("Paramètres en vigueur : ajustés à vos révisions le %1, sur %2.");
inline const QString inForceFittedUncounted =
    QStringLiteral("Paramètres en vigueur : ajustés à vos révisions le %1.");
inline const Forms reviewsCounted{QStringLiteral("révision"), QStringLiteral("révisions")};
inline const QString fitButton = QStringLiteral("Ajuster à mes révisions");
// %1 the reviews still needed.
inline const QString fitTooFew = QStringLiteral("Ajuster à mes révisions (encore %1)");
inline const QString fitCancel = QStringLiteral("Annuler");
inline const QString fitProgress = QStringLiteral("Ajustement en cours");
inline const QString rescheduling = QStringLiteral("Dates de vos révisions recalculées");
inline const QStringList fitColumns = {QStringLiteral("Paramètres"), QStringLiteral("Log loss"),
                                       QStringLiteral("RMSE (bins)")};
inline const QString fitDefaults = QStringLiteral("Par défaut");
inline const QString fitInForce = QStringLiteral("En vigueur");
inline const QString fitFitted = QStringLiteral("Ajustés à vos révisions");
inline const QString fitFigures = QStringLiteral(
    "Chaque jeu de paramètres jugé sur les révisions que son ajustement n'avait pas vues : plus "
    "bas, mieux c'est.");
inline const QString fitKept = QStringLiteral(
    "Les paramètres ajustés prédisent mieux vos révisions : ils sont en vigueur, et les dates de "
    "vos révisions sont recalculées.");
inline const QString fitNotBetter = QStringLiteral(
    "Les paramètres ajustés ne prédisent pas mieux vos révisions que ceux en vigueur : rien ne "
    "change.");
inline const QString fitDiverged = QStringLiteral(
    "L'ajustement n'a pas abouti (des paramètres sont sortis de leurs limites) : rien ne change.");
inline const QString fitStopped = QStringLiteral("Ajustement annulé : rien ne change.");
inline const QString fitUntrained = QStringLiteral(
    "Vos révisions ne disent pas encore assez de vos intervalles pour ajuster les paramètres (il "
    "faut au moins 20 réponses du deuxième jour d'un même écart) : rien ne change.");
// The rows of the log that were no review, counted.
inline const Forms unreadableLeftOut{QStringLiteral("révision illisible laissée de côté."),
                                     QStringLiteral("révisions illisibles laissées de côté.")};
inline const QString fitBackToDefaults = QStringLiteral("Revenir aux paramètres par défaut");
inline const QString fitBackDone = QStringLiteral(
    "Les paramètres par défaut sont en vigueur, et les dates de vos révisions sont recalculées.");
inline const QString retention = QStringLiteral("Rétention visée :");
inline const QString retentionHelp = QStringLiteral(
    "La chance de retrouver un mot que visent les intervalles fixés à partir de maintenant.");
// %1 why.
inline const QString memoryNotKept =
    QStringLiteral("Les paramètres de la mémoire ne peuvent pas être gardés : %1.");

} // namespace statistics // namespace reviews

// Carrying the memory and everything kept: cardboxes of other programs,
// copies for another computer.
namespace carrying {
inline const QString button = QStringLiteral("Sauvegarde…");
inline const QString title = QStringLiteral("Sauvegarde");
inline const QString heading =
    QStringLiteral("Emporter ou reprendre ce que tirages garde de votre entraînement.");
inline const QString importCardbox = QStringLiteral("Importer une boîte à fiches…");
inline const QString exportCardbox = QStringLiteral("Exporter une boîte à fiches…");
inline const QString backup = QStringLiteral("Sauvegarder tout…");
inline const QString restore = QStringLiteral("Restaurer…");
inline const QString close = QStringLiteral("Fermer");
inline const QString cardboxFilter =
    QStringLiteral("Boîtes à fiches (*.db *.sqlite);;Tous les fichiers (*)");
inline const QString copyFilter =
    QStringLiteral("Copies de tirages (*.tirages *.sqlite);;Tous les fichiers (*)");
inline const QString exportName = QStringLiteral("Anagrams.db");
// %1 the date of the day.
inline const QString backupName = QStringLiteral("tirages-%1.tirages");
// Both ways, a cardbox is counted in its rows: a draw's letters, whatever
// words they make.
inline const Forms imported{QStringLiteral("tirage importé"), QStringLiteral("tirages importés")};
inline const Forms alphagrams{QStringLiteral("tirage écrit"), QStringLiteral("tirages écrits")};
// %1 the draws imported; then, when some are, the unknown ones.
inline const QString importedAll = QStringLiteral("%1.");
// %1 the draws imported, %2 the alphagrams without a known word, %3 the file listing them.
inline const QString importedUnknown =
    QStringLiteral("%1, %2 sans mot connu (la liste est dans %3).");
inline const QString importedUnlisted =
    QStringLiteral("%1, %2 sans mot connu (leur liste n'a pas pu être écrite dans %3).");
inline const QString unknownSuffix = QStringLiteral("-sans-mot-connu.txt");
inline const QString unknownHeading = QStringLiteral(
    "Tirages de la boîte à fiches %1 qu'aucune liste connue de tirages ne contient :");
inline const Forms keptOwn{QStringLiteral("tirage était déjà à jour dans tirages"),
                           QStringLiteral("tirages étaient déjà à jour dans tirages")};
inline const Forms datedAhead{
    QStringLiteral("tirage refusé : sa dernière réussite est datée d'un jour à venir"),
    QStringLiteral("tirages refusés : leur dernière réussite est datée d'un jour à venir")};
// %1 the alphagrams written, %2 the file.
inline const QString exported = QStringLiteral("%1 dans %2.");
inline const QString backedUp = QStringLiteral("Tout ce que tirages garde est copié dans %1.");
inline const QString restoreTitle = QStringLiteral("Restaurer une copie");
// %1 the date of the copy.
inline const QString restoreQuestion = QStringLiteral(
    "Les entraînements et l'historique actuels seront remplacés par ceux du %1.");
inline const QString restoreButton = QStringLiteral("Remplacer");
inline const QString restoreBusy = QStringLiteral(
    "La copie n'est pas restaurée : un autre tirages a ses entraînements ouverts. Quittez-le, "
    "puis recommencez.");
inline const QString cancelButton = QStringLiteral("Annuler");
// The copy could not take the database's place, nor the database its own
// again: %1 why, %2 where the database is.
inline const QString keptStaysAside = QStringLiteral(
    "La copie n'est pas restaurée : %1 Ce que tirages gardait n'a pas pu reprendre sa place : "
    "il est dans %2.");
// %1 the file where the database was set aside.
inline const QString restored = QStringLiteral(
    "La copie est restaurée. Ce que tirages gardait avant est mis de côté dans %1.");
// Why a file is refused; %1 the file.
inline const QString notACopy = QStringLiteral("%1 n'est pas une copie de tirages.");
inline const QString damagedCopy = QStringLiteral("%1 est abîmé : il ne peut pas être restauré.");
inline const QString newerCopy = QStringLiteral(
    "%1 vient d'une version plus récente de tirages : il ne peut pas être restauré.");
inline const QString notACardbox = QStringLiteral("%1 n'est pas une boîte à fiches.");
inline const QString nothingKept =
    QStringLiteral("Rien n'est gardé : tirages ne peut pas ouvrir son fichier de progression. %1");
// The command line.
inline const QString commandHelp = QStringLiteral(
    "Usage : tirages [option FICHIER [--remplacer]]\n"
    "Sans option, tirages ouvre son lanceur.\n"
    "\n"
    "Options :\n"
    "  --importer FICHIER     importe une boîte à fiches (Anagrams.db) dans la mémoire\n"
    "  --exporter FICHIER     écrit la mémoire comme une boîte à fiches\n"
    "  --sauvegarder FICHIER  copie tout ce que tirages garde dans FICHIER\n"
    "  --restaurer FICHIER    remplace ce que tirages garde par la copie FICHIER\n"
    "  --remplacer            avec --exporter et --sauvegarder : remplace FICHIER s'il existe\n"
    "  --help                 affiche cette aide\n"
    "\n"
    "Le code de sortie est 0 quand tout s'est bien passé, 1 quand l'action n'a pas pu se\n"
    "faire, 2 quand la commande est mal écrite.\n");
inline const QString commandUnknown =
    QStringLiteral("Option inconnue : %1. « tirages --help » les donne toutes.");
inline const QString commandMissingFile = QStringLiteral("%1 attend un nom de fichier.");
inline const QString commandEmpty =
    QStringLiteral("Un argument vide a été donné. « tirages --help » dit ce qu'on peut écrire.");
inline const QString replaceAlone = QStringLiteral(
    "--remplacer va avec --exporter ou --sauvegarder et un nom de fichier. « tirages --help » "
    "les donne toutes.");
} // namespace carrying

// Training screen
inline const QString trainingTitle = QStringLiteral("ENTRAINEMENT SCRABBLE - Lettres Chères");
// A series built from the memory (« Révisions », « Mots difficiles ») names it
// before the title.
inline QString memoryTrainingTitle(const QString& list) {
    return list + QStringLiteral(" - ") + trainingTitle;
}
inline const QString restart = QStringLiteral("Nouvelle série(F8)");
inline const QString corriger = QStringLiteral("Corriger(F12)");
inline const QString valider = QStringLiteral("Valider");
inline const QString command2 = QStringLiteral("Command2");
inline const QString pause = QStringLiteral("Pause");
inline const QString resume = QStringLiteral("Reprendre");
inline const QString changeFont = QStringLiteral("Changer de police");
inline const QString changeCriterion = QStringLiteral("Changer critère");
inline const QString successesBefore = QStringLiteral("Eliminer un mot après ");
inline const QString successesUnit = QStringLiteral("réussites.");
inline const QString successesBeforeAgain = QStringLiteral("Eliminer un mot après");
inline const QString secondsBefore = QStringLiteral("Eliminer un mot trouvé en moins de");
inline const QString secondsUnit = QStringLiteral("secondes.");
inline const QString secondsThreshold = QStringLiteral("5");
inline const QString judgedOk = QStringLiteral("OK");
inline const QString judgedNo = QStringLiteral("NO");
inline const QString bravo = QStringLiteral(" BRAVO! ");
inline const QString seriesDoneSuffix = QStringLiteral(" série(s) déjà réalisée(s).");
inline const QString seriesDoneReset = QStringLiteral("0 série déjà réalisée.");
inline const QString wordsLeft = QStringLiteral("Mots restants :");
inline const QString seriesDoneInitial = QStringLiteral("0 série déjà réalisée");
inline const QString timeHeading = QStringLiteral("TEMPS");
inline const QString seriesClock = QStringLiteral("Série");
inline const QString totalClock = QStringLiteral("Total");
inline const QString backToLauncher = QStringLiteral("Sommaire");
inline const QString countdownStart = QStringLiteral("4:00");
inline const QString totalStart = QStringLiteral("0:00:00");
inline const QString successesThreshold = QStringLiteral("1");
inline const QString firstFont = QStringLiteral("1");

// A question of several words: its draw with their count, the words found in
// the score, and the line under the tiles that shows the whole answer of the
// current box, then what it missed and what it had too much.
namespace severalWords {
inline const QString draw = QStringLiteral("%1 ×%2");
// A draw of the memory that is no plain anagram: the draw, then what it asks
// (« RUILE · rallonges ×2 »).
inline const QString drawOfKind = QStringLiteral("%1 · %2");
inline const QString joker = QStringLiteral("joker");
inline const QString sevenOnEight = QStringLiteral("7 sur 8");
inline const QString scrabbleOrNot = QStringLiteral("scrabble ou pas ?");
inline const QString hooks = QStringLiteral("rallonges");
inline const QString score = QStringLiteral("%1 · %2/%3 mots");
inline const QString missing = QStringLiteral("Manque : %1");
// Where the words do not fit: the draw and how many of its words were missed.
inline const Forms missed{QStringLiteral("manque"), QStringLiteral("manquent")};
inline const QString drawMissed = QStringLiteral("%1 : %2");
inline const QString missingCount = QStringLiteral("Manque : %1 sur %2");
inline const QString typedCount = QStringLiteral("%1 sur %2");
inline const QString extra = QStringLiteral("En trop : %1");
inline const QString separator = QStringLiteral(" · ");
} // namespace severalWords

// The lexicon: the one shipped, a player's own word file, what it adds to a
// player's word list, and the word sheet shown after a correction.
namespace lexicon {
inline const QString button = QStringLiteral("Lexique…");
inline const QString title = QStringLiteral("Lexique");
inline const QString bundled = QStringLiteral("Lexique fourni (Grammalecte)");
inline const QString ownFile = QStringLiteral("Un fichier de mots…");
inline const QString chooseTitle = QStringLiteral("Choisir un lexique");
inline const QString filter = QStringLiteral("Fichiers de mots (*.txt);;Tous les fichiers (*)");
inline const QString explanation = QStringLiteral(
    "Le lexique fait les 17 listes du lanceur, complète vos propres listes de mots et donne, "
    "après chaque correction, les rallonges des mots et les mots d'une lettre de plus. Un "
    "fichier de mots a un mot par ligne, en UTF-8 ou en Windows-1252, accents permis.\n\n"
    "Avec « Mots nouveaux… », choisissez la nouvelle édition de votre lexique puis la "
    "précédente : les listes n'ont plus que les mots qu'elle ajoute.");
inline const QString current = QStringLiteral("Lexique en place : %1.");
inline const QString currentWithPrevious =
    QStringLiteral("Lexique en place : %1, mots nouveaux depuis %2.");
inline const QString newWordsButton = QStringLiteral("Mots nouveaux…");
inline const QString chooseNewEditionTitle =
    QStringLiteral("Choisir la nouvelle édition du lexique");
inline const QString choosePreviousTitle = QStringLiteral("Choisir l'édition précédente");
inline const QString removedButton = QStringLiteral("Mots retirés…");
inline const QString removedTitle = QStringLiteral("Mots retirés par la nouvelle édition");
inline const QString removedIntro = QStringLiteral("%1 par %2 depuis %3 :");
inline const QString removedNone =
    QStringLiteral("%1 n'a retiré aucun mot de %2.");
inline const QString removedSave = QStringLiteral("Enregistrer…");
inline const QString removedSaveTitle = QStringLiteral("Enregistrer les mots retirés");
inline const QString removedFileName = QStringLiteral("mots-retires.txt");
inline const QString removedNotSaved = QStringLiteral("Les mots retirés ne sont pas enregistrés : %1");
inline const QString closeButton = QStringLiteral("Fermer");
// While a lexicon chosen is read and its lists built.
inline const QString beingChosen = QStringLiteral("Lexique : lecture de %1…");
inline const QString currentShipped = QStringLiteral("le lexique fourni (Grammalecte)");
// The launcher's line while the lexicon is not the one shipped.
inline const QString inForce = QStringLiteral("Lexique : %1");
inline const QString missing = QStringLiteral(
    "Le lexique %1 est introuvable : le lexique fourni (Grammalecte) est utilisé.");
inline const QString shippedInstead =
    QStringLiteral("%1 Le lexique fourni (Grammalecte) est utilisé.");
// Why a lexicon file is refused; %1 is the quoted file name.
inline const QString refusedTail = QStringLiteral(" Le lexique en place est gardé.");
// %1 why the preferences could not be read or written.
inline const QString choiceUnread =
    QStringLiteral("Le lexique choisi ne peut pas être relu : %1. Le lexique fourni est en place.");
inline const QString choiceNotKept = QStringLiteral(
    "Ce choix de lexique vaut pour cette fois, mais ne pourra pas être gardé : %1.");
inline const QString unreadable = QStringLiteral("Le lexique ne peut pas être lu : %1");
inline const QString tooLarge =
    QStringLiteral("Le lexique %1 est trop grand : un lexique fait au plus %2 Mo.");
inline const QString tooManyLines =
    QStringLiteral("Le lexique %1 a plus de %2 lignes : un lexique en compte %2 au plus.");
inline const QString notText = QStringLiteral("Le lexique %1 n'est pas un fichier de texte.");
inline const QString noWord =
    QStringLiteral("Le lexique %1 n'a aucun mot de %2 à %3 lettres.");
inline const QString damaged = QStringLiteral(
    "Le lexique fourni %1 est abîmé : réinstallez tirages. Le lexique n'est pas utilisé.");
// The lists built from a lexicon; %1 why, as files:: says it.
inline const QString listsNotWritten = QStringLiteral("Les listes ne sont pas écrites : %1");
// What the launcher says of the 17 lists while a player's lexicon is in force;
// %1 its file, %2 the previous edition's.
inline const QString listsBeingBuilt =
    QStringLiteral("Les listes sont en construction d'après votre lexique %1…");
inline const QString listsFromLexicon = QStringLiteral("Listes faites d'après votre lexique %1.");
// %2 the words of no known class counted, which go by length and letters alone.
inline const QString listsFromLexiconUnclassified =
    QStringLiteral("Listes faites d'après votre lexique %1 (%2).");
// %3 the new words counted.
inline const QString listsOfNewWords =
    QStringLiteral("Listes des mots nouveaux de %1 depuis %2 (%3).");
inline const QString listsOfNewWordsUnclassified =
    QStringLiteral("Listes des mots nouveaux de %1 depuis %2 (%3, dont %4).");
// %1 why, a sentence.
inline const QString previousUnreadable =
    QStringLiteral("L'édition précédente ne peut plus être lue : %1");
inline const QString listsNoNewWord = QStringLiteral(
    "Aucun mot nouveau dans %1 depuis %2 : les listes ont tous les mots de votre lexique.");
inline const Forms unclassifiedWords{QStringLiteral("mot sans classe connue"),
                                     QStringLiteral("mots sans classe connue")};
inline const Forms unclassifiedOf{QStringLiteral("sans classe connue"),
                                  QStringLiteral("sans classe connue")};
inline const QString listsForThisRun = QStringLiteral("%1 Elles sont faites pour cette séance.");

// Before a player's word list is trained: the words the lexicon added.
inline const QString addedTitle = QStringLiteral("Mots du lexique");
inline const QString addedOne =
    QStringLiteral("%1 a les lettres de vos mots ; il est demandé aussi : %2.");
inline const QString addedMany =
    QStringLiteral("%1 ont les lettres de vos mots ; ils sont demandés aussi : %2.");
inline const Forms lexiconWords{QStringLiteral("mot du lexique"),
                                QStringLiteral("mots du lexique")};
inline const QString more = QStringLiteral("…");
// The word sheet: a word between its hooks, the words of one letter more, the
// words typed that the lexicon does not know.
inline const QString plusOne = QStringLiteral("+ %1 : %2");
inline const QString plusOneSeparator = QStringLiteral(" ; ");
inline const QString hookSeparator = QStringLiteral(" · "); // front hooks · word · back hooks
inline const QString noPlusOne = QStringLiteral("Aucun mot d'une lettre de plus");
inline const QString unknown = QStringLiteral("%1 n'est pas dans le lexique");
// A question of none, and what a player types that is no word.
inline const QString noWordInDraw = QStringLiteral("Aucun mot : la réponse est « - »");
inline const QString noneTypedAmongWords =
    QStringLiteral("« - » veut dire aucun mot, et ce tirage en fait");
inline const QString jokerTyped =
    QStringLiteral("%1 : le joker se tape comme la lettre qu'il remplace");
inline const QString hookTyped = QStringLiteral("%1 : une rallonge se tape avec son mot, %2");
// The rank of a rack among the racks of its length that make a word.
inline const QString rackRank = QStringLiteral("%1 : %2 tirage de %3 lettres le plus probable");
inline const QString first = QStringLiteral("ᵉʳ");
inline const QString nth = QStringLiteral("ᵉ");
inline const QString spokenFirst = QStringLiteral("er"); // read « premier »
inline const QString spokenNth = QStringLiteral("e");    // « douzième »
// What a screen reader hears of it.
inline const QString spokenName = QStringLiteral("Fiche des mots");
inline const QString spokenHooks = QStringLiteral("%1 : rallonges devant : %2 ; derrière : %3");
inline const QString spokenNone = QStringLiteral("aucune");
} // namespace lexicon

// The club's exercises on the launcher.
namespace exercises {
inline const QString noRack = QStringLiteral(
    "Le lexique en place n'a aucun tirage pour « %1 » : cet exercice n'est pas proposé.");
inline const QString notBuilt =
    QStringLiteral("Les exercices ne peuvent pas être préparés : %1");
inline const QString noLexicon = QStringLiteral("aucun lexique n'a pu être lu.");
// What each exercise asks, in the order of the exercises, on the launcher
// under the list box.
inline const QStringList explained = {
    QStringLiteral("Six lettres et un joker « ? » : tapez les mots de sept lettres qu'ils "
                   "font, le joker écrit comme la lettre qu'il remplace."),
    QStringLiteral("Six lettres, un joker « ? » et, après « + », une lettre posée : tapez les "
                   "mots de huit lettres qu'ils font, le joker écrit comme la lettre qu'il "
                   "remplace."),
    QStringLiteral("Sept lettres et « _ », une lettre à trouver : tapez les mots de huit "
                   "lettres qu'elles font avec une lettre de plus."),
    QStringLiteral("Sept lettres : tapez les mots qu'elles font, ou « - » si elles n'en font "
                   "aucun."),
    QStringLiteral("Un mot : tapez en entier les mots que fait une lettre mise devant ou "
                   "derrière (CHIEN : CHIENS), ou « - » s'il n'y en a aucun."),
};
} // namespace exercises

// The list builder's command, tirages-listes.
namespace listsCommand {
inline const QString help = QStringLiteral(
    "utilisation : tirages-listes DOSSIER [--lexique FICHIER [--precedente FICHIER]]\n"
    "                             [--words FICHIER]\n"
    "\n"
    "Écrit dans DOSSIER (créé s'il n'existe pas) les 17 listes du lanceur, construites\n"
    "depuis le lexique fourni (Grammalecte) ou depuis le vôtre, et le lexique lui-même\n"
    "(lexique.lex).\n"
    "\n"
    "options :\n"
    "  --lexique FICHIER     votre lexique, un mot par ligne (la liste officielle de\n"
    "                        votre fédération, par exemple) : les listes n'ont que ses\n"
    "                        mots ; le lexique fourni donne aux mots qu'il connaît\n"
    "                        leur classe (verbes, mots invariables)\n"
    "  --precedente FICHIER  l'édition précédente de ce lexique : les listes n'ont que\n"
    "                        les mots nouveaux ; les mots retirés sont écrits dans\n"
    "                        mots-retires.txt\n"
    "  --words FICHIER       votre liste de mots : chaque liste ne garde que vos mots,\n"
    "                        chacun avec tous les mots du lexique faits de ses lettres\n"
    "  --exercices           écrit aussi les exercices du club, tirés du lexique : joker\n"
    "                        (7 et 8 lettres), 7 sur 8, scrabble ou pas, rallonges ;\n"
    "                        les tirages les plus probables d'abord\n"
    "  -h, --help            affiche cette aide et quitte\n"
    "\n"
    "Les fichiers de mots ont un mot par ligne, en UTF-8 ou en Windows-1252, en\n"
    "majuscules ou en minuscules, accents permis.\n"
    "\n"
    "exemples :\n"
    "  tirages-listes ~/mes-listes --lexique ods9.txt --precedente ods8.txt\n"
    "      les 17 listes des mots nouveaux de l'ODS 9 ; choisissez ensuite un fichier\n"
    "      de ~/mes-listes avec « Parcourir… » sur le lanceur.\n"
    "  tirages-listes ~/mes-listes --words nouveaux-mots.txt\n"
    "      les 17 listes de vos mots.\n");
inline const QString usageError = QStringLiteral("tirages-listes : erreur : %1\n\n");
inline const QString unknownArgument = QStringLiteral("argument inconnu : « %1 »");
inline const QString missingValue = QStringLiteral("l'option %1 attend un fichier");
inline const QString twice = QStringLiteral("l'option %1 est donnée deux fois");
inline const QString missingFolder = QStringLiteral("il manque le DOSSIER où écrire les listes");
inline const QString previousAlone =
    QStringLiteral("--precedente va avec --lexique : l'édition précédente de quel lexique ?");
inline const QString error = QStringLiteral("tirages-listes : erreur : %1\n");
// A list written: its file, its draws and words counted, its name.
inline const QString listLine = QStringLiteral("%1 %2 %3  %4\n");
inline const QString lexiconLine = QStringLiteral("%1 %2  le lexique\n");
// %2 the first of them named.
inline const QString unclassified = QStringLiteral(
    "%1 (%2) : ni verbe ni mot invariable pour les listes, qui les prennent par longueur et "
    "par lettres.\n");
// A player's words longer than the lists' words; %2 the first of them named.
inline const QString inNoList =
    QStringLiteral("%1 dans aucune liste, qui vont de 2 à 9 lettres : %2.\n");
inline const Forms wordsInNoList{QStringLiteral("mot ne va"), QStringLiteral("mots ne vont")};
inline const Forms wordsUnclassified{QStringLiteral("mot sans classe connue"),
                                     QStringLiteral("mots sans classe connue")};
inline const QString newWords = QStringLiteral("%1 par rapport à l'édition précédente.\n");
inline const Forms wordsNew{QStringLiteral("mot nouveau"), QStringLiteral("mots nouveaux")};
inline const QString noNewWord = QStringLiteral(
    "Aucun mot nouveau : les deux éditions ont les mêmes mots. Les listes ont tous les mots "
    "du lexique.\n");
inline const QString removed = QStringLiteral("%1 par la nouvelle édition : voyez %2.\n");
inline const Forms wordsRemovedByEdition{QStringLiteral("mot retiré"),
                                         QStringLiteral("mots retirés")};
inline const QString removedFile = QStringLiteral("mots-retires.txt");
inline const QString lexiconMissing = QStringLiteral(
    "le lexique fourni (lexique.lex) est introuvable près de tirages-listes : réinstallez "
    "tirages.");
} // namespace listsCommand

// The font cycle of the slot boxes, in the order of its clicks.
struct FontStep {
    QString family;
    bool answersToo; // the answer boxes take the font as well as the draw boxes
    bool italicsOff; // italics switched off on the draw boxes
};
inline const std::array<FontStep, 7> fontCycle = {{
    {QStringLiteral("Georgia"), false, false},
    {QStringLiteral("Verdana"), false, false},
    {QStringLiteral("Times New Roman"), false, false},
    {QStringLiteral("Lucida Sans"), false, true},
    {QStringLiteral("Arial"), false, true},
    {QStringLiteral("Abadi MT Condensed Light"), true, true},
    {QStringLiteral("MS Sans Serif"), true, true},
}};

// Names a screen reader gives to controls whose caption does not say what they are.
namespace spoken {
// A label read with what it shows: « Score de la série : 12/30 ».
inline QString labelled(const QString& name, const QString& shown) {
    return QStringLiteral("%1 : %2").arg(name, shown);
}
// The boxes, tiles and columns by their numbers, from 1.
inline const QString drawBox = QStringLiteral("Tirage %1");
inline const QString answerBox = QStringLiteral("Réponse %1");
inline const QString tileName = QStringLiteral("Lettre %1");
inline const QString columnName = QStringLiteral("Colonne %1");
// The signs of the club's exercises on a tile: the joker, the letter to find
// (seven on eight).
inline QString sign(const QString& shown) {
    if (shown == u"?")
        return QStringLiteral("joker");
    if (shown == u"_")
        return QStringLiteral("lettre à trouver");
    return shown;
}
// A draw as it is said: « AEIRST et un joker », « ADEIRT+S et un joker »,
// « AEINRST et une lettre à trouver ».
inline QString rack(const QString& draw) {
    QString said = QString(draw).remove(u'?').remove(u'_');
    const auto jokers = draw.count(u'?');
    if (jokers == 1)
        said += QStringLiteral(" et un joker");
    else if (jokers > 1)
        said += QStringLiteral(" et %1 jokers").arg(jokers);
    if (draw.contains(u'_'))
        said += QStringLiteral(" et une lettre à trouver");
    return said;
}
// A tile by the place it stands at, counted from the left, and what it shows.
inline QString tileAt(int place, const QString& caption) {
    const QString shown = caption.trimmed();
    return QStringLiteral("Lettre %1 : %2")
        .arg(place + 1)
        .arg(shown.isEmpty() ? QStringLiteral("vide") : sign(shown));
}
// An answer box, told by its draw, then by its result.
inline const QString draw = QStringLiteral("Tirage : %1");
inline const QString right = QStringLiteral("Juste");
inline const QString wrong = QStringLiteral("Faux, solution : %1");
// A question of several words: « Tirage : ACERT, 3 mots », « Faux : 2 mots sur
// 3, manque : TRACE », and the words typed that are no answer.
inline const QString drawOfWords = QStringLiteral("Tirage : %1, %2 mots");
// What a draw of the memory asks, said after its letters.
inline const QString drawOfKind = QStringLiteral("Tirage : %1, %2");
inline const QString wrongWords = QStringLiteral("Faux : %1 sur %2, manque : %3");
inline const QString extraWords = QStringLiteral(", en trop : %1");
inline const QString wordsLine = QStringLiteral("Mots de la réponse");
inline const QString nextBox = QStringLiteral("Case suivante");
inline const QString search = QStringLiteral("Recherche");
inline const QString threshold = QStringLiteral("Seuil d'élimination");
inline const QString wordsLeft = QStringLiteral("Mots restants");
inline const QString seriesClock = QStringLiteral("Temps restant de la série");
inline const QString totalClock = QStringLiteral("Temps total");
inline const QString showClocks = QStringLiteral("Afficher le temps");
inline const QString fontNumber = QStringLiteral("Numéro de police");
inline const QString score = QStringLiteral("Score de la série");
inline const QString timeUsed = QStringLiteral("Temps utilisé");
inline const QString judged = QStringLiteral("Jugement");
inline const QString seriesDone = QStringLiteral("Séries réalisées");
inline const QString listBox = QStringLiteral("Liste de mots");
inline const QString about = QStringLiteral("A propos");
inline const QString countdown = QStringLiteral("Compte à rebours");
inline const QString progressLine = QStringLiteral("Entraînement gardé");
inline const QString listOrigin = QStringLiteral("Lexique");
inline const QString browse = QStringLiteral("Choisir un fichier de liste");
inline const QString lexicon = QStringLiteral("Choisir le lexique");
inline const QString review = QStringLiteral("Entraîner les mots à revoir aujourd'hui");
} // namespace spoken

// What the player says of an answer's review after the correction (F9 in its box).
namespace recall {
inline const QString known = QStringLiteral("Je le savais");
inline const QString toReview = QStringLiteral("À revoir");
// The word sheet's first line, and the box's tooltip.
inline const QString sheetKnown = QStringLiteral("Mémoire : je le savais (révisé comme juste)");
inline const QString sheetToReview = QStringLiteral("Mémoire : à revoir (révisé comme oublié)");
inline const QString help = QStringLiteral(
    "F9 : « Je le savais » ou « À revoir » pour la mémoire, jusqu'à la série suivante");
} // namespace recall

} // namespace tirages::texts
