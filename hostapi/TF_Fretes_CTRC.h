#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QLayout;

namespace kobri::db
{
class DataSource;
class Query;
} // namespace kobri::db

namespace kobri::textprint
{
class TextPrinter;
}

namespace kobri::ui
{
class DataGrid;
class DateEdit;
class LookupCombo;
} // namespace kobri::ui

/**
 * @brief The host's list of road freight bills (CTRC), shared by the host and the plug-in.
 *
 * The plug-in's print exports work on the live form through these public components: the freight query and
 * its grid (multi-row selection), the print component, the rural-property query and the filter controls.
 * Every query runs on the database "Data_Base".
 */
class TF_Fretes_CTRC : public QWidget
{
public:
    explicit TF_Fretes_CTRC(QWidget* parent = nullptr);
    ~TF_Fretes_CTRC() override;

    kobri::db::Query* Q_Fretes;
    kobri::db::DataSource* DS_Fretes;
    kobri::ui::DataGrid* DBGrid1;
    kobri::textprint::TextPrinter* RDprint1;
    kobri::db::Query* Q_PropriedadeRural;
    kobri::db::Query* Q_Empresas;
    kobri::db::DataSource* DS_Empresas;
    kobri::ui::LookupCombo* DBLookupComboBox1;
    QCheckBox* cbPendentes;
    QCheckBox* cbImpressos;
    QCheckBox* cbCancelados;
    kobri::ui::DateEdit* AdrockDateTimeEdit1;
    kobri::ui::DateEdit* AdrockDateTimeEdit2;

    /// Opens the company list of the lookup, chooses the company given and refreshes the bills.
    /// @throws kobri::db::DbError
    void abrir(int empresa);

    /// Reopens Q_Fretes with the company, status boxes and period of the filter controls. @throws kobri::db::DbError
    void AtualizaFretes();

    /// The text with every carriage return and line feed within its trimmed length turned into one blank each.
    static QString TrocaQuebraLinha(const QString& texto);

    /// The text without leading and trailing blanks and control characters.
    static QString trimControl(const QString& texto);

private:
    void buildQueries();
    QLayout* buildFilters();
    void buildGrid();
    void setupPrinter();
};
