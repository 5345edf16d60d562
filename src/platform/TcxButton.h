#pragma once
// Push button. Caption is its text; a glyph (an image file) can stand in for the text.
// OnClick fires when the operator clicks it (or Click() is called).
#include "platform/TControl.h"

#include <QPushButton>

class TcxButton : public QPushButton, public TControl {
    Q_OBJECT
public:
    explicit TcxButton(TComponent *owner, QWidget *parent = nullptr);

    QString Text() const override { return text(); }
    void SetText(const QString &t) override;
    // Shows the image of the file (empty: no image).
    void SetGlyph(const QString &fileName);
    void Click();
    // A dialog button that closes its modal form with the result.
    static TcxButton *ModalButton(TComponent *owner, const char *name, const QString &caption,
                                  int modalResult, int left, int top, int width, int height);
    // Colour of the caption.
    QColor FontColor() const;
    void SetFontColor(const QColor &c);
    // Which look-and-feel settings the button holds itself instead of taking them from the
    // application's skin: its own kind of look, or its own skin name.
    enum TcxLookAndFeelValue { lfvKind = 1, lfvNativeStyle = 2, lfvSkinName = 4 };
    int LookAndFeelAssignedValues = 0;
    // Non-zero: a click also closes the button's modal form with this result.
    int ModalResult = 0;

protected:
    // A button far larger than its window has its panel drawn cut (see PanelPaint.h). A button
    // with a glyph and no caption draws its focus mark over the glyph.
    void paintEvent(QPaintEvent *e) override;

private:
    void PaintButton(QPaintEvent *e);
};
