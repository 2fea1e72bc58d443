// The lexicon: the shipped one read and indexed, a player's word file of the
// same words read, the memory a process holds once it is read, one word
// sheet, and the 17 lists built from the shipped lexicon and from a player's
// with a previous edition.

#include "lexicon/exercises.h"
#include "lexicon/lexiconfile.h"
#include "lexicon/listbuilder.h"
#include "lexicon/wordsheet.h"
#include "lists/listfile.h"
#include "training/training.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>

using namespace tirages;

namespace {

const QString kShipped = QStringLiteral(TIRAGES_DATA_DIR "/lexique.lex");

const lexicon::Lexicon& shipped() {
    static const lexicon::Lexicon read = *lexicon::readLexicon(kShipped);
    return read;
}

// The shipped words as a player's file: one a line, lower case, CR LF; every
// `skip`-th word left out when `skip` is not 0.
QString wordFile(int skip = 0) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mots-%1.txt").arg(skip));
    if (!QFile::exists(path)) {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly))
            return {};
        QByteArray all;
        for (qsizetype i = 0; i < shipped().size(); ++i) {
            if (skip == 0 || i % skip != 0)
                all += shipped().wordAt(i).toByteArray().toLower() + "\r\n";
        }
        out.write(all);
    }
    return path;
}

// A line of /proc/self/status, in MB.
double statusMegabytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').front().toDouble() / 1024.0;
    }
    return 0;
}

// What reading the lexicon adds to the peak resident memory of a fresh
// process (this program started again with --added-peak), in MB.
double addedPeakMegabytes(const char* what = "--added-peak") {
    QProcess process;
    process.start(QStringLiteral("/proc/self/exe"), {QString::fromLatin1(what)});
    process.waitForFinished();
    return process.readAllStandardOutput().trimmed().toDouble();
}

int printAddedPeak(bool lists) {
    const double before = statusMegabytes("VmRSS:");
    const auto read = lexicon::readLexicon(kShipped);
    qsizetype draws = 0;
    if (read && lists) {
        for (const lexicon::BuiltList& list : lexicon::buildLists({*read}).lists)
            draws += list.draws;
    }
    std::printf("%.1f\n", read && draws >= 0 ? statusMegabytes("VmHWM:") - before : -1.0);
    return 0;
}

void readShipped(benchmark::State& state) {
    qsizetype words = 0;
    for (auto _ : state)
        words = lexicon::readLexicon(kShipped)->size();
    state.counters["words"] = static_cast<double>(words);
    state.counters["index_MB"] = static_cast<double>(shipped().memoryUsed()) / 1048576.0;
    state.counters["added_peak_MB"] = addedPeakMegabytes();
}
BENCHMARK(readShipped)->Unit(benchmark::kMillisecond);

void readPlayersWordFile(benchmark::State& state) {
    const QString path = wordFile();
    qsizetype words = 0;
    for (auto _ : state)
        words = lexicon::readLexicon(path)->size();
    state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(readPlayersWordFile)->Unit(benchmark::kMillisecond);

// The sheet of a draw of seven letters with many words of one letter more.
void wordSheetOfAestrin(benchmark::State& state) {
    const QStringList answers = shipped().anagrams(u"AEINRST");
    for (auto _ : state)
        benchmark::DoNotOptimize(lexicon::wordSheet(shipped(), answers, {"RETSINA", "TRAINES"}));
    state.counters["answers"] = static_cast<double>(answers.size());
}
BENCHMARK(wordSheetOfAestrin)->Unit(benchmark::kMicrosecond);

// The 17 lists of the shipped lexicon, as the program builds them when the
// player goes back to it; and what reading and building add to the peak
// memory of a fresh process.
void buildShippedLists(benchmark::State& state) {
    qsizetype draws = 0;
    for (auto _ : state) {
        draws = 0;
        for (const lexicon::BuiltList& list : lexicon::buildLists({shipped()}).lists)
            draws += list.draws;
    }
    state.counters["draws"] = static_cast<double>(draws);
    state.counters["added_peak_MB"] = addedPeakMegabytes("--added-peak-lists");
    state.counters["lexicon_only_MB"] = addedPeakMegabytes();
}
BENCHMARK(buildShippedLists)->Unit(benchmark::kMillisecond);

// Each exercise list from the shipped lexicon: its racks found, answered and
// kept most probable first.
void buildExercise(benchmark::State& state) {
    const auto exercise = static_cast<lexicon::Exercise>(state.range(0));
    qsizetype questions = 0;
    for (auto _ : state)
        questions = lexicon::exerciseQuestions(shipped(), exercise).size();
    state.counters["questions"] = static_cast<double>(questions);
}
BENCHMARK(buildExercise)
    ->ArgName("exercise")
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond);

// A series of 30 draws set up on the joker's exercise of the shipped lexicon:
// the series drawn and its boxes readied for racks of several words.
void jokerSeriesSetUp(benchmark::State& state) {
    const QByteArray bytes = lexicon::exerciseList(shipped(), lexicon::Exercise::Joker7).bytes;
    const lists::ListResult read = lists::parseList(bytes, QStringLiteral("ex-joker-7.txt"));
    const lists::ListFile* list = read ? &*read : nullptr;
    quint64 seed = 0;
    training::Training training([&seed] { return ++seed; });
    training.start(list->entries);
    for (auto _ : state) {
        state.PauseTiming();
        training.correct(); // nothing answered: the list stays whole
        training.takeEffects();
        state.ResumeTiming();
        training.newSeries();
        benchmark::DoNotOptimize(training.state().drill.slotQuestions());
    }
    state.counters["draws"] = static_cast<double>(training.state().entryCount());
}
BENCHMARK(jokerSeriesSetUp)->Unit(benchmark::kMicrosecond);

// The rank of a rack of seven letters on the word sheet: the first asked works
// out the ranks of every rack of seven letters of the lexicon.
void firstRankOfSevenLetters(benchmark::State& state) {
    qsizetype rank = 0;
    for (auto _ : state) {
        lexicon::RackRanks ranks(shipped());
        rank = ranks.rank("AEINRST");
    }
    state.counters["rank"] = static_cast<double>(rank);
}
BENCHMARK(firstRankOfSevenLetters)->Unit(benchmark::kMillisecond);

// A player's lexicon of the 421341 shipped words and its previous edition
// without one word in forty (410808 words): both files read, the lists of the
// new words built, their classes taken from the shipped lexicon.
void buildNewWordsOfAnEdition(benchmark::State& state) {
    const QString current = wordFile();
    const QString previous = wordFile(40);
    qsizetype draws = 0;
    for (auto _ : state) {
        const auto now = lexicon::readLexicon(current);
        const auto before = lexicon::readLexicon(previous);
        draws = 0;
        for (const lexicon::BuiltList& list : lexicon::buildLists({*now, &shipped(), &*before}).lists)
            draws += list.draws;
    }
    state.counters["draws"] = static_cast<double>(draws);
}
BENCHMARK(buildNewWordsOfAnEdition)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--added-peak") == 0)
        return printAddedPeak(false);
    if (argc == 2 && std::strcmp(argv[1], "--added-peak-lists") == 0)
        return printAddedPeak(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
