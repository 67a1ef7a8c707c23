#pragma once

#include "design/FDMain.h"

#include <QWidget>

namespace vantu::design {

// A pane over the whole designed form, transparent to the mouse, on which the designer draws
// what must not touch the controls: the corner marks of a multiple selection and the frames
// of a drag.
class TDesignOverlay : public QWidget {
    Q_OBJECT
public:
    explicit TDesignOverlay(TCustomFormDesigner& designer);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TCustomFormDesigner& m_designer;
};

} // namespace vantu::design
