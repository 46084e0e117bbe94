/*
 * Tests the library's data module connecting by itself to the embedded database, the installation
 * settings file, and the built-in connection parameters. SelfConnected configures the module
 * through environment variables and a SERVER NAME parameter naming the HostFixture database. It
 * also sets the role password on the host side and installs the server functions on every new
 * connection through Database's connection setup; TearDown undoes both. The settings tests write
 * kobripatch.ini with chosen permission bits to see which files holding a password load.
 */
#include "FaultWalk.h"
#include "HostDatabase.h"
#include "ServerFunctions.h"
#include "HostFixture.h"
#include "db/DbError.h"
#include "db/FaultInjection.h"
#include "db/Query.h"
#include "host/DataModule_Library.h"
#include "host/SharedRoutines.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

#include "db/sqlite/SqliteConnection.h"

namespace {

// The same value goes to the environment and to the database role, so connecting succeeds unless a
// test changes the environment copy.
const char* rolePassword = "ROLE2PASSWORD0FORTESTS1234567";

/// A data module that connects by itself to the embedded database (no host handle attached).
class SelfConnected : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Names a settings file that does not exist.
        qputenv("KOBRI_SETTINGS", "/nonexistent/kobripatch.ini");
        qputenv("KOBRI_DB_DRIVER", "SQLITE");
        qputenv("KOBRI_ROLE_PASSWORD", rolePassword);
        QSqlDatabase db = host.connection();
        kobri::hostdb::setRolePassword(db, QStringLiteral("KOBRI_USER"), QString::fromLatin1(rolePassword));
        // The setup runs for each connection Database opens, installing the server functions on
        // its SQLite handle for the kobri account.
        kobri::db::Database::setConnectionSetup([](QSqlDatabase& c) {
            kobri::hostdb::installServerFunctions(kobri::db::sqliteHandle(c), QStringLiteral("kobri"));
        });
    }
    void TearDown() override
    {
        // Cleared so connections opened by later tests get no server functions from this fixture.
        kobri::db::Database::setConnectionSetup({});
        for (const char* v : {"KOBRI_SETTINGS", "KOBRI_DB_DRIVER", "KOBRI_ROLE_PASSWORD"})
            qunsetenv(v);
    }
    void connectWith(TDataModule_Library& dm, const QStringList& extra)
    {
        dm.Database1->setParams(QStringList{QStringLiteral("SERVER NAME=") + host.path()} + extra);
    }
    HostFixture host;
};

} // namespace

TEST_F(SelfConnected, AfterConnectSetsTheDefaultCompanyOrOne)
{
    // A numeric DEFAULT COMPANY is used as given; a missing or non-numeric one gives company 1.
    const struct {
        QStringList params;
        int company;
    } cases[] = {{{QStringLiteral("DEFAULT COMPANY=3")}, 3},
                 {{}, 1},
                 {{QStringLiteral("DEFAULT COMPANY=abc")}, 1}};
    for (const auto& c : cases) {
        TDataModule_Library dm;
        connectWith(dm, c.params);
        EXPECT_EQ(GetEmpresaAtual().toInt(), c.company) << c.params.join(u',').toStdString();
    }
}

TEST_F(SelfConnected, AWrongRolePasswordRaisesTheDatabaseErrorWithoutThePassword)
{
    // The database error must name ORA-01979 and must not echo the wrong password.
    qputenv("KOBRI_ROLE_PASSWORD", "WRONG0PASSWORD0000000000000000");
    TDataModule_Library dm;
    connectWith(dm, {});
    try {
        // connectWith returned without throwing; the role error surfaces on this first use.
        GetEmpresaAtual();
        FAIL() << "expected the role error";
    } catch (const kobri::db::DbError& e) {
        EXPECT_TRUE(e.message().startsWith(QLatin1String("ORA-01979"))) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(QLatin1String("WRONG0PASSWORD")));
    }
}

TEST_F(SelfConnected, AFaultInAnAfterConnectStatementLeavesTheConnectionOpenAndStopsTheRest)
{
    std::unique_ptr<TDataModule_Library> dm;
    // A new module is built after each fault run, so every run starts from an unopened module.
    const auto fresh = [&] {
        dm = std::make_unique<TDataModule_Library>();
        connectWith(*dm, {QStringLiteral("DEFAULT COMPANY=3")});
    };
    fresh();
    // For each step walkFaults reports in a FaultRun whether the fault was reached and what error
    // followed. A reached fault must fail with ORA-03113, keep the connection open, and leave the
    // company at 0 or 3 depending on whether the company statement ran. An unreached fault means a
    // clean open with company 3.
    const int faults = walkFaults([&] { dm->Database1->open(); }, [&](const FaultRun& run) {
        EXPECT_TRUE(dm->Database1->isConnected()) << "step " << run.step;
        const int company = GetEmpresaAtual().toInt();
        if (run.reached) {
            EXPECT_TRUE(run.error.startsWith(QLatin1String("ORA-03113"))) << "step " << run.step << ": "
                                                                           << run.error.toStdString();
            EXPECT_TRUE(company == 0 || company == 3) << "step " << run.step;
        } else {
            EXPECT_EQ(run.error, QString());
            EXPECT_EQ(company, 3);
        }
        fresh();
    });
    EXPECT_GE(faults, 18); // three statements: set role, NLS parameters, the company
}

