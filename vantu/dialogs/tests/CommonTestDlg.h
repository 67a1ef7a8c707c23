#pragma once

#include "common/controls/ChronicleCombo.h"
#include "common/controls/FormLayout.h"
#include "vantu/dialogs/MrvLineCombos.h"
#include "vantu/dialogs/gDlgMediator.h"
#include "vantu/dialogs/gDlgParts.h"
#include "vantu/dialogs/zForms.h"

#include <QButtonGroup>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// A stand-in for the designer's common "Object properties" form: its pages and controls with
// their component names, and the handlers that drive the mediator.
namespace vantu::dialogs::testing {

class TCommonTestDlg : public TZForm {
public:
    explicit TCommonTestDlg(QWidget* Owner) : TZForm(Owner, dkCommon) {
        setObjectName(QStringLiteral("CommonDlg"));
        setWindowTitle(tr_("Object properties"));
        auto* pages = named(new QTabWidget, "PcFormatObject");
        pages->setUsesScrollButtons(false);
        auto page = [&](const char* Name, const char* Caption) {
            auto* p = named(new QWidget, Name);
            pages->addTab(p, tr_(Caption));
            return TPageGrid(p);
        };
        TPageGrid colour = page("TabColor", "Color");
        colour.heading(heading("lpFill", "Fill"));
        colour.row(label("LblFillingColor", "Fill color:"), colourPicker("AcFillingColor", "None"));
        colour.heading(heading("lpLine", "Line"));
        colour.row(label("LblDashColor", "Line color:"), colourPicker("AcDashColor", "Default"));
        colour.row(label("LbllDashSize", "Line size:"),
                   named(new TMrvLineSizeCombo, "MrvDashSize"));
        colour.row(label("LblDotStyle", "Line style:"),
                   named(new TMrvLineStyleCombo, "MrvDotStyle"));
        colour.row(label("LblThickness", "Thickness:"), dotSpin("SpThickness", 0, 500));
        colour.end();
        TPageGrid size = page("TabSize", "Size");
        size.heading(heading("lpSizeAndRot", "Size and rotation"));
        size.row(label("LblHeight", "Height:"), dotSpin("SpHeight", 0, 100000));
        size.row(label("LblWidth", "Width:"), dotSpin("SpWidth", 0, 100000));
        size.row(label("LblRot", "Rotation:"), dotSpin("SpRotation", 0, 359));
        size.heading(heading("lpScale", "Scale"));
        size.row(label("LblScaleH", "Height %:"), dotSpin("SpScaleHeight", 1, 1000));
        size.row(label("LblScaleW", "Width %:"), dotSpin("SpScaleWidth", 1, 1000));
        size.row(check("ChbProportional", "Proportional"));
        size.heading(heading("lpInitialSize", "Initial size"));
        size.row(label("LblFixedH", "Height:"), label("LblInitHeight", ""));
        size.row(label("LblFixedW", "Width:"), label("LblInitWidth", ""));
        size.row(button("BtnReload", "Reset"));
        size.end();
        TPageGrid position = page("TabPosition", "Position");
        position.heading(heading("lpPosition", "Position"));
        position.row(label("LblHoriz", "Horizontal:"), dotSpin("SpHorzPos", -100000, 100000));
        position.row(label("LblVert", "Vertical:"), dotSpin("SpVertPos", -100000, 100000));
        position.end();
        TPageGrid text = page("TabTextZone", "Text area");
        text.row(label("LblCharSpacing", "Spacing:"), dotSpin("SpCharSpacing", 0, 100));
        text.row(check("ChbAutosize", "Auto-fit object placeholder to text"));
        text.row(check("ChbFitInWindow", "Auto-fit text to text placeholder"));
        auto* wrap = check("ChbWordBreak", "Word wrap");
        text.row(wrap);
        wrap->hide();
        text.heading(heading("lpAlignment", "Alignment"));
        auto* horizontal = new QButtonGroup(this);
        auto* vertical = new QButtonGroup(this);
        auto* buttons = new QWidget;
        auto* row = new QHBoxLayout(buttons);
        for (const char* name :
             {"SBtnLeftAlign", "SBtnCenterAlign", "SBtnRightAlign", "SBtnJustifiedAlign",
              "SBtnTopAlign", "SBtnMiddleAlign", "SBtnBottomAlign"}) {
            auto* b = named(new QToolButton, name);
            b->setCheckable(true);
            b->setText(QString::fromLatin1(name).mid(4, 1));
            (QString::fromLatin1(name).contains(QLatin1String("Top")) ||
                     QString::fromLatin1(name).contains(QLatin1String("Middle")) ||
                     QString::fromLatin1(name).contains(QLatin1String("Bottom"))
                 ? vertical
                 : horizontal)
                ->addButton(b);
            row->addWidget(b);
            if (b->objectName() == QLatin1String("SBtnJustifiedAlign"))
                b->hide();
        }
        text.row(label("LblHorizAdj", "Horizontal:"), buttons);
        text.row(label("LblVertAdj", "Vertical:"));
        text.end();
        TPageGrid data = page("TabDataSource", "Data source");
        data.heading(heading("lpVariableData", "Variable data"));
        auto* names = combo("CbDataName");
        names->addItem(TranslateText(QStringLiteral("<None>")));
        names->addItems({QStringLiteral("Price"), QStringLiteral("Name")});
        data.row(label("LblDataName", "Variable:"), names);
        data.row(label("LblDataDefault", ""),
                 check("ChbDataDefault", "Use fixed value as default"));
        data.end();
        TPageGrid option = page("TabOption", "Options");
        option.heading(heading("lpPrinting", "Printing"));
        option.row(label("LblDisabled", ""), check("ChbDisabled", "Disabled at printing"));
        option.heading(heading("lpBoundary", "Boundary"));
        auto* bounds = check("ChbRectangleBounds", "Show object bounds");
        option.row(bounds);
        bounds->hide();
        option.end();

        auto* ok = button("BtnOk", "OK");
        auto* cancel = button("BtnCancel", "Cancel");
        m_preview = button("BtnApply", "Preview");
        auto* main = new QVBoxLayout(this);
        main->addWidget(pages, 1);
        main->addLayout(dialogButtonRow({ok, cancel, m_preview}));

        for (QWidget* w : findChildren<QWidget*>())
            if (!w->objectName().isEmpty() && w->objectName() != QLatin1String("SpRotation"))
                watch(w);
        auto* rotation = findChild<TSpinPub*>(QStringLiteral("SpRotation"));
        rotation->core().OnChange = [this](SpinPubCore&, double&, int32_t&) { RotationChanged(); };
        auto* sizeCombo = findChild<TMrvLineSizeCombo*>(QStringLiteral("MrvDashSize"));
        connect(sizeCombo, &TMrvLineSizeCombo::OnChange, this, [this](QObject*, int Size) {
            findChild<TSpinPub*>(QStringLiteral("SpThickness"))->setFloatValue(Size);
            Changed(QStringLiteral("SpThickness"));
        });
        connect(ok, &QPushButton::clicked, this, [this] {
            m_okClose = true;
            Mediator()->Confirm();
        });
        connect(m_preview, &QPushButton::clicked, this, [this] { Mediator()->Apply(); });
        connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
        connect(findChild<QPushButton*>(QStringLiteral("BtnReload")), &QPushButton::clicked, this,
                [this] {
                    Mediator()->Reload();
                    Changed(QStringLiteral("SpHeight"));
                    Changed(QStringLiteral("SpWidth"));
                });
    }

    // The rotation spin: the position follows, and rotation and position count as changed.
    void RotationChanged() {
        if (Loading())
            return;
        Mediator()->RotationChanged();
        for (const char* name : {"SpRotation", "SpHorzPos", "SpVertPos"})
            Changed(QString::fromLatin1(name));
    }
};

} // namespace vantu::dialogs::testing
