// What is designed is what a form file keeps and the designer shows again: each case drives the
// designer as a person would (palette, inspector, keys, popups, Open and Save) and reads the
// file it wrote back; a failing command is shown once and leaves the form as it was.
#include "design/tests/DesignerFixture.h"

#include "design/FormPictures.h"
#include "design/tests/PictureFiles.h"

#include "platform/filer/IdentTables.h"
#include "platform/testing/Files.h"
#include "platform/testing/MemoryLimit.h"
#include "platform/ui/InteractiveMessageService.h"

#include <QEnterEvent>
#include <QMessageBox>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QMimeData>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

using namespace vantu;
using namespace vantu::design;
using namespace designertest;
using vantu::testing::writeFile;
using namespace designtest;

namespace {

// Acts on the modal dialog of type D as soon as one runs, also from a command the event loop
// runs later; the action closes it.
template <class D> void whenModalShows(std::function<void(D&)> Act) {
    auto* watch = new QTimer;
    QObject::connect(watch, &QTimer::timeout, [watch, Act] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        watch->stop();
        watch->deleteLater();
        Act(*dialog);
    });
    watch->start(0);
}

// The lines of the object block Name (its own properties, without the objects inside it).
QStringList blockOf(const QByteArray& Text, const QString& Name) {
    const QStringList lines = QString::fromLatin1(Text).split(QLatin1Char('\n'));
    QStringList out;
    bool inside = false;
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (!inside) {
            inside = trimmed.startsWith(QStringLiteral("object ") + Name + QLatin1Char(':'));
            continue;
        }
        if (trimmed.startsWith(QLatin1String("object ")) || trimmed == QLatin1String("end"))
            break;
        out << trimmed;
    }
    return out;
}

// A property of Object as the inspector names it ("Font.Height", "Font.Style.fsBold"), as text.
QString valueOf(QObject* Object, const QString& Path) {
    const QStringList parts = Path.split(QLatin1Char('.'));
    QObject* o = Object;
    for (qsizetype i = 0; o && i < parts.size(); ++i) {
        const int index = o->metaObject()->indexOfProperty(parts[i].toLatin1().constData());
        if (index < 0)
            return QStringLiteral("<no %1>").arg(parts[i]);
        const QMetaProperty prop = o->metaObject()->property(index);
        const QVariant value = prop.read(o);
        if (i + 1 < parts.size() && prop.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
            o = value.value<QObject*>();
            continue;
        }
        if (prop.isFlagType() && i + 1 < parts.size()) {
            const int bit = prop.enumerator().keyToValue(parts[i + 1].toLatin1().constData());
            return (value.toInt() & bit) ? QStringLiteral("True") : QStringLiteral("False");
        }
        if (prop.isEnumType())
            return QLatin1String(prop.enumerator().valueToKey(value.toInt()));
        if (prop.metaType().id() == QMetaType::Bool)
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        if (prop.metaType() == QMetaType::fromType<filer::TColorValue>()) {
            QString ident;
            const int32_t color = value.value<filer::TColorValue>().Value;
            return filer::ColorToIdent(color, ident) ? ident : QString::number(color);
        }
        return value.toString();
    }
    return QString();
}

QAction* menuItem(QMenu* Menu, const char* Caption) {
    for (QAction* a : Menu->actions())
        if (a->text() == QLatin1String(Caption))
            return a;
    return nullptr;
}

class Kept : public NewForm {
protected:
    // An empty form as New makes it, nothing to ask before leaving it.
    void fresh() {
        container->NewEmptyForm();
        container->SetFileState(dfsSaved);
        messages.clear();
        QApplication::processEvents();
    }
    // The form takes the keys, as after a click on it in the program's active window.
    void focusForm() {
        QApplication::setActiveWindow(host.get());
        QTest::mouseClick(design(), Qt::LeftButton, {}, {300, 300});
        ASSERT_EQ(design(), QApplication::focusWidget());
    }
    // Saved through the dialog under Name in the test's folder: the text written.
    QByteArray saveAs(const QString& Name) {
        const QString file = user.filePath(Name);
        messages.queueText(file);
        EXPECT_TRUE(container->SaveAs());
        return readAll(file);
    }
    // Opened by name, as the host's recent files open it.
    void reopen(const QString& Name) {
        container->SetFileState(dfsSaved);
        container->OpenFile(user.filePath(Name));
        QApplication::processEvents();
    }
    // The focus chain of the design window's named controls of Class, in order.
    QStringList tabChain(const char* Class) const {
        QStringList names;
        for (QWidget* w = design()->nextInFocusChain(); w && w != design();
             w = w->nextInFocusChain())
            if (w->inherits(Class) && !names.contains(w->objectName()))
                names << w->objectName();
        return names;
    }
    // The items of the tab order dialog, then Operate on it (Cancel when it does nothing).
    QStringList tabOrderItems(std::function<void(TfrmTabOrder&)> Operate = {}) {
        QStringList items;
        whenModal<TfrmTabOrder>([&](TfrmTabOrder& d) {
            for (int i = 0; i < d.lsbControls->count(); ++i)
                items << d.lsbControls->item(i)->text();
            if (Operate)
                Operate(d);
            if (d.isVisible())
                d.btnCancel->click();
        });
        container->RunShown(&TfrmContainer::TabOrder);
        return items;
    }
    int errorBoxes() const {
        int boxes = 0;
        for (const auto& r : messages.records())
            boxes += r.call == RecordingMessageService::Call::MessageBox && r.type == mtError;
        return boxes;
    }
    // The picture of Image chosen from File by a double click on its row in the inspector.
    void choosePicture(QWidget* Image, const QString& File) {
        engine()->SetControl(Image);
        TfrmPropertyEditor* inspector = container->Inspector();
        QTableWidget* grid = inspector->Grid();
        const int row = int(inspector->RowNames().indexOf("Picture"));
        ASSERT_GE(row, 0);
        grid->scrollToItem(grid->item(row, 1));
        messages.queueText(File);
        doubleClick(grid->viewport(), grid->visualItemRect(grid->item(row, 1)).center());
    }
    QStringList shown() const {
        QStringList texts;
        for (const auto& r : messages.records())
            if (r.call == RecordingMessageService::Call::ShowMessage ||
                r.call == RecordingMessageService::Call::MessageBox)
                texts << r.text;
        return texts;
    }
    QString picture() const {
        const QString file = user.filePath("Red.bmp");
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(file, "BMP"));
        return file;
    }
};

