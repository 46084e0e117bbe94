#pragma once

#include "textprint/Progress.h"

#include <QElapsedTimer>
#include <QString>
#include <memory>

class QProgressDialog;

namespace kobri::textprint
{

/**
 * @brief The progress window of long outputs: a QProgressDialog that appears only when a job of several
 * pages takes more than half a second, so short jobs never show it, and is updated ten times a second at most.
 */
class ProgressWindow
{
public:
    /// A disabled window never appears; its callback does nothing.
    ProgressWindow(const QString& title, bool enabled);
    ~ProgressWindow();

    ProgressFn callback();

private:
    void report(int done, int total);

    QString m_title;
    bool m_enabled;
    std::unique_ptr<QProgressDialog> m_dialog;
    QElapsedTimer m_sinceUpdate;
};

} // namespace kobri::textprint
