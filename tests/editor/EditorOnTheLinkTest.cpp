// The layout editor open while the link worker runs again: Ctrl+Alt+Q holds the worker and
// hands the main window to the editor, the port settings command ends the hold with the editor
// still open, and the binding edits typed into the editor's panels meet the senders' reads on
// the board's loopback link.
#include "console/MainFrm.h"
#include "editor/ConfigFrm.h"
#include "link/TSPort.h"
#include "link/thUser.h"
#include "platform/NewControl.h"
#include "platform/TAction.h"
#include "platform/TButton.h"
#include "platform/TcxSpinEdit.h"
#include "platform/TcxTextEdit.h"
#include "protocol/BindingKeys.h"
#include "protocol/TGPButton.h"
#include "protocol/TGPCheckBox.h"
#include "protocol/TGPStringGrid.h"
#include "protocol/TgpSpinEdit.h"
#include "protocol/TgpTimeEdit.h"
#include "support/BoardPeer.h"
#include "support/ConsoleDialogs.h"
#include "support/LinkIni.h"
#include "support/ModalAnswers.h"
#include "support/QuickMainForm.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sanitizer/asan_interface.h>
#include <utility>
#include <vector>

namespace {

// Board frames: the board setup and the write-registers frames (the idle refresh sends the game
// clock's four digits and each grid line; the register image is one frame of board 0's 43
// registers and its first register).
constexpr int kSetup = 1;
constexpr int kWriteRegisters = 2;
constexpr int kClockData = 5;
constexpr int kGridLineData = 6;
constexpr int kImageData = 44;

bool IsBoardFrame(const PeerFrame &f, int command, int dataSize = -1)
{
    return f.kind == PeerFrame::Board && f.command == command && (dataSize < 0 || f.data.size() == dataSize);
}

QString Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

using Match = std::function<bool(const PeerFrame &)>;

// The frames of the worker's idle refresh that carry the clock, and those that carry a line of
// the right grid (the left one, at register 32 in the sample layout, is not edited); its board
// setup; its register image.
const Match kClockLine = [](const PeerFrame &f) { return IsBoardFrame(f, kWriteRegisters, kClockData); };
const Match kRightLine = [](const PeerFrame &f) {
    return IsBoardFrame(f, kWriteRegisters, kGridLineData) && uint8_t(f.data[0]) != 32;
};
const Match kSetupFrame = [](const PeerFrame &f) { return IsBoardFrame(f, kSetup); };
const Match kImageFrame = [](const PeerFrame &f) { return IsBoardFrame(f, kWriteRegisters, kImageData); };

// While it lives, the binding members of the main window's register-bound controls are poisoned
// for AddressSanitizer (without it this does nothing): a sender that reads a member itself,
// rather than the copy its control published, stops at its first read, instead of only when
// its copy happens to meet the editor's assignment. The members are the last ones of their
// classes, so they run from the first of them to the end of the object.
class PoisonedBindings {
public:
    explicit PoisonedBindings(TMainForm &form)
    {
        for (int i = 0; i < form.ComponentCount(); ++i) {
            TComponent *c = form.Components(i);
            if (auto *spin = dynamic_cast<TgpSpinEdit *>(c))
                Add(spin, &TgpSpinEdit::registerType);
            else if (auto *time = dynamic_cast<TgpTimeEdit *>(c))
                Add(time, &TgpTimeEdit::mask);
            else if (auto *grid = dynamic_cast<TGPStringGrid *>(c))
                Add(grid, &TGPStringGrid::registerType);
            else if (auto *box = dynamic_cast<TGPCheckBox *>(c))
                Add(box, &TGPCheckBox::valueT);
            else if (auto *button = dynamic_cast<TGPButton *>(c))
                Add(button, &TGPButton::registerType);
        }
        for (const auto &[from, size] : regions_)
            ASAN_POISON_MEMORY_REGION(from, size);
    }
    ~PoisonedBindings()
    {
        for (const auto &[from, size] : regions_)
            ASAN_UNPOISON_MEMORY_REGION(from, size);
    }
    PoisonedBindings(const PoisonedBindings &) = delete;
    PoisonedBindings &operator=(const PoisonedBindings &) = delete;

private:
    template <class T, class M> void Add(T *c, M T::*first)
    {
        char *from = reinterpret_cast<char *>(&(c->*first));
        regions_.emplace_back(from, size_t(reinterpret_cast<char *>(c) + sizeof(T) - from));
    }
    std::vector<std::pair<char *, size_t>> regions_;
};

class EditorOnTheLink : public ::testing::Test {
protected:
    BoardPeer peer;
    LinkIni dir;
    std::unique_ptr<TSPort> portDialog;
    std::unique_ptr<testsupport::QuickMainForm> form;
    std::unique_ptr<TConfigForm> editor;
    testsupport::ModalAnswers answers;