// One case a point: each drives the designer, then reads the file or the surface back.
TEST_F(Kept, WhatIsDesignedIsWhatTheFileKeeps) {
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"a control made invisible in the inspector stays on the surface and is saved so",
         [&] {
             QWidget* edit = place("btnEdit", {40, 40});
             ASSERT_TRUE(container->Inspector()->EditRow("Visible", "False"));
             EXPECT_TRUE(edit->isVisible()) << "designed, it stays where it can be placed";
             const QByteArray text = saveAs("Hidden.frp");
             EXPECT_TRUE(blockOf(text, "CustomEditor1").contains("Visible = False")) << text.data();
             EXPECT_FALSE(text.contains("Visible = True")) << text.data();
             reopen("Hidden.frp");
             QWidget* again = find("CustomEditor1");
             ASSERT_NE(nullptr, again);
             EXPECT_TRUE(again->isVisible());
             EXPECT_EQ("False", valueOf(again, "Visible"));
             EXPECT_TRUE(
                 blockOf(saveAs("Hidden2.frp"), "CustomEditor1").contains("Visible = False"));
         }},
        {"a file's invisible control opens on the surface and is saved invisible again",
         [&] {
             writeFile(user.filePath("Stored.frp"), "object Form1: TfrmDesign\n"
                                                    "  object Lot: TCustomEditor\n"
                                                    "    Left = 40\n"
                                                    "    Top = 40\n"
                                                    "    Visible = False\n"
                                                    "    Tag = 10\n"
                                                    "    DynamicField = 'Lot'\n"
                                                    "  end\n"
                                                    "end\n");
             reopen("Stored.frp");
             QWidget* lot = find("Lot");
             ASSERT_NE(nullptr, lot);
             EXPECT_TRUE(lot->isVisible());
             const QByteArray text = saveAs("Stored2.frp");
             EXPECT_TRUE(blockOf(text, "Lot").contains("Visible = False")) << text.data();
             EXPECT_FALSE(text.contains("Visible = True")) << text.data();
         }},
        {"the tab order given in its dialog is saved and applied when the form opens",
         [&] {
             for (int y : {40, 100, 160})
                 place("btnEdit", {40, y});
             const QStringList before = tabOrderItems([](TfrmTabOrder& d) {
                 const QList<QListWidgetItem*> third =
                     d.lsbControls->findItems("CustomEditor3: TCustomEditor", Qt::MatchExactly);
                 ASSERT_EQ(1, third.size());
                 d.lsbControls->setCurrentItem(third[0]);
                 while (d.lsbControls->currentRow() > 0)
                     d.bbtMoveUp->click();
                 d.btnOK->click();
             });
             EXPECT_TRUE(before.contains("CustomEditor3: TCustomEditor"));
             const QByteArray text = saveAs("Tabs.frp");
             EXPECT_TRUE(blockOf(text, "CustomEditor3").contains("TabOrder = 0")) << text.data();
             EXPECT_TRUE(blockOf(text, "CustomEditor1").contains("TabOrder = 1")) << text.data();
             reopen("Tabs.frp");
             EXPECT_EQ((QStringList{"CustomEditor3", "CustomEditor1", "CustomEditor2"}),
                       tabChain("vantu::design::TCustomEditor"));
             EXPECT_EQ((QStringList{"CustomEditor3: TCustomEditor", "CustomEditor1: TCustomEditor",
                                    "CustomEditor2: TCustomEditor"}),
                       tabOrderItems());
         }},
        {"Ctrl+O and Ctrl+N replace the form once the key is done with",
         [&] {
             place("btnEdit", {40, 40});
             saveAs("Keys.frp");
             container->NewEmptyForm();
             focusForm();
             messages.clear();
             messages.queueText(user.filePath("Keys.frp"));
             QTest::keyClick(design(), Qt::Key_O, Qt::ControlModifier);
             QApplication::processEvents();
             ASSERT_EQ(1u, messages.records().size());
             EXPECT_EQ(RecordingMessageService::Call::OpenFileName, messages.records()[0].call);
             EXPECT_EQ(user.filePath("Keys.frp"), container->GetFileName());
             EXPECT_NE(nullptr, find("CustomEditor1"));
             focusForm();
             whenModalShows<TChooseNew>([](TChooseNew& d) { d.btnOK->click(); });
             QTest::keyClick(design(), Qt::Key_N, Qt::ControlModifier);
             QApplication::processEvents();
             EXPECT_TRUE(container->IsNewForm());
             EXPECT_EQ(nullptr, find("CustomEditor1"));
             EXPECT_EQ("Label1", place("btnLabel", {40, 40})->objectName());
         }},
        {"a file without the form information opens with a fresh one",
         [&] {
             for (const char* info : {"", "  object Settings: TFormularyInfo\n  end\n",
                                      "  object fiFormularyInfo: TLabel\n  end\n"}) {
                 SCOPED_TRACE(info);
                 writeFile(user.filePath("NoInfo.frp"),
                           QByteArray("object Form1: TfrmDesign\n") + info +
                               "  object CustomEditor1: TCustomEditor\n"
                               "    Left = 40\n"
                               "    Top = 40\n"
                               "  end\n"
                               "end\n");
                 reopen("NoInfo.frp");
                 ASSERT_NE(nullptr, design()->Info());
                 QWidget* edit = find("CustomEditor1");
                 ASSERT_NE(nullptr, edit);
                 whenModal<TfrmVariable>([](TfrmVariable& d) { d.btnCancel->click(); });
                 doubleClick(edit, edit->rect().center());
                 reopen("NoInfo.frp");
                 TVariables::Of["A.dct"] = {{"Lot", "Lot", "", ctStandard}};
                 newForm({"A.dct"}, true);
                 EXPECT_FALSE(stayedOpen);
                 EXPECT_NE(nullptr, find("Lot"));
             }
         }},
        {"a refused paste is shown once by key and by each popup, the form kept",
         [&] {
             QWidget* label = place("btnLabel", {40, 40});
             engine()->SetControl(label);
             container->Copy();
             const QString foreign = "object Label7: TLabel\n  Left = 200\n  Top = 200\nend\n"
                                     "not a form at all";
             const auto pasted = [&](const std::function<void()>& Paste) {
                 QApplication::clipboard()->setText(foreign);
                 messages.clear();
                 const int before = design()->findChildren<TLabel*>().size();
                 Paste();
                 QApplication::processEvents();
                 EXPECT_EQ(1, errorBoxes());
                 EXPECT_NE(nullptr, find("Label1"));
                 EXPECT_EQ(before + 1, design()->findChildren<TLabel*>().size())
                     << "the block before the refused one stays";
             };
             pasted([&] {
                 focusForm();
                 QTest::keyClick(design(), Qt::Key_V, Qt::ControlModifier);
             });
             pasted([&] {
                 QAction* paste = menuItem(container->FormPopup(), "Paste");
                 ASSERT_NE(nullptr, paste);
                 QMetaObject::invokeMethod(
                     container, [paste] { paste->trigger(); }, Qt::QueuedConnection);
             });
             pasted([&] {
                 QAction* paste = menuItem(container->ControlPopup(), "Paste");
                 ASSERT_NE(nullptr, paste);
                 QMetaObject::invokeMethod(
                     container, [paste] { paste->trigger(); }, Qt::QueuedConnection);
             });
             // The interface's Paste hands the failure to the host.
             QApplication::clipboard()->setText("not a form at all");
             EXPECT_THROW(container->Paste(), filer::EFilerError);
         }},
        {"entering and leaving the inspector keep the selection and its grid",
         [&] {
             QWidget* edit = place("btnEdit", {40, 40});
             TfrmPropertyEditor* inspector = container->Inspector();
             QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), inspector->mapToGlobal(QPointF(5, 5)));
             QApplication::sendEvent(inspector, &enter);
             EXPECT_EQ(edit, engine()->Control());
             EXPECT_EQ(edit, inspector->Inspected());
             EXPECT_TRUE(enabled[36]) << "Copy stays available";
             // Picked in the list while the pointer is over the inspector.
             engine()->SetControl(nullptr);
             const int entry = inspector->ControlList()->findText("CustomEditor1 : TCustomEditor");
             ASSERT_GE(entry, 0);
             inspector->ControlList()->setCurrentIndex(entry);
             emit inspector->ControlList()->activated(entry);
             QEvent leave(QEvent::Leave);
             QApplication::sendEvent(inspector, &leave);
             EXPECT_EQ(edit, engine()->Control());
             EXPECT_EQ(edit, inspector->Inspected());
             EXPECT_TRUE(enabled[36]);
             EXPECT_TRUE(engine()->Active());
         }},
        {"several documents are added at once",
         [&] {
             TChooseNew dialog(*container);
             dialog.rbDocuments->setChecked(true);
             messages.queueTexts({"A.dct", "B.dct"});
             dialog.btnAdd->click();
             messages.queueTexts({"B.dct", "C.dct"});
             dialog.btnAdd->click();
             QStringList files;
             for (int i = 0; i < dialog.lbFiles->count(); ++i)
                 files << dialog.lbFiles->item(i)->text();
             EXPECT_EQ((QStringList{"A.dct", "B.dct", "C.dct"}), files);
             EXPECT_EQ(RecordingMessageService::Call::OpenFileNames, messages.records()[0].call);
         }},
        {"drawn controls have no tab order and panels take what is pasted",
         [&] {
             place("btnLabel", {40, 40});
             place("btnBevel", {40, 80});
             place("btnImage", {40, 140});
             QWidget* edit = place("btnEdit", {200, 40});
             engine()->SetControl(edit);
             EXPECT_EQ(QStringList{"CustomEditor1: TCustomEditor"}, tabOrderItems());
             QWidget* panel = place("btnParamsPanel", {40, 260});
             engine()->SetControl(find("Label1"));
             container->Copy();
             engine()->SetControl(panel);
             container->Paste();
             ASSERT_NE(nullptr, engine()->Control());
             EXPECT_EQ(panel, engine()->Control()->parentWidget());
         }},
        {"the view panel's grid sorts by a click on a header",
         [&] {
             QWidget* panel = place("btnViewPanel", {40, 40});
             ASSERT_NE(nullptr, panel);
             auto* grid = panel->findChild<QTableView*>("dxDBGrid");
             ASSERT_NE(nullptr, grid);
             EXPECT_TRUE(grid->isSortingEnabled());
         }},
    };
    for (const auto& [name, run] : cases) {
        SCOPED_TRACE(name);
        fresh();
        run();
    }
}

