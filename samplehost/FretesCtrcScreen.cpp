/*
 * Builds a dialog around the host's list form with a row of buttons. Each button action runs
 * through the Caller, so an error it raises is shown rather than escaping the slot. The form is
 * opened for the default company only after construction, once the event loop runs.
 */
#include "FretesCtrcScreen.h"

#include "PluginLibrary.h"
#include "TF_Fretes_CTRC.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
/// The company the host's session works with (its DEFAULT COMPANY).
constexpr int kDefaultCompany = 1;
} // namespace

FretesCtrcScreen::FretesCtrcScreen(PluginLibrary& plugin, Caller call, QWidget* parent)
    : QDialog(parent), m_plugin(plugin), m_call(std::move(call)), m_buttons(new QHBoxLayout)
{
    setObjectName(QStringLiteral("FretesCtrcScreen"));
    setWindowTitle(QStringLiteral("Fretes - CTRC"));
    F_Fretes_CTRC = new TF_Fretes_CTRC(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(F_Fretes_CTRC, 1);
    layout->addLayout(m_buttons);
    addButton(QStringLiteral("btAtualizar"), QStringLiteral("Atualizar"), [this] { F_Fretes_CTRC->AtualizaFretes(); });
    // The exports receive &F_Fretes_CTRC, the address of the member pointer, not the form itself.
    addButton(QStringLiteral("btDastrine"), QStringLiteral("Imprimir CTRC Dastrine"),
              [this] { m_plugin.ex_Impressao_Frete_CTRC_Dastrine(&F_Fretes_CTRC); });
    addButton(QStringLiteral("btQuorvel"), QStringLiteral("Imprimir CTRC Quorvel"),
              [this] { m_plugin.ex_impressao_frete_ctrc_quorvel(&F_Fretes_CTRC); });
    // The stretch pushes Sair to the right end. Sair closes the dialog through accept() without
    // going through the Caller.
    m_buttons->addStretch();
    auto* sair = new QPushButton(QStringLiteral("Sair"), this);
    connect(sair, &QPushButton::clicked, this, &QDialog::accept);
    m_buttons->addWidget(sair);
    resize(900, 520);
    // A zero timer defers the filling of the form until the dialog's event loop runs. Going
    // through m_call means a failure is shown.
    QTimer::singleShot(0, this, [this] { m_call([this] { F_Fretes_CTRC->abrir(kDefaultCompany); }); });
}

void FretesCtrcScreen::addButton(const QString& objectName, const QString& caption, std::function<void()> action)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(objectName);
    connect(button, &QPushButton::clicked, this, [this, action] { m_call(action); });
    m_buttons->addWidget(button);
}
