/*
 * Checks the company list query's rows in order: a code 0 row for all companies, then company 1
 * from LoadFixture, then company 123, which is added here together with a user link row.
 */
#include "LoadFixture.h"

#include "loads/CompanyListQuery.h"

#include <gtest/gtest.h>

namespace
{

TEST(CompanyListQueryTest, ListsAllThenTheCompaniesTheUserMaySee)
{
    LoadFixture db;
    // Company 123 is inserted with its own link row; the expected list then shows it last, with
    // "(###)" as its prefix.
    db.insert("KOBRI_FIS__EMPRESA", {{"CODIGO_EMPRESA", 123}, {"RAZAO_SOCIAL", "Filial Cento e Vinte e Três"}});
    db.insert("KOBRI__USUARIO_EMPRESA", {{"USUARIO", "KOBRI"}, {"CODIGO_EMPRESA", 123}});
    kobri::loads::CompanyListQuery companies;
    companies.reopen();
    auto& q = companies.query();
    QStringList rows;
    for (q.first(); !q.eof(); q.next())
        rows << q.fieldByName("CODIGO_EMPRESA").asString() + u'|' + q.fieldByName("RAZAO_SOCIAL").asString();
    EXPECT_EQ(rows, QStringList({"0| < Todas > ", "1|( 01) Frigorífico Um", "123|(###) Filial Cento e Vinte e Três"}));
}

} // namespace
