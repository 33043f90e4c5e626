#pragma once
// The source pictures of the owner-drawn lists, drawn in code: two rows of
// equal height showing the same pictures side by side, the upper row on
// pure blue, the lower on magenta (the two transparency keys).
//   999: 102 x 30, six cells of 17 x 15: closed and open yellow folder,
//        closed and open red folder, page with lines, tree of three boxes.
//   119: 16 x 28, one cell of 16 x 14: the two-letter TrueType mark.

#include <QImage>

enum : unsigned { IDB_LISTBOX_PICTURES = 999, IDB_TRUETYPE_MARK = 119 };

// The two-row picture strip of a bitmap id; a null image for an unknown id.
QImage LoadListPictures(unsigned bitmapId);
