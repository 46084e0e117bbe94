/*
 * Builds the freight-bill form in code. The constructor creates the queries and data sources
 * first, then the printer, then the filter row and the grid. The lookup and the grid bind to data
 * sources that already exist. Nothing is read from the database until abrir: it reopens the
 * company list, picks the company and calls AtualizaFretes. AtualizaFretes reopens the bill query
 * with the filter controls' values as parameters. The two static helpers clean text: trimControl
 * cuts blanks and control characters at both ends, and TrocaQuebraLinha blanks out line breaks.
 */
#include "TF_Fretes_CTRC.h"

#include "FretesCtrcStatements.h"
#include "db/DataSource.h"
#include "db/DateTime.h"
#include "db/Query.h"
#include "textprint/TextPrinter.h"
#include "ui/controls/DataGrid.h"
#include "ui/controls/DateEdit.h"
#include "ui/controls/LookupCombo.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace
{
// Every query this form creates runs on this connection name.
constexpr QLatin1String kDatabase("Data_Base");

// The query is parented to owner, so it is deleted along with the form.
kobri::db::Query* newQuery(QObject* owner, const QString& objectName, const QStringList& lines)
{
    auto* query = new kobri::db::Query(owner);
    query->setObjectName(objectName);
    query->setDatabaseName(kDatabase);
    query->setSql(lines);
    return query;
}

QCheckBox* newCheckBox(QWidget* owner, const QString& objectName, const QString& caption, bool checked)
{
    auto* box = new QCheckBox(caption, owner);
    box->setObjectName(objectName);
    box->setChecked(checked);
    return box;
}

kobri::ui::DateEdit* newDateEdit(QWidget* owner, const QString& objectName, const QDate& date)
{
    auto* edit = new kobri::ui::DateEdit(owner);
    edit->setObjectName(objectName);
    // setValue takes what toOleDate makes of the QDate, the same kind of value that value() later
    // hands to setDateTime in AtualizaFretes.
    edit->setValue(kobri::db::toOleDate(date));
    return edit;
}

QString statusParam(const QCheckBox* box, const QString& status)
{
    // An unchecked box binds a single blank instead of its status letter, so each status parameter
    // is always set.
    return box->isChecked() ? status : QStringLiteral(" ");
}

bool isBlankOrControl(QChar c)
{
    // Every code point up to 0x20 counts: the space and all C0 control characters such as tab, CR
    // and LF.
    return c.unicode() <= 0x20;
}
} // namespace

TF_Fretes_CTRC::TF_Fretes_CTRC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("F_Fretes_CTRC"));
    setWindowTitle(QStringLiteral("Fretes - CTRC"));
    // Queries come first because buildFilters and buildGrid hand DS_Empresas and DS_Fretes to
    // their controls; in another order those pointers would still be unset.
    buildQueries();
    setupPrinter();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buildFilters());
    buildGrid();
    layout->addWidget(DBGrid1, 1);
}

TF_Fretes_CTRC::~TF_Fretes_CTRC() = default;

void TF_Fretes_CTRC::buildQueries()
{
    Q_Fretes = newQuery(this, QStringLiteral("Q_Fretes"), fretesctrc::freightListStatement());
    // VALOR_TOTAL is shown with thousands grouping and exactly two decimals.
    Q_Fretes->setDisplayFormat(QStringLiteral("VALOR_TOTAL"), QStringLiteral("#,##0.00"));
    DS_Fretes = new kobri::db::DataSource(Q_Fretes, this);
    // Q_PropriedadeRural gets no data source, and this form never opens it.
    Q_PropriedadeRural = newQuery(this, QStringLiteral("Q_PropriedadeRural"), fretesctrc::ruralPropertyStatement());
    Q_Empresas = newQuery(this, QStringLiteral("Q_Empresas"), fretesctrc::companyListStatement());
    DS_Empresas = new kobri::db::DataSource(Q_Empresas, this);
}

