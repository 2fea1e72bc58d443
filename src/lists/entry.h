#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QTypeInfo>
#include <optional>

namespace tirages::lists {

// One line of a list file: the draw shown to the player and the word expected.
struct Entry {
    QString draw;
    QString expected;
    friend bool operator==(const Entry&, const Entry&) = default;
};

// What a question asks beyond the words its draw's letters make: the club's
// exercise it comes from.
enum class QuestionKind : quint8 {
    Anagram,       // the words of the draw's letters
    Joker,         // a rack with a joker, « ? »
    SevenOnEight,  // a rack of seven and a letter to find, « _ »
    ScrabbleOrNot, // a rack that may make no word: « - » may be right
    Hooks,         // a word, and the words one letter more makes of it
};

// The kinds of a training's questions: every draw of an exercise, or each
// draw the memory learnt in one. A training that mixes them (the memory's)
// says them on its draws.
struct AskedKinds {
    std::optional<QuestionKind> all;
    QHash<QString, QuestionKind> byDraw;
    bool said = false;
    QuestionKind of(const QString& draw) const {
        return all ? *all : byDraw.value(draw, QuestionKind::Anagram);
    }
    friend bool operator==(const AskedKinds&, const AskedKinds&) = default;
};

} // namespace tirages::lists

// Its texts may be moved in memory as bytes: a list grows without copying them.
Q_DECLARE_TYPEINFO(tirages::lists::Entry, Q_RELOCATABLE_TYPE);
