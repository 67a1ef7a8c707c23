// The designer's commands on a real form: aligning and sizing, the clipboard, and the form
// file, whose text Free Pascal's converter reads too.

#include "DesignFixture.h"
#include "platform/filer/ObjectText.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/Peer.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

using namespace vantu::design;
using namespace vantu::filer;
using namespace fdtest;

namespace {

using CommandsTest = DesignFixture;

// A file that cannot be opened gives empty bytes, the same as an empty file, so callers learn of a
// missing output only when they compare the contents.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Button2 is locked, so the command takes it out of the selection before it lines anything up: it
// stays at (120, 120) and has no say in where the common right side falls.
TEST_F(CommandsTest, AligningDropsLockedControlsFirst) {
    designer->SetLockedControls({"Button2"});
    designer->AddControl(button2);
    designer->AddControl(edit1);
    designer->AddControl(button1);
    int moved = 0;
    // The handler counts the moves reported; the 2 expected below matches the two controls left
    // once Button2 is dropped.
    designer->OnMoveSizeControl = [&](TCustomFormDesigner&, QObject*) { ++moved; };
    designer->AlignControls(3, 0); // right sides
    // The selection lists the latest control first, so Button1, added last, comes before Edit1.
    EXPECT_EQ(selection(), (QStringList{"Button1", "Edit1"}));
    EXPECT_EQ(button1->x() + button1->width(), 137);
    EXPECT_EQ(edit1->x() + edit1->width(), 137);
    EXPECT_EQ(button2->pos(), QPoint(120, 120));
    EXPECT_EQ(moved, 2);
}

TEST_F(CommandsTest, SpacesCentresAndSizesTheSelection) {
    button1->move(10, 120);
    button2->move(20, 150);
    edit1->move(100, 180);
    designer->AddControl(edit1);
    designer->AddControl(button2);
    designer->AddControl(button1);
    // Horizontal mode 4 keeps the outermost left edges and spreads the others evenly between them:
    // from 10 to 100 with one control between, the step is 45, so Button2 goes from 20 to 55. The
    // vertical 0 leaves the tops alone.
    designer->AlignControls(4, 0);
    EXPECT_EQ(button1->x(), 10);
    EXPECT_EQ(button2->x(), 55);
    EXPECT_EQ(edit1->x(), 100);
    designer->SizeControls(2, 0, 0, 1); // widest, and lowest
    EXPECT_EQ(button1->size(), QSize(121, 21));
    EXPECT_EQ(button2->size(), QSize(121, 21));
    // One control alone centres in its parent.
    designer->SetControl(button3);
    designer->AlignControls(5, 5);
    // Positions are relative to the panel and the division is whole: (185 - 75) / 2 is 55 and (81
    // - 25) / 2 is 28.
    EXPECT_EQ(button3->pos(), QPoint((185 - 75) / 2, (81 - 25) / 2));
    designer->AlignControls(1, 1); // edges of one control change nothing
    EXPECT_EQ(button3->pos(), QPoint(55, 28));
    // Off, the commands do nothing.
    designer->SetActive(false);
    designer->AlignToGrid(button1);
    EXPECT_EQ(button1->pos(), QPoint(10, 120));
}

TEST_F(CommandsTest, AlignToGridRoundsFromHalfAStep) {
    designer->SetGridStep(8);
    // With a step of 8, 11 is 3 past a grid line and falls back to 8, while 12 is exactly half a
    // step past it and already goes up to 16.
    const std::pair<int, int> cases[] = {{11, 8}, {12, 16}, {13, 16}};
    for (auto [in, out] : cases) {
        button1->move(in, in);
        designer->AlignToGrid(button1);
        EXPECT_EQ(button1->pos(), QPoint(out, out)) << in;
    }
}

// Button3 lies in Panel1 and both are selected. The copy drops the child from the selection and
// writes it only nested in its panel; otherwise the text would hold Button3 twice, and a paste
// would create it twice.
TEST_F(CommandsTest, CopyTakesAPanelOnceWithItsChildren) {
    designer->AddControl(button3);
    designer->AddControl(panel1);
    designer->CopyToClipboard();
    const QByteArray text = QGuiApplication::clipboard()->text().toLatin1();
    EXPECT_EQ(text.count("object Panel1: TPanel"), 1) << text.toStdString();
    EXPECT_EQ(text.count("object Button3: TButton"), 1);
    EXPECT_EQ(text.count("object Label1: TLabel"), 1);
    EXPECT_TRUE(text.indexOf("Button3") > text.indexOf("Panel1"));
    EXPECT_EQ(selection(), QStringList{"Panel1"});
}

TEST_F(CommandsTest, PastedCopiesTakeNewNames) {
    designer->SetControl(panel1);
    QStringList pasted;
    // The call-back reports only the top control of each paste: the button and the label inside
    // the panel are renamed too, but do not appear in the list.
    designer->OnPasteComponent = [&](TCustomFormDesigner&, QObject* c) {
        pasted << c->objectName();
    };
    designer->CopyToClipboard();
    // The selection decides where a paste goes, so it is cleared before each one to make the form
    // the parent. The first paste leaves Panel2 selected, hence the second clearing.
    designer->SetControl(nullptr);
    designer->PasteFromClipboard();
    designer->SetControl(nullptr);
    designer->PasteFromClipboard();
    EXPECT_EQ(pasted, (QStringList{"Panel2", "Panel3"}));
    auto* panel2 = form->findChild<TPanel*>("Panel2");
    auto* panel3 = form->findChild<TPanel*>("Panel3");
    ASSERT_TRUE(panel2 && panel3);
    EXPECT_EQ(panel2->parentWidget(), form.get());
    EXPECT_EQ(panel3->parentWidget(), form.get());
    // Names are unique over the whole form, not per panel: Button1 to Button3 are taken, so the
    // first copy's button becomes Button4 and the second's Button5.
    EXPECT_TRUE(panel2->findChild<TButton*>("Button4"));
    EXPECT_TRUE(panel2->findChild<TLabel*>("Label2"));
    EXPECT_TRUE(panel3->findChild<TButton*>("Button5"));
    EXPECT_EQ(panel2->geometry(), panel1->geometry());
    EXPECT_TRUE(panel2->isVisible());
    EXPECT_EQ(selection(), QStringList{"Panel3"});
    // Cut takes the selection away.
    designer->CutToClipboard();
    EXPECT_FALSE(form->findChild<TPanel*>("Panel3"));
    EXPECT_TRUE(selection().isEmpty());
}

// A label holds no controls, so with Label1 selected the copy goes to the label's parent, Panel1.
TEST_F(CommandsTest, PasteBesideALabelGoesIntoItsParent) {
    designer->SetControl(button1);
    designer->CopyToClipboard();
    designer->SetControl(label1);
    designer->PasteFromClipboard();
    auto* copy = form->findChild<TButton*>("Button4");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->parentWidget(), panel1);
    EXPECT_EQ(selection(), QStringList{"Button4"});
}

