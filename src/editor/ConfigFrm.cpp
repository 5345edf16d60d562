#include "editor/ConfigFrm.h"

#include "platform/Convert.h"
#include "platform/IniFile.h"
#include "platform/NewControl.h"
#include "platform/Paths.h"
#include "platform/TApplicationEvents.h"
#include "platform/TSaveDialog.h"
#include "platform/TStringGrid.h"
#include "platform/TcxButton.h"
#include "platform/TcxCheckBox.h"
#include "platform/TcxGroupBox.h"
#include "platform/TcxImageList.h"
#include "platform/TcxLabel.h"
#include "platform/TcxListBox.h"
#include "platform/TcxRadioGroup.h"
#include "platform/TcxSpinEdit.h"
#include "platform/TcxTextEdit.h"
#include "platform/VclColors.h"
#include "protocol/BindingKeys.h"

#include <QEvent>
#include <QScopeGuard>
#include <QStyle>
#include <algorithm>
#include <span>
#include <stdexcept>

TConfigForm *ConfigForm = nullptr;

using protocol::BoundKind;

namespace {

// The target window's component list holds this many entries at least in the move flags.
constexpr int kMinFlags = 200;
constexpr int kTopBarHeight = 41;
constexpr int kListWidth = 129;

QString EditorName(const QString &property, int index)
{
    return property + QLatin1Char('_') + QString::number(index);
}

bool Is(const TComponent *c, const char *className)
{
    return c->ClassName() == QLatin1String(className);
}

bool IsButtonClass(const TComponent *c)
{
    return Is(c, "TcxButton") || Is(c, "TGPButton");
}

// The kinds whose content the operator edits: made read-only while they are edited here.
bool IsEditClass(const TComponent *c)
{
    return Is(c, "TgpSpinEdit") || Is(c, "TcxTextEdit") || Is(c, "TgpTimeEdit") || Is(c, "TcxCheckBox") ||
           Is(c, "TGPCheckBox");
}

QString Num(int v)
{
    return QString::number(v);
}

// Where a key's editor sits on a property panel: the top of its label and its column, and the
// label's text (a check box editor's own caption).
struct PanelPlace {
    const char *key;
    int row;
    int column;
    const char *label;
};

// The layout keys' editors, on every panel.
const PanelPlace kLayoutPlaces[] = {
    {"Caption", 20, 15, "Описание"},
    {"x", 60, 15, "X"},
    {"y", 60, 120, "Y"},
    {"Width", 100, 15, "Ширина"},
    {"Height", 100, 120, "Высота"},
    {"Visible", 140, 15, "Видимость"},
    {"Tag", 140, 120, "Группа"},
};

// The binding keys' editors of each register-bound kind. The spin edit's maximum lies over the
// caption's editor.
constexpr const char *kRegisterType = "Тип регистра";
constexpr const char *kNumberRegister = "Номер регистра";
constexpr const char *kDirection = "Направление";
constexpr const char *kBoard = "Адрес табло";

const PanelPlace kSpinEditPlaces[] = {
    {"MaxValue", 20, 15, "Макс. значение"},
    {"registerType", 180, 15, kRegisterType},
    {"numberRegister", 180, 120, kNumberRegister},
    {"direction", 220, 15, kDirection},
    {"adresTablo", 220, 120, kBoard},
};
const PanelPlace kStringGridPlaces[] = {
    {"countLine", 180, 15, "Количество строк"},
    {"numberRegister", 180, 120, kNumberRegister},
    {"registerType", 220, 15, kRegisterType},
    {"adresTablo", 220, 120, kBoard},
};
const PanelPlace kBitPlaces[] = {
    {"registerType", 180, 15, kRegisterType},
    {"numberRegister", 180, 120, kNumberRegister},
    {"Value", 220, 15, "Значение"},
    {"adresTablo", 220, 120, kBoard},
};
const PanelPlace kTimeEditPlaces[] = {
    {"mask", 180, 15, "Маска"},
    {"numberRegister", 180, 120, kNumberRegister},
    {"direction", 220, 15, kDirection},
    {"adresTablo", 220, 120, kBoard},
};

std::span<const PanelPlace> BindingPlaces(BoundKind kind)
{
    switch (kind) {
    case BoundKind::TgpSpinEdit:
        return kSpinEditPlaces;
    case BoundKind::TGPStringGrid:
        return kStringGridPlaces;
    case BoundKind::TGPCheckBox:
    case BoundKind::TGPButton:
        return kBitPlaces;
    case BoundKind::TgpTimeEdit:
        return kTimeEditPlaces;
    default:
        return {};
    }
}

const PanelPlace &PlaceOf(std::span<const PanelPlace> places, const char *key)
{
    for (const PanelPlace &p : places)
        if (qstrcmp(p.key, key) == 0)
            return p;
    throw std::logic_error(std::string("no panel place for the key ") + key);
}

// A key's editor shows the control's value and raises the apply step when it changes.
struct PanelEditor {
    const protocol::BindingKey *key;
    const PanelPlace *place;
};

// The editors of a kind's panel in the order they are created: the layout keys in their order,
// except that a binding editor placed above the X editor's row (over the caption) follows the
// caption's editor at once; the other binding editors follow the "Tag" editor, by row and column.
std::vector<PanelEditor> PanelEditors(BoundKind kind)
{
    const int layoutRow = PlaceOf(kLayoutPlaces, "x").row;
    std::vector<PanelEditor> above, below;
    for (const PanelPlace &p : BindingPlaces(kind)) {
        const PanelEditor e{protocol::FindBindingKey(kind, QLatin1String(p.key)), &p};
        (p.row < layoutRow ? above : below).push_back(e);
    }
    std::stable_sort(below.begin(), below.end(), [](const PanelEditor &a, const PanelEditor &b) {
        return std::pair(a.place->row, a.place->column) < std::pair(b.place->row, b.place->column);
    });
    std::vector<PanelEditor> editors;
    for (const protocol::BindingKey &k : protocol::LayoutKeys()) {
        editors.push_back({&k, &PlaceOf(kLayoutPlaces, k.key)});
        if (editors.size() == 1)
            editors.insert(editors.end(), above.begin(), above.end());
    }
    editors.insert(editors.end(), below.begin(), below.end());
    return editors;
}

} // namespace

