#pragma once

namespace kobri::loads
{

/// The filters of the shipped-loads consultation. Codes of 0 mean "all"; dates are OLE day counts.
struct LoadFilter {
    double codigoEmpresa = 0;
    double dataInicial = 0;
    double dataFinal = 0;
    double sequencialTransportadora = 0;
    double codigoVeiculo = 0;
};

} // namespace kobri::loads
