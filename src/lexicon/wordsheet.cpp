#include "lexicon/wordsheet.h"

#include "texts.h"

#include <algorithm>

namespace tirages::lexicon {
namespace {

namespace say = texts::lexicon;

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

// How probable the racks of the answers are, each rack once.
void addRanks(WordSheet& sheet, QStringList& spoken, const QStringList& answers,
              RackRanks& ranks) {
    QList<QByteArray> seen;
    for (const QString& answer : answers) {
        QByteArray rack = answer.toLatin1();
        std::sort(rack.begin(), rack.end());
        if (seen.contains(rack))
            continue;
        seen << rack;
        const qsizetype rank = ranks.rank(rack);
        if (rank == 0)
            continue;
        const QString number = texts::french().toString(rank);
        const QString size = QString::number(rack.size());
        const QString letters = QString::fromLatin1(rack);
        sheet.lines << say::rackRank.arg(letters, number + (rank == 1 ? say::first : say::nth),
                                         size);
        spoken << say::rackRank.arg(letters,
                                    number + (rank == 1 ? say::spokenFirst : say::spokenNth), size);
    }
}

} // namespace

WordSheet wordSheet(const Lexicon& lexicon, const QStringList& allAnswers,
                    const QStringList& typed, RackRanks* ranks) {
    WordSheet sheet;
    QStringList answers = allAnswers;
    answers.removeAll(QStringLiteral("-"));
    if (answers.isEmpty() || lexicon.isEmpty())
        return sheet;
    QStringList spoken;
    if (ranks)
        addRanks(sheet, spoken, answers, *ranks);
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
    const qsizetype known = sheet.lines.size();
    QStringList unknown;
    for (const QString& word : typed) {
        if (!word.isEmpty() && !unknown.contains(word) && !lexicon.contains(word))
            unknown << word;
    }
    for (const QString& word : unknown)
        sheet.lines << say::unknown.arg(word);
    spoken << sheet.lines.mid(known);
    sheet.spoken = spoken.join(QStringLiteral(". "));
    return sheet;
}

} // namespace tirages::lexicon
