// "Text File Descriptor", offscreen: the controls show the schema, the grid follows the field
// count, names are held to their length as they are typed, the type menu serves the type
// column only, and OK writes only a schema that passes.

#include "TablestoreTestEnv.h"

#include "common/controls/LineStyleComboBox.h"
#include "common/zUtils.h"
#include "platform/testing/FormFit.h"
#include "tablestore/STAsciiSch_Dg.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QUrl>

#include <vector>

using namespace vantu;
using namespace vantu::tablestore;
using vantu::tablestore::testing::TablestoreTest;

namespace {

// Drives the schema dialog the way a user does, with keys, clicks and menu requests, and reads the
// outcome from its controls, its cmnASCII() model, the recorded messages and Stock.sch on disk.
// The path of the text file, Stock.txt, decides which schema is edited, so a test that needs an
// existing one writes it before the dialog gets its FileName. Cell text goes in through the grid's
// real editor and not through the model, which brings the length limit and the taking in of
// unfinished text under test. Messages pile up in the fixture until they are cleared.
class AsciiSchDlgTest : public TablestoreTest {
protected:
    QString textFile() const { return home.filePath("Stock.txt"); }
    // The file closes when the helper returns, so the bytes are on disk before a dialog looks for
    // them. A failed open ends this helper only; the calling test runs on without a schema.
    void writeSchema(const QByteArray& bytes) {
        QFile file(home.filePath("Stock.sch"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // FileName is set before the dialog appears, so the schema is known by then. Running the
    // queued events lets the layout settle before a test reads visibility or cell positions.
    void show(TAsciiSchDlg& dlg) {
        dlg.FileName = textFile();
        dlg.show();
        QApplication::processEvents();
    }
    // Types Text into a cell through the grid's editor.
    // Enter: the Return key ends the editing; otherwise the editor stays open.
    void typeInto(TAsciiSchDlg& dlg, int Row, int Column, const QString& Text, bool Enter = true) {
        QTableView* grid = dlg.FieldsStringGrid;
        const QModelIndex cell = dlg.cmnASCII().index(Row, Column);
        // The grid opens its editor on the cell it enters.
        grid->setCurrentIndex(QModelIndex());
        // Views drop a closed editor with deleteLater, and processEvents alone does not carry that
        // out. Without this flush the search below could meet the editor of an earlier cell.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Going from no cell to this one counts as a change even if the cell was already current,
        // so an editor opens each time.
        grid->setCurrentIndex(cell);
        QLineEdit* editor = nullptr;
        // The viewport may hold more than one line edit; the one wanted is visible and covers the
        // middle of the cell.
        for (QLineEdit* open : grid->viewport()->findChildren<QLineEdit*>())
            if (open->isVisible() && open->geometry().contains(grid->visualRect(cell).center()))
                editor = open;
        // This leaves typeInto only, so the calling test goes on and its own checks then fail as
        // well.
        ASSERT_NE(editor, nullptr);
        // With the old text selected, the first key replaces it instead of adding to it.
        editor->selectAll();
        QTest::keyClicks(editor, Text);
        if (!Enter)
            return;
        QTest::keyClick(editor, Qt::Key_Return);
        // The grid takes the text in once the key has reached the editor.
        QApplication::processEvents();
    }
};

TEST_F(AsciiSchDlgTest, ShowsTheSchemaItEdits) {
    // The bars given as delimiter and separator differ from the defaults on purpose: a fixed
    // schema must not take them over.
    writeSchema("[STOCK]\r\nFiletype=FIXED\r\nCHARSET=ASCII\r\nDELIMITER=|\r\nSEPARATOR=|\r\n"
                "Field1=CODE,CHAR,10,0,0\r\nField2=QTY,LONGINT,4,0,10\r\n");
    TAsciiSchDlg dlg;
    show(dlg);
    EXPECT_EQ(dlg.windowTitle(), "Text File Descriptor");
    // The label names the schema, not the text file: Stock.txt gives Stock.sch.
    EXPECT_EQ(dlg.AsciiFileNameLabel->text(), "Stock.sch");
    EXPECT_TRUE(dlg.rbFixed->isChecked());
    EXPECT_TRUE(dlg.rbAscii->isChecked());
    // The comma and the quote are the defaults, not the bars in the file.
    EXPECT_EQ(dlg.fieldDelimEdit->text(), ",");
    EXPECT_EQ(dlg.CaracDelimEdit->text(), "\"");
    EXPECT_FALSE(dlg.fieldDelimEdit->isEnabled()) << "fixed width: no separator";
    EXPECT_FALSE(dlg.CaracDelimEdit->isEnabled());
    EXPECT_EQ(dlg.FieldNbSpinEdit->value(), 2);
    EXPECT_EQ(dlg.FieldsStringGrid->model()->rowCount(), 2);
    EXPECT_EQ(dlg.FieldsStringGrid->columnWidth(TCmnASCII::colName), 200);
    QStringList headers;
    for (int column = 0; column < TCmnASCII::colCount; ++column)
        headers << dlg.FieldsStringGrid->model()->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{"Field", "Name", "Type", "Size", "Dec"}));

    // One click has to reach both sides: the two edits become usable and the model's Fixed flag
    // drops.
    QTest::mouseClick(dlg.rbVariable, Qt::LeftButton);
    EXPECT_TRUE(dlg.fieldDelimEdit->isEnabled());
    EXPECT_TRUE(dlg.CaracDelimEdit->isEnabled());
    EXPECT_FALSE(dlg.cmnASCII().Fixed);
}

TEST_F(AsciiSchDlgTest, FieldCountResizesTheGrid) {
    // No schema is on disk here, so the dialog starts from the defaults: varying, ANSI and one
    // empty field.
    TAsciiSchDlg dlg;
    show(dlg);
    EXPECT_TRUE(dlg.rbVariable->isChecked());
    EXPECT_TRUE(dlg.rbAnsi->isChecked());
    QAbstractItemModel* grid = dlg.FieldsStringGrid->model();
    EXPECT_EQ(grid->rowCount(), 1);
    dlg.FieldNbSpinEdit->setValue(2);
    // Row 1 is the second field; its name has to survive the growth from 2 to 4 rows.
    typeInto(dlg, 1, TCmnASCII::colName, "QTY");
    dlg.FieldNbSpinEdit->setValue(4);
    ASSERT_EQ(grid->rowCount(), 4);
    // Row numbers start at 1 and are padded to six characters, so row 2 shows five spaces and a 3.
    EXPECT_EQ(grid->index(2, 0).data().toString(), "     3");
    EXPECT_EQ(grid->index(3, 0).data().toString(), "     4");
    EXPECT_EQ(grid->index(3, TCmnASCII::colName).data().toString(), "");
    EXPECT_EQ(grid->index(1, TCmnASCII::colName).data().toString(), "QTY");
    dlg.FieldNbSpinEdit->setValue(1);
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(dlg.FieldNbSpinEdit->minimum(), 1);
    EXPECT_EQ(dlg.FieldNbSpinEdit->maximum(), 100);
}

TEST_F(AsciiSchDlgTest, TheThirtyFirstCharacterOfANameIsRefused) {
    TAsciiSchDlg dlg;
    show(dlg);
    // Thirty letters fit and the X is the thirty-first, so exactly one message is due and the cell
    // keeps the thirty.
    typeInto(dlg, 0, TCmnASCII::colName, QString(30, 'n') + "X");
    EXPECT_EQ(shown(), QStringList{"Maxi number of characters is reached"});
    EXPECT_EQ(dlg.cmnASCII().Cell(0, TCmnASCII::colName), QString(30, 'n'));
}

TEST_F(AsciiSchDlgTest, TypeMenuServesTheTypeColumnOnly) {
    TAsciiSchDlg dlg;
    show(dlg);
    QTableView* grid = dlg.FieldsStringGrid;
    const QStringList captions = [&] {
        QStringList texts;
        for (QAction* item : dlg.TypeMenu->actions())
            texts << item->text();
        return texts;
    }();
    // The order matters as well as the words, since an entry is picked by position further down.
    EXPECT_EQ(captions, (QStringList{"Char", "Float", "Number", "Bool", "Longint", "Date", "Time",
                                     "TimeStamp"}));

    const QModelIndex name = dlg.cmnASCII().index(0, TCmnASCII::colName);
    grid->setCurrentIndex(name);
    // The signal is emitted by hand with a point in viewport coordinates, the same ones visualRect
    // answers in.
    emit grid->customContextMenuRequested(grid->visualRect(name).center());
    EXPECT_FALSE(dlg.TypeMenu->isVisible());

    const QModelIndex type = dlg.cmnASCII().index(0, TCmnASCII::colType);
    grid->setCurrentIndex(type);
    emit grid->customContextMenuRequested(grid->visualRect(type).center());
    // The signal returns while the menu is still open. A menu run with exec would hold the test
    // here until somebody closed it.
    EXPECT_TRUE(dlg.TypeMenu->isVisible());
    // Counting from 0, entry 4 is Longint. The caption is in mixed case, but the cell receives
    // LONGINT.
    dlg.TypeMenu->actions().at(4)->trigger();
    // Triggering an action from code does not close its menu.
    dlg.TypeMenu->hide();
    EXPECT_EQ(dlg.cmnASCII().Cell(0, TCmnASCII::colType), "LONGINT");
}

TEST_F(AsciiSchDlgTest, OkWritesOnlyASchemaThatPasses) {
    TAsciiSchDlg dlg;
    show(dlg);
    // Only the name is filled in, so the type is the first thing found missing, ahead of the
    // equally empty size.
    typeInto(dlg, 0, TCmnASCII::colName, "CODE");
    QTest::mouseClick(dlg.BtnOk, Qt::LeftButton);
    EXPECT_EQ(shown(), QStringList{"Type missing N° 1"});
    EXPECT_TRUE(dlg.isVisible()) << "a refused schema keeps the dialog open";
    // The message counts fields from 1 and the model from 0: N° 1 is row 0. The grid moves to the
    // cell to be corrected.
    EXPECT_EQ(dlg.FieldsStringGrid->currentIndex(), dlg.cmnASCII().index(0, TCmnASCII::colType));
    EXPECT_FALSE(QFile::exists(home.filePath("Stock.sch")));

    typeInto(dlg, 0, TCmnASCII::colType, "char");
    // The size is still empty too, yet only the delimiter is reported: it is checked before the
    // fields, and checking stops at the first problem.
    dlg.CaracDelimEdit->clear();
    messages.clear();
    QTest::mouseClick(dlg.BtnOk, Qt::LeftButton);
    EXPECT_EQ(shown(), QStringList{"Delimiter missing"});
    EXPECT_TRUE(dlg.CaracDelimEdit->hasFocus());
    QTest::keyClicks(dlg.CaracDelimEdit, "'");

    // A size still in its editor counts.
    typeInto(dlg, 0, TCmnASCII::colSize, "12", false);
    // Unlike a mouse click, click() moves no focus to the button, so the editor does not close by
    // losing it. The 12 is saved only if OK itself takes in the open editor's text.
    dlg.BtnOk->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.isVisible());
    QFile schema(home.filePath("Stock.sch"));
    ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
    // The type stays in lower case as typed, the untouched Dec is written as 0, and the first
    // field starts at offset 0.
    EXPECT_EQ(schema.readAll(), "[STOCK]\r\nFiletype=VARYING\r\nCHARSET=ANSIINTL\r\nDELIMITER='\r\n"
                                "SEPARATOR=,\r\nField1=CODE,char,12,0,0\r\n");
}

TEST_F(AsciiSchDlgTest, EscapeWritesNothingAndF1OpensItsHelp) {
    TAsciiSchDlg dlg;
    show(dlg);
    std::vector<QUrl> opened;
    // The recording opener holds a reference to a local vector, so the previous one is put back
    // right after the key press, before a failing check could leave the test.
    const THelpOpener previous = setHelpOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    QTest::keyClick(&dlg, Qt::Key_F1);
    setHelpOpener(previous);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].toLocalFile().endsWith("/html/hs4914.htm"))
        << opened[0].toString().toStdString();
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(QFile::exists(home.filePath("Stock.sch")));
}