// Per class, the properties of the inspector's filter that apply to it: changed in the grid,
// written, and read back as they were given; the form's own lines besides.
TEST_F(Kept, EveryClassKeepsWhatItsInspectorChanges) {
    struct Case {
        const char* Button;
        const char* Name;
        QList<std::pair<QString, QString>> Rows;
        QStringList Lines;
    };
    const QList<Case> cases = {
        {"btnLabel",
         "Label1",
         {{"Caption", "Name"},
          {"Color", "clYellow"},
          {"Font.Height", "-16"},
          {"Font.Style.fsBold", "True"},
          {"AutoSize", "False"},
          {"Layout", "tlCenter"},
          {"Transparent", "True"},
          {"WordWrap", "True"},
          {"Hint", "Your name"},
          {"ShowHint", "True"}},
         {"Caption = 'Name'", "Color = clYellow", "Font.Height = -16", "Font.Style = [fsBold]",
          "AutoSize = False", "Layout = tlCenter", "Transparent = True", "WordWrap = True",
          "Hint = 'Your name'", "ShowHint = True"}},
        {"btnEdit",
         "CustomEditor1",
         {{"Text", "abc"},
          {"Color", "clAqua"},
          {"Font.Style.fsItalic", "True"},
          {"ReadOnly", "True"},
          {"MaxLength", "8"},
          {"BorderStyle", "bsNone"}},
         {"Text = 'abc'", "Color = clAqua", "Font.Style = [fsItalic]", "ReadOnly = True",
          "MaxLength = 8", "BorderStyle = bsNone"}},
        {"btnMaskedit",
         "CustomMask1",
         {{"ReadOnly", "True"}, {"MaxLength", "5"}, {"Color", "clLime"}},
         {"ReadOnly = True", "MaxLength = 5", "Color = clLime"}},
        {"btnComboBox",
         "CustomCombo1",
         {{"Color", "clSilver"}, {"Font.Height", "-15"}},
         {"Color = clSilver", "Font.Height = -15"}},
        {"btnCheckBox",
         "CustomCheckEdit1",
         {{"Caption", "Both sides"}, {"Checked", "True"}, {"Font.Style.fsUnderline", "True"}},
         {"Caption = 'Both sides'", "Checked = True", "Font.Style = [fsUnderline]"}},
        {"btnButton",
         "CustomButton1",
         {{"Caption", "Go"}, {"Font.Style.fsBold", "True"}, {"Font.Color", "clRed"}},
         {"Caption = 'Go'", "Font.Style = [fsBold]", "Font.Color = clRed"}},
        {"btnBevel",
         "Bevel1",
         {{"Shape", "bsTopLine"}, {"Style", "bsRaised"}},
         {"Shape = bsTopLine", "Style = bsRaised"}},
        {"btnImage",
         "Image1",
         {{"Stretch", "True"}, {"AutoSize", "True"}},
         {"Stretch = True", "AutoSize = True"}},
        {"btnSpinEdit",
         "spQuantity",
         {{"Value", "7"}, {"ReadOnly", "True"}, {"Color", "clFuchsia"}},
         {"Value = 7", "ReadOnly = True", "Color = clFuchsia"}},
        {"btnLabelBevel",
         "LabelPub1",
         {{"Caption", "Print"}, {"Font.Style.fsStrikeOut", "True"}, {"Color", "clInfoBk"}},
         {"Caption = 'Print'", "Font.Style = [fsStrikeOut]", "Color = clInfoBk"}},
        {"btnParamsPanel",
         "panParams",
         {{"Color", "clWhite"}, {"BorderStyle", "bsSingle"}},
         {"Color = clWhite", "BorderStyle = bsSingle"}},
    };
    TfrmPropertyEditor* inspector = container->Inspector();
    int y = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button);
        QWidget* control = place(c.Button, {20 + (y / 400) * 300, y % 400});
        y += 60;
        ASSERT_NE(nullptr, control);
        ASSERT_EQ(c.Name, control->objectName());
        engine()->SetControl(control);
        for (const auto& [row, value] : c.Rows)
            EXPECT_TRUE(inspector->EditRow(row, value)) << row.toStdString();
        QApplication::processEvents();
    }
    // The image's picture, loaded from a file by a double click on its row.
    engine()->SetControl(find("Image1"));
    QTableWidget* grid = inspector->Grid();
    const int pictureRow = int(inspector->RowNames().indexOf("Picture"));
    ASSERT_GE(pictureRow, 0);
    messages.queueText(picture());
    doubleClick(grid->viewport(), grid->visualItemRect(grid->item(pictureRow, 1)).center());
    ASSERT_FALSE(find<TImage>("Image1")->Picture()->Image().isNull());
    // The form's own: its font and border, in the grid when nothing is selected.
    engine()->SetControl(nullptr);
    EXPECT_TRUE(inspector->EditRow("Font.Height", "-13"));
    EXPECT_TRUE(inspector->EditRow("BorderStyle", "bsDialog"));
    // The size a bare window has too: still written, or the next form opened keeps another.
    EXPECT_TRUE(inspector->EditRow("Width", "640"));
    EXPECT_TRUE(inspector->EditRow("Height", "480"));
    QApplication::processEvents();

    const QByteArray text = saveAs("Classes.frp");
    for (const Case& c : cases)
        for (const QString& line : c.Lines)
            EXPECT_TRUE(blockOf(text, c.Name).contains(line))
                << c.Name << ": " << line.toStdString() << "\n"
                << text.constData();
    EXPECT_TRUE(blockOf(text, "Image1").filter(QRegularExpression("^Picture.Data = \\{")).size() ==
                1)
        << text.constData();
    const QStringList root = blockOf(text, "Form1");
    for (const char* line :
         {"BorderStyle = bsDialog", "Font.Height = -13", "HelpContext = 6100", "Width = 640",
          "Height = 480", "PopupMenu = frmContainer.popupSetup", "OnActivate = FormActivate",
          "OnCloseQuery = FormCloseQuery", "OnCreate = FormCreate", "OnDblClick = FormDblClick",
          "OnKeyDown = FormKeyDown", "OnMouseDown = FormMouseDown", "OnResize = FormResize"})
        EXPECT_TRUE(root.contains(QLatin1String(line))) << line << "\n" << text.constData();

    design()->resize(300, 200);
    reopen("Classes.frp");
    for (const Case& c : cases) {
        QWidget* control = find(c.Name);
        ASSERT_NE(nullptr, control) << c.Name;
        for (const auto& [row, value] : c.Rows)
            EXPECT_EQ(value, valueOf(control, row)) << c.Name << "." << row.toStdString();
    }
    EXPECT_FALSE(find<TImage>("Image1")->Picture()->Image().isNull());
    EXPECT_EQ(QSize(8, 8), find("Image1")->size()) << "sized to its picture";
    EXPECT_EQ("-13", valueOf(design(), "Font.Height"));
    EXPECT_EQ(QSize(640, 480), design()->size());
    EXPECT_EQ(container->FormPopup(), design()->PopupMenu());
    if (const char* dir = getenv("VANTU_FORM_SHOTS"))
        design()->grab().save(QString::fromLocal8Bit(dir) + "/kept-classes.png");
}

