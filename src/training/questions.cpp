/*
 * Turns a list's lines into questions and marks answers against them. grouped merges the lines
 * sharing a draw into one question whose distinct words line up, in lines, with the number of each
 * word's first line, followed by the numbers of repeated lines. The two questionsOf feed it either
 * numbered lines with their successes, or plain entries numbered from 1 with none. mark compares a
 * typed answer with a question's words after folding, while wordCount and answerLimit size a list
 * and an answer box.
 */
#include "training/questions.h"

#include "training/rules.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace tirages::training {

namespace {

// Equal texts, as views: Qt compares them byte for byte, where QString's own
// comparison orders them.
bool same(const QString& a, const QString& b) {
    return QStringView(a) == QStringView(b);
}

// The lines of a draw mostly follow each other: the draw of the last question
// is tried before the others are looked up. `line(i)` gives the entry, the
// number and the successes of line i.
template <typename Line> QList<Question> grouped(qsizetype count, Line line) {
    QList<Question> questions;
    QHash<QString, qsizetype> byDraw; // draw -> its question
    for (qsizetype i = 0; i < count; ++i) {
        const auto current = line(i);
        const lists::Entry& entry = current.entry;
        const qint32 number = current.number;
        const qint32 successes = current.successes;
        // Default target: the last question, used when its draw matches this line's.
        qsizetype index = questions.size() - 1;
        if (questions.isEmpty() || !same(questions.last().draw, entry.draw)) {
            const auto found = byDraw.constFind(entry.draw);
            if (found == byDraw.cend()) {
                byDraw.insert(entry.draw, questions.size());
                questions.append({entry.draw, {entry.expected}, {number}, successes, false});
                continue;
            }
            index = *found;
        }
        Question& question = questions[index];
        // A question keeps the fewest successes among its lines.
        question.successes = std::min(question.successes, successes);
        if (std::any_of(question.words.cbegin(), question.words.cend(),
                        [&](const QString& word) { return same(word, entry.expected); })) {
            question.lines.append(number);
        } else {
            // Lines follow words position by position: lines x(1), x(2), y(3) of one draw give
            // words [x, y] and lines [1, 3, 2], so lines[w] is the line of word w and repeats come
            // after.
            question.lines.insert(question.words.size(), number);
            question.words.append(entry.expected);
        }
    }
    return questions;
}

struct LineOf {
    const lists::Entry& entry;
    qint32 number;
    qint32 successes;
};

} // namespace

QList<Question> questionsOf(const QList<NumberedLine>& lines) {
    return grouped(lines.size(), [&](qsizetype i) {
        return LineOf{lines[i].entry, lines[i].number, lines[i].successes};
    });
}

QList<Question> questionsOf(const QList<lists::Entry>& lines) {
    return grouped(lines.size(), [&](qsizetype i) {
        // Numbers count from 1 in list order.
        return LineOf{lines[i], static_cast<qint32>(i + 1), 0};
    });
}

Marking mark(const Question& question, const QString& answer) {
    const QString typed = answer.trimmed(); // blanks around it are no part of it
    Marking marking;
    if (question.words.size() == 1) {
        // A single word is compared with the whole trimmed answer, inner spaces included; a wrong
        // answer is kept as an extra as typed, unfolded.
        marking.right = foldedText(typed) == foldedText(question.words.first());
        (marking.right ? marking.found : marking.missing) = question.words;
        if (!marking.right && !typed.isEmpty())
            marking.extra << typed;
        marking.typedWords = typed.isEmpty() ? 0 : 1;
        return marking;
    }
    QStringList given;
    // Each word is folded and a repeated one kept once, so order and repetition don't matter: "a b
    // a" counts as two typed words.
    for (const QString& word : typed.simplified().split(u' ', Qt::SkipEmptyParts)) {
        const QString folded = foldedText(word);
        if (!given.contains(folded))
            given << folded;
    }
    marking.typedWords = given.size();
    QStringList expected;
    for (const QString& word : question.words) {
        expected << foldedText(word);
        (given.contains(expected.last()) ? marking.found : marking.missing) << word;
    }
    for (const QString& word : std::as_const(given)) {
        // Extras here are the folded forms.
        if (!expected.contains(word))
            marking.extra << word;
    }
    // Right needs every word found and nothing else typed.
    marking.right = marking.missing.isEmpty() && marking.extra.isEmpty();
    return marking;
}

qint32 wordCount(const QList<Question>& questions) {
    qint32 words = 0;
    for (const Question& question : questions)
        words += static_cast<qint32>(question.lines.size());
    return words;
}

qsizetype answerLimit(const Question& question) {
    const qsizetype words = std::max<qsizetype>(question.words.size(), 1);
    qsizetype longest = question.draw.size();
    for (const QString& word : question.words)
        longest = std::max(longest, word.size());
    // Room for every word at the longest length: a draw of 5 characters with two words of 3 and 7
    // gives 2 × 7 = 14.
    return words * longest;
}

} // namespace tirages::training
