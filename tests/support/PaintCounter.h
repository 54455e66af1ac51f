#pragma once
// Counts the paint events of the widget it filters.

#include <QEvent>
#include <QObject>

namespace velmora::test {

class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace velmora::test
