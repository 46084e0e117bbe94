/*
 * Builds the library's shared data module: the constructor loads the installation settings,
 * configures Database1 with the built-in parameter list and two connection hooks, then loads the
 * grid localizer's translations. A failure to load the settings is stored rather than thrown, and
 * refuseWithoutSettings raises it only when Database1 is about to open a connection of its own.
 * After such a connection, Database1AfterConnect enables the database role, runs the session setup
 * block and makes the DEFAULT COMPANY parameter the current company. SetEmpresa later changes that
 * company with the same block.
 */
#include "host/DataModule_Library.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "grid/Localizer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

// Stays nullptr until it is assigned; sessionUser returns an empty name while it is.
TDataModule_Library* DataModule_Library = nullptr;

namespace {
// Shared by the after-connect hook and SetEmpresa, which both bind the company code to :empresa.
constexpr QLatin1String setEmpresaBlock("BEGIN KOBRI.PKG_KOBRI.SET_EMPRESA(:empresa); END;");
}

TDataModule_Library::TDataModule_Library(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    siLangDispatcher_Main =
        new kobri::lang::LangDispatcher({QStringLiteral("Portuguese"), QStringLiteral("Spanish"),
                                         QStringLiteral("English")},
                                        this);
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    // A load failure must not stop construction: the message is kept and m_settings keeps its
    // defaults, so Database1 still gets the default driver and an empty server, account and
    // password.
    try {
        m_settings = InstallationSettings::load();
    } catch (const kobri::Error& e) {
        m_settingsError = e.message(); // raised when the component needs them: at a connection of its own
    }
    Database1 = new kobri::db::Database(QStringLiteral("Data_Base"), this);
    Database1->setObjectName(QStringLiteral("Database1"));
    Database1->setDriverName(m_settings.driver);
    Database1->setParams(builtInParams(m_settings));
    // Throws the stored settings error just before Database1 connects, so a bad settings file only
    // matters once a connection of its own is attempted.
    Database1->beforeConnect = [this](kobri::db::Database& db) { refuseWithoutSettings(db); };
    Database1->afterConnect = [this](kobri::db::Database& db) { Database1AfterConnect(db); };
    cxLocalizer = &kobri::grid::Localizer::instance(); // the one the grids translate with
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library()
{
    Database1->close(); // detaches; the host's connection stays open
}

QStringList TDataModule_Library::builtInParams(const InstallationSettings& settings)
{
    // DEFAULT COMPANY=1 is the value Database1AfterConnect reads back as the session's starting
    // company; the account and password are placed in the list as they were read.
    return {QStringLiteral("SERVER NAME=") + settings.server,
            QStringLiteral("NET PROTOCOL=TNS"),
            QStringLiteral("OPEN MODE=READ/WRITE"),
            QStringLiteral("SCHEMA CACHE SIZE=8"),
            QStringLiteral("LANGDRIVER=BLLT1PT0"),
            QStringLiteral("SQLQRYMODE=SERVER"),
            QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
            QStringLiteral("SCHEMA CACHE TIME=-1"),
            QStringLiteral("MAX ROWS=-1"),
            QStringLiteral("BATCH COUNT=200"),
            QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
            QStringLiteral("SCHEMA CACHE DIR="),
            QStringLiteral("ENABLE BCD=FALSE"),
            QStringLiteral("ENABLE INTEGERS=FALSE"),
            QStringLiteral("LIST SYNONYMS=NONE"),
            QStringLiteral("ROWSET SIZE=20"),
            QStringLiteral("BLOBS TO CACHE=6144"),
            QStringLiteral("BLOB SIZE=8192"),
            QStringLiteral("USER NAME=") + settings.account,
            QStringLiteral("PASSWORD=") + settings.password,
            QStringLiteral("DEFAULT COMPANY=1")};
}

void TDataModule_Library::DataModuleCreate()
{
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/traducaodevexpress.ini");
    // Without a translation file the localizer is left exactly as it was.
    if (!QFileInfo::exists(path))
        return;
    // The localizer is deactivated while the file loads, then reactivated, and language index 1 is
    // selected.
    cxLocalizer->setActive(false);
    cxLocalizer->loadFromFile(path);
    cxLocalizer->setActive(true);
    cxLocalizer->setLanguageIndex(1);
}

void TDataModule_Library::refuseWithoutSettings(kobri::db::Database&)
{
    if (m_settingsError)
        throw kobri::Error(*m_settingsError);
}

void TDataModule_Library::Database1AfterConnect(kobri::db::Database& Sender)
{
    static const QRegularExpression rolePasswordForm(QStringLiteral("^[A-Z0-9]+$"));
    // Only capitals and digits pass, and an empty password fails because the + needs at least one
    // character; this matters because the password is written straight into the SET ROLE statement
    // below.
    if (!rolePasswordForm.match(m_settings.rolePassword).hasMatch())
        throw kobri::Error(QStringLiteral("A senha do papel do banco de dados não está configurada ou não é válida "
                                          "(letras maiúsculas e dígitos)."));
    kobri::db::Query q;
    q.setSqlText(QStringLiteral("SET ROLE KOBRI_USER IDENTIFIED BY ") + m_settings.rolePassword);
    try {
        q.execSql();
    } catch (const kobri::db::DbError& e) {
        // The server's message may echo the statement, so each occurrence of the role password is
        // masked before the error is rethrown.
        QString message = e.message();
        if (!m_settings.rolePassword.isEmpty())
            message.replace(m_settings.rolePassword, QStringLiteral("********"));
        throw kobri::db::DbError(message);
    }
    q.setSqlText(QStringLiteral("BEGIN KOBRI.SET_NLS_PARAMETERS; END;"));
    q.execSql();
    q.setSqlText(setEmpresaBlock);
    bool ok = false;
    // The parameter is parsed with the default locale, and an unparsable value falls back to
    // company 1: an empty string gives ok=false and therefore 1.0.
    double company = QLocale().toDouble(Sender.paramValue(QStringLiteral("DEFAULT COMPANY")), &ok);
    q.setFloat(QStringLiteral("empresa"), ok ? company : 1.0);
    q.execSql();
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    // Uses the same block as the after-connect hook, but with the caller's code instead of the
    // DEFAULT COMPANY parameter.
    kobri::db::Query q;
    q.setSqlText(setEmpresaBlock);
    q.setFloat(QStringLiteral("empresa"), codigo_empresa);
    q.execSql();
}
