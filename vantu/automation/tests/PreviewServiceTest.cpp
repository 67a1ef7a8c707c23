// The preview pages of the four kinds of label format, and the preview service in bitmap mode:
// the print engine's preview printer writes each sheet as a BMP, read back with QImage; the
// job's format comes from a format library through the format plug-in.
#include "printengine/testing/PrintJobFixture.h"

#include "vantu/automation/RChooseLabel.h"
#include "vantu/automation/RPreviewFormat.h"
#include "vantu/automation/RPreview_In.h"

#include "common/controls/SpinPub.h"
#include "common/testing/SettingsTestLog.h"

#include <QImage>
#include <QPushButton>
#include <QTimer>

using namespace vantu;
using namespace vantu::testing;

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(new PrintJobEnvironment);

TPrevFormatValues values(int32_t Kind, int32_t Across, int32_t Down, int32_t Corner,
                         int32_t Direction) {
    TPrevFormatValues v;
    v.Kind = Kind;
    v.SupWidth = 1000;
    v.SupHeight = 1500;
    v.XOffset = 30;
    v.LeftMargin = 50;
    v.TopMargin = 60;
    v.HGap = 40;
    v.VGap = 20;
    v.LabAccross = Across;
    v.LabDown = Down;
    v.LabWidth = 430;
    v.LabHeight = 260;
    v.StartCorner = Corner;
    v.SensImp = Direction;
    return v;
}

// Page positions by column and row, in tenths of a millimetre, with the margins of a mode.
QPoint cell(int Column, int Row, int Margin) {
    return QPoint(50 + Margin + Column * 470, 60 + Margin + Row * 280);
}

