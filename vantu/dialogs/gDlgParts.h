#pragma once

#include "common/controls/LineStyleComboBox.h"
#include "common/controls/MorviColor.h"
#include "common/controls/SpinPub.h"
#include "common/zUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Named, translated controls of the property dialog forms.
namespace vantu::dialogs {

template <typename W> W* named(W* Widget, const char* Name) {
    Widget->setObjectName(QLatin1String(Name));
    return Widget;
}

inline QString tr_(const char* Text) {
    return TranslateText(QString::fromLatin1(Text));
}

inline QLabel* label(const char* Name, const char* Text) {
    return named(new QLabel(tr_(Text)), Name);
}

inline TLabelPub* heading(const char* Name, const char* Text) {
    auto* h = named(new TLabelPub, Name);
    h->setText(tr_(Text));
    return h;
}

inline QCheckBox* check(const char* Name, const char* Text) {
    return named(new QCheckBox(tr_(Text)), Name);
}

inline QPushButton* button(const char* Name, const char* Text) {
    auto* b = named(new QPushButton(tr_(Text)), Name);
    b->setAutoDefault(false);
    return b;
}

inline QLineEdit* edit(const char* Name) {
    return named(new QLineEdit, Name);
}

inline QComboBox* combo(const char* Name, bool Editable = false) {
    auto* c = named(new QComboBox, Name);
    c->setEditable(Editable);
    c->setMinimumContentsLength(8);
    return c;
}

// An integer spin in printer dots (" dt"), 1 to 500, step 1.
TSpinPub* dotSpin(const char* Name, double Min = 1, double Max = 500);

// A colour picker with its default and custom entries; custom colours under "Vantu".
TMorviColor* colourPicker(const char* Name, const char* DefaultText);

// A page of rows: a caption and a control per row, headings across.
class TPageGrid {
public:
    explicit TPageGrid(QWidget* Page);
    void heading(QWidget* Heading);
    void row(QWidget* Caption, QWidget* Control = nullptr, QWidget* Extra = nullptr);
    void end();

private:
    QGridLayout* m_grid;
    int m_row = 0;
};

} // namespace vantu::dialogs
