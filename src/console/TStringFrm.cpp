/*
 * Builds the running-text line editor with its two effect trees, inserts effect codes as glyphs,
 * and turns the content back into tagged text. The constructor fills each tree from the Effects
 * table, filtered by its tree bit, and lays the rich edit beside both trees. A double-click on a
 * leaf takes the code from SelectedIndex, checks it against that tree's allowed ranges and inserts
 * the glyph. Every key resets the typing attributes. On close, BuildTaggedText replaces each
 * glyph-font character with the tag of the visible tree's node that has the same code.
 */
#include "console/TStringFrm.h"

#include "platform/CodePage.h"
#include "platform/NewControl.h"
#include "platform/TRichEdit.h"
#include "platform/TTreeView.h"
#include "platform/TcxTextEdit.h"

#include <QHBoxLayout>
#include <QKeyEvent>

namespace {

const QString GlyphFont = QStringLiteral("DI_VUD");
const QString TextFont = QStringLiteral("Tahoma");

// Which tree an effect is listed in.
enum Trees { L1 = 1, L2 = 2, Both = L1 | L2 };

// One table row: the index into Groups, the tag written into tagged text, the code kept in the
// leaf's SelectedIndex and inserted as a glyph, the shown description, and the trees that list it.
struct Effect {
    int group;
    const char *tag;
    int code;
    const char *description;
    int trees;
};

// Group titles, indexed by Effect::group; their order is the top-level order of both trees.
const char *const Groups[] = {
    "Движение справа налево", "Эффекты появления", "Паузы",  "Шрифты",
    "Время и дата",           "Центровка текста",  "Разное", "Управление",
};

// Effects in tree order within each group.
const Effect Effects[] = {
    {0, "<V1>", 177, "Движение со скоростью 1 (самая быстрая скорость)", Both},
    {0, "<V2>", 178, "Движение со скоростью 2", Both},
    {0, "<V3>", 179, "Движение со скоростью 3", Both},
    {0, "<V4>", 180, "Движение со скоростью 4", Both},
    {0, "<V5>", 181, "Движение со скоростью 5", Both},
    {0, "<V6>", 182, "Движение со скоростью 6 (самая медленная скорость)", Both},
    {1, "<d0>", 104, "Мгновенное появление", Both},
    {1, "<d1>", 105, "Появление снизу с замещением предыдущего текста", Both},
    {1, "<d2>", 106, "Появление сверху с замещением предыдущего текста", Both},
    {1, "<d3>", 107, "Появление снизу с выталкиванием предыдущего текста", Both},
    {1, "<d4>", 108, "Появление сверху с выталкиванием предыдущего текста", Both},
    {1, "<d5>", 109, "Плавное появление по точкам", Both},
    {1, "<d6>", 110, "Шторки к центру с замещением предыдущего текста", Both},
    {1, "<d7>", 111, "Шторки к центру с выталкиванием предыдущего текста", Both},
    {1, "<d8>", 112, "Шторки от центра с замещением предыдущего текста", Both},
    {1, "<d9>", 113, "Шторки от центра с выталкиванием предыдущего текста", Both},
    {1, "<d10>", 114, "Появление по буквам", L1},
    {1, "<d10>", 114, "Шторки к центру", L2},
    {1, "<d11>", 115, "Шторки от центра", L2},
    {1, "<d12>", 116, "Шторки горизонтальные к центру", L2},
    {1, "<d13>", 117, "Шторки горизонтальные от центра", L2},
    {1, "<d14>", 118, "Появление по буквам слева", L2},
    {1, "<d15>", 119, "Появление по буквам резинка", L2},
    {1, "<d16>", 120, "Появление по буквам сверху", L2},
    {1, "<d17>", 121, "Появление по буквам снизу", L2},
    {1, "<d18>", 122, "Появление по буквам чередование", L2},
    {1, "<d19>", 123, "Появление по буквам печать", L2},
    {1, "<d20>", 124, "Движение справа налево с паузами", L2},
    {1, "<d21>", 125, "Движение слева направо с паузами", L2},
    {2, "<P0>", 175, "Отмена автопаузы", Both},
    {2, "<P1>", 161, "Пауза 0,5 секунды", Both},
    {2, "<P2>", 162, "Пауза 1 секунда", Both},
    {2, "<P3>", 163, "Пауза 3 секунды", Both},
    {2, "<P4>", 164, "Пауза 5 секунд", Both},
    {2, "<P5>", 165, "Пауза 10 секунд", Both},
    {2, "<BL>", 75, "Мигание", L2},
    {2, "<BI>", 74, "Мигание инверсное", L2},
    {3, "<F6>", 224, "Использовать стандартный шрифт 6х8 точек", L1},
    {3, "<F8>", 225, "Использовать стандартный шрифт 8х8 точек", L1},
    {3, "<F12>", 226, "Использовать стандартный шрифт 12х16 точек", L2},
    {3, "<F16>", 227, "Использовать стандартный шрифт 16х16 точек", L2},
    {3, "<FU1>", 228, "Загружаемый шрифт 1", L2},
    {4, "<T1>", 193, "Выводит текущее время", Both},
    {4, "<T2>", 194, "Выводит текущую дату", Both},
    {4, "<T3>", 195, "Выводит день недели", Both},
    {4, "<T4>", 196, "Выводит год", Both},
    {5, "<C0>", 96, "Выключает автоматическую центровку текста", Both},
    {5, "<C1>", 97, "Включает автоматическую центровку текста", Both},
    {6, "<*C>", 200, "Вставить значение температуры", Both},
    {6, "<MM>", 201, "Вставить значение давления", Both},
    {6, "<RH>", 203, "Относительная влажность", L1},
    {6, "<RH>", 203, "Относительная влажность воздуха", L2},
    {6, "<mR>", 204, "Радиационный фон", Both},
    {7, "<S0>", 48, "Однострочный режим", L2},
    {7, "<S1>", 49, "Верхняя строка (двухстрочный режим)", L2},
    {7, "<S2>", 50, "Нижняя строка (двухстрочный режим)", L2},
};

// An inclusive range of codes; InRanges tests a code against each range in turn.
struct Range {
    int first, last;
};

// The effect codes a double-click may insert, per tree.
constexpr Range EffCodes[] = {{74, 75},   {94, 97},   {104, 125}, {161, 165}, {175, 175}, {177, 184},
                              {193, 196}, {200, 204}, {224, 225}, {228, 229}, {232, 235}};
// Every code the table gives a tree lies within that tree's ranges, so each of its leaves inserts
// on double-click; a code outside them would be listed but insert nothing.
constexpr Range Eff16Codes[] = {{48, 50},   {74, 75},   {81, 83},   {92, 92},   {94, 97},
                                {104, 125}, {161, 165}, {175, 175}, {177, 184}, {193, 196},
                                {200, 204}, {224, 229}, {232, 235}, {240, 240}};

template <size_t N> bool InRanges(uint8_t code, const Range (&ranges)[N])
{
    for (const Range &r : ranges)
        if (code >= r.first && code <= r.last)
            return true;
    return false;
}

bool InEffList(uint8_t code)
{
    return InRanges(code, EffCodes);
}

bool InEff16List(uint8_t code)
{
    return InRanges(code, Eff16Codes);
}

// Groups at the top level (code 0), each with its effects as leaves "tag description".
void FillTree(TTreeView *tree, int which)
{
    for (int g = 0; g < int(std::size(Groups)); ++g) {
        TTreeNode *group = nullptr;
        for (const Effect &e : Effects) {
            // The tree filter lets a tag appear twice with different descriptions, as <d10> and
            // <RH> do, each copy going to one tree only.
            if (e.group != g || !(e.trees & which))
                continue;
            // A group node is added only when its first effect for this tree is met, so an empty
            // group is left out; e.g. Управление has only L2 effects and is missing from the first
            // tree.
            if (!group)
                group = tree->Add(QString::fromUtf8(Groups[g]));
            TTreeNode *leaf = tree->AddChild(group, QString::fromUtf8(e.tag) + QLatin1Char(' ') +
                                                        QString::fromUtf8(e.description));
            // InsertSelectedOf and BuildTaggedText both read the code back from SelectedIndex.
            leaf->SelectedIndex = e.code;
        }
    }
}

TTreeView *MakeTree(TStringFrm *form, const char *name, int width, bool visible)
{
    auto *tree = platform::New<TTreeView>(form);
    tree->SetName(QString::fromLatin1(name));
    tree->setFixedWidth(width);
    tree->SetReadOnly(true);
    tree->SetRowSelect(true);
    tree->SetHotTrack(true);
    tree->SetRightClickSelect(true);
    tree->SetIndent(19);
    tree->SetMinSize(100, 100);
    tree->SetVisible(visible);
    return tree;
}

} // namespace

