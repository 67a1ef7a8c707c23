// The custom form controls: the names and Tags the form runtime finds them by, and what a
// program button starts.
#include "design/CustomControls.h"
#include "design/FormPictures.h"
#include "design/tests/PictureFiles.h"
#include "platform/filer/ObjectFiler.h"
#include "platform/filer/ObjectText.h"
#include "platform/ui/RecordingMessageService.h"
#include "platform/ui/UnattendedMessageService.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace vantu;
using namespace vantu::design;
using namespace designtest;

namespace {

class CustomControls : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFormClasses();
        m_form = std::make_unique<QWidget>();
        m_form->setProperty(kFormRoot, true);
        m_form->setObjectName(QStringLiteral("Form1"));
    }
    template <class C> C* place(const QString& Name = {}) {
        auto* c = new C(m_form.get());
        if (!Name.isEmpty())
            SetComponentName(c, Name);
        return c;
    }
    QStringList messageTexts() const { return m_messages.texts(); }

    RecordingMessageService m_messages;
    ScopedMessageService m_scope{m_messages};
    std::unique_ptr<QWidget> m_form;
};

// Binding to a variable names the control after it and sets its kind marker; "@QTY" cannot be
// a component name, in any letter case.
TEST_F(CustomControls, BindingNamesTheControlAndSetsItsKindMarker) {
    struct Case {
        const char* kind;
        QString variable;
        QString name;
        int tag;
    };
    const Case cases[] = {
        {"edit", "@qty", "_Q_T_Y_", 10},  {"mask", "@Qty", "_Q_T_Y_", 12},
        {"combo", "@QTY", "_Q_T_Y_", 11}, {"edit", "Lot", "Lot", 10},
        {"mask", "Expiry", "Expiry", 12}, {"combo", "Weight", "Weight", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind + (" " + c.variable.toStdString()));
        SetUp();
        QWidget* control = nullptr;
        const QString kind = QLatin1String(c.kind);
        if (kind == "edit")
            place<TCustomEditor>(QStringLiteral("CustomEditor1"))->SetDynamicField(c.variable);
        else if (kind == "mask")
            place<TCustomMask>(QStringLiteral("CustomMask1"))->SetDynamicField(c.variable);
        else
            place<TCustomCombo>(QStringLiteral("CustomCombo1"))->SetDynamicField(c.variable);
        control = m_form->findChild<QWidget*>(c.name);
        ASSERT_NE(nullptr, control);
        EXPECT_EQ(c.tag, control->property("Tag").toInt());
        EXPECT_EQ(c.variable, control->property("DynamicField").toString());
    }
}

// Cleared, a combo gives up its variable for the first free generic name and Tag 0.
TEST_F(CustomControls, ClearingTheVariableGivesTheFirstFreeGenericName) {
    place<TCustomCombo>(QStringLiteral("CustomCombo2"));
    auto* combo = place<TCustomCombo>(QStringLiteral("X"));
    combo->SetDynamicField(QStringLiteral("Weight"));
    EXPECT_EQ("Weight", combo->objectName());
    EXPECT_EQ(11, combo->Tag);
    combo->SetDynamicField(QString());
    EXPECT_EQ("CustomCombo1", combo->objectName());
    EXPECT_EQ(0, combo->Tag);
}

// A name that is no identifier, or that another component carries, is refused by the rename;
// the variable is stored, name and Tag stay.
TEST_F(CustomControls, AnUnfitVariableNameKeepsNameAndTag) {
    place<TLabel>(QStringLiteral("lblWeight"));
    for (const QString& variable : {QStringLiteral("net weight"), QStringLiteral("LBLWEIGHT")}) {
        SCOPED_TRACE(variable.toStdString());
        auto* edit = place<TCustomEditor>(QStringLiteral("CustomEditor1"));
        EXPECT_THROW(edit->SetDynamicField(variable), EComponentError);
        EXPECT_EQ(variable, edit->DynamicField());
        EXPECT_EQ("CustomEditor1", edit->objectName());
        EXPECT_EQ(0, edit->Tag);
        delete edit;
    }
}

