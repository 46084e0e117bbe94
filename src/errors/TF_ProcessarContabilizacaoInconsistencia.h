#pragma once

#include "forms/TF_Single_Form5.h"

#include <memory>

class QToolButton;

namespace kobri::db {
class DataSource;
class Query;
} // namespace kobri::db

namespace kobri::grid {
class BandedTableView;
}

namespace kobri::report {
class QueryPipeline;
class Report;
} // namespace kobri::report

/**
 * @brief The accounting inconsistencies recorded for a failed online posting: a grid of them and their
 * printed report. The screen writes nothing.
 *
 * Q_Inconsistencia opens while the screen is created; a database error there, or while reading the company
 * and the server date, makes the creation fail.
 */
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QWidget* ToolButton1;
    QToolButton* B_Imprime;
    kobri::db::Query* Q_Inconsistencia;
    kobri::db::DataSource* DS_Inconsistencia;
    kobri::grid::BandedTableView* cxGrid1;
    kobri::report::Report* Relatorio;
    std::unique_ptr<kobri::report::QueryPipeline> Q_Relatorio;

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    /// Base creation steps, then the company and the period of the report header.
    void FormCreate(QObject* sender);
    void FormShow(QObject* sender) override;
    /// Prints every inconsistency on the default printer.
    void B_ImprimeClick(QObject* sender);
    void RelatorioBeforePrint(QObject* sender);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void createToolBar();
    void createQuery();
    void createGrid();
    void createReport();
    void fitDescriptionColumn();
};

extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;
