#pragma once

#include <QDialog>
#include <functional>

class PluginLibrary;
class QHBoxLayout;
class TF_Fretes_CTRC;

/**
 * @brief The host's freight-bill list screen: the shared list form with its filters, a refresh button and the two
 * print buttons, which hand the plug-in's exports the address of the variable holding the form.
 */
class FretesCtrcScreen : public QDialog
{
    Q_OBJECT
public:
    /// Runs a host action, showing an error it raises (HostWindow::call).
    using Caller = std::function<void(const std::function<void()>&)>;

    FretesCtrcScreen(PluginLibrary& plugin, Caller call, QWidget* parent = nullptr);

    /// The host's variable holding its list form.
    TF_Fretes_CTRC* F_Fretes_CTRC = nullptr;

private:
    void addButton(const QString& objectName, const QString& caption, std::function<void()> action);

    PluginLibrary& m_plugin;
    Caller m_call;
    QHBoxLayout* m_buttons;
};
