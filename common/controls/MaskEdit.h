#pragma once

#include "common/controls/MaskEditCore.h"

#include <QLineEdit>

// A line edit driven by an edit mask of the stored notation (see MaskEditCore.h): typed
// characters go to the positions that take them, literals stay in place. Without a mask it is
// a plain line edit.
namespace vantu {

class TMaskEdit : public QLineEdit {
public:
    explicit TMaskEdit(QWidget* Parent = nullptr);

    void SetEditMask(const QString& Mask);
    QString EditMask() const { return m_core.EditMask(); }
    // The value (see TMaskEditCore::Value); the text itself without a mask.
    QString Value() const;
    void SetValue(const QString& Value);
    // Empties every position.
    void ClearValue();
    const TMaskEditCore& core() const { return m_core; }

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;

private:
    void display(int Cursor);

    TMaskEditCore m_core;
};

} // namespace vantu
