/*
 * Carries a path through its states: begin opens it, and widen and take leave it alone until
 * collecting has stopped.
 */
#include "pictures/metafile_path.h"

#include <QPainterPathStroker>

#include <utility>

namespace morvane {

void MetafilePath::begin(QPointF start)
{
    path_ = QPainterPath(start);
    collecting_ = true;
    // Set from the start because end() only clears collecting_; end() without begin therefore
    // leaves nothing to take.
    ended_ = true;
}

void MetafilePath::abort()
{
    path_ = QPainterPath();
    collecting_ = false;
    ended_ = false;
}

void MetafilePath::widen(const QPen &pen)
{
    if (collecting_ || !ended_)
        return;
    QPainterPathStroker stroker(pen);
    path_ = stroker.createStroke(path_);
}

QPainterPath MetafilePath::take()
{
    if (collecting_ || !ended_)
        return {};
    ended_ = false;
    return std::exchange(path_, QPainterPath());
}

} // namespace morvane