// A fixed name taken by another control is refused with the message and the action kept; once
// the first button gives its role up, the second can take it.
TEST_F(CustomControls, AFixedRoleGoesToOneButtonAtATime) {
    auto* first = place<TCustomButton>(QStringLiteral("CustomButton1"));
    auto* second = place<TCustomButton>(QStringLiteral("CustomButton2"));
    first->SetButtonAction(TCustomButton::ba_Print);
    EXPECT_EQ("btnPrint", first->objectName());
    EXPECT_TRUE(m_messages.records().empty());

    second->SetButtonAction(TCustomButton::ba_Print);
    EXPECT_EQ(QStringList{"This Action is affected to another Button"}, messageTexts());
    EXPECT_EQ(TCustomButton::ba_None, second->ButtonAction());
    EXPECT_EQ("CustomButton2", second->objectName());

    // The same action again claims the same name without a message.
    m_messages.clear();
    first->SetButtonAction(TCustomButton::ba_Print);
    EXPECT_TRUE(m_messages.records().empty());

    first->SetButtonAction(TCustomButton::ba_None);
    EXPECT_EQ("CustomButton1", first->objectName());
    second->SetButtonAction(TCustomButton::ba_Print);
    EXPECT_EQ("btnPrint", second->objectName());
    EXPECT_EQ(TCustomButton::ba_Print, second->ButtonAction());
    EXPECT_TRUE(m_messages.records().empty());
}

// Every fixed role, on its own form.
TEST_F(CustomControls, EachRoleCarriesItsFixedName) {
    const std::pair<TCustomButton::TButtonAction, const char*> buttons[] = {
        {TCustomButton::ba_Print, "btnPrint"},
        {TCustomButton::ba_Preview, "btnPreview"},
        {TCustomButton::ba_Exit, "btnCancel"},
        {TCustomButton::ba_Printer_Properties, "btnPrinterSetup"},
        {TCustomButton::ba_SelectVideoSource, "btnSelectTwain"},
    };
    for (const auto& [action, name] : buttons) {
        auto* b = place<TCustomButton>(QStringLiteral("CustomButton1"));
        b->SetButtonAction(action);
        EXPECT_EQ(name, b->objectName());
        delete b;
    }
    const std::pair<TCustomCheckEdit::TOption, const char*> options[] = {
        {TCustomCheckEdit::Recto, "chkRecto"},
        {TCustomCheckEdit::Verso, "chkVerso"},
        {TCustomCheckEdit::Encode, "chkEncodeTracks"},
        {TCustomCheckEdit::Use_aQty, "chkaQTY"},
    };
    for (const auto& [option, name] : options) {
        auto* c = place<TCustomCheckEdit>(QStringLiteral("CustomCheckEdit1"));
        c->SetOption(option);
        EXPECT_EQ(name, c->objectName());
        c->SetOption(TCustomCheckEdit::None);
        EXPECT_EQ("CustomCheckEdit1", c->objectName());
        delete c;
    }
    EXPECT_TRUE(m_messages.records().empty());
}

// Unattended no one can confirm: a program button starts nothing and the refused question
// goes to the log. Then, confirmed, the same button starts a second run, which shows the first
// would have left its file by then.
TEST_F(CustomControls, UnattendedAProgramButtonStartsNothingAndLogsTheRefusal) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString refused = dir.filePath(QStringLiteral("refused"));
    const QString confirmed = dir.filePath(QStringLiteral("confirmed"));
    auto* button = place<TCustomButton>(QStringLiteral("CustomButton1"));
    button->SetButtonAction(TCustomButton::ba_Program);
    button->SetParameters({QStringLiteral("/usr/bin/touch"), refused});

    QStringList logged;
    const LogSink previous = setUnattendedLogSink([&](const QString& Unit, const QString& Text) {
        logged << Unit + QStringLiteral(": ") + Text;
    });
    {
        UnattendedMessageService unattended;
        ScopedMessageService scope(unattended);
        button->click();
    }
    setUnattendedLogSink(previous);
    EXPECT_EQ(QStringList{"MessageService: Start the program \"/usr/bin/touch\" with the "
                          "arguments\n\"" +
                          refused + "\"\n? [answered No]"},
              logged);
    EXPECT_TRUE(m_messages.records().empty());

    button->SetParameters({QStringLiteral("/usr/bin/touch"), confirmed});
    m_messages.queueAnswer(mrYes);
    button->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(confirmed); }, 30000));
    EXPECT_FALSE(QFile::exists(refused));
}

