/*
 * QueryPipeline feeds ReportLayout with the rows of a db::Query, here over a SQLite table the
 * fixture creates and fills. The test checks that rows arrive in the query's order and that a date
 * and a multi-line description come out as placed items on the page.
 */
#include "report/QueryPipeline.h"
#include "FakeMeasurer.h"
#include "FixtureDatabase.h"
#include "errors/InconsistencyReport.h"
#include "LayoutHelpers.h"
#include "db/Query.h"
#include "report/ReportLayout.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace kobri;
using namespace kobri::report;
using namespace kobri::report::test;

namespace
{

// The report reads the rows of a query over a small SQLite table, in the query's order.
TEST(QueryPipeline, FeedsTheReportWithTheRowsOfAQuery)
{
    FixtureDatabase fixture;
    fixture.exec("create table INCONSISTENCIA (CODIGO_EMPRESA integer, DATA date, CHAVE integer, ESPECIE text, "
                 "DOCUMENTO text, DESCRICAO_ERRO text)");
    {
        QSqlQuery insert(fixture.connection());
        insert.prepare("insert into INCONSISTENCIA values (?, ?, ?, ?, ?, ?)");
        // The rows are inserted out of order. Sorting by date and then especie gives C1 (05/03),
        // then C2 before N2, since CT-e sorts before NF-e.
        const QVariantList rows[] = {
            {1, "2024-03-06 00:00:00", 11, "NF-e", "N2", "segunda"},
            {2, "2024-03-05 00:00:00", 12, "CT-e", "C1", "primeira\n\nlinha vazia acima"},
            {1, "2024-03-06 00:00:00", 13, "CT-e", "C2", "terceira"},
        };
        for (const QVariantList& row : rows) {
            for (int i = 0; i < row.size(); ++i)
                insert.bindValue(i, row[i]);
            ASSERT_TRUE(insert.exec());
        }
    }
    db::Query query;
    query.setSql({"select i.*", "  from inconsistencia i", "order by i.data,", "         i.especie"});
    QueryPipeline pipeline(query);
    const ReportDefinition definition = inconsistencyReport();
    const PageModel model = ReportLayout(definition, FakeMeasurer()).run(pipeline, QDate(2026, 12, 16));

    QStringList documents;
    for (const PlacedItem* item : named(model, model.pages[0], "DOCUMENTO"))
        documents << item->text;
    EXPECT_EQ(documents, QStringList({"C1", "C2", "N2"}));
    EXPECT_EQ(named(model, model.pages[0], "DATA")[0]->text, "05/03/2024");
    EXPECT_EQ(named(model, model.pages[0], "CHAVE")[1]->text, "13");
    // The three descriptions give 1 + 3 + 1 lines, with the blank line kept: five in all.
    EXPECT_EQ(named(model, model.pages[0], "DESCRICAO_ERRO").size(), 5u);
}

} // namespace