TEST(InstallationSettingsFile, HoldingAPasswordItMustBeReadableByItsOwnerOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kobripatch.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[database]\nserver=ORCL\naccount=kobri\npassword=segredo\n");
    file.close();
    // Readable by others (0604) must be refused with kobri::Error; owner-only (0600) loads.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    EXPECT_THROW(InstallationSettings::load(path), kobri::Error);
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const InstallationSettings s = InstallationSettings::load(path);
    EXPECT_EQ(s.server, QStringLiteral("ORCL"));
    EXPECT_EQ(s.password, QStringLiteral("segredo"));
}

/// Writes an installation settings file with the given permission bits.
QString settingsFile(const QTemporaryDir& dir, const QByteArray& text, QFileDevice::Permissions permissions)
{
    const QString path = dir.filePath(QStringLiteral("kobripatch.ini"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    // Permissions are set after closing so they apply to the written file; Truncate lets every
    // case reuse the same path.
    file.setPermissions(permissions);
    return path;
}

TEST(InstallationSettingsFile, ValuesAreReadVerbatimWhateverTheyHold)
{
    struct Case {
        const char* line;
        const char* password;
    };
    // Each value is kept verbatim after the '=', including commas, semicolons, quotes, backslashes
    // and "@Variant". Only surrounding spaces and a trailing \r are dropped: "password = \"entre
    // aspas\" " gives "\"entre aspas\"".
    const Case cases[] = {
        {"password=abc,def", "abc,def"},
        {"password=abc;def", "abc;def"},
        {"password = \"entre aspas\" ", "\"entre aspas\""},
        {"password=a\\b@Variant(x)=%20", "a\\b@Variant(x)=%20"},
        {"password=Senha#1\r", "Senha#1"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A password in another section and comment lines starting with ';' and '#' come first;
        // only keys under [database] may be read.
        const QByteArray text = QByteArray("; configuração da instalação\n[outra]\npassword=nao\n[database]\n"
                                           "# servidor\nserver=ORCL,1521\n") +
                                c.line + "\nrole_password=ROLE;2\n";
        const QString path = settingsFile(dir, text, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const InstallationSettings s = InstallationSettings::load(path);
        EXPECT_EQ(s.password.toStdString(), c.password);
        EXPECT_EQ(s.server, QStringLiteral("ORCL,1521"));
        EXPECT_EQ(s.rolePassword, QStringLiteral("ROLE;2"));
    }
}

TEST(InstallationSettingsFile, APasswordFileOthersMayReadOrWriteIsRefused)
{
    using P = QFileDevice;
    const P::Permissions owner = P::ReadOwner | P::WriteOwner;
    struct Case {
        const char* name;
        QFileDevice::Permissions permissions;
        bool refused;
    };
    // Names are octal modes. Any group or other read or write bit refuses the file, while the
    // owner's execute bit does not.
    const Case cases[] = {
        {"0600", owner, false},
        {"0400", P::ReadOwner, false},
        {"0700", owner | P::ExeOwner, false},
        {"0640", owner | P::ReadGroup, true},
        {"0604", owner | P::ReadOther, true},
        {"0620", owner | P::WriteGroup, true},
        {"0602", owner | P::WriteOther, true},
    };
    QTemporaryDir dir;
    // A role_password alone triggers the same permission check as a password.
    for (const QByteArray& password : {QByteArray("password=abc,def"), QByteArray("role_password=A;B")}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(password.toStdString() + " " + c.name);
            const QString path = settingsFile(dir, "[database]\n" + password + "\n", c.permissions);
            if (c.refused)
                EXPECT_THROW(InstallationSettings::load(path), kobri::Error);
            else
                EXPECT_NO_THROW(InstallationSettings::load(path));
        }
    }
    // Without a password, any permissions will do.
    EXPECT_NO_THROW(InstallationSettings::load(settingsFile(dir, "[database]\nserver=ORCL\n", owner | P::ReadOther)));
}

TEST(BuiltInParameters, CarryTheInstallationSettings)
{
    InstallationSettings s;
    s.server = QStringLiteral("ORCL");
    s.account = QStringLiteral("kobri");
    const QStringList params = TDataModule_Library::builtInParams(s);
    // 21 parameters: SERVER NAME from the settings comes first and DEFAULT COMPANY=1 last.
    EXPECT_EQ(params.size(), 21);
    EXPECT_EQ(params.first(), QStringLiteral("SERVER NAME=ORCL"));
    EXPECT_TRUE(params.contains(QStringLiteral("USER NAME=kobri")));
    EXPECT_EQ(params.last(), QStringLiteral("DEFAULT COMPANY=1"));
}
