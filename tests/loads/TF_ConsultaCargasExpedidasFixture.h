#pragma once

#include "LoadFixture.h"

#include "ui/Dialogs.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class TF_ConsultaCargasExpedidas;

/// One message the screen showed.
struct ShownMessage {
    QString text;
    kobri::ui::MsgKind kind;
};

/**
 * @brief The library loaded over a small host database whose server clock reads 10/03/2026 14:00 for the screens
 * made here; user "kobri" works in company 1. Messages are recorded and answered OK.
 */
class ConsultaScreenTest : public ::testing::Test {
protected:
    ConsultaScreenTest();
    ~ConsultaScreenTest() override;

    /// The server clock of the fixture, as an OLE date-time.
    static double serverNow();
    /// A load of 10/03/2026 with one order whose item weighs @p peso.
    void addLoad(int romaneio, double peso, const QVariantMap& load = {});

    /// A screen with the fixture's clocks, not shown yet; the test owns it.
    TF_ConsultaCargasExpedidas* createScreen();
    /// A screen shown without waiting and active.
    TF_ConsultaCargasExpedidas* showScreen();
    /// Moves the focus to @p widget as the user would.
    static void focus(QWidget* widget);

    LoadFixture db;
    std::vector<ShownMessage> messages;

private:
    std::vector<std::unique_ptr<TF_ConsultaCargasExpedidas>> m_screens;
};

/// Acts on the next modal window once it is active (call before the code that shows it).
void whenModal(std::function<void(QWidget*)> action, int attempts = 300);