TConfigForm::TConfigForm(TComponent *owner) : TForm(owner)
{
    SetName(QStringLiteral("ConfigForm"));
    SetCaption(QStringLiteral("ConfigForm"));
    SetClientSize(819, 438);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);

    cxGroupBox1 = platform::New<TcxGroupBox>(this);
    cxGroupBox1->SetName(QStringLiteral("cxGroupBox1"));
    QWidget *bar = cxGroupBox1;

    cxButton2 = platform::New<TcxButton>(this, bar);
    cxButton2->SetName(QStringLiteral("cxButton2"));
    cxButton2->SetBounds(3, 3, 42, 35);
    cxButton2->SetHint(QStringLiteral("Сохранить"));
    cxButton3 = platform::New<TcxButton>(this, bar);
    cxButton3->SetName(QStringLiteral("cxButton3"));
    cxButton3->SetBounds(51, 3, 42, 35);
    cxButton3->SetHint(QStringLiteral("Сохранить в директорию"));
    cxCheckBoxGroup = platform::New<TcxCheckBox>(this, bar);
    cxCheckBoxGroup->SetName(QStringLiteral("cxCheckBoxGroup"));
    cxCheckBoxGroup->SetBounds(99, 3, 138, 35);
    cxCheckBoxGroup->SetCaption(QStringLiteral("Использовать группу"));
    cxCheckBoxGroup->SetTransparent(true);
    cxRadioGroup1 = platform::New<TcxRadioGroup>(this, bar);
    cxRadioGroup1->SetName(QStringLiteral("cxRadioGroup1"));
    cxRadioGroup1->SetBounds(243, -16, 417, 57);
    cxRadioGroup1->setContentsMargins(0, 16, 0, 0);
    cxRadioGroup1->SetColumns(3);
    cxRadioGroup1->AddItem(QStringLiteral("Нет"), QStringLiteral("0"));
    cxRadioGroup1->AddItem(QStringLiteral("Видимые"), QStringLiteral("1"));
    cxRadioGroup1->AddItem(QStringLiteral("Невидимые"), QStringLiteral("2"));
    cxRadioGroup1->SetItemIndex(0);

    edtElements = platform::New<TcxListBox>(this);
    edtElements->SetName(QStringLiteral("edtElements"));
    edtElements->SetItemHeight(13);
    ElementsByVisible = platform::New<TcxListBox>(this);
    ElementsByVisible->SetName(QStringLiteral("ElementsByVisible"));
    ElementsByVisible->SetItemHeight(13);
    ElementsByVisible->SetVisible(false);

    SaveDialog1 = new TSaveDialog(this);
    SaveDialog1->SetName(QStringLiteral("SaveDialog1"));
    SaveDialog1->DefaultExt = QStringLiteral("ini");
    SaveDialog1->FileName = QStringLiteral("config.ini");
    cxImageList1 = new TcxImageList(this);
    cxImageList1->SetName(QStringLiteral("cxImageList1"));
    cxImageList1->Add(style()->standardIcon(QStyle::SP_DialogSaveButton));
    cxImageList1->Add(style()->standardIcon(QStyle::SP_DirOpenIcon));
    cxButton2->setIcon(cxImageList1->Image(0));
    cxButton3->setIcon(cxImageList1->Image(1));
    for (TcxButton *b : {cxButton2, cxButton3})
        b->setIconSize(QSize(32, 32));
    ApplicationEvents1 = new TApplicationEvents(this);
    ApplicationEvents1->SetName(QStringLiteral("ApplicationEvents1"));

    auto bind = [this](void (TConfigForm::*m)(TComponent *)) {
        return [this, m](TComponent *s) { (this->*m)(s); };
    };
    OnShow = bind(&TConfigForm::FormShow);
    edtElements->OnClick = bind(&TConfigForm::edtElementsClick);
    ElementsByVisible->OnClick = bind(&TConfigForm::ElementsByVisibleClick);
    cxRadioGroup1->OnChange = bind(&TConfigForm::cxRadioGroup1PropertiesChange);
    cxButton2->OnClick = bind(&TConfigForm::cxButton2Click);
    cxButton3->OnClick = bind(&TConfigForm::cxButton3Click);
    ApplicationEvents1->OnMessage = [this](TMsg &m, bool &h) { ApplicationEvents1Message(m, h); };

    Client()->installEventFilter(this);
    ArrangeClient();
}

