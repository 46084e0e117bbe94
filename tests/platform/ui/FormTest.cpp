/*
 * Checks that a Form runs its FormShow step once per showing: not again when restored from
 * minimised, and again when shown by exec. It also checks that an exception thrown from that step
 * goes to the application's exception handler while the form still ends up visible.
 */
#include "ui/Form.h"
#include "UserInput.h"
#include "core/Error.h"
#include "ui/Application.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

using kobri::ui::Form;

namespace
{

/// Counts its showings; fails them while told to.
class ShowingsForm : public Form
{
public:
    void FormShow(QObject*) override
    {
        ++showings;
        if (failing)
            throw kobri::Error(QStringLiteral("falha ao mostrar"));
    }
    int showings = 0;
    bool failing = false;
};

TEST(Form, ShowingStepsRunOncePerShowing)
{
    ShowingsForm form;
    form.show();
    EXPECT_EQ(form.showings, 1);
    minimiseAndRestore(&form);
    EXPECT_FALSE(form.isMinimized());
    EXPECT_EQ(form.showings, 1);
    form.hide();
    form.show();
    EXPECT_EQ(form.showings, 2);
    form.hide();

    int showingsWhileModal = 0;
    QTimer::singleShot(0, &form, [&] {
        minimiseAndRestore(&form);
        showingsWhileModal = form.showings;
        form.reject();
    });
    // exec blocks in its own event loop, so the checks run from a zero-delay timer that fires
    // inside that loop; reject ends the loop so exec returns.
    form.exec();
    EXPECT_EQ(showingsWhileModal, 3);
}

TEST(Form, AnErrorOfTheShowingStepsReachesTheApplicationsHandler)
{
    QStringList errors;
    kobri::ui::Application::instance().setExceptionHandler(
        [&](const std::exception& e) { errors << kobri::messageOf(e); });
    ShowingsForm form;
    form.failing = true;
    form.show();
    kobri::ui::Application::instance().setExceptionHandler({});
    EXPECT_EQ(errors, QStringList{"falha ao mostrar"});
    EXPECT_TRUE(form.isVisible());
}

} // namespace
