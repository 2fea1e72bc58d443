/*
 * Every typed key and every committed input-method string goes through training::foldedText before
 * QLineEdit sees it, so the box only ever receives the folded spelling; keyDown is emitted first,
 * whatever the key.
 */
#include "entry/answerbox.h"

#include "training/rules.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace tirages::entry {

AnswerBox::AnswerBox(QWidget* parent) : WrappingBox(parent) {}

void AnswerBox::keyPressEvent(QKeyEvent* event) {
    emit keyDown(event->key());
    const QString text = event->text();
    const QString folded = training::foldedText(text);
    if (folded != text) {
        // A copy of the event carries the folded text, and its acceptance is copied back so the
        // original event propagates as the box's handling decided.
        QKeyEvent capital(event->type(), event->key(), event->modifiers(), folded,
                          event->isAutoRepeat(), static_cast<quint16>(event->count()));
        QLineEdit::keyPressEvent(&capital);
        event->setAccepted(capital.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void AnswerBox::inputMethodEvent(QInputMethodEvent* event) {
    const QString folded = training::foldedText(event->commitString());
    if (folded != event->commitString()) {
        // Preedit text and attributes stay as they are; only the commit string is replaced, over
        // the same replacement range.
        QInputMethodEvent capital(event->preeditString(), event->attributes());
        capital.setCommitString(folded, event->replacementStart(), event->replacementLength());
        QLineEdit::inputMethodEvent(&capital);
        event->setAccepted(capital.isAccepted());
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

} // namespace tirages::entry
