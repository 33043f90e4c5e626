#pragma once
// Drop-down lists as the classic controls show them: the list drops below
// its field, exactly as wide as the field (longer entries are cut with an
// ellipsis), and no taller than the height its layout gives, scrolling
// beyond that. The widget style's own menu-like popup would instead grow
// to the longest entry and to the height of the screen.

class QComboBox;

// listHeight: the most pixels the dropped list may take, frame included.
void BoundDropDown(QComboBox* combo, int listHeight);
// The bound BoundDropDown set; 0 for a combo box it was not given.
int DropDownBound(const QComboBox* combo);
