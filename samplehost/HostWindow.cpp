/*
 * Builds the sample host's main window: a label with the database path and one button per plug-in
 * feature. Each button runs its action through call(), which shows any std::exception in a
 * critical box and returns, so a failing export leaves the window open.
 */
#include "HostWindow.h"

#include "FretesCtrcScreen.h"
#include "PluginLibrary.h"
#include "core/Error.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

HostWindow::HostWindow(PluginLibrary& plugin, const QString& databasePath) : m_plugin(plugin)
{
    setObjectName(QStringLiteral("HostWindow"));
    setWindowTitle(QStringLiteral("Kobri — Gestão Empresarial"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(new QLabel(QStringLiteral("Banco de dados: %1").arg(databasePath), central));
    const auto addEntry = [&](const QString& objectName, const QString& caption, std::function<void()> action) {
        auto* button = new QPushButton(caption, central);
        button->setObjectName(objectName);
        connect(button, &QPushButton::clicked, this, [this, action] { call(action); });
        layout->addWidget(button);
    };
    // The two consultation entries differ only in the second argument: 1 for the one that waits, 0
    // for the one that does not.
    addEntry(QStringLiteral("consultaModal"), QStringLiteral("Consulta de cargas expedidas"),
             [this] { m_plugin.Ex_F_ConsultaCargasExpedidas(0, 1); });
    addEntry(QStringLiteral("consultaNaoModal"), QStringLiteral("Consulta de cargas expedidas (sem esperar)"),
             [this] { m_plugin.Ex_F_ConsultaCargasExpedidas(0, 0); });
    addEntry(QStringLiteral("fretesCtrc"), QStringLiteral("Fretes CTRC"), [this] {
        // The screen is local and modal: exec() blocks until it closes, and its errors come back
        // to this window's call().
        FretesCtrcScreen screen(m_plugin, [this](const std::function<void()>& action) { call(action); }, this);
        screen.exec();
    });
    layout->addStretch();
    setCentralWidget(central);
    resize(520, 320);
}

void HostWindow::call(const std::function<void()>& exportCall)
{
    try {
        exportCall();
    } catch (const std::exception& e) {
        QMessageBox::critical(this, QStringLiteral("Erro"), kobri::messageOf(e));
    }
}
