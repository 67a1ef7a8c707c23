/*
 * Builds the batch print wizard's window and ties it to a controller that does the work on the
 * batch. The constructor makes the tables, the stacked pages, the strip of steps and the button
 * panel; Init then makes the controller, so the handlers test for it before using it. The
 * navigation panel walks the page script, asks the controller which branch to take, and has it
 * validate the page being left before it shows the next. A session ends in done(): after Quit the
 * batch has been saved and its backups dropped, and with any other result the controller puts the
 * files back.
 */
#include "batch/BWizBatchDg.h"

#include "batch/BCommons.h"
#include "batch/BDBGridFactory.h"
#include "batch/BSeriesTable.h"
#include "batch/BWizBatchCtrl.h"
#include "batch/StateView.h"
#include "batch/WizardNav.h"
#include "common/controls/GridLook.h"
#include "common/zErrorMg.h"
#include "common/zSysColors.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "platform/com/ComObj.h"
#include "platform/path/Path.h"
#include "tablestore/ITablestore_It.h"
#include "vantu/modules/MCommonsDM.h"
#include "vantu/modules/datasource/MDataSourcePages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace vantu::batch {

namespace {

// The literal is decoded as Latin-1 before the lookup, so the texts passed in must stay within
// that character set. The translation is taken at the moment of the call, which for the window's
// labels is while the dialog is being built.
QString tr_(const char* Text) {
    return TranslateText(QString::fromLatin1(Text));
}

// Returns the pointer it was given with its own type, so a widget can be made, named and stored in
// a member in one expression. The object names are not just labels: Page() finds the wizard's
// pages by them.
template <class W> W* named(W* Widget, const char* Name) {
    Widget->setObjectName(QString::fromLatin1(Name));
    return Widget;
}

// A page with its white title band: a bold title and a one-line explanation.
QVBoxLayout* titledPage(QWidget* Page, const char* Title, const char* Explanation) {
    // The page gets one outer layout without margins, so that the band reaches the page's edges.
    // The body is a second layout below it with margins of its own.
    auto* layout = new QVBoxLayout(Page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* band = new QWidget(Page);
    band->setObjectName(QStringLiteral("pnTitle"));
    // A plain child widget does not paint its palette's window colour unless it is told to fill
    // its background; without this the band would not turn white.
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    band->setPalette(palette);
    auto* bandLayout = new QVBoxLayout(band);
    auto* title = new QLabel(tr_(Title), band);
    title->setObjectName(QStringLiteral("lbTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* explanation = new QLabel(tr_(Explanation), band);
    explanation->setObjectName(QStringLiteral("lbExplanation"));
    explanation->setWordWrap(true);
    bandLayout->addWidget(title);
    bandLayout->addWidget(explanation);
    layout->addWidget(band);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 8);
    // The stretch of 1 gives the body the height left under the band. The body belongs to the
    // page's layout, so callers fill it and never delete it.
    layout->addLayout(body, 1);
    return body;
}

QLabel* wrapped(QWidget* Parent, const char* Text) {
    auto* label = new QLabel(tr_(Text), Parent);
    label->setWordWrap(true);
    return label;
}

// The comment memo: Enter does not break the line.
class TCommentMemo : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    // Only the two Enter keys are stopped, so a pasted text can still bring line breaks in.
    // Ignoring the event, rather than just returning, lets it travel on to the parent widgets,
    // where the dialog can treat Enter as its default button.
    void keyPressEvent(QKeyEvent* Event) override {
        if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
            Event->ignore();
            return;
        }
        QPlainTextEdit::keyPressEvent(Event);
    }
};

// The rows of the database selection page's lists: striped as the grids' rows, the selected
// one in the highlight colour, the text 4 pixels from the left edge.
class TStripedListRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Paints the whole row itself and does not call the base class, so an item's icon, check box
    // or focus frame would not appear; only the display text is drawn.
    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override {
        const bool selected = Option.state & QStyle::State_Selected;
        // The stripe colour comes back through this variable and depends on the row's number. It
        // is used for unselected rows only; a selected row takes the palette's highlight colour
        // instead.
        TColor colour = 0;
        GetStripedRowColor(Index.row(), selected, colour);
        // The view hands the same painter on from row to row, so the pen and font set here must be
        // undone by the restore at the end or they would leak into the next row.
        Painter->save();
        Painter->fillRect(Option.rect,
                          selected ? Option.palette.highlight() : QBrush(ColorToQColor(colour)));
        Painter->setPen(selected ? Option.palette.highlightedText().color()
                                 : Option.palette.text().color());
        Painter->setFont(Option.font);
        // Only the left edge moves: a row from x 0 to 200 gets its text between 4 and 200, while
        // the background above was filled over the full width.
        Painter->drawText(Option.rect.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          Index.data(Qt::DisplayRole).toString());
        Painter->restore();
    }
};

