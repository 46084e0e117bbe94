#pragma once

#include "FixtureDatabase.h"
#include "db/DataSource.h"
#include "db/Query.h"

#include "QtPrinters.h"

#include <QFileInfo>
#include <memory>

namespace kobri::grid
{
class BandedTableView;
struct GridColumn;
}

/**
 * A SQLite file with the table CARGA (loads with nulls, negatives, a date with time and accented names),
 * attached as "Data_Base" (FixtureDatabase), a query over it and a banded grid in the layout of the loads screen: bands
 * "Romaneio" and "Carga", a hidden column, footer sums and a count.
 */
class GridFixture
{
public:
    GridFixture();
    ~GridFixture();

    /// Runs SQLite statements directly on the file.
    void exec(const QString& statements) { m_database.exec(statements); }
    /// Opens the query on "SELECT * FROM CARGA ORDER BY SEQ".
    void open();
    /// A grid over the query with the fixture's bands and columns.
    std::unique_ptr<kobri::grid::BandedTableView> makeGrid();
    /// A tick-box column over the field SEL, for a grid to add.
    static kobri::grid::GridColumn selectionColumn();

    /// The folder of the fixture's database file, where the tests write their files too.
    QString dir() const { return QFileInfo(m_database.path()).path(); }
    kobri::db::Query query;
    kobri::db::DataSource source;

private:
    FixtureDatabase m_database;
};

/// Column indexes of the fixture grid.
enum FixtureColumn { ColSeq, ColData, ColNome, ColInterno, ColPeso, ColValor, ColPerc, ColCount };