TConfigForm::~TConfigForm()
{
    if (ConfigForm == this)
        ConfigForm = nullptr;
}

bool TConfigForm::IsBindableClass(const QString &n)
{
    return protocol::IsBindable(protocol::KindOfClass(n));
}

bool TConfigForm::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == Client() && e->type() == QEvent::Resize)
        ArrangeClient();
    return TForm::eventFilter(watched, e);
}

// The top bar along the top, the lists down the left, the panels in the rest.
void TConfigForm::ArrangeClient()
{
    const int w = Client()->width(), h = Client()->height();
    const int below = qMax(0, h - kTopBarHeight);
    cxGroupBox1->SetBounds(0, 0, w, kTopBarHeight);
    edtElements->SetBounds(0, kTopBarHeight, kListWidth, below);
    ElementsByVisible->SetBounds(0, kTopBarHeight, kListWidth, below);
    for (int n = 0;; ++n) {
        auto *panel = dynamic_cast<TControl *>(FindComponent(QStringLiteral("pnl") + Num(n)));
        if (!panel)
            break;
        panel->SetBounds(kListWidth, kTopBarHeight, qMax(0, w - kListWidth), below);
    }
}

std::vector<bool>::reference TConfigForm::Flag(std::vector<bool> &flags, int index)
{
    if (size_t(index) >= flags.size())
        flags.resize(size_t(index) + 1, false);
    return flags[size_t(index)];
}

TComponent *TConfigForm::Editor(const QString &property, int index) const
{
    return FindComponent(EditorName(property, index));
}

// ---------------------------------------------------------------------------------------------
// Show: the list, the panels and the prepared target.

void TConfigForm::FormShow(TComponent *)
{
    if (!TargetForm)
        return;
    // The panels and editors of an earlier show stay (their names must stay unique); they
    // already hold the target's state, since every change went through them.
    if (builtFor_ == TargetForm->AsObject())
        return;
    BuildPanels();
}