// The trunk of the steps passing beside a side branch.
class TTrunkPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The line runs down the middle of the panel, where the steps above and below have their
    // centre. In a panel 81 pixels wide it falls at x 40, inside the 52 pixel left margin that
    // buildStages keeps free of stages.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(Qt::white);
        painter.drawLine(width() / 2, 0, width() / 2, height());
    }
};

// Plain entries are page names, entries with a colon are labels, and those with a dollar sign
// steer the walk. A filter batch, for example, goes from ChooseTypePg to :BD, SelectBDPg, :BDFil,
// BDFilConfigPg, then :BDNext with BDLinkPg and BDSeriesPg. The names must match those given in
// buildPages and in the stages' ActivPages, and the test names must be ones the controller's
// NavTest knows. The order walked is the one here, not the one in which buildPages adds the pages.
const QStringList PageScript{"NewPg",
                             "GeneralPg",
                             "PrintConfigPg",
                             "ChooseTypePg",
                             "$Test,SiDoc,:Doc",
                             "$Test,SiBD,:BD",
                             "",
                             ":Doc",
                             "DocSeriesPg",
                             "$End",
                             "",
                             ":BD",
                             "SelectBDPg",
                             "$Test,SiBDAll,:BDAll",
                             "$Test,SiBDFil,:BDFil",
                             "$Test,SiBDRq,:BDRq",
                             "",
                             ":BDAll",
                             "BDAllConfigPg",
                             "$Goto,:BDNext",
                             "",
                             ":BDFil",
                             "BDFilConfigPg",
                             "$Goto,:BDNext",
                             "",
                             ":BDRq",
                             "BDRqConfigPg",
                             "$Goto,:BDNext",
                             "",
                             ":BDNext",
                             "BDLinkPg",
                             "BDSeriesPg",
                             "$End"};

} // namespace

// The list is returned by value, so a caller that changes its copy leaves the wizard's own script
// as it was.
QStringList BatchPageScript() {
    return PageScript;
}

// The order of the steps matters. The three tables must exist before buildPages, which gives them
// to the grids as sources, and the pages must exist before the navigation panel receives the
// notebook and the script. No controller exists yet when this returns; Init has to be called
// before the dialog is of use.
TWizBatchDlg::TWizBatchDlg(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("WizBatchDlg"));
    setWindowTitle(tr_("Batch Print Wizard"));
    // Naming the flags one by one replaces the default set: the window keeps its title, system
    // menu and close button, and gets no minimize or maximize button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    resize(792, 442);
    ntBatchPage = named(new QStackedWidget(this), "ntBatchPage");
    tbDocSeries = named(new TSeriesTable(this), "tbDocSeries");
    tbBDLink = named(new TSeriesTable(this), "tbBDLink");
    tbBDSeries = named(new TSeriesTable(this), "tbBDSeries");
    pmPopup = named(new QMenu(this), "pmPopup");
    buildPages();

    svViewBatchPos = named(new TStateView(this), "svViewBatchPos");
    QPalette black = svViewBatchPos->palette();
    black.setColor(QPalette::Window, Qt::black);
    svViewBatchPos->setPalette(black);
    buildStages();
    // 85 wide, or wider where a larger font needs it: the side branch's titles must not be cut
    svViewBatchPos->setMinimumWidth(std::max(85, svViewBatchPos->minimumSizeHint().width()));

    BatchNavig = new TWizardNavPanel(this);
    BatchNavig->SetCaptions(tr_("< Back"), tr_("Next >"), tr_("Cancel"));
    btPrint = named(new QPushButton(tr_("Print"), BatchNavig), "btPrint");
    btCreateJob = named(new QPushButton(tr_("Create Job"), BatchNavig), "btCreateJob");
    btPrintJob = named(new QPushButton(tr_("Print Job"), BatchNavig), "btPrintJob");
    btQuit = named(new QPushButton(tr_("Quit"), BatchNavig), "btQuit");
    btPrint->setEnabled(false);
    btCreateJob->setEnabled(false);
    BatchNavig->AddLeftButton(btPrint);
    BatchNavig->AddLeftButton(btCreateJob);
    BatchNavig->AddLeftButton(btPrintJob);
    BatchNavig->AddRightButton(btQuit);
    BatchNavig->StateView = svViewBatchPos;

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(svViewBatchPos);
    top->addWidget(ntBatchPage, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top, 1);
    layout->addWidget(BatchNavig);

    TWizardNav& nav = BatchNavig->Nav;
    // Answers the conditions of the script's $Test entries. Without a controller each condition
    // counts as false.
    nav.OnNavTest = [this](const QString& Name) { return Controller && Controller->NavTest(Name); };
    // Validation comes first, because ShowPage replaces the page object whose input is being
    // checked. A refusal leaves Change false and the page where it is. With no controller the move
    // is accepted and there is no page object to show, which lets the panel work before Init.
    nav.OnChangePage = [this](const QString&, const QString& Next, bool Forward, bool& Change) {
        Change = !Controller || Controller->ValidatePage(Forward);
        if (Change && Controller)
            Controller->ShowPage(Next);
    };
    // The two callbacks above are set before the panel gets its pages and script, so a page change
    // set off from here on already passes through them.
    BatchNavig->SetNoteBook(ntBatchPage);
    BatchNavig->SetPageScript(PageScript);
    // Ends the dialog as rejected, which makes done() restore the files from their backups.
    connect(BatchNavig, &TWizardNavPanel::EndClick, this, [this] { done(QDialog::Rejected); });
    connect(btQuit, &QPushButton::clicked, this, [this] { btQuitClick(); });
    connect(btPrint, &QPushButton::clicked, this, [this] {
        if (Controller)
            Controller->Print();
    });
    connect(btCreateJob, &QPushButton::clicked, this, [this] {
        if (Controller)
            Controller->CreateJob();
    });
    connect(btPrintJob, &QPushButton::clicked, this, [this] {
        if (Controller)
            Controller->PrintJob();
    });
    // Published as the last step, so code that reaches the dialog through this pointer finds its
    // widgets built. The controller may still be null at that point.
    WizBatchDlg = this;
}

