#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <memory>

namespace {

/// Gives every test a settings folder of its own (XDG_CONFIG_HOME), empty at its start: what one test or the
/// computer's account keeps there (grid layouts) never reaches another test.
class FreshSettingsFolder : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        m_folder = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder->path()));
    }
    void OnTestEnd(const ::testing::TestInfo&) override { m_folder.reset(); }

    std::unique_ptr<QTemporaryDir> m_folder;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSettingsFolder);
    return RUN_ALL_TESTS();
}