TStringFrm::TStringFrm(TComponent *owner) : TForm(owner)
{
    // An owned window: it stays with the main window and goes when the main window goes.
    if (auto *w = dynamic_cast<QWidget *>(owner))
        setParent(w, windowFlags());
    SetCaption(QStringLiteral("Редактирование бегущей строки"));
    setFont(QFont(TextFont));
    SetClientSize(510, 209);

    RichEdit1 = platform::New<TRichEdit>(this);
    RichEdit1->SetName(QStringLiteral("RichEdit1"));
    // The font is set on the widget and as the document default, in pixels, so text starts in
    // 11-pixel Tahoma; the default attributes get the Russian charset.
    QFont richFont(TextFont);
    richFont.setPixelSize(11);
    RichEdit1->setFont(richFont);
    RichEdit1->document()->setDefaultFont(richFont);
    RichEdit1->DefAttributes().SetCharset(RUSSIAN_CHARSET);
    RichEdit1->SetWordWrap(false);
    TreeViewEff = MakeTree(this, "TreeViewEff", 174, true);
    // The second tree starts hidden; BuildTaggedText looks tags up in whichever tree is visible.
    TreeViewEff16 = MakeTree(this, "TreeViewEff16", 160, false);
    FillTree(TreeViewEff, L1);
    FillTree(TreeViewEff16, L2);

    // The rich edit fills the client area; the tree stands at its right.
    auto *layout = new QHBoxLayout(Client());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch 1 gives the rich edit all spare width; the trees keep their fixed widths.
    layout->addWidget(RichEdit1, 1);
    layout->addWidget(TreeViewEff16);
    layout->addWidget(TreeViewEff);

    TreeViewEff->OnDblClick = [this](TComponent *s) { TreeViewEffDblClick(s); };
    TreeViewEff16->OnDblClick = [this](TComponent *s) { TreeViewEff16DblClick(s); };
    RichEdit1->OnKeyDown = [this](TComponent *s, int &k, Qt::KeyboardModifiers m) {
        RichEdit1KeyDown(s, k, m);
    };
    RichEdit1->OnKeyPress = [this](TComponent *s, QChar &k) { RichEdit1KeyPress(s, k); };
    OnClose = [this](TComponent *s, TCloseAction &a) { FormClose(s, a); };
}

