/*
 * Gives single-record screens an exit button and an Esc action that clicks it, and turns Enter
 * into a move to the next control. The constructor sets the window flags and black text, creates
 * the button and the menu action, and installs a KeyRouter. Its key preview turns each key press
 * into a character and hands it to FormKeyPress; the press is swallowed only when FormKeyPress
 * clears that character. FormCreate runs last, once components and bindings exist.
 */
#include "forms/TF_Single_Form5.h"

#include "forms/FormLook.h"
#include "ui/Application.h"
#include "ui/controls/DataGrid.h"
#include "ui/controls/KeyRouter.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>

namespace
{
// Character code 13, the one that FormKeyPress treats as Enter.
constexpr QChar CarriageReturn = QChar(13);

/// The character a key press types, Enter of either kind as carriage return.
QChar typedCharacter(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return CarriageReturn;
    // Keys that type nothing, such as arrows or modifiers, give a null character, so the preview
    // lets them pass.
    return event->text().isEmpty() ? QChar() : event->text().at(0);
}

/// The widget itself, or the scroll area whose viewport it is.
template <class T> T* controlOf(QWidget* w)
{
    if (!w)
        return nullptr;
    if (auto* control = qobject_cast<T*>(w))
        return control;
    // Covers focus on the viewport child of a text edit.
    return qobject_cast<T*>(w->parentWidget());
}

bool isMemo(QWidget* w)
{
    return controlOf<QTextEdit>(w) || controlOf<QPlainTextEdit>(w);
}
} // namespace

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);

    B_Sair = kobri::forms::createSpeedButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                             QStringLiteral("Fechar a tela"), 65);
    addToToolBar(B_Sair);
    kobri::ui::bind(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(B_Sair); });

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->addAction(QStringLiteral("&Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(Qt::Key_Escape);
    kobri::ui::bind(Sair1, &QAction::triggered, this, [this] { Sair1Click(Sair1); });

    m_keyRouter = new kobri::ui::KeyRouter(this);
    m_keyRouter->setContextMenu(this, PopupMenu3);
    m_keyRouter->setKeyPreview([this](QWidget*, QKeyEvent* event) {
        QChar key = typedCharacter(event);
        if (key.isNull())
            return false;
        FormKeyPress(this, key);
        // True only when FormKeyPress cleared the key; an Enter in a grid or memo stays uncleared
        // and reaches that control.
        return key.isNull();
    });

    FormCreate(this);
}

void TF_Single_Form5::B_SairClick(QObject*)
{
    close();
}

void TF_Single_Form5::Sair1Click(QObject*)
{
    B_Sair->click();
}

void TF_Single_Form5::FormCreate(QObject*)
{
    // Input events are excluded, so no key or click is handled before creation finishes.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TF_Single_Form5::FormKeyPress(QObject*, QChar& key)
{
    if (key != CarriageReturn)
        return;
    QWidget* focused = QApplication::focusWidget();
    if (auto* grid = controlOf<kobri::ui::DataGrid>(focused)) {
        const int next = grid->selectedIndex() + 1;
        // Wraps around: with 5 columns and column 4 selected, next is 5, so selection goes back to
        // 0.
        grid->setSelectedIndex(next < grid->columns().size() ? next : 0);
        return;
    }
    if (isMemo(focused))
        return;
    // Clearing the key makes the preview swallow the press, so the control never sees the Enter.
    key = QChar();
    focusNextChild();
}

void TF_Single_Form5::FormShow(QObject*) {}

void TF_Single_Form5::FormDestroy(QObject*) {}
