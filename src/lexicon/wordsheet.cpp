#include "lexicon/wordsheet.h"

#include "texts.h"

#include <algorithm>

namespace tirages::lexicon {
namespace {

namespace say = texts::lexicon;
const QString kNone = QStringLiteral("-"); // the answer of a question of none

QString spaced(const QString& letters) {
    QStringList each;
    for (QChar letter : letters)
        each << QString(letter);
    return each.join(u' ');
}

QString between(const QString& word, const Hooks& hooks) {
    QStringList parts;
    if (!hooks.front.isEmpty())
        parts << spaced(hooks.front);
    parts << word;
    if (!hooks.back.isEmpty())
        parts << spaced(hooks.back);
    return parts.join(say::hookSeparator);
}

QString spokenHooks(const QString& word, const Hooks& hooks) {
    const auto orNone = [](const QString& letters) {
        return letters.isEmpty() ? say::spokenNone : spaced(letters);
    };
    return say::spokenHooks.arg(word, orNone(hooks.front), orNone(hooks.back));
}

// How probable the letters of the first answer are: those of the draw, or
// for a joker's, of its first word.
void addRank(WordSheet& sheet, QStringList& spoken, const QString& answer, RackRanks& ranks) {
    QByteArray rack = answer.toLatin1();
    std::sort(rack.begin(), rack.end());
    const qsizetype rank = ranks.rank(rack);
    if (rank == 0)
        return;
    const QString number = texts::french().toString(rank);
    const QString letters = QString::fromLatin1(rack);
    const QString size = QString::number(rack.size());
    sheet.lines << say::rackRank.arg(letters, number + (rank == 1 ? say::first : say::nth), size);
    spoken << say::rackRank.arg(letters, number + (rank == 1 ? say::spokenFirst : say::spokenNth),
                                size);
}

// Each answer between its hooks, then the words of one letter more.
void addAnswers(WordSheet& sheet, QStringList& spoken, const Lexicon& lexicon,
                const QStringList& answers) {
    for (const QString& answer : answers) {
        const Hooks hooks = lexicon.hooks(answer);
        sheet.lines << between(answer, hooks);
        spoken << spokenHooks(answer, hooks);
    }
    QStringList longer;
    for (const PlusOne& plus : lexicon.plusOne(answers.front()))
        longer << say::plusOne.arg(plus.letter).arg(plus.words.join(QStringLiteral(", ")));
    if (longer.isEmpty())
        longer << say::noPlusOne;
    sheet.lines << longer;
    spoken << longer.join(say::plusOneSeparator);
}

// A word typed that the lexicon lacks, said as what it is: « - » where the
// draw has words, a joker left in a word, a hook typed without its word.
QString whatItIs(const QString& word, const QStringList& answers) {
    if (word == kNone)
        return say::noneTypedAmongWords;
    if (word.contains(u'?'))
        return say::jokerTyped.arg(word);
    if (word.size() == 1) {
        for (const QString& answer : answers) {
            if (answer.startsWith(word) || answer.endsWith(word))
                return say::hookTyped.arg(word, answer);
        }
    }
    return say::unknown.arg(word);
}

} // namespace

WordSheet wordSheet(const Lexicon& lexicon, const QStringList& allAnswers,
                    const QStringList& typed, RackRanks* ranks) {
    WordSheet sheet;
    QStringList answers = allAnswers;
    answers.removeAll(kNone);
    if (allAnswers.isEmpty() || lexicon.isEmpty())
        return sheet;
    QStringList spoken;
    if (answers.isEmpty()) { // a question of none
        sheet.lines << say::noWordInDraw;
        spoken << say::noWordInDraw;
    } else {
        if (ranks)
            addRank(sheet, spoken, answers.front(), *ranks);
        addAnswers(sheet, spoken, lexicon, answers);
    }
    const qsizetype known = sheet.lines.size();
    QStringList unknown;
    for (const QString& word : typed) {
        const bool right = word == kNone && answers.isEmpty();
        if (!word.isEmpty() && !right && !unknown.contains(word) && !lexicon.contains(word))
            unknown << word;
    }
    for (const QString& word : unknown)
        sheet.lines << whatItIs(word, answers);
    spoken << sheet.lines.mid(known);
    sheet.spoken = spoken.join(QStringLiteral(". "));
    return sheet;
}

} // namespace tirages::lexicon