void TStringFrm::TreeViewEffDblClick(TComponent *)
{
    InsertSelectedEffect();
}

void TStringFrm::TreeViewEff16DblClick(TComponent *)
{
    InsertSelectedEffect16();
}

void TStringFrm::RichEdit1KeyDown(TComponent *, int &, Qt::KeyboardModifiers)
{
    ResetTypingAttributes();
}

void TStringFrm::RichEdit1KeyPress(TComponent *, QChar &)
{
    ResetTypingAttributes();
}

void TStringFrm::FormKeyDown(TComponent *, int &, Qt::KeyboardModifiers)
{
    ResetTypingAttributes();
}

void TStringFrm::FormKeyPress(TComponent *, QChar &)
{
    ResetTypingAttributes();
}

void TStringFrm::keyPressEvent(QKeyEvent *e)
{
    // The form's own handlers run before the base class: key-down first, then key-press with the
    // first character, but only for keys that produce text.
    int key = e->key();
    platform::Guarded([&] { FormKeyDown(this, key, e->modifiers()); });
    if (!e->text().isEmpty()) {
        QChar ch = e->text().at(0);
        platform::Guarded([&] { FormKeyPress(this, ch); });
    }
    TForm::keyPressEvent(e);
}

void TStringFrm::FormClose(TComponent *, TCloseAction &)
{
    // The window is only hidden; its content stays for the next time.
    BuildTaggedText();
}

