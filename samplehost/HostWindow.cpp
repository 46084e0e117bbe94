#include "HostWindow.h"

#include "FretesCtrcScreen.h"
#include "PluginLibrary.h"
#include "core/Error.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "forms/TF_PesquisaGlobal5Report.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
void searchCarrier(QWidget* parent)
{
    TF_PesquisaGlobal5 dialog(parent);
    const QVariant code = dialog.Open(
        QStringLiteral("SELECT SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CIDADE, UF FROM KOBRI_VEN.TRANSPORTADORA"), 1,
        2, 3, TF_PesquisaGlobal5::pgWordSearch, QStringLiteral("RAZAO_SOCIAL"));
    if (!code.isNull())
        QMessageBox::information(parent, QStringLiteral("Transportadora"),
                                 QStringLiteral("Código: ") + code.toString());
}

void selectCarriers(QWidget* parent)
{
    TF_PesquisaGlobal5Report dialog(parent);
    // A carrier that issues freight bills counts as active in this demonstration.
    dialog.parametrosPesquisa.Sql = QStringLiteral(
        "SELECT 0 SEL, SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CIDADE, UF, "
        "nvl(GERAR_CONHECIMENTO_TRANSPORTE, 0) ATIVO FROM KOBRI_VEN.TRANSPORTADORA ORDER BY RAZAO_SOCIAL");
    dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
    const std::optional<QStringList> codes = dialog.Open();
    if (!codes)
        return;
    const QString text = codes->isEmpty() ? QStringLiteral("Nenhuma transportadora marcada.")
                                          : QStringLiteral("Códigos: ") + codes->join(QStringLiteral(", "));
    QMessageBox::information(parent, QStringLiteral("Transportadoras"), text);
}
} // namespace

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
    addEntry(QStringLiteral("consultaModal"), QStringLiteral("Consulta de cargas expedidas"),
             [this] { m_plugin.Ex_F_ConsultaCargasExpedidas(0, 1); });
    addEntry(QStringLiteral("consultaNaoModal"), QStringLiteral("Consulta de cargas expedidas (sem esperar)"),
             [this] { m_plugin.Ex_F_ConsultaCargasExpedidas(0, 0); });
    addEntry(QStringLiteral("fretesCtrc"), QStringLiteral("Fretes CTRC"), [this] {
        FretesCtrcScreen screen(m_plugin, [this](const std::function<void()>& action) { call(action); }, this);
        screen.exec();
    });
    // The search dialogs have no export: these demo entries make their own instances from the library's code,
    // which is why kobri-host links kobricore. Their queries run on "Data_Base", the plug-in's database
    // component attached in DBSync, which the shared platform library finds by name.
    addEntry(QStringLiteral("pesquisaTransportadora"), QStringLiteral("Pesquisa de transportadoras"),
             [this] { searchCarrier(this); });
    addEntry(QStringLiteral("selecaoTransportadoras"), QStringLiteral("Seleção de transportadoras"),
             [this] { selectCarriers(this); });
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
