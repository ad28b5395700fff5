#pragma once

#include <QLineEdit>

namespace qytxt::qt {

// A number field: centred, only the characters window::isNumberFieldCharacter lets through can be
// typed, committed by an input method, pasted or dropped, spin arrows against its right edge report
// steps.
// focusLost() follows the loss of the input focus to another control or window, not the opening of
// the context menu.
class NumberField : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberField(QWidget* parent);

    // Places the field and its arrows, which sit directly against the field's right edge.
    void place(const QRect& field);
    QWidget* arrows() const { return m_arrows; }

signals:
    void focusLost();
    // An arrow was clicked: +1 up, -1 down.
    void stepped(int direction);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* m_arrows;
};

} // namespace qytxt::qt