// A form file is read within bounds: a thousand blocks open, each control named apart; one
// object over the bound, or a file larger than any form, is refused and leaves an empty form.
TEST_F(Kept, OpeningAFormFileIsBounded) {
    QByteArray thousand = "object Form1: TfrmDesign\n";
    for (int i = 0; i < 1000; ++i)
        thousand += "  object Label2: TLabel\n  end\n";
    writeFile(user.filePath("Thousand.frp"), thousand + "end\n");
    reopen("Thousand.frp");
    QSet<QString> names;
    for (TLabel* label : design()->findChildren<TLabel*>())
        names.insert(label->objectName());
    EXPECT_EQ(1000, names.size());
    EXPECT_TRUE(names.contains("Label2") && names.contains("Label1001"));
    EXPECT_EQ(0, errorBoxes());

    QByteArray over = "object Form1: TfrmDesign\n";
    for (int i = 0; i < filer::TObjectTextLimits().MaxObjects; ++i)
        over += "  object Label1: TLabel\n  end\n";
    writeFile(user.filePath("Over.frp"), over + "end\n");
    {
        QFile sparse(user.filePath("Sparse.frp"));
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
        ASSERT_TRUE(sparse.write("object Form1: TfrmDesign\n") > 0);
        ASSERT_TRUE(sparse.resize(qint64(5) << 30));
    }
    for (const char* file : {"Over.frp", "Sparse.frp"}) {
        SCOPED_TRACE(file);
        messages.clear();
        reopen(file);
        EXPECT_EQ(1, errorBoxes());
        EXPECT_TRUE(design()->findChildren<TLabel*>().isEmpty());
        EXPECT_TRUE(container->IsNewForm());
    }
    EXPECT_TRUE(messages.records().back().text.contains("Too large", Qt::CaseInsensitive))
        << messages.records().back().text.toStdString();
}

