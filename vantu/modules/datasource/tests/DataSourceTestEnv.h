/*
 * Runs a data source explorer against fakes and real SQLite files, so that a test can check both
 * what it asked for and what it shows. TDsFixture resets the files, puts the fakes into
 * programState() and then creates the explorer and ties it to its view. A test sets the answers on
 * the fakes, acts on the explorer and reads calls(), one log shared by the fakes and the view,
 * which keeps the order across them. The data fake also adds its new variables to the catalogue
 * file. The fill functions write to tables that must already exist, so they come after the
 * fixture.
 */
#pragma once

// A Sid catalogue and a phrase store filled by sqlite3, recording fakes of the database layer
// and of the variable data object, and a model view that records what the explorer asks.
#include "ShellTestEnv.h"

#include "common/ProgramState.h"
#include "common/zPhraseStore.h"
#include "common/zWorkDatabase.h"
#include "testing/DataStub.h"
#include "testing/TablestoreStub.h"
#include "vantu/modules/datasource/MDataSourceModule.h"
#include "vantu/shell/workdb/STInitSID.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <functional>

namespace vantu::datasource_testing {

using namespace vantu::modules::datasource;

// Runs the sqlite3 program as a process of its own, apart from the connections of the code under
// test. A null prints as NULL, which tells it from an empty text. Trimming removes the last line
// break, but also blanks at either end of the result. Error texts go to the other output channel
// and are not returned.
inline QString runSqlite(const QString& File, const QString& Sql) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"),
            {File, QStringLiteral("-nullvalue"), QStringLiteral("NULL"), Sql});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}
inline QString sid(const QString& Sql) {
    return runSqlite(WorkDatabaseFile(QString::fromLatin1(WorkAliasSid)), Sql);
}
inline QString phrases(const QString& Sql) {
    return runSqlite(PhraseStoreFile(), Sql);
}

// Calls of the fakes, in order.
inline QStringList& calls() {
    // The list lives as long as the program and is shared by all who include this header, so the
    // fixture empties it for each test.
    static QStringList c;
    return c;
}

// Most calls only write a line to the log and pass the prepared Status and Answers back through
// reply().
class TRecordingTablestore : public vantu::testing::TTablestoreStub {
public:
    uint8_t CreateRef(uint8_t Kind, const QStringList& Params, QStringList& Answer, IData_IT* Data,
                      WId) override {
        // Parameters are joined by commas, and " data" is added when a data object was passed:
        // kind 2 with A=1 and B=2 gives "CreateRef 2 [A=1,B=2] data".
        calls() << QStringLiteral("CreateRef %1 [%2]%3")
                       .arg(Kind)
                       .arg(Params.join(u','))
                       .arg(Data != nullptr ? " data" : "");
        return reply(Answer);
    }
    uint8_t UpdateRef(uint8_t Kind, const QStringList& Params, QStringList& Answer, IData_IT*,
                      WId) override {
        calls() << QStringLiteral("UpdateRef %1 [%2]").arg(Kind).arg(Params.join(u','));
        return reply(Answer);
    }
    uint8_t DeleteRef(uint8_t Kind, const QStringList& Params, QStringList& Answer) override {
        calls() << QStringLiteral("DeleteRef %1 [%2]").arg(Kind).arg(Params.join(u','));
        // The hook runs before the reply is made, so it can change the catalogue in the middle of
        // the deletion, or set Status and Answers for this very call.
        if (OnDelete)
            OnDelete();
        return reply(Answer);
    }
    uint8_t CreateDefaultFilter(const QStringList& Params, QStringList& Answer) override {
        calls() << QStringLiteral("CreateDefaultFilter [%1]").arg(Params.join(u','));
        return reply(Answer);
    }
    uint8_t WizardTablestore(uint8_t Kind, const QStringList& Params, QStringList& Answer,
                             WId) override {
        calls() << QStringLiteral("WizardTablestore %1 [%2]").arg(Kind).arg(Params.join(u','));
        // As in DeleteRef, what the hook sets still counts for this call's reply.
        if (OnWizard)
            OnWizard();
        return reply(Answer);
    }
    uint8_t FileDescriptor(WId) override {
        calls() << QStringLiteral("FileDescriptor");
        return 0;
    }
    // The caller's list is replaced, not added to, and that also happens when Status is not 0.
    uint8_t reply(QStringList& Answer) const {
        Answer = Answers;
        return Status;
    }
    uint8_t Status = 0;
    QStringList Answers;
    std::function<void()> OnDelete;
    std::function<void()> OnWizard;
};