// The controller goes while the child widgets, the tables and the global pointer still exist,
// since Qt deletes the children only after this body has run. The page object it holds, with the
// handlers' connections, therefore never outlives the widgets.
TWizBatchDlg::~TWizBatchDlg() {
    Controller.reset();
    // The grid works through the data module: it goes first.
    delete FilterGrid;
    // Deleting the grid also takes it out of its parent's children, so pnFilter does not delete it
    // a second time later.
    FilterGrid = nullptr;
    // The global pointer is cleared only if it still means this dialog; a wizard built later has
    // put itself there and must stay reachable.
    if (WizBatchDlg == this)
        WizBatchDlg = nullptr;
}

// Looks at the notebook's direct children only, so a control deeper inside a page cannot be taken
// for a page of the same name. The result is null when no page has the name.
QWidget* TWizBatchDlg::Page(const QString& Name) const {
    return ntBatchPage->findChild<QWidget*>(Name, Qt::FindDirectChildrenOnly);
}

// Prepares the dialog for one batch; false means that the wizard must not be shown, and the user
// has already been told why. The data layer, CommonsDM and the criteria grid are made once and
// kept for a later call, while the controller is made anew each time.
bool TWizBatchDlg::Init(int Mode, const QString& Path, TPrinterVar* Printer) {
    PublicFile =
        QDir(fromStoredPath(GetVariableFieldsDirectory())).filePath(QStringLiteral("Public.dat"));
    PrinterVar = Printer;
    if (!Tablestore) {
        try {
            Tablestore = InterfaceCast<ITablestore_It>(CreateComObject(CLASS_Tablestore));
        } catch (const std::exception& e) {
            // Without the layer the database pages show no records; the rest works.
            LogError(QStringLiteral("BWizBatchDg"), QStringLiteral("TWizBatchDlg"),
                     QStringLiteral("Init"), QString(), &e, Continuable);
        }
    }
    // Made whether or not the layer could be created: after a failure above it is given a null
    // pointer.
    if (!CommonsDM)
        CommonsDM = std::make_unique<TLayerCommons>(Tablestore.get());
    // The criteria grid needs the layer, so it is missing when the layer is. The test on
    // FilterGrid keeps a second Init from adding another one. The grid holds on to the data module
    // by reference, which is why the module is made first and the destructor deletes the grid
    // before it.
    if (Tablestore && FilterGrid == nullptr) {
        CriteriaDM = std::make_unique<modules::TCommonsDM>(Tablestore);
        FilterGrid = new modules::datasource::TzFilterComboGrid(*CriteriaDM, pnFilter);
        FilterGrid->setMinimumHeight(60);
        // The cast relies on buildPages having given pnFilter a box layout; another kind of layout
        // there would break it. Position 0 puts the grid above the Apply Filter button, and the
        // stretch lets it take the free height.
        static_cast<QBoxLayout*>(pnFilter->layout())->insertWidget(0, FilterGrid, 1);
    }
    // The backups are made before Start runs, so they hold the files as they were before the
    // wizard did anything to them.
    Controller = std::make_unique<TWizBatchCtrl>(Path);
    // Without its backups Cancel could not put the batch back: the wizard does not open.
    if (QString failure; !Controller->Backup(failure)) {
        BeepMessageDlg(tr_("The batch cannot be backed up: %1").arg(failure), mtWarning);
        return false;
    }
    QString failure;
    if (Controller->Start(Mode, failure))
        return true;
    BeepMessageDlg(failure, mtWarning);
    // A failed Backup clears its own copies, but here the copies are complete and the dialog will
    // not open, so no later Quit or Cancel would remove them.
    Controller->DeleteBackups();
    return false;
}