TEST_F(AsciiSchDlgTest, StaysWholeWithALargerFont) {
    // The scale is set before the dialog is built so that its layout is made with the larger font,
    // and it outlives the dialog, which is destroyed first.
    vantu::testing::ScopedFontScale larger(1.25);
    writeSchema("[STOCK]\r\nFiletype=VARYING\r\nField1=CODE,CHAR,10,0,0\r\n"
                "Field2=QTY,LONGINT,4,0,10\r\n");
    TAsciiSchDlg dlg;
    dlg.FileName = textFile();
    EXPECT_EQ(vantu::testing::cutTexts(dlg), QStringList());
    // The lookup goes by object name, so a control that is renamed or dropped fails here with its
    // name in the output.
    for (const char* name : {"L_Format", "AsciiFileNameLabel", "LabelPub1", "Label2", "rbFixed",
                             "rbVariable", "rbAnsi", "rbAscii", "SeparatorLabel", "fieldDelimEdit",
                             "DelimitatorLabel", "CaracDelimEdit", "LabelPub2", "Label1",
                             "FieldNbSpinEdit", "FieldsStringGrid", "BtnOk", "BtnCancel"})
        EXPECT_NE(dlg.findChild<QWidget*>(name), nullptr) << name;
    // The grid shows every column without a horizontal bar.
    EXPECT_FALSE(dlg.FieldsStringGrid->horizontalScrollBar()->isVisible());
}

} // namespace