class TRecordingData : public vantu::testing::TDataStub {
public:
    // On status 0 the new variable is also written to the catalogue, so an explorer that reads the
    // file again finds it. On any other status Name and catalogue stay as they were.
    void CreateField(uint8_t& Result, QString& Name, uint8_t Kind, QWidget*) override {
        calls() << QStringLiteral("CreateField %1").arg(Kind);
        Result = Status;
        if (Status == 0) {
            Name = NewName;
            addVariable(NewName, NewType);
        }
    }
    // The log holds the name that came in, and the caller gets the new one back: "Lot" becomes
    // "Lot_1". The copy's type is NewType, not the type of the variable copied.
    void CopyField(uint8_t& Result, QString& Name, QWidget*) override {
        calls() << "CopyField " + Name;
        Result = Status;
        if (Status == 0) {
            Name = Name + QStringLiteral("_1");
            addVariable(Name, NewType);
        }
    }
    void UpdateField(uint8_t& Result, QString& Name, QWidget*) override {
        calls() << "UpdateField " + Name;
        Result = Status;
    }
    void DeleteField(uint8_t& Result, const QString& Name) override {
        calls() << "DeleteField " + Name;
        Result = Status;
    }
    void WizardField(uint8_t& Result, QString& Name, QWidget*) override {
        calls() << QStringLiteral("WizardField");
        Result = Status;
        if (Status == 0) {
            Name = NewName;
            addVariable(NewName, NewType);
        }
    }
    void CreateRecordField(uint8_t& Result, const QStringList& Description, QString& Name,
                           uint8_t Scope) override {
        calls()
            << QStringLiteral("CreateRecordField [%1] %2").arg(Description.join(u',')).arg(Scope);
        Result = Status;
        // The last entry of Description names the field, after a prefix of ten characters:
        // "FieldName=Qty" gives "Qty_var". The list must not be empty.
        Name = Description.last().mid(10) + QStringLiteral("_var");
        addVariable(Name, QStringLiteral("Record"));
    }
    void SetParam(const QString& Public, const QString& Document) override {
        // Only the file name is logged, so that the expected text does not depend on the folder.
        calls() << QStringLiteral("SetParam %1 %2").arg(QFileInfo(Public).fileName(), Document);
    }
    static void addVariable(const QString& Name, const QString& Type) {
        // Both texts go between quotes as they are, so they must not contain an apostrophe. They
        // are filled in together, so a percent sign in the name is not taken for a place to fill.
        sid(QStringLiteral("INSERT INTO LstCommonField (Name, Type, Range) VALUES ('%1', '%2', "
                           "'Private')")
                .arg(Name, Type));
    }
    uint8_t Status = 0;
    QString NewName = QStringLiteral("NewVar");
    QString NewType = QStringLiteral("Standard");
};

// What the explorer asks of its window.
class TRecordingView : public IDataSourceView {
public:
    void TreeChanged() override { ++Redraws; }
    void ShowNodePage(const TDsNode* Node) override {
        // A null node clears Shown, so an empty text means either that or a node without a
        // caption.
        Shown = Node != nullptr ? Node->Caption : QString();
    }
    // Keeps a copy of the menu and then, if Choose is set, clicks that item before returning, as a
    // user would with the menu open. Choose is not cleared, so it applies to each later popup too.
    // Explorer must be set by then.
    void Popup(const TDsPopupMenu& Menu, int, int) override {
        LastMenu = Menu;
        if (!Choose.isEmpty())
            Explorer->MenuItemClick(Choose);
    }
    bool IsActiveForm() const override { return false; }
    void FocusTree() override {}
    void ToggleTreePanel() override { calls() << "ToggleTreePanel"; }
    void EditNodeName(TDsNode* Node) override { Editing = Node; }
    bool Confirm(const QString& Question) override {
        // The question is logged before the prepared answer is given, so refused actions leave a
        // trace too.
        calls() << "Confirm " + Question;
        return ConfirmAnswer;
    }
    void Message(const QString& Text) override { calls() << "Message " + Text; }
    QWidget* DialogParent() const override { return nullptr; }
    WId AppWindow() const override { return 0; }
    void ImportTopic(int32_t TopicId) override {
        calls() << QStringLiteral("ImportTopic %1").arg(TopicId);
    }
    void AddTopicDialog() override { calls() << "AddTopicDialog"; }
    void ShowTopic(int32_t TopicId) override {
        calls() << QStringLiteral("ShowTopic %1").arg(TopicId);
    }

    TDataSourceExplorer* Explorer = nullptr;
    int Redraws = 0;
    QString Shown;
    TDsPopupMenu LastMenu;
    QString Choose;
    // Points into the explorer's tree and owns nothing, so it is of use only while that node
    // exists.
    TDsNode* Editing = nullptr;
    bool ConfirmAnswer = true;
};

// A catalogue of two sources (the second "alpha" sorts before "beta"), tables with fields,
// filters (one default), a query with a field; variables of each kind; a topic tree.
inline void fillCatalogue() {
    // The rows hang together by their keys: table 11 has source 2, so Parts with its three fields
    // belongs to Alpha, and Orders, table 10, to beta. The column name Default is quoted because
    // it is an SQL keyword.
    sid(QStringLiteral(
        "INSERT INTO LstSrc (CleSrc, NomSrc) VALUES (1, 'beta'), (2, 'Alpha');"
        "INSERT INTO LstTbl (CleTbl, CleSrc, NomTable) VALUES (10, 1, 'Orders'), (11, 2, 'Parts');"
        "INSERT INTO LstField (NomChamp, CleTbl) VALUES ('Ref', 11), ('Label', 11), ('Qty', 11),"
        " ('Num', 10);"
        "INSERT INTO LstFltM (NomFiltre, CleSrc, \"Default\") VALUES ('recent', 2, 0),"
        " ('All', 2, 1);"
        "INSERT INTO LstQry (CleQry, NomQuery, CleSrc) VALUES (20, 'Cheap', 2);"
        "INSERT INTO LstQField (NomChamp, CleQry) VALUES ('Price', 20);"
        "INSERT INTO LstCommonField (Name, Type, Range) VALUES ('Counter', 'Unknown', 'Public'),"
        " ('Lot', 'Standard', 'Public'), ('Made', 'Date', 'Private'), ('Total', 'Formula', "
        "'Public');"));
}

