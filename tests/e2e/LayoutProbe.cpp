// A second host process for the layout tests: loads the plug-in on the settings folder it is given, opens the
// consultation, and writes the layout its grid shows to the file it is given. Run by LayoutTest, never alone.
#include "LayoutSteps.h"
#include "PluginSession.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(LayoutProbe, SaysWhatTheConsultationsGridShows)
{
    const QString settings = qEnvironmentVariable("KOBRI_LAYOUT_SETTINGS");
    const QString seenFile = qEnvironmentVariable("KOBRI_LAYOUT_SEEN");
    ASSERT_FALSE(settings.isEmpty() || seenFile.isEmpty()) << "run by the layout tests, with KOBRI_LAYOUT_SETTINGS "
                                                              "and KOBRI_LAYOUT_SEEN";
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings));
    const GridSeen seen = inConsultation(PluginSession::get());
    QFile file(seenFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(seen.layout.toJson());
}