// The steps run in a fixed order: check, save, drop the backups, close. Each one that fails stops
// the rest, so the dialog closes as accepted only when the batch has been written.
void TWizBatchDlg::btQuitClick() {
    if (!Controller)
        return;
    // Quit commits the page shown as Next would, after the same forward check: a refused page
    // keeps the wizard open with nothing renamed, dropped or written.
    if (!Controller->ValidatePage(true))
        return;
    try {
        Controller->Save();
    } catch (const std::exception& e) {
        // The batch stays on screen and its backups stay: nothing is lost.
        BeepMessageDlg(tr_("The batch cannot be saved: %1").arg(QString::fromUtf8(e.what())),
                       mtWarning);
        return;
    }
    // Only after the save has succeeded: until then the backups are the one way back for a later
    // Cancel.
    Controller->DeleteBackups();
    done(QDialog::Accepted);
}

// Escape and the window's close button also end up here, because QDialog turns both into a reject,
// which calls done(). That makes this the one place where the files are put back.
void TWizBatchDlg::done(int Result) {
    // Closing the window any other way than Quit is Cancel: the files come back.
    tbDocSeries->Close();
    // All three tables are closed before the restore, so that none is still open on a file while
    // its backup is copied over it. They are closed after Quit too.
    tbBDLink->Close();
    tbBDSeries->Close();
    if (Result != QDialog::Accepted && Controller)
        Controller->Restore();
    // The base class comes last, as it hides the dialog and announces the result; whoever waits
    // for that finds the files already in their final state.
    QDialog::done(Result);
}