// A program button asks in plain text, each argument on a line of its own, control characters
// as their codes: nothing of what would run hides in markup.
TEST_F(Kept, AProgramButtonsQuestionShowsWhatItRuns) {
    InteractiveMessageService interactive;
    ScopedMessageService scope(interactive);
    const QString touched = user.filePath("touched");
    TCustomButton button;
    button.SetButtonAction(TCustomButton::ba_Program);
    button.SetParameters({"/usr/bin/python3", "-c",
                          "import os#<b></b><!--\nos.system('touch " + touched + "')#-->"});
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    whenModal<QMessageBox>([&](QMessageBox& Box) {
        auto* label = Box.findChild<QLabel*>("qt_msgbox_label");
        shown = label ? label->text() : QString();
        format = label ? label->textFormat() : Qt::AutoText;
        if (const char* dir = getenv("VANTU_FORM_SHOTS"))
            Box.grab().save(QString::fromLocal8Bit(dir) + "/program-question.png");
        Box.button(QMessageBox::No)->click();
    });
    button.click();
    EXPECT_EQ(Qt::PlainText, format);
    EXPECT_EQ("Start the program \"/usr/bin/python3\" with the arguments\n"
              "\"-c\"\n"
              "\"import os#<b></b><!--\"#10\"os.system('touch " +
                  touched + "')#-->\"\n?",
              shown);
    EXPECT_FALSE(QFile::exists(touched));
}

// The tab order list takes a drop of its own item only, and moves it where the drag was.
TEST_F(Kept, TheTabOrderListDropsByItsRule) {
    TfrmTabOrder dialog;
    for (const char* name : {"First", "Second", "Third"})
        dialog.lsbControls->addItem(QLatin1String(name));
    dialog.show();
    QWidget* viewport = dialog.lsbControls->viewport();
    const auto at = [&](int Row) {
        return QPointF(dialog.lsbControls->visualItemRect(dialog.lsbControls->item(Row)).center());
    };
    const auto items = [&] {
        QStringList out;
        for (int i = 0; i < dialog.lsbControls->count(); ++i)
            out << dialog.lsbControls->item(i)->text();
        return out;
    };
    dialog.lsbControls->setCurrentRow(2);
    std::unique_ptr<QMimeData> own(dialog.lsbControls->DragData());
    QMimeData foreign;
    foreign.setText("Third");
    struct Step {
        QMimeData* Data;
        int Row;
        bool Accepted;
    };
    for (const Step& step :
         {Step{&foreign, 0, false}, Step{own.get(), 2, false}, Step{own.get(), 0, true}}) {
        QDragEnterEvent enter(at(step.Row).toPoint(), Qt::MoveAction, step.Data, Qt::LeftButton,
                              {});
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at(step.Row).toPoint(), Qt::MoveAction, step.Data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
        EXPECT_EQ(step.Accepted, move.isAccepted()) << step.Row;
    }
    QDropEvent drop(at(0), Qt::MoveAction, own.get(), Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &drop);
    EXPECT_EQ((QStringList{"Third", "First", "Second"}), items());
    EXPECT_EQ(0, dialog.lsbControls->currentRow());
}