void TConfigForm::BuildPanels()
{
    // Panels of another target go, with the editors placed on them.
    for (int n = 0;; ++n) {
        auto *panel = dynamic_cast<TcxGroupBox *>(FindComponent(QStringLiteral("pnl") + Num(n)));
        if (!panel)
            break;
        delete panel;
    }
    builtFor_ = TargetForm->AsObject();
    const int count = TargetForm->ComponentCount();
    GroupMovedX.assign(size_t(qMax(kMinFlags, count)), false);
    GroupMovedY.assign(size_t(qMax(kMinFlags, count)), false);
    edtElements->Clear();
    int n = 0;
    auto down = [this](TComponent *s, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        cxCheckBox1MouseDown(s, b, m, x, y);
    };
    auto up = [this](TComponent *s, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        cxTextEdit1MouseUp(s, b, m, x, y);
    };
    for (int i = 0; i < count; ++i) {
        auto *c = dynamic_cast<TControl *>(TargetForm->Components(i));
        if (!c || !IsBindableClass(c->ClassName()))
            continue;
        edtElements->AddItem(c->Name());
        c->OnMouseDown = down;
        c->OnMouseUp = up;
        // A right-button press drags: no context menu may take its release.
        c->SetContextMenuEnabled(false);
        if (IsEditClass(c))
            c->SetReadOnly(true);
        if (IsButtonClass(c))
            c->OnClick = nullptr;

        auto *panel = platform::New<TcxGroupBox>(this);
        panel->SetName(QStringLiteral("pnl") + Num(n));
        panel->SetCaption(c->Hint());
        panel->SetVisible(false);
        if (n == 0)
            panel->SetVisible(true);

        const BoundKind kind = protocol::KindOfClass(c->ClassName());
        for (const PanelEditor &e : PanelEditors(kind)) {
            const protocol::BindingKey &k = *e.key;
            const QString property = QLatin1String(k.key), label = QString::fromUtf8(e.place->label);
            const int row = e.place->row, column = e.place->column;
            switch (k.type) {
            case protocol::KeyType::Shown: {
                // A hidden control is marked blue and then shown while it is edited; its editor
                // keeps the choice.
                const bool wasVisible = c->Visible();
                if (!wasVisible)
                    MarkShown(c, false);
                CreateCheckEditor(panel, property, i, row, column, label, wasVisible);
                c->SetVisible(true);
                break;
            }
            case protocol::KeyType::Text:
                CreateTextEditor(panel, property, i, row, column, label, protocol::EditorText(k, *c));
                break;
            case protocol::KeyType::Integer:
            case protocol::KeyType::Maximum:
                CreateSpinEditor(panel, property, i, row, column, label, protocol::EditorText(k, *c));
                break;
            }
        }
        ++n;
    }
    ArrangeClient();
    TargetForm->update();
}

// An editor's label: its own transparent label at (column, row).
void TConfigForm::AddLabel(TcxGroupBox *Panel, int Row, int Column, const QString &Label)
{
    auto *label = platform::New<TcxLabel>(this, Panel);
    label->SetCaption(Label);
    label->SetTransparent(true);
    label->move(Column, Row);
    label->adjustSize();
}

// An editor gets its name and sits below its label, 80 wide.
template <class T> T *TConfigForm::PlaceEditor(T *e, const QString &Property, int Index, int Row, int Column)
{
    e->SetName(EditorName(Property, Index));
    e->SetBounds(Column, Row + 15, 80, 21);
    return e;
}

void TConfigForm::CreateTextEditor(TcxGroupBox *Panel, const QString &Property, int Index, int Row,
                                   int Column, const QString &Label, const QString &Value)
{
    AddLabel(Panel, Row, Column, Label);
    auto *e = PlaceEditor(platform::New<TcxTextEdit>(this, Panel), Property, Index, Row, Column);
    e->SetText(Value);
    e->OnEditValueChanged = [this](TComponent *s) { cxTextEdit1Exit(s); };
}

void TConfigForm::CreateSpinEditor(TcxGroupBox *Panel, const QString &Property, int Index, int Row,
                                   int Column, const QString &Label, const QString &Value)
{
    AddLabel(Panel, Row, Column, Label);
    auto *e = PlaceEditor(platform::New<TcxSpinEdit>(this, Panel), Property, Index, Row, Column);
    e->SetText(Value);
    e->OnChange = [this](TComponent *s) { cxTextEdit1Exit(s); };
}

