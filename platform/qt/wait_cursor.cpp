// SPDX-License-Identifier: MIT
// The hourglass pointer.
#include "platform/qt/wait_cursor.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>

namespace millet {

WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // The command that follows keeps the event loop busy, and on X11 the
    // pointer change would wait in the output buffer until it is done. Let the
    // window system see it now; clicks and keys stay queued, so the command
    // cannot be entered a second time.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace millet
