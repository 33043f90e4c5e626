/*
 * Pushes a wait cursor onto Qt's override stack and pops it in the destructor, so scopes can nest.
 */
#include "platform/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

CWaitCursor::CWaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

CWaitCursor::~CWaitCursor() { QGuiApplication::restoreOverrideCursor(); }

// Replaces the top entry instead of pushing, which keeps one pop per object.
void CWaitCursor::Restore() { QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor)); }