TEST_F(CommandsTest, PastedTextIsOutsideInput) {
    // The second block names a class nobody registered: it is refused, the first stays.
    QGuiApplication::clipboard()->setText("object Edit7: TEdit\n  Left = 5\n  Nonsense = 1\nend\n"
                                          "object Thing: TUnknown\nend\n"
                                          "object Edit8: TEdit\nend\n");
    // Blocks are read in turn and nothing is rolled back: Edit7 stays, its unknown property passed
    // over, the unknown class throws, and Edit8 behind it is never reached.
    EXPECT_THROW(designer->PasteFromClipboard(), EClassNotFound);
    EXPECT_TRUE(form->findChild<TEdit*>("Edit7"));
    EXPECT_EQ(form->findChild<TEdit*>("Edit7")->x(), 5);
    EXPECT_FALSE(form->findChild<TEdit*>("Edit8"));
    // A faulty property stops the paste when the host says so.
    QStringList errors;
    designer->OnReadError = [&](TFDReader&, const QString& message, bool& handled) {
        errors << message;
        // Leaving the error unhandled turns it into an EReadError, and the half-read Edit9 does
        // not stay on the form.
        handled = false;
    };
    designer->SetControl(nullptr);
    QGuiApplication::clipboard()->setText("object Edit9: TEdit\n  Nonsense = 1\nend\n");
    EXPECT_THROW(designer->PasteFromClipboard(), EReadError);
    EXPECT_EQ(errors, QStringList{"Property Nonsense does not exist"});
    EXPECT_FALSE(form->findChild<TEdit*>("Edit9"));
    // Text that does not parse, however deep.
    QGuiApplication::clipboard()->setText(QString("object A: TPanel\n").repeated(200));
    EXPECT_THROW(designer->PasteFromClipboard(), EParserError);
}

class FormFileTest : public DesignFixture {
protected:
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QTemporaryDir dir;
};

TEST_F(FormFileTest, SavesTheFormWithoutIconsOrDesigner) {
    // A selected control has grab handles on the form, so the check for "Grab" below has something
    // to find if they were saved.
    designer->SetControl(button1);
    designer->SaveToFile(path("Form.frp"), true);
    const QByteArray text = readAll(path("Form.frp"));
    EXPECT_TRUE(text.startsWith("object Form1: TForm\r\n")) << text.toStdString();
    EXPECT_FALSE(text.contains("TComponentContainer"));
    EXPECT_FALSE(text.contains("FormDesigner"));
    EXPECT_FALSE(text.contains("Grab"));
    // A timer has no place of its own on a form; the Left and Top written are those of its icon,
    // at (300, 200).
    EXPECT_TRUE(text.contains("  object Timer1: TTimer\r\n    Left = 300\r\n    Top = 200\r\n"));
    EXPECT_TRUE(text.contains("    object Label1: TLabel\r\n      Left = 8\r\n      Top = 52\r\n"));
    // Saving leaves the design as it was, icons again on the form.
    EXPECT_EQ(designer->Icons().size(), 1);
    EXPECT_TRUE(designer->Active());
}