// Stacks the steps from top to bottom on the trunk, with the database steps in a panel set to the
// right between two link stages. ActivPages connects a step to its pages, so several pages can
// light the same step.
void TWizBatchDlg::buildStages() {
    auto* layout = new QVBoxLayout(svViewBatchPos);
    layout->setContentsMargins(2, 8, 2, 8);
    layout->setSpacing(0);
    // Makes one step with the colours of its kind: the end step is red until it becomes active,
    // the others are grey, green and light grey. The parent is passed in because the database
    // steps belong to the branch panel and the rest to the strip.
    const auto stage = [&](const char* Name, const char* Title, QStringList Pages, TStageType Type,
                           QWidget* Parent) {
        auto* s = named(new TStage(Parent), Name);
        s->SetTitre(tr_(Title));
        s->StageType = Type;
        s->ActivPages = std::move(Pages);
        if (Type == stEnd) {
            s->SetInactifColor(Qt::red);
            s->SetActifColor(Qt::red);
            s->SetPasseColor(Qt::red);
            s->SetInactifTxtColor(Qt::red);
            s->SetLinkColor(Qt::red);
            s->SetActifTxtColor(Qt::green);
        } else {
            s->SetInactifColor(Qt::gray);
            s->SetActifColor(Qt::green);
            s->SetActifTxtColor(Qt::green);
            s->SetPasseColor(Qt::lightGray);
            s->SetInactifTxtColor(Qt::lightGray);
            s->SetLinkColor(Qt::white);
        }
        // The first and last steps are the ones that are not stNorm, so they alone are drawn as
        // circles.
        if (Type != stNorm)
            s->ShapeType = TStageShape::Circle;
        return s;
    };
    stDebut = stage("stDebut", "Begin", {"NewPg"}, stBeg, svViewBatchPos);
    stGeneral = stage("stGeneral", "General", {"GeneralPg"}, stNorm, svViewBatchPos);
    stImprimante = stage("stImprimante", "Printer", {"PrintConfigPg"}, stNorm, svViewBatchPos);
    stType = stage("stType", "Mode", {"ChooseTypePg"}, stNorm, svViewBatchPos);
    // The database steps on a side branch at the right of the trunk, which the document
    // batches walk straight down.
    constexpr int BranchIndent = 52;
    auto* branchTop = named(new TLinkStage(svViewBatchPos), "lsBranchTop");
    branchTop->LinkColor = Qt::white;
    branchTop->BranchCount = 2;
    branchTop->CentredBranches = true;
    // Half the indent is the distance between the two centres. In a strip 81 wide the trunk's
    // centre is at 40.5; the branch's stages fill 52 to 81, with their centre at 66.5, which is 26
    // further right. A new indent therefore moves the link along with the stages.
    branchTop->BranchOffset = BranchIndent / 2;
    auto* branch = new TTrunkPanel(svViewBatchPos);
    auto* branchLayout = new QVBoxLayout(branch);
    branchLayout->setContentsMargins(BranchIndent, 0, 0, 0);
    branchLayout->setSpacing(0);
    stBD = stage("stBD", "DB", {"SelectBDPg"}, stNorm, branch);
    // The three set-up pages share one step, as the script leads a batch through just one of them.
    stConfig = stage("stConfig", "Set Up", {"BDAllConfigPg", "BDFilConfigPg", "BDRqConfigPg"},
                     stNorm, branch);
    stLiaison = stage("stLiaison", "Link", {"BDLinkPg"}, stNorm, branch);
    branchLayout->addWidget(stBD);
    branchLayout->addWidget(stConfig);
    branchLayout->addWidget(stLiaison);
    // The mirror image of the upper link, joining the branch to the trunk again. Its offset must
    // equal the upper one's, or the lines would not meet the stages.
    auto* branchBottom = named(new TLinkStage(svViewBatchPos), "lsBranchBottom");
    branchBottom->LinkColor = Qt::white;
    branchBottom->BranchCount = 2;
    branchBottom->BranchTop = true;
    branchBottom->CentredBranches = true;
    branchBottom->BranchOffset = BranchIndent / 2;
    stTableau = stage("stTableau", "Result", {"DocSeriesPg", "BDSeriesPg"}, stEnd, svViewBatchPos);
    // The list's type is spelled out because the pointers are of different classes, from which no
    // common type could be deduced. Its order is the order on screen.
    for (QWidget* w : std::initializer_list<QWidget*>{stDebut, stGeneral, stImprimante, stType,
                                                      branchTop, branch, branchBottom, stTableau})
        layout->addWidget(w);
    layout->addStretch(1);
    // NewPg is the script's first page, so its step starts out lit.
    stDebut->SetActif(true);
}

