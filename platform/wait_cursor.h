#pragma once
// The busy cursor for the length of a scope.

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore();     // shows the wait cursor again after a box replaced it
};
