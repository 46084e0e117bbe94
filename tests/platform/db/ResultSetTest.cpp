#include "db/ResultSet.h"

#include <QString>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using kobri::db::CellKind;
using kobri::db::ColumnInfo;
using kobri::db::FieldType;
using kobri::db::ResultSet;

namespace {

ResultSet oneColumn(FieldType type)
{
    ResultSet result;
    result.setColumns({ColumnInfo{QStringLiteral("C"), type}});
    return result;
}

void appendText(ResultSet& result, const QByteArray& text)
{
    result.appendText(0, text.constData(), int(text.size()));
    result.endRow();
}

/// Every row's text as the result reads it, null cells as "<null>".
QStringList textsOf(const ResultSet& result)
{
    QStringList texts;
    for (int row = 0; row < result.rowCount(); ++row)
        texts << (result.isNull(row, 0) ? QStringLiteral("<null>") : result.text(row, 0));
    return texts;
}

} // namespace

// Texts of a column are kept once each where they repeat; every cell still reads its own text, before and after the
// result gives back the room only the fetch needed.
TEST(ResultSetTest, RepeatedAndDistinctTextsReadBackBeforeAndAfterSqueezing)
{
    ResultSet result = oneColumn(FieldType::Text);
    QStringList expected;
    for (int row = 0; row < 20000; ++row) {
        // repeats at first, then thousands of distinct texts, then the early repeats again; one long text
        const QByteArray text = row < 5000     ? QByteArray("Região ") + QByteArray::number(row % 7)
                                : row < 15000  ? QByteArray("Transportadora nº ") + QByteArray::number(row)
                                : row == 15000 ? QByteArray(70000, 'x')
                                               : QByteArray("Região ") + QByteArray::number(row % 9);
        appendText(result, text);
        expected << QString::fromUtf8(text);
    }
    EXPECT_EQ(textsOf(result), expected);
    result.squeeze();
    EXPECT_EQ(textsOf(result), expected);
    EXPECT_EQ(result.utf8(15000, 0).size(), 70000);
    EXPECT_EQ(result.utf8(6, 0), QByteArrayView("Região 6"));
}

TEST(ResultSetTest, EmptyTextsStayApartFromNulls)
{
    ResultSet result = oneColumn(FieldType::Unknown);
    result.appendNull(0);
    result.endRow();
    appendText(result, "");
    appendText(result, "a");
    appendText(result, "");
    result.appendNull(0);
    result.endRow();
    result.squeeze();
    EXPECT_EQ(result.columns()[0].type, FieldType::Text);
    EXPECT_EQ(textsOf(result), (QStringList{"<null>", "", "a", "", "<null>"}));
    EXPECT_TRUE(result.holdsText(1, 0));
    EXPECT_FALSE(result.holdsText(0, 0));
    EXPECT_EQ(result.value(3, 0), QVariant(QString()));
    EXPECT_FALSE(result.value(3, 0).isNull()) << "an empty text is a value";
    EXPECT_TRUE(result.value(4, 0).isNull());
}

// An edit replaces one cell only, even where other cells share its stored text, and a null edit of a column that had
// no null reads back as null while its neighbours keep their values.
TEST(ResultSetTest, EditsOverSharedTextsChangeOnlyTheirCell)
{
    ResultSet result = oneColumn(FieldType::Text);
    for (int row = 0; row < 5000; ++row)
        appendText(result, "SP");
    result.squeeze();
    result.setValue(1, 0, QStringLiteral("RJ"));
    result.setValue(4999, 0, QVariant());
    result.setValue(3, 0, 12.5);
    EXPECT_EQ(result.text(0, 0), QStringLiteral("SP"));
    EXPECT_EQ(result.text(1, 0), QStringLiteral("RJ"));
    EXPECT_EQ(result.kind(1, 0), CellKind::Override);
    EXPECT_EQ(result.text(2, 0), QStringLiteral("SP"));
    EXPECT_EQ(result.value(3, 0), QVariant(12.5));
    EXPECT_FALSE(result.holdsText(3, 0));
    EXPECT_TRUE(result.isNull(4999, 0));
    EXPECT_EQ(result.kind(4998, 0), CellKind::Native);
    result.setValue(1, 0, QVariant());
    result.setValue(1, 0, QStringLiteral("SP"));
    EXPECT_EQ(result.text(1, 0), QStringLiteral("SP"));
}