TEST_F(CustomControls, FixedQuantityIsAtLeastOne) {
    TFormularyInfo info;
    for (const auto& [given, stored] : {std::pair{-5, 1}, {0, 1}, {1, 1}, {250, 250}}) {
        info.SetFixedQuantity(given);
        EXPECT_EQ(stored, info.FixedQuantity()) << given;
    }
}

// The first spin edit placed is the quantity spin; a second one is told and named generically.
TEST_F(CustomControls, ASecondSpinEditIsNamedGenerically) {
    auto* first = place<TCustomSpinEdit>();
    EXPECT_EQ("spQuantity", first->objectName());
    EXPECT_TRUE(first->IsQuantity());
    EXPECT_TRUE(m_messages.records().empty());
    auto* second = place<TCustomSpinEdit>();
    EXPECT_EQ("CustomSpinEdit1", second->objectName());
    EXPECT_FALSE(second->IsQuantity());
    EXPECT_EQ(QStringList{"This Action is affected to another Button"}, messageTexts());
    // Giving the role up frees the name for the other one.
    first->SetIsQuantity(false);
    EXPECT_EQ("CustomSpinEdit2", first->objectName());
    second->SetIsQuantity(true);
    EXPECT_EQ("spQuantity", second->objectName());
}

// The printer list is never bound to a variable; without the name free it stays a plain combo.
TEST_F(CustomControls, ThePrinterListUnbindsTheCombo) {
    auto* combo = place<TCustomCombo>(QStringLiteral("CustomCombo1"));
    combo->SetDynamicField(QStringLiteral("Weight"));
    combo->SetIsPrinterList(true);
    EXPECT_EQ("cbPrinterName", combo->objectName());
    EXPECT_TRUE(combo->DynamicField().isEmpty());
    EXPECT_EQ(0, combo->Tag);
    EXPECT_TRUE(combo->IsPrinterList());

    auto* other = place<TCustomCombo>(QStringLiteral("Lot"));
    other->SetDynamicField(QStringLiteral("Lot"));
    other->SetIsPrinterList(true);
    EXPECT_FALSE(other->IsPrinterList());
    EXPECT_EQ("CustomCombo1", other->objectName());
    EXPECT_TRUE(other->DynamicField().isEmpty());
    EXPECT_EQ(0, other->Tag);
    EXPECT_EQ(QStringList{"This Action is affected to another Button"}, messageTexts());

    // Binding the printer list to a variable ends its role.
    combo->SetDynamicField(QStringLiteral("Printer"));
    EXPECT_FALSE(combo->IsPrinterList());
    EXPECT_EQ("Printer", combo->objectName());
}

// The editor's rename hook hears every rename with the old and the new name.
TEST_F(CustomControls, RenamesAreTold) {
    auto* edit = place<TCustomEditor>(QStringLiteral("CustomEditor1"));
    QStringList heard;
    edit->OnChangeName = [&](QObject* sender, const QString& old, const QString& now) {
        EXPECT_EQ(edit, sender);
        heard << old + "->" + now;
    };
    edit->SetDynamicField(QStringLiteral("Lot"));
    edit->SetDynamicField(QString());
    EXPECT_EQ((QStringList{"CustomEditor1->Lot", "Lot->CustomEditor1"}), heard);
}

