#include "qt/number_field.h"

#include "window/split_fields.h"
#include "window/window_layout.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

namespace qytxt::qt {
namespace {

bool isTypable(QChar c)
{
    return window::isNumberFieldCharacter(c.unicode());
}

// Every change of the text passes here: a paste (keys, context menu, middle button) or a drop keeps
// only what typing would have let through.
class TypableCharacters : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override
    {
        const QString kept = typable(input);
        if (kept != input) {
            pos = static_cast<int>(typable(input.left(pos)).size());
            input = kept;
        }
        return Acceptable;
    }

private:
    static QString typable(const QString& text)
    {
        return QString::fromStdU32String(window::numberFieldCharactersOf(text.toStdU32String()));
    }
};

QToolButton* makeArrow(Qt::ArrowType type, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(type);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return button;
}

} // namespace

NumberField::NumberField(QWidget* parent) : QLineEdit(parent), m_arrows(new QWidget(parent))
{
    setAlignment(Qt::AlignCenter);
    setValidator(new TypableCharacters(this));
    auto* layout = new QVBoxLayout(m_arrows);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* up = makeArrow(Qt::UpArrow, m_arrows);
    auto* down = makeArrow(Qt::DownArrow, m_arrows);
    up->setObjectName(QStringLiteral("up"));
    down->setObjectName(QStringLiteral("down"));
    layout->addWidget(up);
    layout->addWidget(down);
    connect(up, &QToolButton::clicked, this, [this] { emit stepped(+1); });
    connect(down, &QToolButton::clicked, this, [this] { emit stepped(-1); });
}

void NumberField::place(const QRect& field)
{
    setGeometry(field);
    m_arrows->setGeometry(field.right() + 1, field.y(), window::kArrowsWidth, field.height());
}

void NumberField::keyPressEvent(QKeyEvent* event)
{
    // Typed characters are filtered; control keys and shortcuts (no printable text, or with Ctrl)
    // pass through unchanged.
    const QString typed = event->text();
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!shortcut && !typed.isEmpty() && typed.at(0).isPrint() && !std::all_of(typed.begin(), typed.end(), isTypable)) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumberField::inputMethodEvent(QInputMethodEvent* event)
{
    // Committed text passes the filter of typed keys; the composition shown meanwhile is left alone.
    QString kept;
    for (const QChar c : event->commitString()) {
        if (isTypable(c))
            kept += c;
    }
    if (kept == event->commitString()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
}

void NumberField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // The context menu takes the focus only while it is open; the caret is still in the field.
    if (event->reason() != Qt::PopupFocusReason)
        emit focusLost();
}

void NumberField::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        m_arrows->setEnabled(isEnabled());
    QLineEdit::changeEvent(event);
}

} // namespace qytxt::qt
