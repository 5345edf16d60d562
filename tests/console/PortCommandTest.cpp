/*
 * Checks the port settings dialog reached through the main form's toolbar button. The test
 * installs the dialog as the global SPort, then queues a modal answer that verifies the dialog is
 * bound to the held worker th1, records the port shown, types a non-numeric TCP port and presses
 * the set button. Afterwards it expects exactly one conversion error message, the worker released
 * and not open, and every queued answer used.
 */
#include "link/TSPort.h"
#include "link/thUser.h"
#include "platform/NewControl.h"
#include "platform/TButton.h"
#include "platform/TComboBox.h"
#include "platform/TEdit.h"
#include "platform/TdxBarButton.h"
#include "support/ConsoleDialogs.h"
#include "support/ErrorDisplayRecorder.h"
#include "support/LinkIni.h"
#include "support/ModalAnswers.h"
#include "support/RecordingMainForm.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// "Связь" / "Подключение табло" runs the port settings of the window's worker; a setting that
// is not a number reaches the application's error display and the worker is released.
TEST(PortCommand, ShowsTheWorkersSettingsAndReportsAConversionError)
{
    LinkIni dir;
    testsupport::CreateDialogs();
    const auto dlg = platform::NewUnique<TSPort>(nullptr);
    // The global points at a dialog owned by dlg, so it is set back to nullptr at the end before
    // dlg is destroyed.
    SPort = dlg.get();
    testsupport::ErrorDisplayRecorder errors;
    testsupport::ModalAnswers answers;
    auto form = platform::NewUnique<testsupport::RecordingMainForm>();
    ASSERT_NE(klink::th1, nullptr);
    klink::thUser *worker = klink::th1;

    QString shownPort;
    // Runs while the dialog is up: "x1" in the TCP port edit is what yields the error message
    // checked below.
    answers.Then([&](QWidget *w) {
        EXPECT_EQ(w, dlg.get());
        EXPECT_EQ(dlg->Thread, worker);
        EXPECT_TRUE(worker->IsHeld());
        shownPort = dlg->PortLst->Text();
        dlg->TCPPortEdt->SetText(QStringLiteral("x1"));
        dlg->SetPort->click();
    });
    form->dxBarButton2->trigger();

    EXPECT_EQ(shownPort, QStringLiteral("Порт не выбран"));
    EXPECT_EQ(errors.shown, QStringList{QStringLiteral("'x1' is not a valid integer value.")});
    EXPECT_FALSE(worker->IsHeld());
    EXPECT_FALSE(worker->isOpen);
    EXPECT_TRUE(answers.AllGiven());
    EXPECT_TRUE(answers.unexpected.isEmpty());
    form->Close();
    SPort = nullptr;
}

} // namespace