// Written and read back, the roles come as stored: no message, no rename, and the properties
// without default are in the file even at their initial values.
TEST_F(CustomControls, AFormFileKeepsRolesWithoutMessages) {
    place<TCustomSpinEdit>();
    auto* print = place<TCustomButton>(QStringLiteral("CustomButton1"));
    print->SetButtonAction(TCustomButton::ba_Print);
    place<TCustomEditor>(QStringLiteral("CustomEditor1"))->SetDynamicField(QStringLiteral("@QTY"));
    place<TFormularyInfo>(QStringLiteral("fiFormularyInfo"));
    m_messages.clear();

    filer::TObjectWriter writer;
    const QByteArray text = filer::ObjectBinaryToText(writer.WriteRoot(*m_form));
    EXPECT_TRUE(text.contains("IsQuantity = True")) << text.constData();
    EXPECT_TRUE(text.contains("ButtonAction = ba_Print")) << text.constData();
    EXPECT_TRUE(text.contains("DynamicField = '@QTY'")) << text.constData();
    EXPECT_TRUE(text.contains("FixedQuantity = 1")) << text.constData();
    EXPECT_TRUE(text.contains("UseFixedQuantity = False")) << text.constData();

    QWidget read;
    read.setProperty(kFormRoot, true);
    filer::TObjectReader reader(filer::ObjectTextToBinary(text));
    reader.ReadRootInto(read);
    EXPECT_TRUE(m_messages.records().empty()) << messageTexts().join('|').toStdString();
    auto* spin = read.findChild<TCustomSpinEdit*>(QStringLiteral("spQuantity"));
    ASSERT_NE(nullptr, spin);
    EXPECT_TRUE(spin->IsQuantity());
    ASSERT_NE(nullptr, read.findChild<TCustomButton*>(QStringLiteral("btnPrint")));
    auto* qty = read.findChild<TCustomEditor*>(QStringLiteral("_Q_T_Y_"));
    ASSERT_NE(nullptr, qty);
    EXPECT_EQ(10, qty->Tag);
    EXPECT_EQ(1, read.findChildren<TCustomSpinEdit*>().size());
}

// The picking row of the extract-mode panel follows UsePicking and the panel's height.
TEST_F(CustomControls, ThePickingRowFollowsUsePicking) {
    m_form->show();
    auto* panel = TCreateExtractModePanel::Create(m_form.get());
    EXPECT_EQ("panExtractMode", panel->objectName());
    auto* label = panel->findChild<QWidget*>(QStringLiteral("lblPicking"));
    auto* edit = panel->findChild<QWidget*>(QStringLiteral("edPicking"));
    ASSERT_TRUE(label && edit);
    panel->SetUsePicking(false);
    EXPECT_EQ(50, panel->height());
    EXPECT_EQ(-30, label->y());
    EXPECT_TRUE(edit->isHidden());
    panel->SetUsePicking(true);
    EXPECT_EQ(83, panel->height());
    panel->resize(panel->width(), 120);
    EXPECT_EQ(120 - 41, label->y());
    EXPECT_EQ(120 - 26, edit->y());
    EXPECT_FALSE(edit->isHidden());
}