// A picture keeps its own compressed format, so a photograph's PNG saves and opens again with
// its form; a picture that would take the form past what a form file holds is refused when it
// is chosen, and a save that would pass it is refused before the file is touched.
TEST_F(Kept, AFormThatSavesOpensAgainWithItsPictures) {
    QImage photo(4000, 3000, QImage::Format_RGB32);
    photo.fill(QColor(10, 120, 200));
    const QString png = user.filePath("Photo.png");
    ASSERT_TRUE(photo.save(png, "PNG"));
    QWidget* first = place("btnImage", {40, 40});
    messages.clear();
    choosePicture(first, png);
    EXPECT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
    const QByteArray text = saveAs("Photo.frp");
    EXPECT_TRUE(text.contains("0954506E67496D61676589504E47")) << "kept as TPngImage";
    reopen("Photo.frp");
    EXPECT_EQ(0, errorBoxes());
    ASSERT_NE(nullptr, find<TImage>("Image1"));
    EXPECT_EQ(QSize(4000, 3000), find<TImage>("Image1")->Picture()->Image().size());

    // A bitmap of 2600 x 2000 takes 15.6 MB, 35 MB of text: one fits, two do not.
    const QString bitmap = user.filePath("Half.bmp");
    ASSERT_TRUE(QImage(2600, 2000, QImage::Format_RGB888).save(bitmap, "BMP"));
    const QString sparse = user.filePath("Sparse.bmp");
    {
        QFile file(sparse);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.write(imageFile(QImage(8, 8, QImage::Format_RGB32), "BMP")) > 0);
        ASSERT_TRUE(file.resize(kMaxPictureFile + 1));
    }
    writeFile(user.filePath("Huge.bmp"), bitmapHeader(12000, 12000));
    writeFile(user.filePath("Huge.ico"), iconFile(pngHeader(12000, 12000)));
    QWidget* second = place("btnImage", {200, 40});
    choosePicture(second, bitmap);
    QWidget* third = place("btnImage", {360, 40});
    struct Case {
        const char* What;
        QString File;
    };
    const Case refused[] = {
        {"a picture larger decoded than one of a form", user.filePath("Huge.bmp")},
        {"an icon whose entry holds such a picture", user.filePath("Huge.ico")},
        {"a file larger than a form keeps", sparse},
        {"a picture that takes the form's text past what a file holds", bitmap},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.What);
        messages.clear();
        choosePicture(third, c.File);
        EXPECT_EQ(QStringList{kPictureTooLargeMessage}, shown());
        EXPECT_TRUE(static_cast<TImage*>(third)->Picture()->Data().isEmpty());
    }

    // Given its picture another way, the form is too large: Save refuses and writes nothing.
    container->MarkModified();
    const QByteArray before = readAll(user.filePath("Photo.frp"));
    static_cast<TImage*>(third)->Picture()->SetData(
        graphic("TBitmap", imageFile(QImage(2600, 2000, QImage::Format_RGB888), "BMP")));
    messages.clear();
    EXPECT_FALSE(container->Save());
    EXPECT_EQ(1, errorBoxes());
    EXPECT_TRUE(shown().value(0).contains("Text too large")) << shown().join('|').toStdString();
    EXPECT_EQ(before, readAll(user.filePath("Photo.frp")));
    EXPECT_EQ(dfsModified, container->FileState());
}

// The form's icon is bounded as its pictures are: one larger decoded than a picture may be is
// refused when it is loaded, one that would take the form's pictures past their bound at OK,
// the dialog staying open and the form's icon untouched.
TEST_F(Kept, AnIconBeyondAFormsBoundIsRefused) {
    writeFile(user.filePath("Huge.ico"), bitmapHeader(12000, 12000));
    // An icon whose directory says 16 x 16 and whose entry holds a PNG of 12000 x 12000.
    writeFile(user.filePath("Wrapped.ico"), iconFile(pngHeader(12000, 12000)));
    const QString small = user.filePath("Form.ico");
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    ASSERT_TRUE(icon.save(small, "ICO"));
    // Two images whose headers take all that the form's pictures may.
    for (const QPoint at : {QPoint(40, 40), QPoint(200, 40)})
        static_cast<TImage*>(place("btnImage", at))
            ->Picture()
            ->SetData(graphic("TBitmap", bitmapHeader(8192, 4096)));
    ASSERT_EQ(kMaxFormPictureBytes, FormPictureBytes(design()));
    engine()->SetControl(nullptr);
    bool keptOpen = false;
    whenModal<TfrmIconForm>([&](TfrmIconForm& d) {
        for (const char* huge : {"Huge.ico", "Wrapped.ico"}) {
            SCOPED_TRACE(huge);
            messages.clear();
            messages.queueText(user.filePath(QLatin1String(huge)));
            d.btnLoad->click();
            EXPECT_EQ(QStringList{kPictureTooLargeMessage}, shown());
            EXPECT_TRUE(d.imgIcon->pixmap().isNull());
        }
        messages.clear();
        messages.queueText(small);
        d.btnLoad->click();
        EXPECT_FALSE(d.imgIcon->pixmap().isNull());
        d.btnOK->click();
        EXPECT_EQ(QStringList{kPictureTooLargeMessage}, shown());
        keptOpen = d.isVisible();
        d.btnCancel->click();
    });
    doubleClick(design(), QPoint(design()->width() - 30, 30));
    EXPECT_TRUE(keptOpen);
    EXPECT_TRUE(design()->Icon().isEmpty());
}

