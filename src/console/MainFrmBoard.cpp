// The main window's board services: the layout file loader with the register maps, the board
// frame writer with its log, and every sender that the dispatcher serves.
#include "console/BoardBinding.h"
#include "console/MainFrm.h"

#include "console/EdtTimeFrm.h"
#include "console/SettingPlayFrm.h"
#include "link/LinkFrame.h"
#include "link/thUser.h"
#include "platform/DateTime.h"
#include "platform/IniSnapshot.h"
#include "platform/Paths.h"
#include "platform/TApplication.h"
#include "platform/TMemo.h"
#include "platform/TcxMaskEdit.h"
#include "protocol/BindingKeys.h"
#include "protocol/BoardCommands.h"
#include "protocol/BoardFrame.h"
#include "protocol/ClockRefresh.h"
#include "protocol/EscapedCommands.h"
#include "protocol/RegisterImage.h"
#include "protocol/SegmentBits.h"
#include "protocol/TGPButton.h"
#include "protocol/TGPCheckBox.h"
#include "protocol/TGPStringGrid.h"
#include "protocol/TgpSpinEdit.h"
#include "protocol/TgpTimeEdit.h"

#include <algorithm>
#include <mutex>

using protocol::BoundKind;

namespace {

// Whether a control's section gives its layout. The values that the close saves into the
// controls' sections (a spin edit's "Text", a check box's "Checked") are no part of it: a
// section that holds nothing else, as a close leaves it where there was no layout file, leaves
// the control as designed, like a missing section.
bool HoldsLayout(const platform::IniReader &ini, const QString &section)
{
    const QStringList keys = ini.ReadSection(section);
    return std::any_of(keys.begin(), keys.end(), [](const QString &key) {
        return key.compare(TMainForm::kSavedTextKey, Qt::CaseInsensitive) != 0 &&
               key.compare(TMainForm::kSavedCheckedKey, Qt::CaseInsensitive) != 0;
    });
}

} // namespace

void TMainForm::LoadElementConfig()
{
    // About a thousand reads: one parse of the file instead of one each.
    const platform::IniSnapshot ini(platform::ExeDir() + QStringLiteral("config.ini"));
    auto binding = std::make_shared<BoardBinding>();
    const int count = ComponentCount();
    binding->kinds.assign(size_t(count), BoundKind::Other);
    binding->components.assign(size_t(count), nullptr);
    // Published before the walk: a grid list that fails to convert leaves the loader with the
    // maps entered so far, and the senders work with those.
    // The worker already runs here, and this walk fills the maps without a lock (the binding
    // members it sets are published as they are set). That is safe because no sender runs yet:
    // the worker's passes serve only raised requests, and the show sequence raises the first
    // ones (the board setup, the calendar clock, the idle refresh) only after this returns.
    boardBinding = binding;
    for (int i = 0; i < count; ++i) {
        TComponent *c = Components(i);
        const BoundKind kind = protocol::KindOfClass(c->ClassName());
        binding->kinds[size_t(i)] = kind;
        binding->components[size_t(i)] = c;
        if (protocol::IsBindable(kind) && HoldsLayout(ini, c->Name()))
            protocol::LoadSectionKeys(ini, c->Name(), *c, kind);
        if (protocol::IsRegisterBound(kind))
            binding->maps.Enter(i, BoardBinding::View(c, kind));
    }
    binding->maps.Close();
}

uint8_t TMainForm::EncodeSegments(uint8_t ch, int type)
{
    return protocol::EncodeSegments(ch, type);
}

QString TMainForm::HexByteText(uint8_t value, int digits)
{
    return protocol::HexByteText(value, digits);
}

int TMainForm::SendFrame(uint8_t board, uint16_t command, const uint8_t *data, uint16_t length)
{
    klink::th *link = klink::th1;
    if (!link)
        return 0;
    const protocol::BoardFrame frame(board, command, data, length);
    const QString log = frame.LogText();
    // One lock for the frame and the log: the GUI thread's board setup and the worker's frames
    // follow each other whole, and the last-frame text is theirs in the same order.
    std::lock_guard lock(link->FrameLock());
    frame.Write(*link);
    if (log != lastFrameLog) {
        if (Memo1->PubVisible())
            Memo1->PostLine(log);
        lastFrameLog = log;
    }
    return 0;
}

namespace {
// Keeps the shared clock-dot state in the window's members across a sender, also when the
// sender leaves with an exception.
class DotScope {
public:
    DotScope(uint8_t &lastChar, bool &on) : lastChar_(lastChar), on_(on), dot{lastChar, on} {}
    ~DotScope()
    {
        lastChar_ = dot.blinkLastChar;
        on_ = dot.blinkOn;
    }
    DotScope(const DotScope &) = delete;
    DotScope &operator=(const DotScope &) = delete;

private:
    uint8_t &lastChar_;
    bool &on_;

public:
    protocol::ClockDotState dot;
};
} // namespace

namespace {
// The senders' frames go out through the window's frame writer and log.
protocol::FrameSink BoardSink(TMainForm *form)
{
    return [form](uint8_t board, uint16_t command, const uint8_t *data, uint16_t length) {
        form->SendFrame(board, command, data, length);
    };
}
} // namespace