void TConfigForm::CreateCheckEditor(TcxGroupBox *Panel, const QString &Property, int Index, int Row,
                                    int Column, const QString &Label, bool Value)
{
    auto *e = PlaceEditor(platform::New<TcxCheckBox>(this, Panel), Property, Index, Row, Column);
    e->SetCaption(Label);
    e->SetTransparent(true);
    e->SetChecked(Value);
    e->OnClick = [this](TComponent *s) { cxTextEdit1Exit(s); };
}

// Shown: the window colour; hidden: the blue marking.
void TConfigForm::MarkShown(TComponent *component, bool shown)
{
    const QColor colour = shown ? platform::clWindow() : platform::clBlue();
    if (auto *grid = dynamic_cast<TStringGrid *>(component); grid && Is(component, "TGPStringGrid")) {
        grid->SetColor(colour);
        grid->DrawingStyle = shown ? TStringGrid::gdsThemed : TStringGrid::gdsClassic;
    } else if (auto *button = dynamic_cast<TcxButton *>(component); button && IsButtonClass(component)) {
        button->SetFontColor(colour);
        button->LookAndFeelAssignedValues = shown ? TcxButton::lfvKind : TcxButton::lfvSkinName;
    } else if (auto *c = dynamic_cast<TControl *>(component)) {
        c->SetStyleColor(colour);
        c->SetTransparent(shown);
    }
}

// ---------------------------------------------------------------------------------------------
// Lists and panels.

void TConfigForm::ShowPanel(int position)
{
    for (int n = 0; n < edtElements->Count(); ++n)
        if (auto *p = dynamic_cast<TControl *>(FindComponent(QStringLiteral("pnl") + Num(n))))
            p->SetVisible(false);
    if (auto *p = dynamic_cast<TControl *>(FindComponent(QStringLiteral("pnl") + Num(position))))
        p->SetVisible(true);
}

void TConfigForm::edtElementsClick(TComponent *)
{
    // A click beside the entries selects nothing: the panel shown stays.
    if (edtElements->ItemIndex() >= 0)
        ShowPanel(edtElements->ItemIndex());
}

bool TConfigForm::VisibleTick(int index, bool otherwise) const
{
    auto *box = dynamic_cast<TcxCheckBox *>(Editor(QStringLiteral("Visible"), index));
    return box ? box->Checked() : otherwise;
}

void TConfigForm::cxRadioGroup1PropertiesChange(TComponent *)
{
    if (cxRadioGroup1->ItemIndex() < 1) {
        ElementsByVisible->SetVisible(false);
        edtElements->SetVisible(true);
        return;
    }
    edtElements->SetVisible(false);
    ElementsByVisible->SetVisible(true);
    ElementsByVisible->Clear();
    const bool wantVisible = cxRadioGroup1->ItemIndex() != 2;
    if (!TargetForm)
        return;
    // Every listed control is shown while it is edited; the technician's choice of hidden
    // controls is the tick of its "Visible" editor, and that is what the filter compares.
    for (int k = 0; k < edtElements->Count(); ++k) {
        const QString name = edtElements->Items(k);
        auto *c = dynamic_cast<TControl *>(TargetForm->FindComponent(name));
        if (!c)
            continue;
        if (VisibleTick(c->ComponentIndex(), c->Visible()) == wantVisible)
            ElementsByVisible->AddItem(name);
    }
}

void TConfigForm::ElementsByVisibleClick(TComponent *)
{
    const int sel = ElementsByVisible->ItemIndex();
    if (sel < 0)
        return;
    const QString name = ElementsByVisible->Items(sel);
    for (int k = 0; k < edtElements->Count(); ++k)
        if (edtElements->Items(k) == name) {
            ShowPanel(k);
            return;
        }
}

// ---------------------------------------------------------------------------------------------
// Applying an editor's change, and group propagation.

