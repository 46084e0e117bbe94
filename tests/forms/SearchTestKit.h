#pragma once

#include "FixtureDatabase.h"
#include "ModalAnswer.h"
#include "db/Query.h"

#include <QSqlQuery>
#include <QTest>
#include <functional>

/// Carriers with codes 1 to 5; the fifth name holds both quote characters.
inline void createCarriers(FixtureDatabase& db)
{
    db.exec(QStringLiteral("CREATE TABLE KOBRI__CLIENTE (CODIGO INTEGER NOT NULL, NOME TEXT);"
                           "INSERT INTO KOBRI__CLIENTE VALUES (1, 'Ana Paula');"
                           "INSERT INTO KOBRI__CLIENTE VALUES (2, 'PAULO');"
                           "INSERT INTO KOBRI__CLIENTE VALUES (3, 'joana');"
                           "INSERT INTO KOBRI__CLIENTE VALUES (4, 'Maria Ana');"
                           "INSERT INTO KOBRI__CLIENTE VALUES (5, 'O''Brien \"X\"')"));
}

inline int countRows(FixtureDatabase& db, const QString& table)
{
    QSqlQuery q(db.connection());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table);
    return q.next() ? q.value(0).toInt() : -1;
}

/// Values of one column of the open query, in its order.
inline QStringList columnValues(const kobri::db::Query& query, int column)
{
    QStringList values;
    for (int row = 0; row < query.recordCount(); ++row)
        values << query.fieldAt(row, column).asString();
    return values;
}

/// Lines of a statement that hold a filter (WHERE followed by a comparison, not the marker).
inline int filterLines(const QStringList& lines)
{
    int n = 0;
    for (const QString& line : lines)
        n += line.startsWith(QLatin1String("WHERE ")) ? 1 : 0;
    return n;
}

/// Types text into an edit through real key events, replacing what it held.
inline void typeInto(QWidget* edit, const QString& text)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

inline void press(QWidget* w, Qt::Key key)
{
    w->setFocus();
    QTest::keyClick(w, key);
}
