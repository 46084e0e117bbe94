#pragma once

#include <QStringList>

namespace kobri::loads
{

/**
 * @brief The statements of the shipped-loads consultation, as the lines sent to the server. Each statement is
 * written here once; the screens, the command line and the tests run these lines.
 */
class LoadStatements
{
public:
    /// The load query Qr_Romaneio: one row per load, 42 columns; parameters sequencial_transportadora,
    /// data_inicial, data_final, codigo_empresa and codigo_veiculo.
    static const QStringList& qrRomaneio();
    /// The company list Q_Empresa: companies the session user may see, plus code 0 " < Todas > ".
    static const QStringList& qEmpresa();
    /// The documents of one load Qr_NotaSaida; parameter sequencial_romaneio.
    static const QStringList& qrNotaSaida();
};

} // namespace kobri::loads