// Numbers are held narrow (whole, or in hundredths) while they allow it; a value that does not fit, at any row, leaves
// every earlier value as it was read.
TEST(ResultSetTest, NumbersReadBackExactlyWhateverTheirSize)
{
    const double fraction = 0.1;
    const double big = 3e300;
    const qint64 beyond32 = qint64(1) << 40;
    const qint64 int32Min = std::numeric_limits<qint32>::min();
    struct Case {
        const char* name;
        FieldType declared;
        std::vector<QVariant> values; // qint64 appended as integers, double as floats, null as null
        FieldType type;               // the column's type after them
    };
    const Case cases[] = {
        {"small integers", FieldType::Integer, {qint64(1), qint64(-7), int32Min, qint64(0)}, FieldType::Integer},
        {"a large integer late",
         FieldType::Integer,
         {qint64(5), QVariant(), qint64(-3), beyond32, qint64(2)},
         FieldType::Integer},
        {"the largest integers",
         FieldType::Integer,
         {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(), qint64(1)},
         FieldType::Integer},
        {"whole floats then a fraction", FieldType::Float, {2.0, -40.0, QVariant(), fraction, 7.0}, FieldType::Float},
        {"negative zero", FieldType::Float, {1.0, -0.0, 0.0}, FieldType::Float},
        {"beyond 32 bits", FieldType::Float, {1.0, 4294967296.0, -2147483649.0, big}, FieldType::Float},
        {"integers then floats", FieldType::Integer, {qint64(3), qint64(-9), 0.5, qint64(4)}, FieldType::Float},
        {"large integers then floats", FieldType::Integer, {beyond32, qint64(1), 2.25}, FieldType::Float},
        {"undeclared, integers first", FieldType::Unknown, {qint64(8), beyond32, 1.5}, FieldType::Float},
        {"dates, whole days then times",
         FieldType::DateTime,
         {46000.0, 46001.0, 46001.75, 46002.0 + 1.0 / 24},
         FieldType::DateTime},
        {"whole, then hundredths", FieldType::Float, {3.0, -20.0, 12.34, 7.0, -0.05, 0.1}, FieldType::Float},
        {"hundredths, then thirds", FieldType::Float, {0.25, 1.0 / 3, 2.5}, FieldType::Float},
        {"hundredths, then too large for them", FieldType::Float, {12.5, 21474836.48, 3e9}, FieldType::Float},
        {"whole too large for hundredths, then hundredths", FieldType::Float, {30000000.0, 0.5}, FieldType::Float},
        {"hundredths, then integers", FieldType::Float, {1.25, qint64(7), beyond32, qint64(-2)}, FieldType::Float},
        {"hundredths, then negative zero", FieldType::Float, {0.5, -0.0, 0.0}, FieldType::Float},
    };
    for (const Case& c : cases) {
        ResultSet result = oneColumn(c.declared);
        for (const QVariant& value : c.values) {
            if (value.isNull())
                result.appendNull(0);
            else if (value.typeId() == QMetaType::LongLong)
                result.appendInteger(0, value.toLongLong());
            else
                result.appendFloat(0, value.toDouble());
            result.endRow();
        }
        result.squeeze();
        ASSERT_EQ(result.columns()[0].type, c.type) << c.name;
        for (int row = 0; row < result.rowCount(); ++row) {
            const QVariant& appended = c.values[size_t(row)];
            const QVariant read = result.value(row, 0);
            if (appended.isNull()) {
                EXPECT_TRUE(read.isNull()) << c.name << " row " << row;
                continue;
            }
            const bool integers = c.type == FieldType::Integer;
            EXPECT_EQ(read.typeId(), integers ? QMetaType::LongLong : QMetaType::Double) << c.name << " row " << row;
            if (integers)
                EXPECT_EQ(read.toLongLong(), appended.toLongLong()) << c.name << " row " << row;
            const double expected = appended.toDouble();
            EXPECT_EQ(result.number(row, 0), expected) << c.name << " row " << row;
            EXPECT_EQ(std::signbit(result.number(row, 0)), std::signbit(expected)) << c.name << " row " << row;
        }
    }
}
