/*
 * Implements the error dialog. The constructor places fixed-size widgets over painted artwork and
 * wires OK, copy and close. Translate sends "CTB_ONLINE" messages to the accounting path. For any
 * other message it keeps the raw text in sMensagemTecnica, asks the database for a readable text
 * and falls back to readableMessage when the database returns the message unchanged, then runs the
 * dialog modally. The context menu copies technicalReport, which combines the shown text and the
 * technical text.
 */
#include "errors/TF_Erro.h"

#include "core/Error.h"
#include "core/ReadableMessage.h"
#include "db/Query.h"
#include "errors/AccountingPath.h"
#include "errors/ErrorArtwork.h"
#include "ui/Application.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {
QFont sansSerif8(bool bold = false)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    font.setBold(bold);
    return font;
}

/// The readable text the database keeps for @p message (kobri.pkg_erro.mensagem_erro); the message itself where it
/// keeps none. @throws db::DbError when the database cannot answer.
QString databaseText(QObject* owner, const QString& message)
{
    kobri::db::Query q(owner);
    q.setSqlText(QStringLiteral("select kobri.pkg_erro.mensagem_erro(:1) mensagem from dual"));
    // Binds the raw message to the :1 placeholder.
    q.setText(QStringLiteral("1"), message);
    q.open();
    return q.fieldByName(QStringLiteral("mensagem")).asString();
}

} // namespace

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    setFixedSize(479, 208);
    setFont(sansSerif8());
    setStyleSheet(QStringLiteral("TF_Erro { background: white; }"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 479, 209);
    Image1->setPixmap(errorBackground(QSize(479, 209)));

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(164, 14, 53, 57);
    Image2->setPixmap(exclamationDisc(QSize(48, 49)));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFont(sansSerif8());
    Memo1->setStyleSheet(QStringLiteral("color: navy; background: transparent;"));
    // A custom policy makes a right-click in the memo open PopupMenu1 instead of the edit's
    // standard menu.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(270, 169, 100, 25);
    SpeedButton1->setText(QStringLiteral("&OK"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setFont(sansSerif8(true));
    SpeedButton1->setStyleSheet(QStringLiteral("color: navy;"));
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    kobri::ui::bind(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(SpeedButton1); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* copy = PopupMenu1->addAction(QStringLiteral("Copiar informações técnicas"));
    kobri::ui::bind(copy, &QAction::triggered, this, [this] { Copiarinformaestcnicas1Click(this); });
    QAction* close = PopupMenu1->addAction(QStringLiteral("Fechar"));
    // Adding the action to Memo1 with a widget-with-children context makes Return or Enter close
    // the dialog while the memo has focus.
    close->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    close->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    Memo1->addAction(close);
    kobri::ui::bind(close, &QAction::triggered, this, [this] { SpeedButton1Click(this); });
    kobri::ui::bind(Memo1, &QWidget::customContextMenuRequested, this,
                    [this](const QPoint& at) { PopupMenu1->exec(Memo1->mapToGlobal(at)); });
}

void TF_Erro::Translate(QObject*, const std::exception& E)
{
    const QString message = kobri::messageOf(E);
    // This test comes first, so for these errors the dialog is never shown and sMensagemTecnica is
    // left unchanged.
    if (message.contains(QLatin1String("CTB_ONLINE"))) {
        ProcessarContabilizacaoOnline(E);
        return;
    }
    sMensagemTecnica = message;
    // If the database query throws, the exception leaves Translate before anything is shown.
    QString readable = databaseText(this, message);
    // An unchanged answer means the database keeps no text for this message.
    if (readable == message)
        readable = kobri::readableMessage(message);
    // CR LF becomes LF, so technicalReport can split the memo on '\n' and add CR LF back
    // uniformly.
    Memo1->setPlainText(readable.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    Memo1->setFocus();
    exec();
}

void TF_Erro::SpeedButton1Click(QObject*)
{
    done(QDialog::Accepted);
}

QString TF_Erro::technicalReport() const
{
    QStringList lines = {QStringLiteral("****** Mensagem Exibida ******")};
    // Every line of the shown text becomes its own report line.
    lines << Memo1->toPlainText().split(u'\n');
    lines << QString() << QStringLiteral("****** Mensagem Técnica ******") << sMensagemTecnica;
    QString text;
    // Every line, the last one included, ends in CR LF.
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject*)
{
    QGuiApplication::clipboard()->setText(technicalReport());
}