void TStringFrm::ResetTypingAttributes()
{
    TTextAttributes &a = RichEdit1->SelAttributes();
    // Only the font name matters to BuildTaggedText, which copies any character not in the glyph
    // font as plain text.
    a.SetName(TextFont);
    a.SetCharset(DEFAULT_CHARSET);
    a.SetColor(clBlack);
}

void TStringFrm::InsertSelectedEffect()
{
    InsertSelectedOf(TreeViewEff, InEffList);
}

void TStringFrm::InsertSelectedEffect16()
{
    InsertSelectedOf(TreeViewEff16, InEff16List);
}

void TStringFrm::InsertSelectedOf(TTreeView *tree, bool (*inList)(uint8_t))
{
    const TTreeNode *node = tree->Selected();
    if (!node)
        return;
    // Only the low byte is kept, which holds every code in the table; a code outside the tree's
    // list is ignored.
    const auto code = static_cast<uint8_t>(node->SelectedIndex & 0xFF);
    if (inList(code))
        InsertEffectGlyph(code);
}

void TStringFrm::InsertEffectGlyph(uint8_t code)
{
    // The code becomes one character through the ANSI code page, so the glyph font draws the shape
    // stored at that byte.
    const QString ch = platform::FromAnsi(QByteArray(1, static_cast<char>(code)));
    TTextAttributes &sel = RichEdit1->SelAttributes();
    // The attributes are set before inserting so the new character takes them, then put back to
    // the defaults and black so the next typed character is plain.
    sel.SetColor(clBlue);
    sel.SetName(GlyphFont);
    sel.SetCharset(DEFAULT_CHARSET);
    RichEdit1->SetSelTextBuf(ch);
    sel.SetName(RichEdit1->DefAttributes().Name());
    sel.SetCharset(RichEdit1->DefAttributes().Charset());
    sel.SetColor(clBlack);
}

QString TStringFrm::ExtractEffectTag(const QString &text)
{
    // Takes up to and including the first ">": "<V1> Движение со скоростью 1 ..." gives "<V1>";
    // with no ">", indexOf is -1 and the result is empty.
    return text.left(text.indexOf(QLatin1Char('>')) + 1);
}

void TStringFrm::BuildTaggedText()
{
    if (!TargetEdit)
        return;
    // The walk reads a copy of the content, so the operator's caret and selection stay as they are.
    const platform::RichTextModel text = RichEdit1->Content();
    // TreeViewEff16 wins when both are visible; with neither visible, glyphs produce no text.
    TTreeView *tree = TreeViewEff16->Visible() ? TreeViewEff16
                      : TreeViewEff->Visible() ? TreeViewEff
                                               : nullptr;
    QString result;
    for (int p = 0; p < text.Count(); ++p) {
        const QChar ch = text.At(p);
        const QByteArray ansi = platform::ToAnsi(QString(ch));
        // Each character is judged by its ANSI byte, the same byte the glyph was inserted from; a
        // character with no ANSI form counts as 0.
        const auto b = static_cast<uint8_t>(ansi.isEmpty() ? 0 : ansi.at(0));
        if (b == 0x0D)
            continue; // a line break adds nothing
        if (text.FontName(p) != GlyphFont) {
            result += ch;
            continue;
        }
        // A glyph: the tag of the first node of the visible tree that has its code.
        for (int i = 0; tree && i < tree->Count(); ++i) {
            const TTreeNode *node = tree->Items(i);
            if (node->SelectedIndex == b) {
                result += ExtractEffectTag(node->Text());
                break;
            }
        }
    }
    // The edit's whole text is replaced each time, not appended to.
    TargetEdit->SetText(result);
}
