#pragma once

#include "vantu/dialogs/gDlgFonts.h"
#include "vantu/dialogs/zForms.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vantu {
class TMorviColor;
}

// The font dialog of a text object and of a linear barcode's readable text: the printer's
// fonts, their styles and sizes, the colour and a live sample.
namespace vantu::dialogs {

class TTextDlg : public TZForm {
    Q_OBJECT

public:
    TTextDlg(QWidget* Owner, uint8_t Kind, IDlgFonts& Fonts);

    QLineEdit *edFontName, *EdFontStyle, *edFontHeight;
    QListWidget *lbFontName, *LbFontStyle, *lbFontHeight;
    TMorviColor* acFontColor;
    QLabel* imgFontSample;
    QPushButton *btnOk, *bttnCancel, *DefaultBtn;

    // The face name and size (points) the sample is drawn with.
    QString FaceInForce;
    int SizeInForce = 10;

    // The sizes and styles of a face into their lists, the boxes kept in step.
    void UpdateComponent(const QString& Face);
    void DrawText();
    // Face, style and size made valid before OK and Preview.
    void CorrectBoxes();
    void btnOkClick();
    void DefaultBtnClick();

protected:
    void showEvent(QShowEvent* Event) override;
    void FormClose() override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void typeAhead(QLineEdit* Edit, QListWidget* List, int Key);
    bool isTrueType(const QString& Face) const;
    IDlgFonts& m_fonts;
    TFontTypeList m_fontList;
    QList<TFontStyleEntry> m_styles;
};

} // namespace vantu::dialogs
