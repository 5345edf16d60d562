/*
 * Builds ControlView values for the protocol tests. Each helper sets the kind, the name,
 * visibility and the binding fields that kind's sender reads, with board 0 as the default. Box and
 * Arrow share BitControl for register, bit and board. BuildMaps turns the same list into per-board
 * register maps, so a test states its controls once and hands both the views and the maps to a
 * sender.
 */
#pragma once
// Small builders of the component views the senders read, one line per control.
#include "protocol/BoardMaps.h"
#include "protocol/ControlView.h"
#include "protocol/SegmentBits.h"

using protocol::BoundKind;
using protocol::ControlView;

// In these tests, maxValue fixes how many digit registers a spin takes: 9 → one, 999 → three, 1000
// → four.
inline ControlView Spin(const char *name, int reg, int direction, double maxValue, const char *text,
                        int board = 0)
{
    ControlView c;
    c.kind = BoundKind::TgpSpinEdit;
    c.name = name;
    c.visible = true;
    c.numberRegister = reg;
    c.direction = direction;
    c.maxValue = maxValue;
    c.text = QString::fromUtf8(text);
    c.registerType = 1;
    c.adresTablo = board;
    return c;
}

// The mask takes two characters per register, so "м1м1с1с1" covers four registers starting at reg.
inline ControlView Clock(const char *name, int reg, int direction, const char *mask, const char *text,
                         int board = 0)
{
    ControlView c;
    c.kind = BoundKind::TgpTimeEdit;
    c.name = name;
    c.visible = true;
    c.numberRegister = reg;
    c.direction = direction;
    c.mask = QString::fromUtf8(mask);
    c.text = QString::fromUtf8(text);
    c.adresTablo = board;
    return c;
}

// The list is the ';'-separated register list of the lines. A line with no number in the list is
// not sent, however large countLine is.
inline ControlView Grid(const char *name, const char *list, int countLine, int board = 0)
{
    ControlView c;
    c.kind = BoundKind::TGPStringGrid;
    c.name = name;
    c.visible = true;
    c.registerList = QString::fromUtf8(list);
    c.countLine = countLine;
    c.adresTablo = board;
    return c;
}

// A check box or button whose bit `bit` lights in register `reg`.
inline ControlView BitControl(BoundKind kind, const char *name, int reg, int bit, int board)
{
    ControlView c;
    c.kind = kind;
    c.name = name;
    c.visible = true;
    c.numberRegister = reg;
    c.Value = bit;
    c.adresTablo = board;
    return c;
}

// The tests here show that a hidden box still lights its bit with valueT 1, and is left out with
// valueT 0.
inline ControlView Box(const char *name, int reg, int bit, bool checked, int board = 0, bool visible = true,
                       int valueT = 0)
{
    ControlView c = BitControl(BoundKind::TGPCheckBox, name, reg, bit, board);
    c.checked = checked;
    c.visible = visible;
    c.valueT = valueT;
    return c;
}

// The arrow's bit is lit only when glyphName equals the left glyph name given to
// SendRegisterImage.
inline ControlView Arrow(const char *name, int reg, int bit, const char *glyphName, int board = 0)
{
    ControlView c = BitControl(BoundKind::TGPButton, name, reg, bit, board);
    c.glyphName = glyphName;
    return c;
}

// Maps built from the views in list order, then closed (row 1 of the segment table filled).
inline protocol::BoardMaps BuildMaps(const protocol::ControlViews &views)
{
    // Clearing first makes every build start from an empty segment table, whatever an earlier test
    // left in it.
    protocol::ClearSegmentBits();
    protocol::BoardMaps maps;
    for (size_t i = 0; i < views.size(); ++i)
        maps.Enter(int(i), views[i]);
    maps.Close();
    return maps;
}
