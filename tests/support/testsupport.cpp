/*
 * Helpers shared by the tests: Windows-1252 bytes made by inverting the program's decoder, fixture
 * paths, seed sources, numbered or one-word entries, and a folder that is the current directory
 * while it lives. They also answer or locate a slot's question through a training's state, and
 * count the effects a training emits. The effect counter drains the training's effects on each
 * query, so its counts run from its construction on.
 */
#include "support/testsupport.h"

#include "lists/cp1252.h"

#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <memory>

namespace tirages::test {

QByteArray toCp1252(QStringView text) {
    QHash<QChar, char> byteOf;
    // The reverse table comes from decoding each of the 256 bytes alone; if two bytes decode to
    // one character, the higher byte wins. Characters no byte decodes to become '?'.
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        byteOf.insert(lists::fromCp1252(QByteArrayView(&byte, 1)).at(0), byte);
    }
    QByteArray bytes;
    for (QChar ch : text)
        bytes.append(byteOf.value(ch, '?'));
    return bytes;
}

QString fixture(const QString& name) {
    return QStringLiteral(TIRAGES_TEST_DATA "/") + name;
}

training::SeedSource countingSeeds() {
    // The counter lives behind a shared_ptr, so copies of the returned function continue one
    // sequence, which starts at 1.
    auto next = std::make_shared<quint64>(0);
    return [next] { return ++*next; };
}

QByteArray numberedList(int count) {
    QByteArray bytes;
    // For a count of 2 this gives "D0;S0\r\nD1;S1\r\n"; zero gives no bytes.
    for (int i = 0; i < count; ++i)
        bytes += "D" + QByteArray::number(i) + ";S" + QByteArray::number(i) + "\r\n";
    return bytes;
}

// The previous directory is read before switching, and the destructor puts it back, so relative
// paths resolve inside the temporary directory only while the folder lives.
WorkingFolder::WorkingFolder() : m_previous(QDir::currentPath()) {
    QDir::setCurrent(m_dir.path());
}

WorkingFolder::~WorkingFolder() {
    QDir::setCurrent(m_previous);
}

void WorkingFolder::write(const QString& relativePath, const QByteArray& bytes) const {
    const QString path = QDir(m_dir.path()).filePath(relativePath);
    // Missing parent folders are made first; a file that cannot be opened is left unwritten,
    // without a report.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace tirages::test

#include "training/training.h"

namespace tirages::test {

lists::ListContent numberedEntries(int count) {
    lists::ListContent entries;
    for (int i = 0; i < count; ++i)
        entries.append({QStringLiteral("D%1").arg(i), QStringLiteral("S%1").arg(i)});
    return entries;
}

lists::ListContent wordEntries(const QStringList& words) {
    lists::ListContent entries;
    for (const QString& word : words)
        entries.append({word, word});
    return entries;
}

training::Question oneWord(const lists::Entry& line, qint32 number, qint32 successes) {
    return {line.draw, {line.expected}, {number}, successes, false};
}

void answerRight(training::Training& training, int slot) {
    // Looks up the question the slot shows, so the slot is expected to show one. Its words, joined
    // by single spaces, are typed as the answer.
    const int k = training.state().drill.slotQuestions()[slot];
    training.answerEdited(slot, training.state().drill.questions()[k].words.join(u' '));
}

int slotShowing(const training::Training& training, const QString& word) {
    for (int s = 0; s < training::kSlots; ++s) {
        const int k = training.state().drill.slotQuestions()[s];
        // Indices outside the entries stand for empty slots and are skipped; -1 when no shown
        // question has the word.
        if (k >= 0 && k < training.state().entryCount() &&
            training.state().drill.questions()[k].words.contains(word))
            return s;
    }
    return -1;
}

EffectCounter::EffectCounter(training::Training& training) : m_training(training) {
    // Drains what is already pending, so every count starts at zero.
    m_training.takeEffects();
}

void EffectCounter::collect() {
    // Kinds other than these three are drained and dropped.
    for (const training::Effect& effect : m_training.takeEffects()) {
        if (effect.kind == training::Effect::Kind::Beep)
            ++m_beeps;
        else if (effect.kind == training::Effect::Kind::FocusAnswer)
            ++m_focusMoves;
        else if (effect.kind == training::Effect::Kind::StartTimer)
            ++m_starts[static_cast<std::size_t>(effect.timer)];
    }
}

int EffectCounter::beeps() {
    collect();
    return m_beeps;
}

int EffectCounter::starts(training::Timer timer) {
    collect();
    return m_starts[static_cast<std::size_t>(timer)];
}

int EffectCounter::focusMoves() {
    collect();
    return m_focusMoves;
}

} // namespace tirages::test