    void SetUp() override
    {
        testsupport::CreateDialogs();
        portDialog = platform::NewUnique<TSPort>(nullptr);
        SPort = portDialog.get();
        dir.Tcp(peer.Port());
        QFile sample(QStringLiteral(KELVANE_SOURCE_DIR "/resources/config.ini"));
        QFile config(dir.FilePath(QStringLiteral("config.ini")));
        ASSERT_TRUE(sample.open(QIODevice::ReadOnly) && config.open(QIODevice::WriteOnly));
        config.write(sample.readAll());
        config.close();
        form = MakeMainForm<testsupport::QuickMainForm>();
        form->Show();
        QCoreApplication::processEvents();
        editor = platform::NewUnique<TConfigForm>(nullptr);
    }
    void TearDown() override
    {
        editor.reset();
        if (form)
            form->Close();
        form.reset();
        SPort = nullptr;
        EXPECT_TRUE(answers.AllGiven());
        EXPECT_TRUE(answers.unexpected.isEmpty()) << answers.unexpected.join(QLatin1Char('|')).toStdString();
    }

    // Ctrl+Alt+Q, then "Связь" -> "Подключение табло" -> "Установить" with the editor open: the
    // traffic runs again on the re-opened link.
    void OpenEditorAndResumeTraffic()
    {
        TMainForm::ShowLayoutEditor = [this](TMainForm *target) {
            editor->TargetForm = target;
            editor->Show();
        };
        form->Button7Click(form.get());
        TMainForm::ShowLayoutEditor = nullptr;
        QCoreApplication::processEvents();
        ASSERT_NE(klink::th1, nullptr);
        ASSERT_TRUE(klink::th1->IsHeld());

        answers.Then([this](QWidget *w) {
            EXPECT_EQ(w, portDialog.get());
            portDialog->SetPort->click();
        });
        testsupport::ShownBox box;
        answers.ThenOk(box);
        form->ActSettingPort->Execute();
        ASSERT_EQ(box.text, QStringLiteral("Порт выбран успешно"));
        ASSERT_TRUE(editor->isVisible());
        ASSERT_FALSE(klink::th1->IsHeld());
        ASSERT_TRUE(klink::th1->isOpen);
    }

    // The editor of a property of one of the main window's controls.
    template <class T> T *Ed(const char *property, const TComponent *c) const
    {
        auto *e = dynamic_cast<T *>(editor->FindComponent(QString::fromLatin1(property) + QLatin1Char('_') +
                                                          QString::number(c->ComponentIndex())));
        EXPECT_NE(e, nullptr) << property << " of " << c->Name().toStdString();
        return e;
    }

    // Waits for a frame after `from` that `is` and `matches`, then for `more` further frames that
    // `is`, and checks that each of them also `matches`; returns the first one.
    PeerFrame ExpectFramesFollow(size_t from, const std::function<bool(const PeerFrame &)> &is,
                                 const std::function<bool(const PeerFrame &)> &matches, int more)
    {
        size_t first = 0;
        bool found = peer.WaitFor([&](const std::vector<PeerFrame> &frames) {
            for (size_t i = from; i < frames.size(); ++i) {
                if (is(frames[i]) && matches(frames[i])) {
                    first = i;
                    return true;
                }
            }
            return false;
        });
        EXPECT_TRUE(found) << "no frame of the kind that matches came";
        if (!found)
            return {};
        EXPECT_TRUE(peer.WaitFor([&](const std::vector<PeerFrame> &frames) {
            return std::count_if(frames.begin() + std::ptrdiff_t(first) + 1, frames.end(), is) >= more;
        })) << "fewer than "
            << more << " further frames of the kind came";
        const auto frames = peer.Frames();
        for (size_t i = first + 1; i < frames.size(); ++i) {
            if (is(frames[i])) {
                EXPECT_TRUE(matches(frames[i]))
                    << "a later frame of the kind does not match: " << frames[i].Hex().toStdString();
            }
        }
        return frames[first];
    }

