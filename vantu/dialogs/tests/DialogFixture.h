#pragma once

#include "common/ProgramState.h"
#include "common/testing/DataLibraryEnvironment.h"
#include "common/testing/SettingsTestEnv.h"
#include "common/zConvert.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/RecordingMessageService.h"
#include "vantu/designer/IScreenView.h"
#include "vantu/dialogs/gDlgMediator.h"
#include "vantu/dialogs/gPropertyForms.h"
#include "vantu/dialogs/tests/CommonTestDlg.h"
#include "vantu/document/gDocumentNtt.h"
#include "vantu/document/gObjectClasses.h"
#include "vantu/document/gTextData.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vantu::dialogs::testing {

// The application with the Data library loaded (its settings-file server answers the program
// settings), and the document classes registered.
class DialogEnvironment : public vantu::testing::DataLibraryEnvironment {
public:
    DialogEnvironment() : DataLibraryEnvironment("vantu_propdialogs_tests") {}
    void SetUp() override {
        DataLibraryEnvironment::SetUp();
        document::RegisterDocumentClasses();
        document::RegisterTextClasses();
        document::RegisterObjectClasses();
    }
};

// One application for the whole run, whichever test files it links.
inline ::testing::Environment* const kDialogEnvironment =
    ::testing::AddGlobalTestEnvironment(new DialogEnvironment);

// The designer's view: counts redraws and the EAN pop-up's openings, with the dialog and the
// button it was last shown by.
class TFakeView : public designer::IScreenView {
public:
    void RedrawAll() override { ++Redraws; }
    void ShowEanStandardPopup(QWidget* Dialog, QWidget* Anchor) override {
        ++EanShown;
        EanDialog = Dialog;
        EanAnchor = Anchor;
    }
    void CloseEanStandardPopup(QWidget*) override { ++EanClosed; }
    int Redraws = 0, EanShown = 0, EanClosed = 0;
    QWidget* EanDialog = nullptr;
    QWidget* EanAnchor = nullptr;
};

// A printer with two scalable faces and one font of its own.
class TFakeFonts : public IDlgFonts {
public:
    TFontTypeList Fonts() override {
        return {{QStringLiteral("Arial"), TrueTypeFontType},
                {QStringLiteral("Courier New"), TrueTypeFontType},
                {QStringLiteral("Printer 10cpi"), PrinterFontType}};
    }
    QStringList Sizes(const TFontTypeList&, const QString& Face) override {
        if (Face == QLatin1String("Printer 10cpi"))
            return {QStringLiteral("6"), QStringLiteral("12")};
        return {QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("12")};
    }
    QList<TFontStyleEntry> Styles(const QString&) override {
        return {{QStringLiteral("Normal"), 0},
                {QStringLiteral("Bold"), 1},
                {QStringLiteral("Italic"), 2},
                {QStringLiteral("Bold Italic"), 3}};
    }
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 203 dpi printer and a settings file of the test's own.
        state.state().PrinterResolution = QPoint(203, 203);
        state.state().ApplicationIniFile = home.filePath(QStringLiteral("Vantu.ini"));
        forms.CreateCommonForm = [](QWidget* Owner) { return new TCommonTestDlg(Owner); };
    }

    std::unique_ptr<TDlgMediator_Ge> mediator(uint8_t Kind, const TGlyphDataList& Selection) {
        return builder.CreateMediator(Kind, Selection, &view);
    }

    // Runs the dialog; During acts inside the modal loop and must end it (OK, Cancel, Escape).
    template <typename F> static F* form(TDlgMediator_Ge& M) { return dynamic_cast<F*>(M.Form()); }
    static bool run(TDlgMediator_Ge& M, std::function<void()> During) {
        QTimer::singleShot(0, [During] { During(); });
        return M.Execute();
    }

    // A data root and per-user settings of the test's own.
    vantu::testing::TIsolatedUser home;
    TScopedProgramState state;
    RecordingMessageService recorder;
    ScopedMessageService scoped{recorder};
    TFakeView view;
    TFakeFonts fonts;
    TPropertyForms forms{fonts};
    std::set<int32_t> granted{kVariableFieldRight};
    TDlgBuilder builder{forms, [this](int32_t Action) { return granted.count(Action) > 0; }};
};

} // namespace vantu::dialogs::testing
