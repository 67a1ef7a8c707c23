#pragma once

#include "common/zEnumDefs.h"
#include "vantu/designer/gBCEditFrame.h"

#include <cstdint>
#include <functional>

class QLineEdit;

// The one-line in-place editor of a linear barcode's data. A GS1-128 barcode's coded data
// shows as bracketed application identifiers and goes back coded.
namespace vantu::designer {

class TBCEdit : public TBCEditFrame {
public:
    explicit TBCEdit(QWidget* Parent);

    // Coded data in, readable data shown (GS1-128); the other way out.
    QString Text() const;
    void SetText(const QString& Value);
    int SelStart() const;
    void SetSelStart(int Position);
    QLineEdit* Edit() const { return m_edit; }
    TBarcodeEnum BCType = bc_EAN13;
    std::function<void()> OnChange;

    // The panel fits the text, growing or shrinking about its middle.
    void FitToText();
    // Delete, and Ctrl with C, V or X, by their virtual key codes.
    void ProcessKey(uint16_t& Key, uint8_t Shift);

protected:
    void resizeEvent(QResizeEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QLineEdit* m_edit;
};

// The editing keys both editors take from the keyboard commands.
void ProcessEditorKey(class QWidget* Editor, uint16_t Key, uint8_t Shift);

} // namespace vantu::designer