void TConfigForm::cxTextEdit1Exit(TComponent *Sender)
{
    if (!TargetForm || !Sender)
        return;
    const QString senderName = Sender->Name();
    const int sep = senderName.indexOf(QLatin1Char('_'));
    if (sep < 0)
        return;
    const QString property = senderName.left(sep);
    const int index = platform::StrToInt(senderName.mid(sep + 1));
    auto *c = dynamic_cast<TControl *>(TargetForm->Components(index));
    if (!c)
        return;
    auto *senderControl = dynamic_cast<TControl *>(Sender);
    const protocol::BindingKey *key =
        protocol::FindBindingKey(protocol::KindOfClass(c->ClassName()), property);
    if (!senderControl || !key)
        return;
    // The editor's own echo while its change is applied: the control already holds the value
    // the editor now shows. Run again, it would take the member's propagation flag and pass a
    // held member's partial move on to the whole group.
    if (std::find(applying_.begin(), applying_.end(), Sender) != applying_.end())
        return;
    applying_.push_back(Sender);
    const auto applied = qScopeGuard([this] { applying_.pop_back(); });
    const QString text = senderControl->Text();

    enum class Change { None, X, Y, Visibility } change = Change::None;
    int delta = 0;
    bool tick = false;

    if (key->type == protocol::KeyType::Shown) {
        // The control stays shown; the tick is the technician's choice, shown by its colour.
        auto *box = dynamic_cast<TcxCheckBox *>(Sender);
        tick = box && box->Checked();
        MarkShown(c, tick);
        change = Change::Visibility;
    } else {
        const double before = key->get(*c).number;
        protocol::ApplyEditorText(*key, *c, text);
        // The control holds what it can take (a position within its range): the group moves by
        // as much as it did, and the editor shows where it stands.
        const protocol::KeyValue now = key->get(*c);
        if (property == QLatin1String("x") || property == QLatin1String("y")) {
            delta = int(now.number - before);
            change = property == QLatin1String("x") ? Change::X : Change::Y;
        }
        const bool heldOther = key->type == protocol::KeyType::Text
                                   ? now.text != text
                                   : now.number != double(platform::StrToInt(text));
        if (heldOther)
            senderControl->SetText(protocol::EditorText(*key, *c));
    }

    // A change made by propagation ends here.
    if (change == Change::X && Flag(GroupMovedX, index)) {
        Flag(GroupMovedX, index) = false;
        change = Change::None;
    } else if (change == Change::Y && Flag(GroupMovedY, index)) {
        Flag(GroupMovedY, index) = false;
        change = Change::None;
    }
    // A move by 0 changes no member's editor: passing it on would only leave flags set that
    // keep a member's own next move from reaching its group.
    if ((change == Change::X || change == Change::Y) && delta == 0)
        change = Change::None;
    if (change == Change::None || !cxCheckBoxGroup->Checked() || c->Tag() < 1)
        return;

    const int group = c->Tag();
    const int count = TargetForm->ComponentCount();
    for (int k = 0; k < count; ++k) {
        TComponent *member = TargetForm->Components(k);
        if (k == index || !member || !IsBindableClass(member->ClassName()) || member->Tag() != group)
            continue;
        TComponent *editor = Editor(property, k);
        if (change == Change::Visibility) {
            if (auto *box = dynamic_cast<TcxCheckBox *>(editor))
                box->SetChecked(tick);
            continue;
        }
        auto *spin = dynamic_cast<TcxSpinEdit *>(editor);
        auto *control = dynamic_cast<TControl *>(member);
        auto flag = Flag(change == Change::X ? GroupMovedX : GroupMovedY, k);
        if (!spin || !control || flag)
            continue;
        flag = true;
        // From where the member stands, whatever its editor was last given.
        const int current = change == Change::X ? control->Left() : control->Top();
        spin->SetText(Num(current + delta));
    }
}

// ---------------------------------------------------------------------------------------------
// Dragging.

void TConfigForm::cxCheckBox1MouseDown(TComponent *Sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    Dragging = true;
    const QPoint p = platform::CursorPos();
    LastCursorPos.X = p.x();
    LastCursorPos.Y = p.y();
    DragControl = dynamic_cast<TControl *>(Sender);
    for (int n = 0; n < edtElements->Count(); ++n)
        if (edtElements->Items(n) == Sender->Name()) {
            ShowPanel(n);
            return;
        }
    ShowPanel(-1);
}

void TConfigForm::cxTextEdit1MouseUp(TComponent *, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    Dragging = false;
}