// A paste is bounded as a file is: a block whose pictures would take the form's past their
// bound is refused from its headers, shown once, and nothing of it comes in; a block within
// what is left comes in.
TEST_F(Kept, APasteBeyondAFormsPictureBoundIsRefused) {
    // Two images whose headers take all but about 12 MB of what the form's pictures may.
    for (const QPoint at : {QPoint(40, 40), QPoint(200, 40)})
        static_cast<TImage*>(place("btnImage", at))
            ->Picture()
            ->SetData(graphic("TBitmap", bitmapHeader(8000, 4000)));
    ASSERT_EQ(2 * qint64(8000) * 4000 * 4, FormPictureBytes(design()));
    const auto block = [](const QByteArray& Graphic) {
        return QString::fromLatin1("object Image9: TImage\n  Left = 300\n  Top = 160\n" +
                                   pictureLine(Graphic) + "end\n");
    };
    const QByteArray beyond = graphic("TBitmap", bitmapHeader(2000, 2000));
    const struct {
        const char* What;
        QByteArray Graphic;
        bool ComesIn;
    } cases[] = {
        {"a picture of 16 MB decoded", beyond, false},
        {"a picture of 40 kB decoded",
         graphic("TPngImage", imageFile(QImage(100, 100, QImage::Format_RGB32), "PNG")), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const qsizetype images = design()->findChildren<TImage*>().size();
        const qint64 bytes = FormPictureBytes(design());
        QApplication::clipboard()->setText(block(c.Graphic));
        focusForm();
        messages.clear();
        QTest::keyClick(design(), Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        if (c.ComesIn) {
            EXPECT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
            EXPECT_EQ(images + 1, design()->findChildren<TImage*>().size());
            EXPECT_EQ(bytes + 100 * 100 * 4, FormPictureBytes(design()));
        } else {
            EXPECT_EQ(1, errorBoxes());
            EXPECT_TRUE(shown().value(0).contains("Pictures too large"))
                << shown().join('|').toStdString();
            EXPECT_EQ(images, design()->findChildren<TImage*>().size());
            EXPECT_EQ(bytes, FormPictureBytes(design()));
        }
    }
    // Through the interface the host gets the refusal as a text that does not parse.
    QApplication::clipboard()->setText(block(beyond));
    EXPECT_THROW(container->Paste(), filer::EParserError);
}

// Pictures that unpack beyond a form's bound, one by one or together, are refused from their
// headers before any is decoded: the designer, in a child whose memory may grow by far less
// than they would take, shows one error and keeps an empty form.
TEST_F(Kept, PicturesBeyondAFormsBoundAreRefusedBeforeTheyAreDecoded) {
    if (const QString file = qEnvironmentVariable("VANTU_BOUNDED_FORM"); !file.isEmpty()) {
        ASSERT_TRUE(vantu::testing::LimitMemoryGrowth(qint64(768) << 20));
        messages.clear();
        container->SetFileState(dfsSaved);
        container->OpenFile(file);
        QApplication::processEvents();
        const bool refused = errorBoxes() == 1 &&
                             shown().value(0).contains("too large", Qt::CaseInsensitive) &&
                             design()->findChildren<TImage*>().isEmpty() && container->IsNewForm();
        vantu::testing::EndChild(refused ? 0 : 1);
    }
    // 4000 x 4000 of one colour: 64 MB decoded, a few dozen kilobytes as a PNG; sixteen of them
    // would take a gigabyte.
    QImage uniform(4000, 4000, QImage::Format_ARGB32);
    uniform.fill(QColor(200, 30, 30, 128));
    const QByteArray png = graphic("TPngImage", imageFile(uniform, "PNG"));
    ASSERT_GT(png.size(), 100);
    QByteArray many = "object Form1: TfrmDesign\n";
    for (int i = 0; i < 16; ++i)
        many += "  object Image" + QByteArray::number(i + 1) + ": TImage\n" + pictureLine(png) +
                "  end\n";
    writeFile(user.filePath("Many.frp"), many + "end\n");
    writeFile(user.filePath("One.frp"),
              "object Form1: TfrmDesign\n  object Image1: TImage\n" +
                  pictureLine(graphic("TBitmap", bitmapHeader(12000, 12000))) + "  end\nend\n");
    // Icons whose entry says 16 x 16 and holds a PNG of 5000 x 5000 of one colour: 100 MB each
    // decoded; eight would take 800 MB.
    const QByteArray icon = graphic("TIcon", iconFile(uniformPng(5000, 5000)));
    QByteArray icons = "object Form1: TfrmDesign\n";
    for (int i = 0; i < 8; ++i)
        icons += "  object Image" + QByteArray::number(i + 1) + ": TImage\n" + pictureLine(icon) +
                 "  end\n";
    writeFile(user.filePath("Icons.frp"), icons + "end\n");
    for (const char* file : {"Many.frp", "One.frp", "Icons.frp"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(0, vantu::testing::RunCurrentTestInChild("VANTU_BOUNDED_FORM",
                                                           user.filePath(QLatin1String(file))))
            << "otherwise the form opened, or the child ran out of its memory";
    }
}

// The picking row of the selection panel follows UsePicking in the file, in the designer and
// after opening again, also where an older file hid it under UsePicking = True.
TEST_F(Kept, ThePickingRowFollowsUsePickingThroughTheFile) {
    const auto pickingLines = [](const QByteArray& Text) {
        return blockOf(Text, "lblPicking") + blockOf(Text, "edPicking");
    };
    QWidget* panel = place("btnExtractPanel", {40, 40});
    ASSERT_NE(nullptr, panel);
    engine()->SetControl(panel);
    ASSERT_TRUE(container->Inspector()->EditRow("UsePicking", "False"));
    QByteArray text = saveAs("Picking.frp");
    EXPECT_EQ(2, pickingLines(text).filter("Visible = False").size()) << text.data();
    reopen("Picking.frp");
    EXPECT_TRUE(find("edPicking")->isHidden());
    engine()->SetControl(find("panExtractMode"));
    ASSERT_TRUE(container->Inspector()->EditRow("UsePicking", "True"));
    EXPECT_TRUE(find("edPicking")->isVisible());
    text = saveAs("Picking2.frp");
    EXPECT_TRUE(blockOf(text, "panExtractMode").contains("UsePicking = True")) << text.data();
    EXPECT_TRUE(pickingLines(text).filter("Visible").isEmpty()) << text.data();

    // An older file: UsePicking on, the row hidden.
    QByteArray older = text;
    for (const char* name : {"lblPicking", "edPicking"}) {
        const qsizetype at = older.indexOf(QByteArray("object ") + name);
        older.insert(older.indexOf('\n', at) + 1, "      Visible = False\r\n");
    }
    writeFile(user.filePath("Older.frp"), older);
    reopen("Older.frp");
    ASSERT_NE(nullptr, find("edPicking"));
    EXPECT_TRUE(find("edPicking")->isVisible());
    EXPECT_TRUE(find("lblPicking")->isVisible());
    EXPECT_TRUE(pickingLines(saveAs("Older2.frp")).filter("Visible").isEmpty());
}

// Align, Anchors and a panel's BorderWidth are set in the inspector, written, read back and
// applied: an aligned control fills its edge of the parent's client area, an anchored one keeps
// its distance to the edges it holds when the form is sized.
TEST_F(Kept, AlignAnchorsAndBorderWidthAreKeptAndApplied) {
    TfrmPropertyEditor* inspector = container->Inspector();
    QWidget* label = place("btnLabel", {40, 100});
    engine()->SetControl(label);
    ASSERT_TRUE(inspector->EditRow("Align", "alTop"));
    EXPECT_EQ(QRect(0, 0, design()->width(), label->height()), label->geometry());
    QWidget* edit = place("btnEdit", {200, 200});
    engine()->SetControl(edit);
    ASSERT_TRUE(inspector->EditRow("Anchors.akLeft", "False"));
    ASSERT_TRUE(inspector->EditRow("Anchors.akRight", "True"));
    QWidget* panel = place("btnParamsPanel", {16, 300});
    engine()->SetControl(panel);
    ASSERT_TRUE(inspector->EditRow("BorderWidth", "8"));
    QWidget* bevel = place("btnBevel", {300, 40});
    engine()->SetControl(bevel);
    container->Copy();
    engine()->SetControl(panel);
    container->Paste();
    QWidget* inner = engine()->Control();
    ASSERT_NE(nullptr, inner);
    ASSERT_EQ(panel, inner->parentWidget());
    const QString innerName = inner->objectName();
    ASSERT_TRUE(inspector->EditRow("Align", "alClient"));
    EXPECT_EQ(panel->rect().adjusted(8, 8, -8, -8), inner->geometry());
    QApplication::processEvents();

    const QByteArray text = saveAs("Align.frp");
    EXPECT_TRUE(blockOf(text, "Label1").contains("Align = alTop")) << text.data();
    EXPECT_TRUE(blockOf(text, "CustomEditor1").contains("Anchors = [akTop, akRight]"))
        << text.data();
    EXPECT_TRUE(blockOf(text, "panParams").contains("BorderWidth = 8")) << text.data();
    EXPECT_TRUE(blockOf(text, innerName).contains("Align = alClient")) << text.data();

    reopen("Align.frp");
    EXPECT_EQ("alTop", valueOf(find("Label1"), "Align"));
    EXPECT_EQ("False", valueOf(find("CustomEditor1"), "Anchors.akLeft"));
    EXPECT_EQ("True", valueOf(find("CustomEditor1"), "Anchors.akRight"));
    EXPECT_EQ("8", valueOf(find("panParams"), "BorderWidth"));
    EXPECT_EQ(QRect(0, 0, design()->width(), find("Label1")->height()), find("Label1")->geometry());
    EXPECT_EQ(find("panParams")->rect().adjusted(8, 8, -8, -8),
              find(innerName.toLatin1().constData())->geometry());
    const int left = find("CustomEditor1")->x();
    design()->SetWidth(design()->width() + 100);
    QApplication::processEvents();
    EXPECT_EQ(left + 100, find("CustomEditor1")->x());
    EXPECT_EQ(design()->width(), find("Label1")->width());
}

// A form named like its information component keeps that component, documents and quantity
// with it; the form is named apart, and saving and opening again adds no other one.
TEST_F(Kept, AFormNamedLikeItsInformationKeepsIt) {
    writeFile(user.filePath("Named.frp"), "object fiFormularyInfo: TfrmDesign\n"
                                          "  object fiFormularyInfo: TFormularyInfo\n"
                                          "    Documents.Strings = (\n"
                                          "      'A.dct'\n"
                                          "      'B.dct')\n"
                                          "    UseFixedQuantity = True\n"
                                          "    FixedQuantity = 5\n"
                                          "  end\n"
                                          "end\n");
    for (const char* file : {"Named.frp", "Named2.frp", "Named3.frp"}) {
        SCOPED_TRACE(file);
        if (QByteArray(file) != "Named.frp")
            saveAs(QLatin1String(file));
        reopen(QLatin1String(file));
        EXPECT_EQ(0, errorBoxes());
        ASSERT_NE(nullptr, design()->Info());
        EXPECT_EQ(1, design()->findChildren<TFormularyInfo*>().size());
        EXPECT_EQ((QStringList{"A.dct", "B.dct"}), design()->Info()->Documents);
        EXPECT_TRUE(design()->Info()->UseFixedQuantity);
        EXPECT_EQ(5, design()->Info()->FixedQuantity());
        EXPECT_NE("fiFormularyInfo", design()->objectName());
    }
}

// A form whose information component goes by another name, or by its own in another letter
// case, opens to a form that saves the same text each time it is opened and saved again: the
// component is named as the form expects (a form carrying that name is named apart first), and
// an information component kept in another case keeps its documents.
TEST_F(Kept, AFormWithItsInformationMisnamedSavesTheSameTextEachTime) {
    const struct {
        const char* Road;
        const char* Form;
        const char* Info;
        QStringList Documents;
    } Cases[] = {
        {"form named like the information, the information otherwise",
         "fiFormularyInfo",
         "fiFormuylraInfo",
         {}},
        {"information named in another case", "Form1", "FIFORMULARYINFO", {"A.dct"}},
        {"both in another case", "FiFormularyInfo", "fiformularyinfo", {"A.dct"}},
    };
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.Road);
        writeFile(user.filePath("Misnamed.frp"),
                  QByteArray("object ") + c.Form + ": TfrmDesign\n  object " + c.Info +
                      ": TFormularyInfo\n    Documents.Strings = (\n      'A.dct')\n"
                      "    UseFixedQuantity = True\n    FixedQuantity = 3\n  end\nend\n");
        reopen(QStringLiteral("Misnamed.frp"));
        ASSERT_NE(nullptr, design()->Info());
        EXPECT_EQ(c.Documents, design()->Info()->Documents);
        EXPECT_NE(0, design()->objectName().compare("fiFormularyInfo", Qt::CaseInsensitive));
        const QByteArray first = saveAs(QStringLiteral("Misnamed1.frp"));
        reopen(QStringLiteral("Misnamed1.frp"));
        EXPECT_EQ(first, saveAs(QStringLiteral("Misnamed2.frp")));
        EXPECT_EQ(0, errorBoxes());
    }
}

} // namespace
