// A custom form as the form designer writes it, run by the custom dialog: what was designed
// (a hidden edit, the tab order, a font, a picture) is what the operator gets.
#include "design/DMContainer.h"
#include "design/tests/PictureFiles.h"
#include "formulary/FFormulCtrl.h"
#include "formulary/FFormulDg.h"
#include "formulary/FWinFormularyView.h"
#include "formulary/tests/DialogDriving.h"
#include "formulary/tests/FormularyTestSupport.h"
#include "platform/filer/ObjectText.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

using namespace vantu;
using namespace vantu::formulary;
using namespace vantu::formulary::testing;

namespace {

class DesignedForm : public FormTest {
protected:
    // The designer's own window: palette controls placed, set and saved as its Save writes.
    QString designForm() {
        design::TfrmContainer container(nullptr);
        container.CreateWindows();
        container.ReloadSettings();
        design::TfrmDesign& form = *container.Design();
        form.SetCaption(QStringLiteral("Order"));
        form.Info()->Documents = QStringList{QStringLiteral("Order.dct")};
        const auto placed = [&form](int Kind, int X, int Y) {
            QWidget* control = form.CreatePaletteControl(Kind);
            control->move(X, Y);
            control->show();
            return control;
        };
        auto* title = static_cast<design::TLabel*>(placed(1, 10, 10));
        title->SetCaption(QStringLiteral("Lots"));
        title->Font()->SetHeight(-18);
        title->Font()->SetStyle(design::TFont::fsBold);
        int y = 40;
        for (const char* name : {"Lot", "Size", "Code", "Secret"}) {
            auto* edit = static_cast<design::TCustomEditor*>(placed(2, 10, y));
            edit->SetDynamicField(QLatin1String(name));
            y += 30;
        }
        // Code first, then Lot and Size; Secret is there but hidden.
        int order = 0;
        for (const char* name : {"Code", "Lot", "Size", "Secret"})
            form.findChild<design::TCustomEditor*>(QLatin1String(name))->SetTabOrder(order++);
        form.findChild<QWidget*>(QStringLiteral("Secret"))->setProperty("Visible", false);
        auto* logo = static_cast<design::TImage*>(placed(8, 200, 40));
        QImage green(6, 5, QImage::Format_RGB32);
        green.fill(Qt::green);
        const QString picture = path("Logo.bmp");
        EXPECT_TRUE(green.save(picture, "BMP"));
        EXPECT_TRUE(logo->Picture()->LoadFromFile(picture));
        for (const auto action :
             {design::TCustomButton::ba_Print, design::TCustomButton::ba_Exit}) {
            auto* button = static_cast<design::TCustomButton*>(placed(6, 10, y));
            button->SetButtonAction(action);
            button->setText(button->objectName());
            y += 30;
        }
        const QString file = path("Designed.frp");
        form.Engine()->SaveToFile(file, true);
        return file;
    }
    // A form file of the test's own, written as Text.
    QString formFile(const QString& Name, const QByteArray& Text) {
        QFile file(path(Name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                    file.write(Text) == Text.size());
        return file.fileName();
    }
    std::unique_ptr<TFormulCtrl> m_ctrl;
};

TEST_F(DesignedForm, TheRunnerShowsWhatTheDesignerSaved) {
    m_gdi->Names = QStringList{"Lot", "Size", "Code", "Secret"};
    m_data->Inputs = {{"Lot", ctStandard, "", "L1"},
                      {"Size", ctStandard, "", "M"},
                      {"Code", ctStandard, "", "C1"},
                      {"Secret", ctStandard, "", "S1"}};
    saveDocument(QDir(GetDocumentsDirectory()).filePath("Order.dct"));
    const QString file = designForm();
    m_ctrl = std::make_unique<TFormulCtrl>(&CreateFormularyView);
    whenShown([](QDialog& D) {
        EXPECT_TRUE(child<QWidget>(D, "Secret")->isHidden());
        EXPECT_FALSE(child<QWidget>(D, "Lot")->isHidden());
        QStringList chain;
        for (QWidget* w = D.nextInFocusChain(); w && w != &D; w = w->nextInFocusChain())
            if (qobject_cast<QLineEdit*>(w) && !w->objectName().isEmpty() &&
                !chain.contains(w->objectName()))
                chain << w->objectName();
        EXPECT_EQ((QStringList{"Code", "Lot", "Size"}),
                  chain.filter(QRegularExpression("^(Code|Lot|Size)$")));
        const QFont title = child<QLabel>(D, "Label1")->font();
        EXPECT_TRUE(title.bold());
        EXPECT_EQ(18, title.pixelSize());
        auto* logo = child<design::TImage>(D, "Image1");
        EXPECT_EQ(QSize(6, 5), logo->Picture()->Image().size());
        EXPECT_EQ(QColor(Qt::green), logo->grab().toImage().pixelColor(2, 2));
        if (const char* dir = getenv("VANTU_FORM_SHOTS"))
            D.grab().save(QString::fromLocal8Bit(dir) + "/designed-form.png");
        child<QLineEdit>(D, "Code")->setText("C9");
        child<QPushButton>(D, "btnPrint")->click();
        child<QPushButton>(D, "btnCancel")->click();
    });
    m_ctrl->OpenCustomForm(file, m_info.get(), &m_holder, m_gdi.get(), m_dispatch.get(),
                           m_layer.get(), m_data.get());
    EXPECT_TRUE(m_data->Checked.contains("Code=C9")) << m_data->Checked.join(' ').toStdString();
    EXPECT_EQ(QStringList({"Print", "EndJob"}), m_dispatch->Calls);
}

// A photograph's PNG, kept as a PNG by the designer, keeps the form within what the runner
// reads: the form runs with its picture.
TEST_F(DesignedForm, TheRunnerShowsAPhotographTheDesignerKept) {
    design::TfrmContainer container(nullptr);
    container.CreateWindows();
    QImage photo(4000, 3000, QImage::Format_RGB32);
    photo.fill(QColor(10, 120, 200));
    ASSERT_TRUE(photo.save(path("Photo.png"), "PNG"));
    auto* image = static_cast<design::TImage*>(container.Design()->CreatePaletteControl(8));
    ASSERT_TRUE(image->Picture()->LoadFromFile(path("Photo.png")));
    container.Design()->Engine()->SaveToFile(path("Photo.frp"), true);
    m_ctrl = std::make_unique<TFormulCtrl>(&CreateFormularyView);
    TFormulPersoDg dialog(path("Photo.frp"), *m_ctrl, nullptr);
    auto* shown = dialog.findChild<design::TImage*>(QStringLiteral("Image1"));
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ(QSize(4000, 3000), shown->Picture()->Image().size());
}

// Pictures whose headers tell more than a form's pictures may take are refused as not parsing,
// before any is decoded.
TEST_F(DesignedForm, TheRunnerRefusesPicturesBeyondAFormsBound) {
    const QString file =
        formFile("Crafted.frp", "object Form1: TfrmDesign\n  object Image1: TImage\n" +
                                    designtest::pictureLine(designtest::graphic(
                                        "TBitmap", designtest::bitmapHeader(12000, 12000))) +
                                    "  end\nend\n");
    m_ctrl = std::make_unique<TFormulCtrl>(&CreateFormularyView);
    EXPECT_THROW(TFormulPersoDg(file, *m_ctrl, nullptr), filer::EParserError);
}

// The picking row of the selection panel shows exactly when the panel uses picking, whatever the
// row's own Visible said.
TEST_F(DesignedForm, ThePickingRowFollowsUsePicking) {
    // Names are read in any letter case, as the reader compares them.
    const std::pair<const char*, const char*> spellings[] = {{"lblPicking", "edPicking"},
                                                             {"LBLPICKING", "EDPICKING"}};
    for (const auto& [label, edit] : spellings)
        for (const bool picking : {true, false}) {
            const QByteArray use = picking ? "True" : "False";
            SCOPED_TRACE((QByteArray(label) + ", UsePicking = " + use).constData());
            const QByteArray row = picking ? "      Visible = False\n" : "";
            const QByteArray text = "object Form1: TfrmDesign\n"
                                    "  object panExtractMode: TExtractModePanel\n"
                                    "    Width = 150\n"
                                    "    Height = 83\n"
                                    "    UsePicking = " +
                                    use +
                                    "\n"
                                    "    object cbSelMethod: TComboBox\n"
                                    "      Top = 19\n"
                                    "    end\n"
                                    "    object " +
                                    QByteArray(label) +
                                    ": TLabel\n"
                                    "      Top = 43\n" +
                                    row +
                                    "    end\n"
                                    "    object " +
                                    QByteArray(edit) +
                                    ": TTntEdit\n"
                                    "      Top = 58\n" +
                                    row +
                                    "    end\n"
                                    "  end\n"
                                    "end\n";
            const QString file = formFile("Picking.frp", text);
            m_ctrl = std::make_unique<TFormulCtrl>(&CreateFormularyView);
            TFormulPersoDg dialog(file, *m_ctrl, nullptr);
            for (const char* name : {label, edit})
                EXPECT_EQ(!picking, child<QWidget>(dialog, name)->isHidden()) << name;
        }
}

// The picking row turned on in the designer after the form was opened with it off is saved
// shown, and the runner shows it.
TEST_F(DesignedForm, PickingTurnedOnAfterOpeningShowsInTheRunner) {
    design::TfrmContainer container(nullptr);
    container.CreateWindows();
    container.ReloadSettings();
    auto* panel =
        static_cast<design::TExtractModePanel*>(container.Design()->CreatePaletteControl(12));
    ASSERT_NE(nullptr, panel);
    panel->SetUsePicking(false);
    const QString file = path("Picking.frp");
    container.Design()->Engine()->SaveToFile(file, true);
    container.SetFileState(design::dfsSaved);
    container.OpenFile(file);
    ASSERT_FALSE(container.IsNewForm());
    panel =
        container.Design()->findChild<design::TExtractModePanel*>(QStringLiteral("panExtractMode"));
    ASSERT_NE(nullptr, panel);
    panel->SetUsePicking(true);
    ASSERT_TRUE(container.Save());
    m_ctrl = std::make_unique<TFormulCtrl>(&CreateFormularyView);
    TFormulPersoDg dialog(file, *m_ctrl, nullptr);
    EXPECT_EQ(83, child<QWidget>(dialog, "panExtractMode")->height());
    for (const char* name : {"lblPicking", "edPicking"})
        EXPECT_FALSE(child<QWidget>(dialog, name)->isHidden()) << name;
}

// Aligned controls fill their edge of the parent's client area, a panel's border width kept
// free; anchored ones keep their distance to the edges they hold as the form is sized.
TEST_F(DesignedForm, AlignedAndAnchoredControlsArePlacedAsTheFormIsSized) {
    const QString file = formFile("Align.frp", "object Form1: TfrmDesign\n"
                                               "  Width = 400\n"
                                               "  Height = 300\n"
                                               "  object Label1: TLabel\n"
                                               "    Height = 20\n"
                                               "    AutoSize = False\n"
                                               "    Align = alBottom\n"
                                               "  end\n"
                                               "  object CustomButton1: TCustomButton\n"
                                               "    Left = 300\n"
                                               "    Top = 200\n"
                                               "    Width = 75\n"
                                               "    Height = 25\n"
                                               "    Anchors = [akRight, akBottom]\n"
                                               "  end\n"
                                               "  object Panel1: TPanel\n"
                                               "    Left = 10\n"
                                               "    Top = 10\n"
                                               "    Width = 200\n"
                                               "    Height = 100\n"
                                               "    BorderWidth = 6\n"
                                               "    object Bevel1: TBevel\n"
                                               "      Align = alClient\n"
                                               "    end\n"
                                               "  end\n"
                                               "end\n");
    m_ctrl = std::make_unique<TFormulCtrl>(&CreateFormularyView);
    TFormulPersoDg dialog(file, *m_ctrl, nullptr);
    QWidget* label = child<QWidget>(dialog, "Label1");
    QWidget* button = child<QWidget>(dialog, "CustomButton1");
    EXPECT_EQ(QRect(0, 280, 400, 20), label->geometry());
    EXPECT_EQ(QRect(6, 6, 188, 88), child<QWidget>(dialog, "Bevel1")->geometry());
    dialog.show();
    QApplication::processEvents();
    dialog.resize(450, 340);
    QApplication::processEvents();
    EXPECT_EQ(QRect(350, 240, 75, 25), button->geometry());
    EXPECT_EQ(QRect(0, 320, 450, 20), label->geometry());
}

// A file larger than any form is refused before it is read.
TEST_F(DesignedForm, AFileLargerThanAnyFormIsRefusedAtOnce) {
    QFile sparse(path("Sparse.frp"));
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
    ASSERT_TRUE(sparse.write("object Form1: TfrmDesign\n") > 0);
    ASSERT_TRUE(sparse.resize(qint64(5) << 30));
    sparse.close();
    m_ctrl = std::make_unique<TFormulCtrl>(&CreateFormularyView);
    try {
        TFormulPersoDg dialog(path("Sparse.frp"), *m_ctrl, nullptr);
        ADD_FAILURE() << "the file was read";
    } catch (const filer::EFilerError& e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).contains("too large")) << e.what();
    }
}

} // namespace