QLayout* TF_Fretes_CTRC::buildFilters()
{
    DBLookupComboBox1 = new kobri::ui::LookupCombo(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setKeyField(QStringLiteral("CODIGO_EMPRESA"));
    DBLookupComboBox1->setListField(QStringLiteral("RAZAO_SOCIAL"));
    DBLookupComboBox1->setListSource(DS_Empresas);
    cbPendentes = newCheckBox(this, QStringLiteral("cbPendentes"), QStringLiteral("Pendentes"), true);
    cbImpressos = newCheckBox(this, QStringLiteral("cbImpressos"), QStringLiteral("Impressos"), false);
    cbCancelados = newCheckBox(this, QStringLiteral("cbCancelados"), QStringLiteral("Cancelados"), false);
    // The period defaults to the first day of the current month through today, e.g. on the 17th of
    // a month it runs from the 1st to the 17th.
    const QDate today = QDate::currentDate();
    AdrockDateTimeEdit1 =
        newDateEdit(this, QStringLiteral("AdrockDateTimeEdit1"), QDate(today.year(), today.month(), 1));
    AdrockDateTimeEdit2 = newDateEdit(this, QStringLiteral("AdrockDateTimeEdit2"), today);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Empresa"), this));
    filters->addWidget(DBLookupComboBox1, 1);
    filters->addWidget(new QLabel(QStringLiteral("Período"), this));
    filters->addWidget(AdrockDateTimeEdit1);
    filters->addWidget(new QLabel(QStringLiteral("a"), this));
    filters->addWidget(AdrockDateTimeEdit2);
    filters->addWidget(cbPendentes);
    filters->addWidget(cbImpressos);
    filters->addWidget(cbCancelados);
    return filters;
}

void TF_Fretes_CTRC::buildGrid()
{
    DBGrid1 = new kobri::ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setColumns({{QStringLiteral("NUMERO_CTRC"), QStringLiteral("CTRC"), 70},
                         {QStringLiteral("DATA_EMISSAO"), QStringLiteral("Emissão"), 80},
                         {QStringLiteral("SITUACAO"), QStringLiteral("Sit."), 40},
                         {QStringLiteral("NOME_REMETENTE"), QStringLiteral("Remetente"), 220},
                         {QStringLiteral("NOME_DESTINATARIO"), QStringLiteral("Destinatário"), 220},
                         {QStringLiteral("VALOR_TOTAL"), QStringLiteral("Valor Total"), 90}});
    DBGrid1->setDataSource(DS_Fretes);
    // Multi-row selection lets the print exports work on several bills at once.
    DBGrid1->setMultiSelect(true);
}

void TF_Fretes_CTRC::setupPrinter()
{
    RDprint1 = new kobri::textprint::TextPrinter(this);
    RDprint1->setObjectName(QStringLiteral("RDprint1"));
    // The settings are reached through a reference, so these assignments change the printer's own
    // settings object.
    auto& settings = RDprint1->settings();
    settings.preview = true;
    settings.previewButtons = {};
    settings.title = QStringLiteral("Emissão dos Fretes");
    settings.printerFamily = kobri::textprint::PrinterFamily::Epson;
    settings.port = QStringLiteral("LPT1");
    settings.usePrintManager = true;
    settings.accents = kobri::textprint::Accents::Transliterate;
    settings.showProgress = true;
    settings.copies = 1;
    settings.margins = {};
    settings.defaultStyle = {};
}

void TF_Fretes_CTRC::abrir(int empresa)
{
    // Closing before opening makes the company list run again on every call, even if it was
    // already open.
    Q_Empresas->close();
    Q_Empresas->open();
    DBLookupComboBox1->setKeyValue(empresa);
    AtualizaFretes();
}

void TF_Fretes_CTRC::AtualizaFretes()
{
    // The query is closed first so that the new parameter values take effect when it opens again.
    Q_Fretes->close();
    Q_Fretes->setText(QStringLiteral("Pendentes"), statusParam(cbPendentes, QStringLiteral("P")));
    Q_Fretes->setText(QStringLiteral("Impressos"), statusParam(cbImpressos, QStringLiteral("I")));
    Q_Fretes->setText(QStringLiteral("Cancelados"), statusParam(cbCancelados, QStringLiteral("C")));
    // The lookup's key is converted from its QVariant and bound as a float; an empty key gives 0.
    Q_Fretes->setFloat(QStringLiteral("Empresa"), DBLookupComboBox1->keyValue().toDouble());
    Q_Fretes->setDateTime(QStringLiteral("Data_Inicial"), AdrockDateTimeEdit1->value());
    Q_Fretes->setDateTime(QStringLiteral("Data_Final"), AdrockDateTimeEdit2->value());
    Q_Fretes->open();
}

QString TF_Fretes_CTRC::trimControl(const QString& texto)
{
    // Two indices move inward: first skips leading blanks and last skips trailing ones, stopping
    // where they meet. An empty or all-blank text gives an empty string. E.g. "\t ab \r\n" keeps
    // first 2 and last 4, giving "ab".
    qsizetype first = 0;
    qsizetype last = texto.size();
    while (first < last && isBlankOrControl(texto[first]))
        ++first;
    while (last > first && isBlankOrControl(texto[last - 1]))
        --last;
    return texto.mid(first, last - first);
}

QString TF_Fretes_CTRC::TrocaQuebraLinha(const QString& texto)
{
    QString result = texto;
    const qsizetype n = trimControl(texto).size();
    for (qsizetype p = 0; p < n; ++p) {
        // Only CR (13) and LF (10) are replaced, each by one blank in place, so the result has the
        // input's length.
        if (result[p] == QChar(13) || result[p] == QChar(10))
            result[p] = QLatin1Char(' ');
    }
    return result;
}
