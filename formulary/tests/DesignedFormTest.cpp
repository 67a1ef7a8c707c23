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
// free: those at the top by their Top, at the left by their Left, at the right by their right
// edge, the rest for the one filling it, a hidden one taking no room. Anchored ones follow the
// edges they hold as the form is sized: both edges of a side stretch them, one keeps its
// distance, none keeps their centre in proportion; sized back, each is where it was.
TEST_F(DesignedForm, AlignedAndAnchoredControlsArePlacedAsTheFormIsSized) {
    const auto control = [](const char* Name, const char* Class, const QByteArray& Properties) {
        return "  object " + QByteArray(Name) + ": " + Class + "\n" + Properties + "  end\n";
    };
    const QByteArray text =
        "object Form1: TfrmDesign\n  Width = 400\n  Height = 300\n" +
        control("TopB", "TBevel", "Top = 50\nHeight = 20\nAlign = alTop\n") +
        control("TopA", "TBevel", "Top = 10\nHeight = 30\nAlign = alTop\n") +
        control("Label1", "TLabel", "Height = 20\nAutoSize = False\nAlign = alBottom\n") +
        control("LeftA", "TBevel", "Left = 100\nWidth = 40\nAlign = alLeft\n") +
        control("Hidden", "TBevel",
                "Left = 60\nTop = 60\nWidth = 70\nHeight = 20\nVisible = False\nAlign = alLeft\n") +
        control("LeftB", "TBevel", "Left = 20\nWidth = 50\nAlign = alLeft\n") +
        control("RightA", "TBevel", "Left = 300\nWidth = 60\nAlign = alRight\n") +
        control("RightB", "TBevel", "Left = 340\nWidth = 30\nAlign = alRight\n") +
        control("Client", "TBevel", "Align = alClient\n") +
        control("Panel1", "TPanel",
                "Left = 10\nTop = 10\nWidth = 200\nHeight = 100\nBorderWidth = 6\n" +
                    control("Bevel1", "TBevel", "Align = alClient\n")) +
        control("CustomButton1", "TCustomButton",
                "Left = 300\nTop = 200\nWidth = 75\nHeight = 25\nAnchors = [akRight, akBottom]\n") +
        control("Stretched", "TBevel",
                "Left = 20\nTop = 100\nWidth = 100\nHeight = 50\n"
                "Anchors = [akLeft, akTop, akRight, akBottom]\n") +
        control(
            "Wide", "TBevel",
            "Left = 10\nTop = 250\nWidth = 50\nHeight = 10\nAnchors = [akLeft, akTop, akRight]\n") +
        control("Centred", "TBevel",
                "Left = 100\nTop = 150\nWidth = 80\nHeight = 20\nAnchors = []\n") +
        control("Tall", "TBevel",
                "Left = 200\nTop = 100\nWidth = 40\nHeight = 60\nAnchors = [akTop, akBottom]\n") +
        "end\n";
    // Where each is on the form of 400 x 300, and on the form sized to 450 x 340.
    const struct {
        const char* Name;
        QRect At;
        QRect Sized;
    } rows[] = {
        {"TopA", {0, 0, 400, 30}, {0, 0, 450, 30}},
        {"TopB", {0, 30, 400, 20}, {0, 30, 450, 20}},
        {"Label1", {0, 280, 400, 20}, {0, 320, 450, 20}},
        {"LeftB", {0, 50, 50, 230}, {0, 50, 50, 270}},
        {"LeftA", {50, 50, 40, 230}, {50, 50, 40, 270}},
        {"Hidden", {60, 60, 70, 20}, {60, 60, 70, 20}},
        {"RightB", {370, 50, 30, 230}, {420, 50, 30, 270}},
        {"RightA", {310, 50, 60, 230}, {360, 50, 60, 270}},
        {"Client", {90, 50, 220, 230}, {90, 50, 270, 270}},
        {"Panel1", {10, 10, 200, 100}, {10, 10, 200, 100}},
        {"Bevel1", {6, 6, 188, 88}, {6, 6, 188, 88}},
        {"CustomButton1", {300, 200, 75, 25}, {350, 240, 75, 25}},
        {"Stretched", {20, 100, 100, 50}, {20, 100, 150, 90}},
        {"Wide", {10, 250, 50, 10}, {10, 250, 100, 10}},
        // Its centre at 140 of 400 and 160 of 300 goes to 157.5 of 450 (rounded up) and 181.3
        // of 340.
        {"Centred", {100, 150, 80, 20}, {118, 171, 80, 20}},
        {"Tall", {200, 100, 40, 60}, {228, 100, 40, 100}},
    };
    m_ctrl = std::make_unique<TFormulCtrl>(&CreateFormularyView);
    TFormulPersoDg dialog(formFile("Align.frp", text), *m_ctrl, nullptr);
    const auto placed = [&](const char* When, bool Sized) {
        SCOPED_TRACE(When);
        for (const auto& row : rows)
            if (QWidget* w = child<QWidget>(dialog, row.Name))
                EXPECT_EQ(Sized ? row.Sized : row.At, w->geometry()) << row.Name;
    };
    placed("read", false);
    EXPECT_TRUE(child<QWidget>(dialog, "Hidden")->isHidden());
    dialog.show();
    QApplication::processEvents();
    const QSize size = dialog.size();
    dialog.resize(450, 340);
    QApplication::processEvents();
    placed("sized", true);
    dialog.resize(size);
    QApplication::processEvents();
    placed("sized back", false);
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