std::pair<QString, QString> TMainForm::ArrowImages() const
{
    std::lock_guard lock(arrowImageLock);
    return {leftArrowImage, rightArrowImage};
}

void TMainForm::SetArrowImage(QString &image, const QString &name)
{
    std::lock_guard lock(arrowImageLock);
    image = name;
}

void TMainForm::SendRegisterImage()
{
    const auto binding = boardBinding;
    if (!binding)
        return;
    const protocol::ControlViews views = binding->Snapshot();
    const auto [left, right] = ArrowImages();
    DotScope scope(blinkLastChar, blinkOn);
    protocol::SendRegisterImage(binding->maps, views, left, right, scope.dot, BoardSink(this));
}

void TMainForm::SendClockRegisters()
{
    const protocol::ControlView clock = BoardBinding::View(TimeEdt, BoundKind::TgpTimeEdit);
    const protocol::ControlView timeOut = BoardBinding::View(TimeOutEdt, BoundKind::TgpTimeEdit);
    const protocol::ControlView right = BoardBinding::View(DeLstR, BoundKind::TGPStringGrid);
    const protocol::ControlView left = BoardBinding::View(DeLstL, BoundKind::TGPStringGrid);
    DotScope scope(blinkLastChar, blinkOn);
    protocol::SendClockRegisters({&clock, &timeOut, &right, &left}, scope.dot, BoardSink(this));
}

void TMainForm::SendBoardSetup()
{
    const auto binding = boardBinding;
    if (!binding)
        return;
    protocol::SendBoardSetup(binding->maps, binding->Snapshot(), BoardSink(this));
}

void TMainForm::SendBlank()
{
    if (const auto binding = boardBinding)
        protocol::SendBlank(binding->maps, BoardSink(this));
}

void TMainForm::SendSiren()
{
    protocol::SendSiren(SettingPlayForm->LenSoundEdt->PubText(), BoardSink(this));
}

void TMainForm::SendPcTime()
{
    const platform::TimeParts t = platform::DecodeTime(platform::Now());
    const platform::DateParts d = platform::DecodeDate(platform::Now());
    protocol::SendSetClock(t.hour, t.min, t.sec, d.day, d.month, d.year, BoardSink(this));
    platform::Sleep(pcTimeServicePauseMs_);
}

void TMainForm::SendShortCommand(char cmd)
{
    if (klink::th1)
        klink::LinkFrame::WriteCommand(*klink::th1, uint8_t(cmd));
}

void TMainForm::SendGameTime()
{
    if (klink::th1)
        protocol::SendGameTime(*klink::th1, EditTimeForm->TimeEdt->PubText());
}

void TMainForm::ReadScore()
{
    klink::th *link = klink::th1;
    if (!link)
        return;
    SendShortCommand(char(protocol::CmdScoreRequest));
    uint8_t answer[40] = {};
    const int length = link->ReadAnswer(answer, 30);
    protocol::ScoreAnswer a;
    if (!protocol::DecodeScoreAnswer(answer, length, a))
        return;
    PostScoreAnswer([this, a] {
        ScoreLEdt->SetValue(a.scoreL);
        ScoreREdt->SetValue(a.scoreR);
        PeriodEdt->SetValue(a.period);
        FollLEdt->SetValue(a.follL);
        FollREdt->SetValue(a.follR);
        auto tickOne = [](std::initializer_list<TGPCheckBox *> row, int number) {
            // untick from the last box to the first, then tick the one the board names
            for (auto it = std::rbegin(row); it != std::rend(row); ++it)
                (*it)->SetChecked(false);
            if (number >= 1 && number <= int(row.size()))
                (*(row.begin() + (number - 1)))->SetChecked(true);
        };
        tickOne({FLCH1, FLCH2, FLCH3}, a.flch);
        tickOne({FRCH1, FRCH2, FRCH3}, a.frch);
        tickOne({SLCH1, SLCH2, SLCH3, SLCH4}, a.slch);
        tickOne({SRCH1, SRCH2, SRCH3, SRCH4}, a.srch);
        for (int i = 1; i <= 8; ++i) {
            if (auto *pp = dynamic_cast<TgpSpinEdit *>(FindComponent(QStringLiteral("PP%1").arg(i))))
                pp->SetValue(a.pp[size_t(i - 1)]);
        }
    });
}

void TMainForm::btnSwitchClick(TComponent *)
{
    clockCmdChar = char(protocol::ClockSwitchCommand(btnSwitch->Caption()));
    pendClockCmd = true;
}

void TMainForm::btnEditTimeClick(TComponent *)
{
    // The clock text without its last two characters: the minutes and the colon, the seconds
    // left empty (given as blanks, so that the field keeps the minutes where they stand).
    const QString clock = TimeEdt->Text();
    EditTimeForm->TimeEdt->SetText(clock.size() >= 3 ? clock.left(clock.size() - 2) + QStringLiteral("  ")
                                                     : QString());
    EditTimeForm->SetCaption(QStringLiteral("Редактирование времени игры"));
    if (EditTimeForm->ShowModal() == mrOk)
        pendSetTime = true;
}
