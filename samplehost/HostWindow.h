#pragma once

#include <QMainWindow>
#include <functional>

class PluginLibrary;

/// The sample host's main window: one entry per feature the plug-in offers.
class HostWindow : public QMainWindow {
    Q_OBJECT
public:
    HostWindow(PluginLibrary& plugin, const QString& databasePath);

private:
    /// Runs an export call; an error it raises is shown and the host goes on.
    void call(const std::function<void()>& exportCall);
    PluginLibrary& m_plugin;
};