void TConfigForm::ApplicationEvents1Message(TMsg &Msg, bool &)
{
    if (Msg.message == WM_LBUTTONDOWN) {
        Dragging = false;
        return;
    }
    if (Msg.message != WM_MOUSEMOVE || !Dragging || !DragControl || !TargetForm)
        return;
    TControl *c = DragControl;
    const QPoint p = platform::CursorPos();
    const int dx = p.x() - LastCursorPos.X;
    c->SetLeft(c->Left() + dx);
    LastCursorPos.X = p.x();
    const int dy = p.y() - LastCursorPos.Y;
    c->SetTop(c->Top() + dy);
    LastCursorPos.Y = p.y();

    const int count = TargetForm->ComponentCount();
    int j = -1;
    for (int k = 0; k < count && j < 0; ++k)
        if (TargetForm->Components(k)->Name() == c->Name())
            j = k;
    if (auto *x = dynamic_cast<TcxSpinEdit *>(Editor(QStringLiteral("x"), j)))
        x->SetText(Num(c->Left()));
    if (auto *y = dynamic_cast<TcxSpinEdit *>(Editor(QStringLiteral("y"), j)))
        y->SetText(Num(c->Top()));

    if (!cxCheckBoxGroup->Checked() || c->Tag() < 1)
        return;
    for (int k = 0; k < count; ++k) {
        auto *m = dynamic_cast<TControl *>(TargetForm->Components(k));
        if (!m || m->Name() == c->Name() || !IsBindableClass(m->ClassName()) || m->Tag() != c->Tag())
            continue;
        m->SetLeft(m->Left() + dx);
        if (auto *x = dynamic_cast<TcxSpinEdit *>(Editor(QStringLiteral("x"), k)))
            x->SetText(Num(m->Left()));
        m->SetTop(m->Top() + dy);
        if (auto *y = dynamic_cast<TcxSpinEdit *>(Editor(QStringLiteral("y"), k)))
            y->SetText(Num(m->Top()));
    }
}

// ---------------------------------------------------------------------------------------------
// Saving.

namespace {
// A control's section: its keys in the save's order, "Visible" as given.
void WriteSection(platform::TIniFile &ini, const TControl &c,
                  const std::vector<const protocol::BindingKey *> &keys, bool visible)
{
    for (const protocol::BindingKey *k : keys) {
        if (k->type == protocol::KeyType::Shown)
            ini.WriteInteger(c.Name(), QLatin1String(k->key), visible ? 1 : 0);
        else
            protocol::SaveBindingKey(ini, c.Name(), c, *k);
    }
}
} // namespace

void TConfigForm::cxButton2Click(TComponent *)
{
    if (!TargetForm)
        return;
    platform::TIniFile ini(platform::ExeDir() + QStringLiteral("config.ini"));
    ini.BeginBatch();
    const int count = TargetForm->ComponentCount();
    for (int i = 0; i < count; ++i) {
        auto *c = dynamic_cast<TControl *>(TargetForm->Components(i));
        if (!c || !IsBindableClass(c->ClassName()))
            continue;
        // The technician's choice of hidden controls is the tick of their "Visible" editors.
        const auto keys =
            protocol::SectionKeys(protocol::KindOfClass(c->ClassName()), protocol::KeyOrder::Write);
        WriteSection(ini, *c, keys, VisibleTick(i, c->Visible()));
    }
    ini.Commit();
}

void TConfigForm::cxButton3Click(TComponent *)
{
    if (!TargetForm || !SaveDialog1->Execute())
        return;
    platform::TIniFile ini(SaveDialog1->FileName);
    ini.BeginBatch();
    const int count = TargetForm->ComponentCount();
    for (int i = 0; i < count; ++i) {
        auto *c = dynamic_cast<TControl *>(TargetForm->Components(i));
        if (!c)
            continue;
        // The layout alone, of six kinds: the layout keys and the spin edit's maximum. The
        // register bindings stay as the file holds them, and the bit boxes, bit buttons and
        // time edits are not written.
        const BoundKind kind = protocol::KindOfClass(c->ClassName());
        if (kind != BoundKind::TcxButton && kind != BoundKind::TcxLabel && kind != BoundKind::TcxCheckBox &&
            kind != BoundKind::TcxTextEdit && kind != BoundKind::TgpSpinEdit &&
            kind != BoundKind::TGPStringGrid)
            continue;
        auto keys = protocol::SectionKeys(kind, protocol::KeyOrder::Write);
        std::erase_if(keys, [](const protocol::BindingKey *k) {
            return !protocol::IsLayoutKey(*k) && k->type != protocol::KeyType::Maximum;
        });
        WriteSection(ini, *c, keys, c->Visible());
    }
    ini.Commit();
}
