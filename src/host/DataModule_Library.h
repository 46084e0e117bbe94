#pragma once

#include "db/Database.h"
#include "grid/StyleRepository.h"
#include "host/InstallationSettings.h"
#include "lang/LangDispatcher.h"

#include <QObject>
#include <optional>

namespace kobri::grid {
class Localizer;
}

/**
 * @brief The library's one non-visual container: the database component Database1 ("Data_Base"), the
 * multi-language dispatcher, the grid suite's localizer and the library's style repository.
 */
class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* owner = nullptr);
    ~TDataModule_Library() override;

    kobri::lang::LangDispatcher* siLangDispatcher_Main;
    kobri::db::Database* Database1;
    kobri::grid::Localizer* cxLocalizer;
    /// The "Windows Standard" cell styles with the sheets Default and Default2; offered to the library's grids.
    kobri::grid::StyleRepository Main_StyleRepository = kobri::grid::StyleRepository::windowsStandard();

    /// Makes a company the current company of the database session.
    void SetEmpresa(double codigo_empresa);

    /// Runs each time Database1 has opened a connection of its own.
    void Database1AfterConnect(kobri::db::Database& Sender);

    /// The built-in parameter list, in force until the host hands over its own.
    static QStringList builtInParams(const InstallationSettings& settings);

private:
    void DataModuleCreate();
    void refuseWithoutSettings(kobri::db::Database& Sender);

    InstallationSettings m_settings;
    std::optional<QString> m_settingsError;
};

extern TDataModule_Library* DataModule_Library;