TEST_F(FormFileTest, LoadingEmptiesTheFormFirst) {
    designer->SaveToFile(path("Form.frp"), true);
    auto* extra = make<TButton>("Extra", form.get(), 200, 200, 50, 20);
    extra->show();
    button1->move(50, 50);
    designer->SetControl(button1);
    designer->LoadFromFile(path("Form.frp"), true);
    EXPECT_FALSE(form->findChild<TButton*>("Extra"));
    // Loading destroys the old controls, so button1 and the fixture's other pointers to them must
    // not be used from here on; the new ones are looked up by name.
    auto* loaded = form->findChild<TButton*>("Button1");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->pos(), QPoint(16, 120));
    EXPECT_TRUE(loaded->isVisible());
    EXPECT_EQ(form->objectName(), "Form1");
    EXPECT_TRUE(designer->Active());
    EXPECT_TRUE(selection().isEmpty());
    ASSERT_EQ(designer->Icons().size(), 1);
    EXPECT_EQ(designer->Icons()[0]->pos(), QPoint(300, 200));
    // The loaded controls are designed: a click selects.
    click(loaded);
    EXPECT_EQ(selection(), QStringList{"Button1"});
    // Without ClearBeforeLoad, what is read comes beside what is there.
    designer->ClearBeforeLoad = false;
    EXPECT_NO_THROW(designer->LoadFromFile(path("Form.frp"), true));
    // Button1 to Button3 are still there, so the first button read takes the next free name,
    // Button4.
    EXPECT_TRUE(form->findChild<TButton*>("Button4"));
}

TEST_F(FormFileTest, TheResourceFormReadsBack) {
    designer->SaveToFile(path("Form.res"), false);
    const QByteArray resource = readAll(path("Form.res"));
    // The length is given because the bytes contain zeros, at which a plain string would end: 3
    // bytes, the 5 letters of the name and its closing zero make 9.
    EXPECT_TRUE(resource.startsWith(QByteArray("\xff\x0a\x00TFORM\x00", 9)));
    button1->move(1, 1);
    designer->LoadFromFile(path("Form.res"), false);
    EXPECT_EQ(form->findChild<TButton*>("Button1")->pos(), QPoint(16, 120));
}

TEST_F(FormFileTest, AFailedSaveLeavesTheOldFile) {
    QFile old(path("Form.frp"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // This text is longer than the 16 bytes allowed below, so a save that wrote over the file in
    // place could not leave it intact.
    old.write("object Old: TForm\r\nend\r\n");
    // Closing flushes the text to disk before the designer saves to the same path.
    old.close();
    {
        vantu::testing::TFileSizeLimit limit(16);
        ASSERT_TRUE(limit.ok());
        EXPECT_THROW(designer->SaveToFile(path("Form.frp"), true), EFilerError);
    }
    EXPECT_EQ(readAll(path("Form.frp")), "object Old: TForm\r\nend\r\n");
    EXPECT_EQ(designer->Icons().size(), 1);
    EXPECT_THROW(designer->LoadFromFile(path("Missing.frp"), true), EFilerError);
}

TEST_F(FormFileTest, ClearFormKeepsOnlyTheDesigner) {
    designer->ClearForm();
    EXPECT_TRUE(form->findChildren<TControl*>().isEmpty());
    EXPECT_FALSE(form->findChild<TTimer*>());
    EXPECT_TRUE(designer->Active());
    // The designer is itself a child of the form, so clearing has to spare it while deleting the
    // rest.
    EXPECT_EQ(designer->parent(), form.get());
}

// Free Pascal's converter reads the form file we write to the very record inside our
// resource form, and its text of that record reads here to the same record.
TEST_F(FormFileTest, FreePascalReadsTheFormFile) {
    REQUIRE_PEER(QFileInfo(QStringLiteral(VANTU_TPFCONV)).isExecutable(),
                 "fpc (the stream converter is built with it)");
    designer->SaveToFile(path("Form.frp"), true);
    designer->SaveToFile(path("Form.res"), false);
    // The resource header is taken off here, leaving the bare record that the converter's binary
    // output is compared with.
    const QByteArray record = ObjectResourceToBinary(readAll(path("Form.res")));
    const auto run = [&](const char* direction, const QString& in, const QString& out) {
        QProcess p;
        p.start(QStringLiteral(VANTU_TPFCONV), {direction, in, out});
        // The checks in this lambda are EXPECT, since ASSERT needs a function that returns
        // nothing; after a failure the output is still read, and may be empty.
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0);
        return readAll(out);
    };
    EXPECT_EQ(run("tobinary", path("Form.frp"), path("Fpc.bin")).toHex().toStdString(),
              record.toHex().toStdString());
    const QByteArray theirText = run("fromresource", path("Form.res"), path("Fpc.txt"));
    // The two texts may differ in layout, so both are brought to the binary record before they are
    // compared.
    EXPECT_EQ(ObjectTextToBinary(theirText).toHex().toStdString(), record.toHex().toStdString());
    EXPECT_EQ(run("toresource", path("Form.frp"), path("Fpc.res")), readAll(path("Form.res")));
}

} // namespace