    void ExpectAllValid() const
    {
        for (const PeerFrame &f : peer.Frames())
            EXPECT_TRUE(f.valid && f.kind != PeerFrame::Stray) << f.Hex().toStdString();
    }
};

// The register typed into the clock's or a grid's panel, or the clock's mask, is where the next
// frames go: the idle refresh's and the board setup's; the register image goes out meanwhile.
// In the AddressSanitizer build the senders also run with the members poisoned after each edit
// (see PoisonedBindings), so a sender that reads a member itself stops there; in other builds
// the poisoning does nothing, and the next test guards the same by what reaches the board.
TEST_F(EditorOnTheLink, TheWorkersFramesFollowTheEditsTypedIntoThePanels)
{
    OpenEditorAndResumeTraffic();
    const auto at = [](int reg) { return [reg](const PeerFrame &f) { return uint8_t(f.data[0]) == reg; }; };
    // The setup's clock part: the registers of its hours, minutes, seconds and further digit.
    const auto clockRegisters = [](const char *hex) {
        return [hex](const PeerFrame &f) { return Hex(f.data.mid(13, 7)) == QLatin1String(hex); };
    };
    struct Edit {
        const char *property;
        TComponent *control;
        const char *text;
        Match is;
        Match matches;
        int more; // further frames of the kind that must match as well
    };
    // The sample layout: the clock's minutes and seconds at registers 0 to 3, the right grid's
    // first line at 37.
    const Edit edits[] = {
        {"numberRegister", form->TimeEdt, "7", kClockLine, at(7), 3},
        {"numberRegister", form->DeLstR, "21;26;31", kRightLine, at(21), 3},
        {"mask", form->TimeEdt, "с1с1", kSetupFrame, clockRegisters("FF FF FF FF 07 08 FF"), 0},
        {"numberRegister", form->TimeEdt, "12", kClockLine, at(12), 3},
        {"numberRegister", form->TimeEdt, "12", kSetupFrame, clockRegisters("FF FF FF FF 0C 0D FF"), 0},
        {"numberRegister", form->DeLstR, "40", kRightLine, at(40), 3},
    };
    for (const Edit &e : edits) {
        SCOPED_TRACE(std::string(e.property) + " = " + e.text);
        auto *field = Ed<TControl>(e.property, e.control);
        ASSERT_NE(field, nullptr);
        const size_t from = peer.Frames().size();
        field->SetText(QString::fromUtf8(e.text));

        const PoisonedBindings poisoned(*form);
        form->pendSendScore = true;
        form->pendStartup = true;
        ExpectFramesFollow(from, e.is, e.matches, e.more);
        EXPECT_TRUE(peer.WaitFor([&](const std::vector<PeerFrame> &frames) {
            return std::any_of(frames.begin() + std::ptrdiff_t(from), frames.end(), kImageFrame);
        })) << "no register image was sent after the edit";
        if (HasFailure())
            return;
    }
    ExpectAllValid();
}

// A binding member written but not yet published, as between the editor's assignment and its
// control's publishing, reaches no frame: the worker's idle refresh, register image and board
// setup go on as the control last published its binding. Once it is published, the frames
// follow it.
TEST_F(EditorOnTheLink, AMemberWrittenWithoutBeingPublishedReachesNoFrameUntilItIs)
{
    ASSERT_GE(peer.WaitForFrame(kClockLine), 0) << "the worker refreshes the board";
    const struct {
        const char *what;
        std::function<void()> write;
        TComponent *control;
        Match is;
        int frames; // of the kind, to see: the idle refresh repeats its own, the others come once
    } cases[] = {
        {"the clock's register", [&] { form->TimeEdt->numberRegister = 7; }, form->TimeEdt, kClockLine, 4},
        {"the right grid's registers", [&] { form->DeLstR->numberRegister = QStringLiteral("21;26;31"); },
         form->DeLstR, kRightLine, 6},
        {"the clock's mask", [&] { form->TimeEdt->mask = QStringLiteral("с1с1"); }, form->TimeEdt,
         kSetupFrame, 1},
        {"the order of a score's digits", [&] { form->ScoreLEdt->direction = -1; }, form->ScoreLEdt,
         kImageFrame, 1},
    };
    // Asks the worker for its register image and board setup afresh, and gathers the frames of
    // the kind sent from `from` on, once `count` of them came.
    const auto framesAfter = [&](size_t from, const Match &is, int count) {
        form->pendSendScore = true;
        form->pendStartup = true;
        QSet<QString> seen;
        EXPECT_TRUE(peer.WaitFor([&](const std::vector<PeerFrame> &frames) {
            return std::count_if(frames.begin() + std::ptrdiff_t(from), frames.end(), is) >= count;
        }));
        const auto frames = peer.Frames();
        for (size_t i = from; i < frames.size(); ++i) {
            if (is(frames[i]))
                seen.insert(frames[i].Hex());
        }
        return seen;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QSet<QString> published = framesAfter(peer.Frames().size(), c.is, c.frames);
        ASSERT_FALSE(published.isEmpty());

        c.write();
        for (const QString &frame : framesAfter(peer.Frames().size(), c.is, c.frames))
            EXPECT_TRUE(published.contains(frame)) << "sent before it was published: " << frame.toStdString();

        const size_t from = peer.Frames().size();
        protocol::PublishBinding(*c.control);
        form->pendSendScore = true;
        form->pendStartup = true;
        ExpectFramesFollow(
            from, c.is, [&](const PeerFrame &f) { return !published.contains(f.Hex()); }, c.frames - 1);
        if (HasFailure())
            return;
    }
    ExpectAllValid();
}

} // namespace
