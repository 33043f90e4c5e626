#pragma once
// A push button that draws itself: a framed, bevelled face with its caption
// centred and a small arrow in the square at its left end.

#include <QPushButton>

#include "platform/dc.h"

// State bits of one drawing.
constexpr unsigned ODS_SELECTED = 0x0001;  // pressed
constexpr unsigned ODS_DISABLED = 0x0004;
constexpr unsigned ODS_FOCUS = 0x0010;

class CArrowButton : public QPushButton {
    Q_OBJECT
public:
    enum Direction { left = 0, right = 1, up = 2, down = 3 };

    explicit CArrowButton(QWidget* parent = nullptr);

    int GetDirection() const { return m_direction; }
    void SetDirection(int direction);

    // Draws the button into rc (taken as starting at 0, 0, in pixels) for
    // the given state bits; the face, frame, caption and arrow of one
    // button, through any device context.
    static void DrawButton(CDC& dc, const CRect& rc, unsigned state, const QString& caption, int direction,
                           const LogFontDesc& font);
    // The arrow's three corners for a button of height h, caption offset (x, y).
    static void ArrowPoints(int direction, int h, int x, int y, CPoint out[3]);

    unsigned CurrentState() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int m_direction = 0;
};

// The widget font as the device context takes it (pixel height, negative).
LogFontDesc LogFontFromQFont(const QFont& font, int logicalDpiY);
