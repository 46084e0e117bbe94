/*
 * Checks three data-aware controls against a small EMPRESA table. DateEdit maps typed dates to OLE
 * date values; LookupCombo lists the records of a DataSource and stands for the key of the chosen
 * one; DBText shows one field of the current record. The fixture builds the table, points a Query
 * and its DataSource at it, and shows an active window so focus, key and mouse input reach the
 * controls. The controls follow the dataset: their contents appear on open, change with the
 * current record and clear on close.
 */
#include "QtPrinters.h"
#include "TestDatabase.h"
#include "UserInput.h"
#include "db/DataSource.h"
#include "db/DateTime.h"
#include "db/Query.h"
#include "ui/controls/DBText.h"
#include "ui/controls/DateEdit.h"
#include "ui/controls/LookupCombo.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace kobri::ui;

namespace
{

class DataControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Two records with keys 1 and 2. The lookup and display tests rely on this order and on
        // these values.
        db.exec(QStringLiteral("CREATE TABLE EMPRESA (CODIGO_EMPRESA INTEGER, RAZAO_SOCIAL TEXT, CAPITAL REAL);"
                               "INSERT INTO EMPRESA VALUES (1, 'KOBRI ALIMENTOS', 1500000);"
                               "INSERT INTO EMPRESA VALUES (2, 'FRIGORIFICO SUL', 250000.5)"));
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.setSql({QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, CAPITAL FROM EMPRESA ORDER BY 1")});
        source.setDataset(&query);
        window.show();
        QApplication::setActiveWindow(&window);
        // Key and focus events only reach widgets in the active window, hence the wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    /// A company selector over the open list, shown with the focus and record 1 chosen.
    LookupCombo* companyCombo()
    {
        auto* combo = new LookupCombo(&window);
        combo->setKeyField(QStringLiteral("CODIGO_EMPRESA"));
        combo->setListField(QStringLiteral("RAZAO_SOCIAL"));
        combo->setListSource(&source);
        // The query is opened after the source is set, since the combo stays empty until the query
        // opens.
        query.open();
        combo->setKeyValue(1);
        combo->show();
        combo->setFocus();
        return combo;
    }

    TestDatabase db;
    kobri::db::Query query;
    kobri::db::DataSource source;
    QWidget window;
};

struct DateCase {
    const char* typed;
    QDate date; ///< invalid: no date
};

TEST_F(DataControlsTest, DateEditReadsTypedDatesAndEmptyAsNone)
{
    auto* edit = new DateEdit(&window);
    edit->show();
    // Digits are typed into the date mask. An empty or partial entry, or an impossible date such
    // as 31 February, reads as 0, meaning no date. 29 February 2024 is valid because 2024 is a
    // leap year.
    const DateCase cases[] = {
        {"31122024", QDate(2024, 12, 31)},
        {"01011900", QDate(1900, 1, 1)},
        {"", QDate()},
        {"3112", QDate()},
        {"31022024", QDate()},
        {"29022024", QDate(2024, 2, 29)},
    };
    for (const DateCase& c : cases) {
        edit->clear();
        edit->setFocus();
        // Clearing the field and placing the cursor at 0 makes each case start from an empty mask.
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        const double expected = c.date.isValid() ? kobri::db::toOleDate(c.date) : 0;
        EXPECT_DOUBLE_EQ(edit->value(), expected) << c.typed;
    }
    // A value that carries a time of day shows only the date, and reading it back drops the 15:30.
    edit->setValue(kobri::db::toOleDate(QDateTime(QDate(2025, 3, 7), QTime(15, 30))));
    EXPECT_EQ(edit->text(), QStringLiteral("07/03/2025"));
    EXPECT_DOUBLE_EQ(edit->value(), kobri::db::toOleDate(QDate(2025, 3, 7)));
    edit->setValue(0);
    EXPECT_DOUBLE_EQ(edit->value(), 0);
}

TEST_F(DataControlsTest, DateEditCanKeepItsTextUnselectedOnEntry)
{
    auto* first = new DateEdit(&window);
    auto* second = new DateEdit(&window);
    first->show();
    second->show();
    // With select-on-entry off, tabbing in leaves the text unselected, and entered still fires
    // once.
    second->setSelectOnEntry(false);
    second->setValue(kobri::db::toOleDate(QDate(2025, 1, 2)));
    first->setFocus();
    QSignalSpy entered(second, &DateEdit::entered);
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_TRUE(second->hasFocus());
    EXPECT_FALSE(second->hasSelectedText());
    EXPECT_EQ(entered.count(), 1);
}

TEST_F(DataControlsTest, LookupComboStandsForTheKeyOfTheChosenRecord)
{
    auto* combo = new LookupCombo(&window);
    combo->setKeyField(QStringLiteral("CODIGO_EMPRESA"));
    combo->setListField(QStringLiteral("RAZAO_SOCIAL"));
    combo->setListSource(&source);
    // While the query is closed the list is empty.
    EXPECT_EQ(combo->count(), 0);
    query.open();
    ASSERT_EQ(combo->count(), 2);
    // A double key finds the record whose integer key is 2.
    combo->setKeyValue(2.0);
    EXPECT_EQ(combo->currentText(), QStringLiteral("FRIGORIFICO SUL"));
    EXPECT_EQ(combo->keyValue().toLongLong(), 2);
    // reopening keeps the chosen key
    query.close();
    query.open();
    EXPECT_EQ(combo->currentText(), QStringLiteral("FRIGORIFICO SUL"));
    // a key no record has is kept, with no text shown
    combo->setKeyValue(99);
    EXPECT_EQ(combo->currentText(), QString());
    EXPECT_EQ(combo->keyValue().toInt(), 99);
    query.close();
    query.open();
    EXPECT_EQ(combo->keyValue().toInt(), 99);
}

TEST_F(DataControlsTest, LookupComboSignalsEveryCloseUpWithTheKeyChosenInTheList)
{
    LookupCombo* combo = companyCombo();
    QList<int> keysAtCloseUp;
    QObject::connect(combo, &LookupCombo::closeUp, [&] { keysAtCloseUp << combo->keyValue().toInt(); });

    // clickListEntry picks row 1 from the popup, which is record 2. closeUp then reports the new
    // key.
    clickListEntry(combo, 1);
    QApplication::processEvents();
    EXPECT_EQ(keysAtCloseUp, QList<int>({2}));

    QTest::mouseClick(combo, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(combo->view()->window()));
    // Up highlights another entry, but Escape cancels it, so the second closeUp still reports key
    // 2.
    QTest::keyClick(combo->view(), Qt::Key_Up);
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(keysAtCloseUp, QList<int>({2, 2}));
}

TEST_F(DataControlsTest, LookupComboSignalsAChoiceMadeWithoutTheList)
{
    LookupCombo* combo = companyCombo();
    QList<int> keysChosen;
    QObject::connect(combo, &LookupCombo::chosenInPlace, [&] { keysChosen << combo->keyValue().toInt(); });
    QSignalSpy closed(combo, &LookupCombo::closeUp);

    // Down moves from record 1 to 2, the wheel step returns to 1, and typing F jumps to
    // FRIGORIFICO SUL, key 2. Each of these user choices emits chosenInPlace and none emits
    // closeUp; setKeyValue from code emits nothing.
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down); // already on the last record: nothing chosen
    turnWheel(combo, 1);
    QTest::keyClicks(combo, QStringLiteral("F"));
    combo->setKeyValue(1); // not the user's choice
    QApplication::processEvents();

    EXPECT_EQ(keysChosen, QList<int>({2, 1, 2}));
    EXPECT_EQ(closed.count(), 0);
}

TEST_F(DataControlsTest, DBTextShowsTheFieldOfTheCurrentRecord)
{
    auto* text = new DBText(&window);
    text->setDataField(QStringLiteral("CAPITAL"));
    text->setDataSource(&source);
    EXPECT_EQ(text->text(), QString());
    query.open();
    // The format prints Brazilian separators, so 250000.5 shows as 250.000,50.
    query.setDisplayFormat(QStringLiteral("CAPITAL"), QStringLiteral("#,###,###,##0.00"));
    query.next();
    EXPECT_EQ(text->text(), QStringLiteral("250.000,50"));
    // Changing the field value updates the text at once, without moving the record.
    query.setFieldValue(QStringLiteral("CAPITAL"), 7.25);
    EXPECT_EQ(text->text(), QStringLiteral("7,25"));
    query.close();
    // Closing the query empties the text.
    EXPECT_EQ(text->text(), QString());
}

} // namespace
