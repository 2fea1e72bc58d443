// libFuzzer target for what comes in from outside besides list files: a row
// of a word-study program's cardbox, and text pasted into an answer box.
//
// The first 48 bytes make the row; the rest, as UTF-8, the text pasted.

#include "reviews/cardbox.h"
#include "reviews/fsrs.h"
#include "training/questions.h"
#include "training/rules.h"

#include <QDateTime>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace tirages;

namespace {

constexpr std::size_t kRowBytes = 48;
const qint64 kImportedAt = QDateTime(QDate(2026, 12, 13), QTime(12, 0), Qt::UTC).toSecsSinceEpoch();

template <typename T> T take(const std::uint8_t*& data) {
    T value;
    std::memcpy(&value, data, sizeof value);
    data += sizeof value;
    return value;
}

// A card made of any row is a memory the scheduler can work on, and it never
// stays due for ever: reviewed a day after the import, it moves or is not due.
void checkCardbox(const std::uint8_t* data) {
    reviews::CardboxRow row;
    row.question = QStringLiteral("AEINRST");
    row.correct = take<qint32>(data);
    row.incorrect = take<qint32>(data);
    row.streak = take<qint32>(data);
    const qint32 flags = take<qint32>(data);
    const qint64 lastCorrect = take<qint64>(data);
    const qint64 next = take<qint64>(data);
    const qint32 box = take<qint32>(data);
    if (flags & 1)
        row.lastCorrect = lastCorrect;
    if (flags & 2)
        row.cardbox = box;
    if (flags & 4)
        row.nextScheduled = next;
    const std::optional<reviews::Card> card = reviews::cardFromCardbox(row, kImportedAt);
    if (!card)
        return;
    if (!std::isfinite(card->stability) || card->stability <= 0 ||
        card->stability > reviews::kMaximumInterval || card->difficulty < 1 ||
        card->difficulty > 10 || !card->due.isValid() || !card->lastReview.isValid() ||
        card->reps < 0 || card->lapses < 0)
        std::abort();
    const QDateTime later = QDateTime::fromSecsSinceEpoch(kImportedAt, Qt::UTC).addDays(1);
    for (const reviews::Grade grade : {reviews::Grade::Again, reviews::Grade::Good}) {
        const reviews::Review done = reviews::review(*card, grade, later);
        if (!done.scheduled && card->due <= later && card->lastReview > later)
            std::abort(); // due, and held back by a review yet to come
        if (done.scheduled && done.card.due <= later)
            std::abort();
    }
}

// Pasted text is held as typed text is: capitals without accents, one space
// between words, the same when held again; the words it holds, each once,
// judged against themselves, are right.
void checkPasted(QStringView pasted) {
    const QString held = training::heldText(pasted);
    if (training::heldText(held) != held || training::foldedText(held) != held ||
        held.contains(QStringLiteral("  ")))
        std::abort();
    for (const QChar c : held) {
        if ((c >= u'a' && c <= u'z') || (c.isSpace() && c != u' '))
            std::abort();
    }
    const QStringList words = held.split(u' ', Qt::SkipEmptyParts);
    if (training::lettersOf(held) != words.join(QString()).size())
        std::abort();
    if (words.isEmpty())
        return;
    training::Question question{QStringLiteral("X"), {}, {}, 0, false};
    for (const QString& word : words) {
        if (!question.words.contains(word))
            question.words << word;
    }
    question.lines.resize(question.words.size());
    // A word twice is no answer of one word; one word is judged as it stands.
    const QString typed = words.size() == 1 ? words.first() : held;
    if (question.words.size() == words.size() && !training::mark(question, typed).right)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kRowBytes)
        return 0;
    checkCardbox(data);
    checkPasted(QString::fromUtf8(reinterpret_cast<const char*>(data) + kRowBytes,
                                  static_cast<qsizetype>(size - kRowBytes)));
    return 0;
}