TEST(PreviewFormat, EachKindPlacesItsLabelsInPrintOrder) {
    struct Case {
        const char* Name;
        TPrevFormatValues Format;
        int32_t Mode;
        QSize Sheet;
        QList<QPoint> Positions;
    };
    const int w = 100; // the white border of the window
    const std::vector<Case> cases{
        {"page 2 x 3 by rows",
         values(3, 2, 3, 0, 0),
         1,
         QSize(1000, 1500),
         {cell(0, 0, 0), cell(1, 0, 0), cell(0, 1, 0), cell(1, 1, 0), cell(0, 2, 0),
          cell(1, 2, 0)}},
        {"page 2 x 3 by columns",
         values(3, 2, 3, 0, 1),
         1,
         QSize(1000, 1500),
         {cell(0, 0, 0), cell(0, 1, 0), cell(0, 2, 0), cell(1, 0, 0), cell(1, 1, 0),
          cell(1, 2, 0)}},
        {"page from the bottom right by columns",
         values(3, 2, 3, 3, 1),
         1,
         QSize(1000, 1500),
         {cell(1, 2, 0), cell(1, 1, 0), cell(1, 0, 0), cell(0, 2, 0), cell(0, 1, 0),
          cell(0, 0, 0)}},
        {"page in the window",
         values(3, 2, 1, 1, 0),
         0,
         QSize(1200, 1700),
         {cell(1, 0, w), cell(0, 0, w)}},
        {"roll of 3 across from the right",
         values(2, 3, 1, 1, 0),
         1,
         QSize(1000, 360),
         {QPoint(30 + 2 * 470, 50), QPoint(30 + 470, 50), QPoint(30, 50)}},
        {"roll of 3 across from the left",
         values(2, 3, 1, 2, 0),
         1,
         QSize(1000, 360),
         {QPoint(30, 50), QPoint(30 + 470, 50), QPoint(30 + 2 * 470, 50)}},
        {"simple roll in the window",
         values(1, 1, 1, 0, 0),
         0,
         QSize(1200, 560),
         {QPoint(30 + w, w + 50)}},
        {"card", values(4, 1, 1, 0, 0), 2, QSize(430, 260), {QPoint(0, 0)}},
        {"card in the window", values(4, 1, 1, 0, 0), 0, QSize(630, 460), {QPoint(w, w)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto format = TPreviewFormat::Create(c.Format.Kind, nullptr, 300 / 254.0);
        ASSERT_TRUE(format);
        format->SetMode(c.Mode);
        format->Load(c.Format);
        EXPECT_EQ(c.Sheet, QSize(format->SheetWidth, format->SheetHeight));
        EXPECT_EQ(c.Positions, format->Offsets);
    }
    EXPECT_FALSE(TPreviewFormat::Create(5, nullptr, 1));
}

// A preview of a job on a page format of the library, in bitmap mode.
class PreviewService : public CupsTest {
protected:
    void SetUp() override {
        CupsTest::SetUp();
        m_library = m_home.filePath("Labels.fmt");
        writeJobSettings(m_home.path(), m_library);
        m_info = InterfaceCast<IInfoP_It>(CreateComObject(CLASS_InfoP));
        ASSERT_TRUE(m_info);
        m_info->Reset();
        m_info->SetFormatLibrary(m_library);
        m_info->SetDocumentFile(m_home.filePath("Label.dct"));
        m_info->SetDataFile(m_home.filePath("Label.~dat"));
        m_info->SetUnattended(true);
        m_preview = std::make_unique<TPreview_In>(nullptr);
        m_preview->SetPreviewMode(1);
        m_bitmap = m_home.filePath("Sheet.bmp");
        m_preview->SetOutputFileName(m_bitmap);
    }
    void TearDown() override {
        m_preview.reset();
        m_info = nullptr;
    }
    void useFormat(const TFormatData& F) {
        writeFormatLibrary(m_library, F);
        m_info->SetFormatName(F.FormatName);
    }
    // The print-values file: per label the values of Names.
    void writeData(const QStringList& FixedNames, const QStringList& FixedValues,
                   const QStringList& Names, const QList<QStringList>& Labels) {
        writePrintValues(m_info->GetDataFile(), FixedNames, FixedValues, Names, Labels);
        m_info->SetHasVariables(true);
    }
    // Whether each label position of the bitmap shows a label (white inside its frame).
    QList<bool> framed(const TFormatData& F) {
        const QImage sheet(m_bitmap);
        EXPECT_FALSE(sheet.isNull());
        const double k = double(sheet.width() - 1) / m_preview->Format()->SheetWidth;
        QList<bool> shown;
        for (const QPoint& at : m_preview->Format()->Offsets) {
            const QPoint centre(int((at.x() + F.LabWidth / 2.0) * k),
                                int((at.y() + F.LabHeight / 2.0) * k));
            const QPoint corner(int(at.x() * k), int((at.y() + F.LabHeight / 2.0) * k));
            const bool white = sheet.pixelColor(centre) == QColor(Qt::white);
            // The frame is black; outside a label the page is grey.
            if (white)
                EXPECT_EQ(QColor(Qt::black), sheet.pixelColor(corner));
            else
                EXPECT_EQ(QColor(0xC0, 0xC0, 0xC0), sheet.pixelColor(centre));
            shown << white;
        }
        return shown;
    }

    QString m_library;
    QString m_bitmap;
    ComPtr<IInfoP_It> m_info;
    std::unique_ptr<TPreview_In> m_preview;
};

TEST_F(PreviewService, TwentyFiveLabelsOnTenGiveThreeSheets) {
    useFormat(pageOfTen());
    m_info->SetQuantity(25);
    ASSERT_EQ(3, m_preview->Prepare(m_info.get()));
    TPreviewHandlers handlers;
    m_preview->GetHandlers(handlers);
    handlers.Redraw();
    EXPECT_EQ(QList<bool>(10, true), framed(pageOfTen()));
    bool end = false;
    int32_t first = 0;
    int32_t last = 0;
    handlers.NextPage(end, first, last);
    EXPECT_FALSE(end);
    EXPECT_EQ(11, first);
    handlers.NextPage(end, first, last);
    EXPECT_TRUE(end);
    EXPECT_EQ(21, first);
    EXPECT_EQ(25, last);
    QList<bool> third(10, false);
    for (int i = 0; i < 5; ++i)
        third[i] = true;
    EXPECT_EQ(third, framed(pageOfTen()));
    QFile::remove(m_bitmap);
    handlers.NextPage(end, first, last);
    EXPECT_TRUE(end);
    EXPECT_FALSE(QFile::exists(m_bitmap)) << "the last sheet stays and is not drawn again";
    handlers.PreviousPage(end, first, last);
    EXPECT_FALSE(end);
    handlers.PreviousPage(end, first, last);
    EXPECT_TRUE(end);
    EXPECT_EQ(1, first);
    EXPECT_EQ(10, last);
}

TEST_F(PreviewService, TheFirstSheetStartsAtTheChosenPosition) {
    TFormatData format = pageOfTen();
    format.LabAccross = 3;
    format.LabDown = 4;
    format.LabWidth = 300;
    format.HGap = 20;
    format.QStart = true;
    useFormat(format);
    m_info->SetUnattended(false);
    m_info->SetQuantity(20);
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TChooseLabelDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, dialog);
        dialog->spStartLab->setIntValue(5);
        dialog->btPrint->click();
    });
    ASSERT_EQ(2, m_preview->Prepare(m_info.get()));
    TPreviewHandlers handlers;
    m_preview->GetHandlers(handlers);
    handlers.Redraw();
    QList<bool> first(12, true);
    for (int i = 0; i < 4; ++i)
        first[i] = false;
    EXPECT_EQ(first, framed(format));
    EXPECT_EQ((QList<int32_t>{-1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0}), m_preview->ShownRecords());
    EXPECT_EQ(1, m_preview->First() + 4);
    bool end = false;
    int32_t from = 0;
    int32_t to = 0;
    handlers.NextPage(end, from, to);
    EXPECT_TRUE(end);
    EXPECT_EQ(9, from);
    EXPECT_EQ(20, to);
    EXPECT_EQ(QList<bool>(12, true), framed(format));
}