// What pictures take decoded is told by their headers before any is decoded: one beyond what a
// picture may take, or pictures beyond what a form's may take together, refuse the record as
// not parsing; a picture whose header tells nothing is never decoded.
TEST_F(CustomControls, PicturesAreBoundedByWhatTheirHeadersTell) {
    const QByteArray small = imageFile(QImage(300, 200, QImage::Format_RGB32), "PNG");
    EXPECT_EQ(300 * 200 * 4, ImageBytes(small));
    EXPECT_EQ(qint64(12000) * 12000 * 4,
              PictureDataBytes(graphic("TBitmap", bitmapHeader(12000, 12000))));
    EXPECT_EQ(-1, ImageBytes("not a picture"));
    // Each format's header is read for its size, a PNG's 1-bit pixels counted at 32 bits.
    const struct {
        const char* What;
        QByteArray Data;
        qint64 Bytes;
    } claims[] = {
        {"PNG", graphic("TPngImage", pngHeader(60000, 60000)), qint64(60000) * 60000 * 4},
        {"JPEG", graphic("TJPEGImage", jpegHeader(65000, 65000)), qint64(65000) * 65000 * 4},
        {"GIF", graphic("TGIFImage", gifHeader(65535, 65535)), qint64(65535) * 65535 * 4},
        {"1-bit PNG",
         graphic("TPngImage", imageFile(QImage(2000, 1000, QImage::Format_Mono), "PNG")),
         qint64(2000) * 1000 * 4},
        // An icon's directory tells 256 x 256 at most: what its entry holds tells the rest.
        {"ICO", graphic("TIcon", imageFile(QImage(16, 16, QImage::Format_ARGB32), "ICO")),
         16 * 16 * 4},
        {"ICO holding a PNG", graphic("TIcon", iconFile(pngHeader(60000, 60000))),
         qint64(60000) * 60000 * 4},
        {"ICO holding a real PNG", graphic("TIcon", iconFile(uniformPng(2000, 1000))),
         qint64(2000) * 1000 * 4},
        {"ICO whose directory says 256",
         graphic("TIcon", iconFile(iconBitmapHeader(40000, 30000), 0, 0)),
         qint64(40000) * 30000 * 4},
        {"ICO holding a PNG of 16 bits a channel",
         graphic("TIcon", iconFile(imageFile(QImage(300, 200, QImage::Format_RGBA64), "PNG"))),
         300 * 200 * 8},
        // Told by each entry's first bytes: a reader of the whole PNG behind every one of them
        // would take hours over such an icon.
        {"ICO whose every entry names one PNG behind a long comment",
         graphic("TIcon", iconFile(pngWithComment(uniformPng(2000, 1000), 4 << 20), 16, 16, 65535)),
         qint64(2000) * 1000 * 4},
    };
    for (const auto& c : claims) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(c.Bytes, PictureDataBytes(c.Data));
        TPicture picture(nullptr);
        picture.SetData(c.Data);
        EXPECT_EQ(c.Bytes <= kMaxPictureBytes, !picture.Image().isNull());
    }
    // One picture of 8000 x 4000 at 32 bits is within the bound of one, three are past a form's;
    // so are icons whose entry says 16 x 16 and holds a PNG of 5000 x 5000.
    const QByteArray large = graphic("TBitmap", bitmapHeader(8000, 4000));
    const QByteArray icon5000 = graphic("TIcon", iconFile(uniformPng(5000, 5000)));
    const auto record = [](const QList<QByteArray>& Pictures, const QByteArray& Icon) {
        QByteArray text = "object Form1: TfrmDesign\n";
        if (!Icon.isEmpty())
            text += "  Icon = {" + Icon.toHex() + "}\n";
        for (const QByteArray& p : Pictures)
            text += "  object I: TImage\n    Picture.Data = {" + p.toHex() + "}\n  end\n";
        return filer::ObjectTextToBinary(text + "end\n");
    };
    struct Case {
        const char* What;
        QByteArray Binary;
        qint64 Already;
        bool Refused;
    };
    const Case cases[] = {
        {"a form of small pictures",
         record({graphic("TPngImage", small), graphic("TPngImage", small)}, small), 0, false},
        {"one picture within its bound", record({large}, {}), 0, false},
        {"one picture past its bound", record({graphic("TBitmap", bitmapHeader(12000, 12000))}, {}),
         0, true},
        {"two pictures within the form's bound", record({large, large}, {}), 0, false},
        {"three pictures past the form's bound", record({large, large, large}, {}), 0, true},
        {"one picture on a form that holds another", record({large}, {}),
         kMaxFormPictureBytes - 1000, true},
        {"the form's icon past the bound of one", record({}, bitmapHeader(12000, 12000)), 0, true},
        {"the form's icon holding a PNG past the bound of one",
         record({}, iconFile(pngHeader(12000, 12000))), 0, true},
        {"three icons holding PNGs past the form's bound",
         record({icon5000, icon5000, icon5000}, {}), 0, true},
        {"two icons holding PNGs within the form's bound", record({icon5000, icon5000}, {}), 0,
         false},
        {"pictures whose headers tell nothing",
         record({graphic("TBitmap", "rubbish"), "\x05TJunk"}, {}), kMaxFormPictureBytes, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        if (c.Refused)
            EXPECT_THROW(CheckRecordPictures(c.Binary, c.Already), filer::EParserError);
        else
            EXPECT_NO_THROW(CheckRecordPictures(c.Binary, c.Already));
    }
    // Set directly, a picture past its bound keeps its data and is not decoded.
    TPicture picture(nullptr);
    picture.SetData(graphic("TBitmap", bitmapHeader(12000, 12000)));
    EXPECT_TRUE(picture.Image().isNull());
    EXPECT_FALSE(picture.Data().isEmpty());
    picture.SetData(graphic("TPngImage", small));
    EXPECT_EQ(QSize(300, 200), picture.Image().size());
    // Qt's bound on decoding belongs to the whole process: a form's picture leaves it as the
    // program set it, for every other picture read.
    const int processLimit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(processLimit + 64);
    EXPECT_EQ(QSize(300, 200), DecodeImage(small).size());
    EXPECT_EQ(processLimit + 64, QImageReader::allocationLimit());
    QImageReader::setAllocationLimit(processLimit);
}