void TWizBatchDlg::buildPages() {
    // The name given here is the one that the script and Page() use; a page renamed in one place
    // only would no longer be found. Pages must be direct children of the notebook for the same
    // reason.
    const auto page = [this](const char* Name) {
        auto* p = named(new QWidget(ntBatchPage), Name);
        ntBatchPage->addWidget(p);
        return p;
    };

    QWidget* newPg = page("NewPg");
    {
        auto* layout = new QVBoxLayout(newPg);
        auto* welcome = new QLabel(tr_("Welcome in the batch print wizard"), newPg);
        QFont bold = welcome->font();
        bold.setBold(true);
        bold.setPointSizeF(bold.pointSizeF() * 1.3);
        welcome->setFont(bold);
        auto* memo = named(new QPlainTextEdit(newPg), "meWelcome");
        memo->setReadOnly(true);
        memo->setPlainText(
            tr_("This wizard makes a batch: a series of prints set up once and printed as often "
                "as you need.\nThere are two ways:\n- By document selection: one document, its "
                "variable values typed in row by row, each row with its quantity.\n- By "
                "selecting records from a database: the rows of a table, a filter or a query "
                "feed the documents' variables."));
        layout->addWidget(welcome);
        layout->addWidget(memo, 1);
        layout->addWidget(new QLabel(tr_("To continue, click Next"), newPg));
    }

    QWidget* generalPg = page("GeneralPg");
    {
        QVBoxLayout* body = titledPage(generalPg, "General information",
                                       "Enter a batch name and eventually fill the comment zone.");
        auto* box = new QGroupBox(tr_("Batch"), generalPg);
        auto* form = new QFormLayout(box);
        edName = named(new QLineEdit(box), "edName");
        meComments = named(new TCommentMemo(box), "meComments");
        form->addRow(tr_("Name:"), edName);
        form->addRow(tr_("Comments:"), meComments);
        body->addWidget(box, 1);
    }

    QWidget* typePg = page("ChooseTypePg");
    {
        QVBoxLayout* body = titledPage(typePg, "How do you want to work with your batch print ",
                                       "Select the print mode according to your needs.");
        body->addWidget(wrapped(typePg, "Print one document many times, typing in the values of "
                                        "its variables and the quantity of each row."));
        // This button and rbBDType exclude each other because both have the page as parent,
        // although other widgets stand between them. Wrapping one of them in a group box would
        // break the pair.
        rbDocType = named(new QRadioButton(tr_("By Document Selection"), typePg), "rbDocType");
        rbDocType->setChecked(true);
        body->addWidget(rbDocType);
        auto* row = new QHBoxLayout;
        row->addSpacing(20);
        edDocName = named(new QLineEdit(typePg), "edDocName");
        btSelectDocName = named(new QPushButton(tr_("Browse..."), typePg), "btSelectDocName");
        row->addWidget(edDocName, 1);
        row->addWidget(btSelectDocName);
        body->addLayout(row);
        auto* text = named(new QPlainTextEdit(typePg), "meBDType");
        text->setReadOnly(true);
        text->setPlainText(tr_("Print the records of a database table, of a filter or of a "
                               "query: the fields of each record feed the variables, the "
                               "document and the quantity."));
        text->setMaximumHeight(80);
        body->addWidget(text);
        rbBDType = named(new QRadioButton(tr_("By Database selection"), typePg), "rbBDType");
        body->addWidget(rbBDType);
        body->addStretch(1);
    }

    QWidget* printPg = page("PrintConfigPg");
    {
        QVBoxLayout* body = titledPage(printPg, "Printing parameters",
                                       "This page allows you to set up the printing parameters.");
        auto* choice = new QGroupBox(tr_("Printer choice"), printPg);
        auto* choiceLayout = new QVBoxLayout(choice);
        rbSelectPrinter =
            named(new QRadioButton(tr_("Always use this printer:"), choice), "rbSelectPrinter");
        rbSelectPrinter->setChecked(true);
        cbSelectPrinter = named(new QComboBox(choice), "cbSelectPrinter");
        btPropertyPrinter =
            named(new QPushButton(tr_("Properties..."), choice), "btPropertyPrinter");
        auto* printerRow = new QHBoxLayout;
        printerRow->addWidget(rbSelectPrinter);
        printerRow->addWidget(cbSelectPrinter, 1);
        printerRow->addWidget(btPropertyPrinter);
        choiceLayout->addLayout(printerRow);
        rbAssoPrinter =
            named(new QRadioButton(tr_("Use the printer linked to the document"), choice),
                  "rbAssoPrinter");
        choiceLayout->addWidget(rbAssoPrinter);
        body->addWidget(choice);

        auto* copies = new QGroupBox(tr_("Number of copies"), printPg);
        auto* copiesLayout = new QHBoxLayout(copies);
        copiesLayout->addWidget(
            wrapped(copies, "Select how many times you want to print the batch table:"), 1);
        spSerieCount = named(new QSpinBox(copies), "spSerieCount");
        // The spin box holds its value within these bounds, so the count can be neither zero nor
        // negative.
        spSerieCount->setRange(1, 1000);
        spSerieCount->setValue(1);
        copiesLayout->addWidget(spSerieCount);
        body->addWidget(copies);

        auto* modes = new QHBoxLayout;
        // Mode and order sit in separate group boxes, which makes two independent pairs of radio
        // buttons. With a common parent, choosing an order would clear the chosen mode.
        auto* mode = new QGroupBox(tr_("Print mode"), printPg);
        auto* modeLayout = new QVBoxLayout(mode);
        rbAssenblDoc = named(new QRadioButton(tr_("By line"), mode), "rbAssenblDoc");
        rbAssenblDoc->setChecked(true);
        rbAssemblSerie = named(new QRadioButton(tr_("By batch"), mode), "rbAssemblSerie");
        modeLayout->addWidget(rbAssenblDoc);
        modeLayout->addWidget(rbAssemblSerie);
        auto* order = new QGroupBox(tr_("Print order"), printPg);
        auto* orderLayout = new QVBoxLayout(order);
        rbIncOrder = named(new QRadioButton(tr_("Increasing"), order), "rbIncOrder");
        rbIncOrder->setChecked(true);
        rbDecOrder = named(new QRadioButton(tr_("Decreasing"), order), "rbDecOrder");
        orderLayout->addWidget(rbIncOrder);
        orderLayout->addWidget(rbDecOrder);
        modes->addWidget(mode, 1);
        modes->addWidget(order, 1);
        body->addLayout(modes);
        body->addStretch(1);
    }

    QWidget* selectPg = page("SelectBDPg");
    {
        QVBoxLayout* body = titledPage(selectPg, "Database selection",
                                       "Select the reference table and how its records are "
                                       "chosen.");
        body->addWidget(new QLabel(tr_("Reference table:"), selectPg));
        lbTableRef = named(new QListWidget(selectPg), "lbTableRef");
        // A view does not take ownership of its delegate, so the list is made its parent and
        // deletes it. Each list has a delegate of its own.
        lbTableRef->setItemDelegate(new TStripedListRows(lbTableRef));
        body->addWidget(lbTableRef, 2);
        auto* modes = new QHBoxLayout;
        rbBDAll = named(new QRadioButton(tr_("Full table"), selectPg), "rbBDAll");
        rbBDFil = named(new QRadioButton(tr_("Use a filter on this table"), selectPg), "rbBDFil");
        rbBDRq = named(new QRadioButton(tr_("Use a query on this table"), selectPg), "rbBDRq");
        // The three ways of choosing records start disabled and none is checked, as no reference
        // table has been selected yet.
        for (QRadioButton* r : {rbBDAll, rbBDFil, rbBDRq}) {
            r->setEnabled(false);
            modes->addWidget(r);
        }
        body->addLayout(modes);
        lbFilRqBD = named(new QListWidget(selectPg), "lbFilRqBD");
        lbFilRqBD->setItemDelegate(new TStripedListRows(lbFilRqBD));
        lbFilRqBD->setEnabled(false);
        body->addWidget(lbFilRqBD, 1);
    }

    // Makes the read-only grids of the three set-up pages; the user can move columns but not edit
    // cells. The later link and series pages use TDBGrid instead.
    const auto tableView = [](QWidget* Parent, const char* Name) {
        auto* view = named(new QTableView(Parent), Name);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Every grid of the wizard: the gradient headers and striped rows.
        UseGridLook(*view);
        view->horizontalHeader()->setSectionsMovable(true);
        return view;
    };
    // The label and the button are passed as references to pointers, so that each page's call
    // fills its own members and the pages do not share widgets.
    const auto countRow = [](QWidget* Parent, QVBoxLayout* Body, QLabel*& Count, const char* Name,
                             QPushButton*& Redo, const char* RedoName) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(tr_("Records:"), Parent));
        Count = named(new QLabel(Parent), Name);
        row->addWidget(Count);
        row->addStretch(1);
        Redo = named(new QPushButton(tr_("Redo Field Links"), Parent), RedoName);
        row->addWidget(Redo);
        Body->addLayout(row);
    };

    QWidget* allPg = page("BDAllConfigPg");
    {
        QVBoxLayout* body =
            titledPage(allPg, "Full table printing", "Every record of the table is printed.");
        dxAllTable = tableView(allPg, "dxAllTable");
        body->addWidget(dxAllTable, 1);
        countRow(allPg, body, lbAllCount, "lbAllCount", btRefreshBatchAll, "btRefreshBatchAll");
    }

    QWidget* filterPg = page("BDFilConfigPg");
    {
        QVBoxLayout* body = titledPage(filterPg, "Filter Selection",
                                       "Give the criteria their values and apply the filter.");
        pnFilter = named(new QWidget(filterPg), "pnFilter");
        auto* filterLayout = new QVBoxLayout(pnFilter);
        filterLayout->setContentsMargins(0, 0, 0, 0);
        // the criteria grid goes above the button once Init has the layer
        btActiveFilter = named(new QPushButton(tr_("Apply Filter"), pnFilter), "btActiveFilter");
        filterLayout->addWidget(btActiveFilter, 0, Qt::AlignRight);
        // With stretches of 1 here and 2 for the records below, the spare height is shared about
        // one third to two thirds.
        body->addWidget(pnFilter, 1);
        dxFilterTable = tableView(filterPg, "dxFilterTable");
        body->addWidget(dxFilterTable, 2);
        countRow(filterPg, body, lbFillCount, "lbFillCount", btRefreshBatchFilter,
                 "btRefreshBatchFilter");
    }

    QWidget* queryPg = page("BDRqConfigPg");
    {
        QVBoxLayout* body =
            titledPage(queryPg, "Query Selection", "The records of the data source's query.");
        auto* row = new QHBoxLayout;
        lblSQLQuery = named(new QLabel(queryPg), "lblSQLQuery");
        lblSQLQuery->setWordWrap(true);
        // Lets the user mark the query's text with the mouse and copy it, which a label does not
        // allow by default.
        lblSQLQuery->setTextInteractionFlags(Qt::TextSelectableByMouse);
        row->addWidget(lblSQLQuery, 1);
        btRefreshPreviewQuery =
            named(new QPushButton(tr_("Run Query"), queryPg), "btRefreshPreviewQuery");
        row->addWidget(btRefreshPreviewQuery, 0, Qt::AlignTop);
        body->addLayout(row);
        dxRqTable = tableView(queryPg, "dxRqTable");
        body->addWidget(dxRqTable, 1);
        countRow(queryPg, body, lbRqEnrCount, "lbRqEnrCount", btRefreshBatchQuery,
                 "btRefreshBatchQuery");
    }

    QWidget* linkPg = page("BDLinkPg");
    {
        QVBoxLayout* body = titledPage(linkPg, "Database Linked Fields",
                                       "Link the database fields to the public variables.");
        chExistChDoc =
            named(new QCheckBox(tr_("The Document's field name exists in the table."), linkPg),
                  "chExistChDoc");
        chExistChQte =
            named(new QCheckBox(tr_("The Quantity's field name exists in the table."), linkPg),
                  "chExistChQte");
        body->addWidget(chExistChDoc);
        body->addWidget(chExistChQte);
        dxLinkView = named(new TDBGrid(linkPg), "dxLinkView");
        // The grid shows the dialog's own table, made in the constructor before the pages. The
        // table may still be closed at this point.
        dxLinkView->SetSource(tbBDLink);
        body->addWidget(dxLinkView, 1);
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        btChangeLinks = named(new QPushButton(tr_("Reset Links"), linkPg), "btChangeLinks");
        row->addWidget(btChangeLinks);
        body->addLayout(row);
    }

    QWidget* seriesPg = page("DocSeriesPg");
    {
        QVBoxLayout* body = titledPage(seriesPg, "Input data for batch by document",
                                       "Fill one row per print: its values and its quantity.");
        auto* info = new QFormLayout;
        lbDocPrinter = named(new QLabel(seriesPg), "lbDocPrinter");
        lbDocFormat = named(new QLabel(seriesPg), "lbDocFormat");
        info->addRow(tr_("Printer"), lbDocPrinter);
        info->addRow(tr_("Format"), lbDocFormat);
        body->addLayout(info);
        dxDocView = named(new TDBGrid(seriesPg), "dxDocView");
        dxDocView->SetSource(tbDocSeries);
        body->addWidget(dxDocView, 1);
        auto* buttons = new QHBoxLayout;
        btAddDocSerie = named(new QPushButton(tr_("Add Line"), seriesPg), "btAddDocSerie");
        btDelDocSerie = named(new QPushButton(tr_("Delete Line"), seriesPg), "btDelDocSerie");
        buttons->addWidget(btAddDocSerie);
        buttons->addWidget(btDelDocSerie);
        buttons->addStretch(1);
        body->addLayout(buttons);
    }

    QWidget* bdSeriesPg = page("BDSeriesPg");
    {
        QVBoxLayout* body = titledPage(bdSeriesPg, "Select and input data for batch by database",
                                       "Mark the records to print; give documents and "
                                       "quantities the database does not hold.");
        auto* top = new QHBoxLayout;
        auto* info = new QFormLayout;
        lbDBPrinter = named(new QLabel(bdSeriesPg), "lbDBPrinter");
        lbDBFormat = named(new QLabel(bdSeriesPg), "lbDBFormat");
        info->addRow(tr_("Printer"), lbDBPrinter);
        info->addRow(tr_("Format"), lbDBFormat);
        top->addLayout(info, 1);
        auto* order = new QVBoxLayout;
        // This pair shares the page as parent and so is exclusive. Neither button is checked here,
        // unlike the pairs on the printing page, which start with a choice made.
        rbGroupDoc =
            named(new QRadioButton(tr_("Grouper par documents"), bdSeriesPg), "rbGroupDoc");
        rbStrictOrder =
            named(new QRadioButton(tr_("Respecter l'ordre"), bdSeriesPg), "rbStrictOrder");
        order->addWidget(rbGroupDoc);
        order->addWidget(rbStrictOrder);
        top->addLayout(order);
        body->addLayout(top);
        dxBDSeries = named(new TDBGrid(bdSeriesPg), "dxBDSeries");
        dxBDSeries->SetSource(tbBDSeries);
        body->addWidget(dxBDSeries, 1);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        btCheckFormat =
            named(new QPushButton(tr_("Check Format Coherence"), bdSeriesPg), "btCheckFormat");
        buttons->addWidget(btCheckFormat);
        body->addLayout(buttons);
    }
}

} // namespace vantu::batch
