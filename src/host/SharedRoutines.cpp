/*
 * Small database and validation helpers shared by the library's screens, each running its own
 * Query. The company name, configuration value, current company and server clock are single-row
 * lookups. checkPeriod holds the date-range rules without any UI, and ValidarPeriodo adds the
 * warning and the focus move on top of it. CarregarParametrosSessao reads the host's session rows
 * and then deletes them.
 */
#include "host/SharedRoutines.h"

#include "db/Query.h"
#include "ui/Dialogs.h"

#include <QWidget>

using kobri::db::Query;

QString GetNomeEmpresa(double codigoEmpresa)
{
    if (codigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    Query q;
    q.setSqlText(QStringLiteral("select RAZAO_SOCIAL NOME from KOBRI_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q.setFloat(QStringLiteral("empresa"), codigoEmpresa);
    q.open();
    QString name = q.fieldByName(QStringLiteral("NOME")).asString();
    // Only ASCII a to z are raised, so accented letters stay as they are: "Ação" becomes "AçãO".
    for (QChar& c : name) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return name;
}

QVariant GetValorConfig(const QString& coluna)
{
    Query q;
    // Unlike the other helpers, this one names the data_base database explicitly.
    q.setDatabaseName(QStringLiteral("data_base"));
    q.setSqlText(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM KOBRI.CONFIG_KOBRI"));
    q.open();
    if (q.isEmpty())
        return {};
    return q.fieldByName(coluna).asVariant();
}

QVariant GetEmpresaAtual()
{
    Query q;
    q.setSqlText(QStringLiteral("select KOBRI.PKG_KOBRI.Get_Empresa EMPRESA from dual"));
    q.open();
    return QVariant(int(q.fieldByName(QStringLiteral("EMPRESA")).asInteger()));
}

double GetDataHoraServidor()
{
    Query q;
    q.setSqlText(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    q.open();
    return q.fieldByName(QStringLiteral("Data")).asDateTime();
}

std::optional<PeriodProblem> checkPeriod(double dataInicial, double dataFinal)
{
    using Field = PeriodProblem::Field;
    // Missing dates are checked first, the initial date before the final one. Equal dates pass:
    // 45000 and 45000 return nullopt.
    if (dataInicial <= 0)
        return PeriodProblem{QStringLiteral("ATENÇÃO: É necessário informar a data inicial."), Field::Initial};
    if (dataFinal <= 0)
        return PeriodProblem{QStringLiteral("ATENÇÃO: É necessário informar a data final."), Field::Final};
    if (dataFinal >= dataInicial)
        return std::nullopt;
    // A reversed range sends the focus back to the initial date.
    return PeriodProblem{QStringLiteral("ATENÇÃO: A data final deve ser maior ou igual a data inicial."),
                         Field::Initial};
}

bool ValidarPeriodo(QWidget* editorInicial, QWidget* editorFinal, double dataInicial, double dataFinal)
{
    const std::optional<PeriodProblem> problem = checkPeriod(dataInicial, dataFinal);
    if (!problem)
        return true;
    kobri::ui::messageDlg(problem->message, kobri::ui::MsgKind::Warning, kobri::ui::mbOK);
    QWidget* editor = problem->field == PeriodProblem::Field::Initial ? editorInicial : editorFinal;
    // A null editor is skipped, so callers may validate without any widgets.
    if (editor)
        editor->setFocus();
    return false;
}

QString CarregarParametrosSessao()
{
    Query q;
    q.setSqlText(QStringLiteral("select * from kobri.kobri_session where name like '*BDE*%' order by n_value"));
    q.open();
    QString lines;
    // Rows come ordered by n_value, and each name loses every *BDE* marker: the name *BDE*USER
    // NAME with c_value abc gives "USER NAME=abc\r\n".
    for (q.first(); !q.eof(); q.next()) {
        const QString name = q.fieldByName(QStringLiteral("name")).asString().remove(QStringLiteral("*BDE*"));
        lines += name + u'=' + q.fieldByName(QStringLiteral("c_value")).asString() + QStringLiteral("\r\n");
    }
    // The rows are deleted after being read, so a second call finds none and returns an empty
    // string.
    q.setSqlText(QStringLiteral("delete kobri.kobri_session where name like '*BDE*%'"));
    q.execSql();
    return lines;
}
