#pragma once

#include "entry/wrappingbox.h"

namespace tirages::entry {

// A box that holds what is typed in the lists' spelling, on one line while the
// player types and on two once several words are too long for one: the
// letters a to z become capitals, an accented letter (a key of a French
// keyboard, or a dead key and a letter) its capital without accent. Pasted
// text goes in unchanged. Every key is announced before the box handles it.
class AnswerBox : public WrappingBox {
    Q_OBJECT

public:
    explicit AnswerBox(QWidget* parent = nullptr);

signals:
    void keyDown(int key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
};

} // namespace tirages::entry