TEST_F(PreviewService, QuantitiesPerRecordMapLabelsToRecords) {
    struct Case {
        const char* Name;
        QStringList FixedNames, FixedValues, Names;
        QList<QStringList> Labels;
        int32_t Total;
        QList<int32_t> Shown; // the first six positions
    };
    const std::vector<Case> cases{
        {"three of each record", {"@QTY"}, {"3"}, {"Code"}, {{"A"}, {"B"}}, 6, {1, 1, 1, 2, 2, 2}},
        {"quantities per record",
         {},
         {},
         {"Code", "@QTY"},
         {{"A", "2"}, {"B", "1"}},
         3,
         {1, 1, 2, -1, -1, -1}},
        {"never past the job's labels",
         {"@QTY"},
         {"3"},
         {"Code"},
         {{"A"}, {"B"}},
         4,
         {1, 1, 1, 2, -1, -1}},
        {"labels beyond the quantities",
         {},
         {},
         {"Code", "@QTY"},
         {{"A", "1"}},
         3,
         {1, -1, -1, -1, -1, -1}},
        {"a quantity that is no number",
         {},
         {},
         {"Code", "@QTY"},
         {{"A", "x"}, {"B", "2"}},
         3,
         {2, 2, -1, -1, -1, -1}},
    };
    useFormat(pageOfTen());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(m_info->GetDataFile());
        writeData(c.FixedNames, c.FixedValues, c.Names, c.Labels);
        m_info->SetQuantity(c.Total);
        m_info->SetQuantityIsDataField(true);
        m_info->SetHasQuantityField(true);
        ASSERT_EQ(1, m_preview->Prepare(m_info.get()));
        TPreviewHandlers handlers;
        m_preview->GetHandlers(handlers);
        handlers.Redraw();
        EXPECT_EQ(c.Shown, m_preview->ShownRecords().mid(0, 6));
    }
    QStringList logged;
    for (const auto& entry : errorLogEntries())
        logged << QStringList(entry.values()).join(" | ");
    EXPECT_TRUE(logged.join('\n').contains("The quantity \"x\" of record 1 is not an integer."))
        << logged.join('\n').toStdString();
    EXPECT_TRUE(logged.join('\n').contains("Label 2 and the labels after it have no record."))
        << logged.join('\n').toStdString();
}

} // namespace
