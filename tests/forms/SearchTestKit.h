#pragma once

#include "FixtureDatabase.h"
#include "ModalAnswer.h"
#include "core/Error.h"
#include "db/Query.h"
#include "forms/TF_PesquisaGlobal.h"
#include "forms/TF_PesquisaGlobal2.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "forms/TF_PesquisaGlobal5Report.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

#include <QHeaderView>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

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

/// Carriers with a situation (ATIVO) and a tick (SEL, none ticked): ALFA, GAMA and DELTA active, BETA not.
inline void createCarrierSituations(FixtureDatabase& db)
{
    db.exec(
        QStringLiteral("CREATE TABLE KOBRI__TRANSP (CODIGO INTEGER NOT NULL, NOME TEXT, ATIVO INTEGER, SEL INTEGER);"
                       "INSERT INTO KOBRI__TRANSP VALUES (1, 'ALFA', 1, 0);"
                       "INSERT INTO KOBRI__TRANSP VALUES (2, 'BETA', 0, 0);"
                       "INSERT INTO KOBRI__TRANSP VALUES (3, 'GAMA', 1, 0);"
                       "INSERT INTO KOBRI__TRANSP VALUES (4, 'DELTA', 1, 0)"));
}

/// The four search dialogs, as the library keeps one of each.
struct SearchDialogs {
    TF_PesquisaGlobal simple;
    TF_PesquisaGlobal2 older;
    TF_PesquisaGlobal5 screens;
    TF_PesquisaGlobal5Report multiSelect;
};

/// The four search dialogs over the clients and the carriers with a situation; keeps the errors that reach the
/// library's handler and the messages shown, each answered with OK.
class SearchDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        createCarriers(db);
        createCarrierSituations(db);
        kobri::ui::Application::instance().setExceptionHandler(
            [this](const std::exception& e) { handled << kobri::messageOf(e); });
        kobri::ui::setMessageAnswerer([this](const QString& text, kobri::ui::MsgKind, int) {
            shown << text;
            return int(kobri::ui::mbOK);
        });
    }
    void TearDown() override
    {
        kobri::ui::Application::instance().setExceptionHandler({});
        kobri::ui::setMessageAnswerer({});
    }

    FixtureDatabase db;
    SearchDialogs dialogs;
    QStringList handled;
    QStringList shown;
};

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

/// Clicks the title of a list's column, as the user does.
inline void clickTitle(QTableView* list, int column)
{
    QHeaderView* titles = list->horizontalHeader();
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                      QPoint(titles->sectionViewportPosition(column) + 5, titles->height() / 2));
}
