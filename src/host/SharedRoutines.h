#pragma once

#include <QString>
#include <QVariant>
#include <optional>

class QWidget;

/// Name of a company in capitals (a to z only), "<Todas>" for 0 or less, empty when no company has the code.
QString GetNomeEmpresa(double codigoEmpresa);

/// One column of the configuration table KOBRI.CONFIG_KOBRI (first row); Null without rows or for a null value.
/// The column name is written into the statement: callers pass names fixed in their own code only.
QVariant GetValorConfig(const QString& coluna);

/// The current company of the database session (0 when the session has none).
QVariant GetEmpresaAtual();

/// The database server's clock as an OLE date-time.
double GetDataHoraServidor();

/// What is wrong with a typed date range: the warning the user reads and the date to correct.
struct PeriodProblem {
    enum class Field { Initial, Final };
    QString message;
    Field field;
};

/// Checks a typed date range (OLE date-times, 0 or less for a missing date): nothing when it is valid.
std::optional<PeriodProblem> checkPeriod(double dataInicial, double dataFinal);

/// Checks a typed date range, warning the user and moving the focus to the editor at fault (when given).
bool ValidarPeriodo(QWidget* editorInicial, QWidget* editorFinal, double dataInicial, double dataFinal);

/// Consumes the connection parameters the host left in kobri.kobri_session: NAME=VALUE lines each ending in CR LF.
QString CarregarParametrosSessao();