// A topic's ID_EVEN_TOPIC holds the key of the one above it, and 0 puts it at the top: Sub lies
// under Top, and Alone has nothing below it. The one line of text belongs to Sub.
inline void fillTopics() {
    phrases(QStringLiteral("INSERT INTO TOPIC (ID_TOPIC, ID_EVEN_TOPIC, NAME_TOPIC) VALUES (1, 0, "
                           "'Top'), (2, 1, 'Sub'),"
                           " (3, 0, 'Alone');"
                           "INSERT INTO Topic_Line (ID_TOPIC, ID_LINE, TEXT, num_in_topic) VALUES "
                           "(2, 'K', 'hello', 1);"));
}

// Fresh settings, catalogue and store, the fakes in the program's places, rights as set.
struct TDsFixture {
    shell::testing::TRightsGuard rights;
    // These plain pointers are for the test's use. The ComPtrs in programState() take ownership in
    // the constructor, and the destructor gives them up, so the pointers must not be used after
    // the fixture.
    TRecordingTablestore* tablestore = new TRecordingTablestore;
    TRecordingData* data = new TRecordingData;
    TRecordingView view;
    std::unique_ptr<TDataSourceExplorer> explorer;

    // The order matters: the databases are closed before their files are removed and made again,
    // because an open connection would go on with the old file. Denied rights and fakes are in
    // place before the explorer is created, so it never meets the state of an earlier test.
    explicit TDsFixture(std::set<int32_t> Denied = {}) {
        shell::testing::freshSettings();
        calls().clear();
        rights->Denied = std::move(Denied);
        CloseWorkDatabase(QString::fromLatin1(WorkAliasSid));
        ClosePhraseStore(QStringLiteral("DataSourcePhrases"));
        QFile::remove(PhraseStoreFile());
        QFile::remove(TreeStateFile());
        CreateSidDatabase();
        OpenPhraseStore(QStringLiteral("DataSourcePhrases"));
        programState().TablestoreIntf = ComPtr<ITablestore_It>(tablestore);
        programState().DataIntf = ComPtr<IData_IT>(data);
        explorer = std::make_unique<TDataSourceExplorer>();
        explorer->View = &view;
        // Explorer and view point at each other: the explorer reports to the view, and the view
        // needs the explorer to click a menu item.
        view.Explorer = explorer.get();
        SetDataSourceExplorer(explorer.get());
    }
    ~TDsFixture() {
        // The explorer goes first, while the fakes it may still call are in place.
        explorer.reset();
        programState().TablestoreIntf = nullptr;
        programState().DataIntf = nullptr;
    }
    // The node of that caption and kind, the last one in tree order.
    TDsNode* node(const QString& Caption, TCtxtType Kind) const {
        TDsNode* found = nullptr;
        explorer->Tree.ForEach([&](TDsNode& n) {
            // The search goes on after a match and each later one replaces it. The kind is
            // compared as well, since a source and a table could share a caption.
            if (n.Caption == Caption && n.Kind() == Kind)
                found = &n;
        });
        return found;
    }
    // The child of that caption.
    static TDsNode* child(const TDsNode* Parent, const QString& Caption) {
        // A null parent gives null, so calls can be nested without a check in between. Only direct
        // children are searched, and the first match counts.
        if (Parent != nullptr)
            for (const auto& c : Parent->Children())
                if (c->Caption == Caption)
                    return c.get();
        return nullptr;
    }
    // Sets both the tree's focus and the explorer's current node, which are kept apart. A caption
    // that is not found sets both to null.
    void focus(const QString& Caption, TCtxtType Kind) {
        TDsNode* n = node(Caption, Kind);
        explorer->Tree.SetFocused(n);
        explorer->CurrentNode = n;
    }
    QString focused() const {
        const TDsNode* n = explorer->Tree.Focused();
        // The marker tells a tree without focus from a focused node whose caption is empty.
        return n != nullptr ? n->Caption : QStringLiteral("<none>");
    }
    // Captions of a node's children, in shown order.
    QStringList children(const QString& Caption, TCtxtType Kind) const {
        QStringList names;
        // A node that is not found gives an empty list, the same as one without children.
        if (const TDsNode* n = node(Caption, Kind))
            for (const auto& c : n->Children())
                names << c->Caption;
        return names;
    }
};

} // namespace vantu::datasource_testing
