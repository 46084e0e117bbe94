// The two print exports of the built plug-in, called as the host calls them: with the address of its form variable.
#include "FreightFixture.h"
#include "db/DbError.h"
#include "textprint/TextPrinter.h"

#include <cstdint>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {
// The dlsym result is cast to the export's function type. A missing symbol gives null, which the
// test checks before any call.
template <class F> F resolve(void* library, const char* name)
{
    return reinterpret_cast<F>(dlsym(library, name));
}

// Text is returned only when exactly one item sits at that position. An empty or doubled position
// gives an empty string, so the comparison fails.
QString textAt(const QJsonArray& pages, int page, int line, int column)
{
    const auto at = FreightFixture::itemsAt(pages, page, line, column);
    return at.size() == 1 ? at[0].text : QString();
}
} // namespace

TEST(PrintExports, PrintTheSelectedBillsOfTheHostsFormAndRaiseErrorsToTheHost)
{
    // This fixture has no database of its own. The plug-in reaches the fixture's data only through
    // the handle passed to DBSync.
    FreightFixture fixture(false);
    fixture.addBill(1234);
    fixture.addBill(1235, {{"QUEMPAGA", 1}});
    void* library = dlopen(KOBRIPATCH_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    using PrintExport = void (*)(void*);
    const auto dbSync = resolve<void (*)(std::int32_t, std::uintptr_t, std::int32_t)>(library, "DBSync");
    const auto dastrine = resolve<PrintExport>(library, "ex_Impressao_Frete_CTRC_Dastrine");
    const auto quorvel = resolve<PrintExport>(library, "ex_impressao_frete_ctrc_quorvel");
    const auto libExit = resolve<void (*)()>(library, "LibExit");
    ASSERT_TRUE(dbSync && dastrine && quorvel && libExit);
    // DBSync must run before the print exports, because it hands the fixture's handle to the
    // plug-in.
    dbSync(0, fixture.handle(), 0);

    fixture.openForm();
    fixture.select({1234, 1235});
    // Each export takes the address of this pointer variable, as the host passes the address of
    // its form variable.
    TF_Fretes_CTRC* F_Fretes_CTRC = fixture.form();

    fixture.printToJson();
    dastrine(&F_Fretes_CTRC);
    QJsonArray pages = fixture.readPages();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(textAt(pages, 0, 3, 120), "001234");
    EXPECT_EQ(textAt(pages, 1, 3, 120), "001235");
    // Each layout sets its own page length: 36 lines here, 48 for quorvel.
    EXPECT_EQ(F_Fretes_CTRC->RDprint1->settings().lines, 36);

    fixture.select({1234, 1235}); // the refresh reopened the list
    fixture.printToJson();
    quorvel(&F_Fretes_CTRC);
    pages = fixture.readPages();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(textAt(pages, 0, 24, 12), "X");
    EXPECT_EQ(textAt(pages, 1, 24, 24), "X");
    EXPECT_EQ(F_Fretes_CTRC->RDprint1->settings().lines, 48);

    fixture.select({1234});
    // Without the collection kinds table, the print fails. The DbError reaches the caller, and the
    // first page has no printed items.
    fixture.exec("DROP TABLE KOBRI_FIN__ESPECIE_COBRANCA");
    fixture.printToJson();
    EXPECT_THROW(dastrine(&F_Fretes_CTRC), kobri::db::DbError);
    EXPECT_TRUE(FreightFixture::items(fixture.readPages(), 0).empty());
    // LibExit is called only after the last export call.
    libExit();
}