// A picture file keeps its own format where a graphic class keeps it (a PNG stays a PNG);
// another picture is stored as a PNG; a file or an image beyond a form's bounds is refused.
TEST_F(CustomControls, APictureFileKeepsItsFormat) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    struct Case {
        const char* File;
        QByteArray Bytes;
        TPicture::TFileResult Result;
        QByteArray Class;
    };
    const Case cases[] = {
        {"a.png", imageFile(image, "PNG"), TPicture::frLoaded, "TPngImage"},
        {"a.bmp", imageFile(image, "BMP"), TPicture::frLoaded, "TBitmap"},
        {"a.jpg", imageFile(image, "JPEG"), TPicture::frLoaded, "TJPEGImage"},
        {"a.ppm", imageFile(image, "PPM"), TPicture::frLoaded, "TPngImage"},
        {"a.ico", imageFile(image, "ICO"), TPicture::frLoaded, "TIcon"},
        {"big.bmp", bitmapHeader(12000, 12000), TPicture::frTooLarge, {}},
        {"big.ico", iconFile(pngHeader(12000, 12000)), TPicture::frTooLarge, {}},
        {"none.png", "not a picture", TPicture::frNotAPicture, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        const QString file = dir.filePath(QLatin1String(c.File));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(c.Bytes) == c.Bytes.size());
        out.close();
        QByteArray data;
        EXPECT_EQ(c.Result, TPicture::ReadFile(file, data));
        if (c.Result != TPicture::frLoaded)
            continue;
        EXPECT_TRUE(data.startsWith(char(c.Class.size()) + c.Class))
            << data.left(16).toHex().data();
        if (c.Class != "TPngImage" || QByteArray(c.File).endsWith(".png")) {
            EXPECT_TRUE(data.endsWith(c.Bytes)) << "kept as it came";
        }
        TPicture picture(nullptr);
        picture.SetData(data);
        EXPECT_EQ(image.size(), picture.Image().size());
    }
    // A file larger than any form can keep is refused before it is read.
    QFile sparse(dir.filePath("sparse.bmp"));
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
    ASSERT_TRUE(sparse.write(imageFile(image, "BMP")) > 0);
    ASSERT_TRUE(sparse.resize(kMaxPictureFile + 1));
    sparse.close();
    QByteArray data;
    EXPECT_EQ(TPicture::frTooLarge, TPicture::ReadFile(sparse.fileName(), data));
}

} // namespace
