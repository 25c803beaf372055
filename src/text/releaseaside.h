#pragma once

#include <QThreadPool>

#include <utility>

namespace terevin {

// Lets a value holding big buffers go on a thread of Qt's pool: giving a few hundred megabytes back
// to the system (unmapping their pages) keeps a thread busy for tens of milliseconds, which the
// window's thread, in the middle of a keystroke or a field left, cannot spare. Small values go here.
template <typename Value> void releaseAside(Value&& value, qsizetype bytes)
{
    constexpr qsizetype Big = 4 * 1024 * 1024;
    if (bytes < Big)
        return; // the value goes as the caller's goes
    QThreadPool::globalInstance()->start([held = std::forward<Value>(value)]() mutable { (void)held; });
}

} // namespace terevin
