#pragma once

#include <QStringList>

/// The statements of the host's freight-bill list, in the host's Oracle dialect.
namespace fretesctrc
{

/// Q_Fretes: the bills of a company and period in the chosen statuses, parameters EMPRESA, Pendentes,
/// Impressos, Cancelados, DATA_INICIAL and DATA_FINAL; ordered by bill number, then issue date.
QStringList freightListStatement();

/// Q_PropriedadeRural: one rural property by its id (parameter Propriedade), with quoted column aliases.
QStringList ruralPropertyStatement();

/// The companies of the company lookup (CODIGO_EMPRESA, RAZAO_SOCIAL).
QStringList companyListStatement();

} // namespace fretesctrc
