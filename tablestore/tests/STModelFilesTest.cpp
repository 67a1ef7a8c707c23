// The model files: the first start, the stored forms read and written back (and read by
// configparser and crudini), missing files, the backups, saves that fail half-way, and tables of
// one name in two databases.

#include "ModelFilesTestEnv.h"

#include "platform/datetime/DateTime.h"
#include "platform/inifile/IniFile.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/Files.h"
#include "platform/testing/ImmutableFile.h"
#include "platform/testing/Peer.h"
#include "tablestore/STDBDef.h"
#include "tablestore/STModelFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <functional>

using namespace vantu;
using namespace vantu::tablestore;
using namespace vantu::tablestore::testing;

namespace {

const QString kNotFound = "File of database model not found : ";

// What the stored-form fixture reads as.
const QStringList kStockDump{
    "source Stock as Stock created 2024-03-05T14:30:00 YN",
    "  | Warehouse data",
    " db Main as Main of Stock type 1 login <>/ prompt false at C:\\Data\\Main server  params  "
    "alias false",
    "  table Items as Items of Stock/Main phys ITEMS.DB type ttParadox NY",
    "   field Code as Code ftStringField 10 index false",
    "   field Qty as Qty ftIntegerField 4 index true",
    "   index Primary as Primary on A+B with ixPrimary+ixUnique",
    "   filter F as F default true",
    "    criterion F_1 as F_1: AND Code >= [A100] sort UP",
    "    criterion F_2 as F_2: OR Qty NULL [] sort NO",
    "  query Totals as Totals of Stock/Main default true NN",
    "   sql SELECT Code, SUM(Qty)",
    "   sql FROM Items",
    "   sql GROUP BY Code",
    "   qfield Code as Code ftStringField 10",
    " db Archive as Archive of Stock type 2 login <>/ prompt true at C:\\Data\\Archive server  "
    "params  alias false",
};

class ModelFiles : public ModelFilesTest {};

// The file as the model's own settings reader sees it, "section|key=value" per key.
QStringList ownLines(const QString& Path) {
    IniFile file(Path);
    QStringList lines;
    for (const QString& section : file.ReadSections())
        for (const QString& key : file.ReadSection(section))
            lines << section + '|' + key + '=' + file.ReadString(section, key, {});
    return lines;
}

// crudini's "[ section ] key = value" (or "[ section ] key" for an empty value) in that form.
QStringList fromCrudini(const QStringList& Lines) {
    QStringList lines;
    for (const QString& line : Lines) {
        const qsizetype close = line.indexOf(" ] ");
        const QString section = line.mid(2, close - 2);
        const QString entry = line.mid(close + 3);
        const qsizetype equals = entry.indexOf(" = ");
        lines << section + '|' +
                     (equals < 0 ? entry + '=' : entry.left(equals) + '=' + entry.mid(equals + 3));
    }
    return lines;
}

TEST_F(ModelFiles, FirstStartWritesTheEmptyModel) {
    ASSERT_FALSE(QDir(folder()).exists());
    TModel model;
    EXPECT_EQ(model.Sources.Count(), 0);
    EXPECT_EQ(bytes("Tablestore.ini"), QByteArray("[Model_Mdl]\r\nName=Model\r\nType=Mdl\r\n"
                                                  "DescriptionCount=1\r\n1=TheModel\r\n"
                                                  "SrcList=\r\n"));
    EXPECT_EQ(snapshot().size(), 1u) << "no backup, no temporary file";
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_FALSE(QFile::exists(home.filePath("Vantu.key"))) << "no password, no key";

    REQUIRE_PEER("crudini");
    EXPECT_EQ(crudiniLines(path("Tablestore.ini")),
              (QStringList{"[ Model_Mdl ] Name = Model", "[ Model_Mdl ] Type = Mdl",
                           "[ Model_Mdl ] DescriptionCount = 1", "[ Model_Mdl ] 1 = TheModel",
                           "[ Model_Mdl ] SrcList"}));
    // A second model reads the first one's file and changes nothing.
    const auto before = snapshot();
    TModel again;
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(ModelFiles, StoredFormsReadAndWriteBackByteForByte) {
    putStockModel(*this);
    const auto fixture = snapshot();
    TModel model;
    EXPECT_TRUE(shown().isEmpty()) << shown().join('\n').toStdString();
    EXPECT_EQ(dumpModel(model), kStockDump) << dumpModel(model).join('\n').toStdString();
    EXPECT_EQ(snapshot(), fixture) << "reading writes nothing";

    ASSERT_TRUE(model.SaveWithBackup());
    for (const auto& [name, content] : fixture) {
        EXPECT_EQ(bytes(name), content) << name.toStdString();
        EXPECT_EQ(bytes(name.left(name.lastIndexOf('.')) + ".Old"), content) << name.toStdString();
    }
    EXPECT_EQ(snapshot().size(), 2 * fixture.size()) << "the files and their backups, no more";

    // What the outside readers make of the files written.
    REQUIRE_PEER("crudini");
    EXPECT_EQ(
        crudiniLines(path("Items_Flds.Ini")),
        (QStringList{"[ Code_Fld ] Name = Code", "[ Code_Fld ] Type = Fld",
                     "[ Code_Fld ] FieldName = Code", "[ Code_Fld ] DescriptionCount = 0",
                     "[ Code_Fld ] FldType = ftStringField", "[ Code_Fld ] Taille = 10",
                     "[ Code_Fld ] Index = False", "[ Qty_Fld ] Name = Qty",
                     "[ Qty_Fld ] Type = Fld", "[ Qty_Fld ] FieldName = Qty",
                     "[ Qty_Fld ] DescriptionCount = 0", "[ Qty_Fld ] FldType = ftIntegerField",
                     "[ Qty_Fld ] Taille = 4", "[ Qty_Fld ] Index = True"}));
    EXPECT_EQ(crudiniLines(path("Items_Idx.Ini")),
              (QStringList{"[ Primary_Idx ] Name = Primary", "[ Primary_Idx ] Type = Idx",
                           "[ Primary_Idx ] FieldNames = A,B",
                           "[ Primary_Idx ] FieldOptions = ixPrimary,ixUnique"}));
    REQUIRE_PEER("/usr/bin/python3");
    const QStringList source = configparserLines(path("Stock_Src.Ini"));
    EXPECT_EQ(
        source.mid(0, 9),
        (QStringList{"Stock_Src|Name=Stock", "Stock_Src|Type=Src", "Stock_Src|DescriptionCount=1",
                     "Stock_Src|1=Warehouse data", "Stock_Src|DateCreation=2024-03-05T14:30:00",
                     "Stock_Src|JoinList=", "Stock_Src|DBList=Main,Archive", "Stock_Src|Expanded=Y",
                     "Stock_Src|Selected=N"}));
    EXPECT_TRUE(source.contains("Totals_Qry|SQLCount=3"));
    EXPECT_TRUE(source.contains("Totals_Qry|3=GROUP BY Code"));
    EXPECT_EQ(configparserLines(path("Items_Flt.Ini")), (QStringList{"F_Flt|Name=F",
                                                                     "F_Flt|Type=Flt",
                                                                     "F_Flt|DescriptionCount=0",
                                                                     "F_Flt|CrtList=F_1,F_2",
                                                                     "F_Flt|Defaut=True",
                                                                     "F_1_Crt|Name=F_1",
                                                                     "F_1_Crt|Type=Crt",
                                                                     "F_1_Crt|DescriptionCount=0",
                                                                     "F_1_Crt|Operator=AND",
                                                                     "F_1_Crt|FieldName=Code",
                                                                     "F_1_Crt|Condition=>=",
                                                                     "F_1_Crt|Sort=UP",
                                                                     "F_1_Crt|Value=A100",
                                                                     "F_2_Crt|Name=F_2",
                                                                     "F_2_Crt|Type=Crt",
                                                                     "F_2_Crt|DescriptionCount=0",
                                                                     "F_2_Crt|Operator=OR",
                                                                     "F_2_Crt|FieldName=Qty",
                                                                     "F_2_Crt|Condition=NULL",
                                                                     "F_2_Crt|Sort=NO",
                                                                     "F_2_Crt|Value="}));

    // Every file, whatever it holds, reads the same to both outside readers as to ours.
    for (const auto& [name, content] : fixture) {
        const QStringList own = ownLines(path(name));
        EXPECT_EQ(configparserLines(path(name)), own) << name.toStdString();
        EXPECT_EQ(fromCrudini(crudiniLines(path(name))), own) << name.toStdString();
    }

    // Loaded again: the same model, the query with its three lines, not six.
    TModel again;
    EXPECT_EQ(dumpModel(again), kStockDump);
}

// Files whose text the code page holds stay Windows-1252: a field "Qté", a criterion value
// "Café" and a folder path "C:\Données" read as such and are written back byte for byte,
// read alike by configparser.
TEST_F(ModelFiles, TextTheCodePageHoldsStaysWindows1252ByteForByte) {
    putStockModel(*this);
    for (const auto& [name, content] : snapshot())
        put(name, QByteArray(content)
                      .replace("Qty", "Qt\xE9")
                      .replace("A100", "Caf\xE9")
                      .replace("C:\\Data\\Archive", "C:\\Donn\xE9"
                                                    "es\\Archive"));
    const auto fixture = snapshot();
    QStringList expected;
    for (const QString& line : kStockDump)
        expected << QString(line)
                        .replace("Qty", "Qt\u00e9")
                        .replace("A100", "Caf\u00e9")
                        .replace("C:\\Data\\Archive", "C:\\Donn\u00e9es\\Archive");
    {
        TModel model;
        EXPECT_TRUE(shown().isEmpty()) << shown().join('\n').toStdString();
        EXPECT_EQ(dumpModel(model), expected);
        ASSERT_TRUE(model.SaveWithBackup());
    }
    for (const auto& [name, content] : fixture)
        EXPECT_EQ(bytes(name), content) << name.toStdString();
    EXPECT_TRUE(bytes("Items_Flds.Ini").contains("\r\nName=Qt\xE9\r\n"));
    REQUIRE_PEER("/usr/bin/python3");
    EXPECT_TRUE(configparserLines(path("Items_Flt.Ini")).contains("F_1_Crt|Value=Caf\u00e9"));
    TModel again;
    EXPECT_EQ(dumpModel(again), expected);
}

TEST_F(ModelFiles, MissingFilesWarnOnceAndLeaveOutOnlyWhatTheyHold) {
    put("Tablestore.ini", "[Model_Mdl]\nName=Model\nType=Mdl\nDescriptionCount=1\n1=TheModel\n"
                          "SrcList=A,Missing,S\n");
    put("A_Src.Ini", "[A_Src]\nName=A\nType=Src\nDescriptionCount=0\nDateCreation=\n"
                     "JoinList=\nDBList=<>\nExpanded=N\nSelected=N\n");
    // S: database D with a table whose fields file is missing, a table and a query whose lists
    // are "<>", and database E written before queries were kept.
    put("S_Src.Ini",
        "[S_Src]\nName=S\nType=Src\nDescriptionCount=0\nDateCreation=\nJoinList=\n"
        "DBList=D,E\nExpanded=N\nSelected=N\n"
        "[D_DB]\nName=D\nType=DB\nDescriptionCount=0\nUserName=\nPassword=\nDBtype=dbtAscii\n"
        "LoginPrompt=False\nConnectionString=\nServerName=\nParams=\nIsAlias=False\n"
        "SourceName=S\nQueryList=Q\nTblList=T1,T2\n"
        "[T1_Tbl]\nName=T1\nPhysTblName=\nType=Tbl\nDescriptionCount=0\nLDBName=D\n"
        "SourceName=S\nTblType=ttASCII\nFieldList=X\nIndexList=\nFilterList=\nExpanded=N\n"
        "Selected=N\n"
        "[T2_Tbl]\nName=T2\nPhysTblName=\nType=Tbl\nDescriptionCount=0\nLDBName=D\n"
        "SourceName=S\nTblType=ttASCII\nFieldList=<>\nIndexList=<>\nFilterList=<>\nExpanded=N\n"
        "Selected=N\n"
        "[Q_Qry]\nName=Q\nType=Qry\nDescriptionCount=0\nSQLCount=1\n1=SELECT 1\nLDBName=D\n"
        "SourceName=S\nExpanded=N\nSelected=N\nDefaut=False\nQFieldList=<>\n"
        "[E_DB]\nName=E\nType=DB\nDescriptionCount=0\nUserName=\nPassword=\nDBtype=dbtAscii\n"
        "LoginPrompt=False\nConnectionString=\nServerName=\nParams=\nIsAlias=False\n"
        "SourceName=S\nTblList=<>\n");
    TModel model;
    EXPECT_EQ(shown(),
              (QStringList{kNotFound + path("Missing_Src.Ini"), kNotFound + path("T1_Flds.Ini")}));
    QStringList names;
    model.Sources.GetNames(names);
    EXPECT_EQ(names, (QStringList{"A", "S"}));
    TDBCtxt d("S", "D");
    names.clear();
    TTableCtxt tables("S", "D", "");
    model.GetMObjectNames(tables, names);
    EXPECT_EQ(names, QStringList{"T2"}) << "only the table whose side file is missing is out";
    names.clear();
    TQueryCtxt queries("S", "D", "");
    model.GetMObjectNames(queries, names);
    EXPECT_EQ(names, QStringList{"Q"});
    TDBCtxt e("S", "E");
    EXPECT_NE(model.Find(e), nullptr);
}

TEST_F(ModelFiles, FolderAndFilesAreFoundInAnyLetterCase) {
    // As copied from a system that ignores letter case.
    putStockModel(*this);
    const QString lower = home.filePath("inifiles");
    ASSERT_TRUE(QDir().rename(folder(), lower));
    for (const QString& name : QDir(lower).entryList(QDir::Files))
        ASSERT_TRUE(QFile::rename(lower + '/' + name, lower + '/' + name.toLower()));
    TModel model;
    EXPECT_TRUE(shown().isEmpty()) << shown().join('\n').toStdString();
    EXPECT_EQ(dumpModel(model), kStockDump);
    EXPECT_FALSE(QDir(folder()).exists()) << "no second folder";

    // "*.Ini" takes "tablestore.ini": each file is backed up and written again where it is.
    ASSERT_TRUE(model.SaveWithBackup());
    const QStringList files = QDir(lower).entryList(QDir::Files, QDir::Name);
    EXPECT_TRUE(files.contains("tablestore.Old"));
    EXPECT_TRUE(files.contains("stock_src.Old"));
    EXPECT_EQ(files.filter(QRegularExpression("\\.ini$", QRegularExpression::CaseInsensitiveOption))
                  .size(),
              6)
        << files.join(' ').toStdString();
    TModel again;
    EXPECT_EQ(dumpModel(again), kStockDump);
}

TEST_F(ModelFiles, DamagedRootAndMissingKeys) {
    put("Tablestore.ini", "");
    {
        TModel model;
        EXPECT_EQ(shown(),
                  QStringList{"File of database model is corrupted : " + path("Tablestore.ini")});
        EXPECT_EQ(model.Sources.Count(), 0);
    }
    messages.clear();
    putStockModel(*this);
    // A field without its size: one warning naming the key; the field reads size 0.
    put("Items_Flds.Ini", "[Code_Fld]\nName=Code\nType=Fld\nFieldName=Code\nDescriptionCount=0\n"
                          "FldType=ftStringField\nIndex=False\n"
                          "[Qty_Fld]\nName=Qty\nType=Fld\nFieldName=Qty\nDescriptionCount=0\n"
                          "FldType=ftIntegerField\nTaille=4\nIndex=True\n");
    TModel model;
    EXPECT_EQ(shown(),
              QStringList{"Section dosen't exists or is empty in Tablestore model : [Taille]"});
    TFieldCtxt code("Stock", "Main", "Items", "code");
    ASSERT_NE(model.Find(code), nullptr);
    EXPECT_EQ(static_cast<TFieldDef*>(model.Find(code))->Taille, 0);
}

TEST_F(ModelFiles, EveryFormerFileBecomesItsBackup) {
    putStockModel(*this);
    put("Tablestore.Old", "an older backup");
    put("Gone_Src.Ini", "[Gone_Src]\nName=Gone\n"); // a source that is no longer listed
    put("notes.txt", "not a model file");
    const auto before = snapshot();
    TModel model;
    // The source takes a new name before the save.
    TSrcCtxt stock("Stock");
    std::unique_ptr<TModelObject> taken = model.Extract(stock);
    ASSERT_NE(taken, nullptr);
    static_cast<TSourceDef*>(taken.get())->SetName("Depot");
    TSrcCtxt depot("Depot");
    depot.CarriedSource.Own(std::move(taken));
    model.InsertMObject(depot);
    ASSERT_TRUE(model.SaveWithBackup());

    EXPECT_EQ(bytes("Tablestore.Old"), before.at("Tablestore.ini")) << "the older one replaced";
    EXPECT_EQ(bytes("Gone_Src.Old"), before.at("Gone_Src.Ini"));
    EXPECT_EQ(bytes("Stock_Src.Old"), before.at("Stock_Src.Ini"));
    EXPECT_EQ(bytes("notes.txt"), before.at("notes.txt"));
    EXPECT_FALSE(QFile::exists(path("Gone_Src.Ini")));
    EXPECT_FALSE(QFile::exists(path("Stock_Src.Ini"))) << "the former name survives as a backup";
    EXPECT_TRUE(QFile::exists(path("Depot_Src.Ini")));
    EXPECT_TRUE(bytes("Tablestore.ini").contains("SrcList=Depot\r\n"));
    for (const auto& [name, content] : snapshot())
        EXPECT_FALSE(name.endsWith('~')) << name.toStdString();

    TModel again;
    EXPECT_TRUE(shown().isEmpty());
    TTableCtxt items("Depot", "Main", "Items");
    ASSERT_NE(again.Find(items), nullptr);
    EXPECT_EQ(static_cast<TTableDef*>(again.Find(items))->SourceName, "Depot");
}

// The source file grows past what the disk takes: the save stops before any former file is
// touched.
TEST_F(ModelFiles, SaveCutShortByTheDiskKeepsTheFormerFiles) {
    putStockModel(*this);
    put("Tablestore.Old", "an older backup");
    TModel model;
    auto* stock = static_cast<TSourceDef*>(model.Sources.Definitions(0));
    for (int i = 0; i < 200; ++i)
        stock->Description.Add(QString("line %1 of a long description of the source").arg(i));
    const auto before = snapshot();
    bool saved = true;
    {
        vantu::testing::TFileSizeLimit limit(2000);
        ASSERT_TRUE(limit.ok());
        saved = model.SaveWithBackup();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(snapshot(), before) << "the former files whole, no temporary left";
    EXPECT_TRUE(errorLog().contains("The model files were not saved"));
}

// A former file cannot be moved to its backup (immutable): the files moved before it come
// back, and the older backup too.
TEST_F(ModelFiles, SaveRefusedHalfWayThroughTheBackupsPutsEverythingBack) {
    putStockModel(*this);
    put("Tablestore.Old", "an older backup");
    TModel model;
    const auto before = snapshot();
    bool saved = true;
    {
        // Last in name order: every other former file is moved before it.
        vantu::testing::TImmutableFile locked(path("Totals_Flds.Ini"));
        ASSERT_TRUE(locked.set()) << "the file system does not take the immutable attribute";
        saved = model.SaveWithBackup();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(errorLog().contains("The model files were not saved"));
    // Free again, the same save goes through.
    EXPECT_TRUE(model.SaveWithBackup());
    EXPECT_EQ(bytes("Tablestore.Old"), before.at("Tablestore.ini"));
}

// The model file gone at start (taken away by hand, or a save of an earlier version cut off
// after the former files had gone to their backups): the model comes from the backups, with a
// warning, never as the empty model.
TEST_F(ModelFiles, AMissingModelFileIsTakenFromItsBackups) {
    const QString restored =
        "File of database model not found; the model was restored from its backups : " + folder() +
        "/";
    const struct {
        const char* name;
        std::function<void(ModelFiles&)> cut;
    } cases[] = {
        {"model file removed", [](ModelFiles& T) { QFile::remove(T.path("Tablestore.ini")); }},
        {"every file moved to its backup, new files waiting",
         [](ModelFiles& T) {
             for (const auto& [name, bytes] : T.snapshot()) {
                 const QString backup = T.path(name.left(name.size() - 4) + ".Old");
                 if (name.endsWith(".Ini", Qt::CaseInsensitive) &&
                     (!QFile::exists(backup) || QFile::remove(backup)))
                     ASSERT_TRUE(QFile::rename(T.path(name), backup));
             }
             T.put("Tablestore.ini.new~", "[Model_Mdl]\nName=Model\nSrcList=\n");
             T.put("Stock_Src.Ini.new~", "[Stock_Src]\nName=Stock\n");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder()).removeRecursively();
        putStockModel(*this);
        {
            TModel saved;
            ASSERT_TRUE(saved.SaveWithBackup()); // the backups of the model as it stands
        }
        c.cut(*this);
        messages.clear();
        TModel model;
        EXPECT_EQ(dumpModel(model), kStockDump);
        EXPECT_EQ(shown(), QStringList{restored});
        EXPECT_TRUE(QFile::exists(path("Tablestore.ini")));
        for (const auto& [name, bytes] : snapshot())
            EXPECT_FALSE(name.endsWith('~')) << name.toStdString();
        // the next save backs up the model, not an empty one
        ASSERT_TRUE(model.SaveWithBackup());
        EXPECT_TRUE(bytes("Tablestore.Old").contains("SrcList=Stock\r\n"));
    }
}

TEST_F(ModelFiles, NamesLeavingTheFolderAreMissingFiles) {
    put("Tablestore.ini", "[Model_Mdl]\nName=Model\nType=Mdl\nDescriptionCount=1\n1=TheModel\n"
                          "SrcList=../Outside\n");
    vantu::testing::writeFile(home.filePath("Outside_Src.Ini"),
                              "[../Outside_Src]\r\nName=Outside\r\nDBList=<>\r\n");
    TModel model;
    EXPECT_EQ(model.Sources.Count(), 0);
    EXPECT_EQ(shown(), QStringList{kNotFound + folder() + "/../Outside_Src.Ini"});
    EXPECT_TRUE(errorLog().contains("A model file name leaves the model folder : ../Outside"));

    // Nor is anything written outside: the save fails and the former files stay.
    TSrcCtxt bad("a/b");
    model.CreateMObject(bad);
    model.InsertMObject(bad);
    const auto before = snapshot();
    EXPECT_FALSE(model.SaveWithBackup());
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(QDir(folder() + "/a").exists());
}

// Builds source S with databases A and B, each with a table Orders of its own fields and
// filter, and a table Items in A.
void buildTwoOrders(TModel& Model) {
    TSrcCtxt s("S");
    Model.CreateMObject(s);
    Model.InsertMObject(s);
    const struct {
        const char* database;
        const char* field;
        TFldTypes type;
        const char* filter;
    } orders[] = {{"A", "Ref", ftStringField, "Open"}, {"B", "Number", ftIntegerField, "Late"}};
    for (const auto& o : orders) {
        TDBCtxt d("S", o.database);
        Model.CreateMObject(d);
        Model.InsertMObject(d);
        TTableCtxt t("S", o.database, "Orders");
        Model.CreateMObject(t);
        TFieldCtxt f("S", o.database, "Orders", o.field);
        static_cast<TFieldDef*>(Model.CreateMObject(f))->FldType = o.type;
        TFilterCtxt filter("S", o.database, "Orders", o.filter);
        auto definition = std::make_unique<TFilterDef>();
        definition->Name = o.filter;
        filter.CarriedFilter.Own(std::move(definition));
        Model.InsertMObject(filter);
        TCriterCtxt c("S", o.database, "Orders", o.filter, QString(o.filter) + "_1");
        auto criterion = std::make_unique<TCriterDef>();
        criterion->Name = QString(o.filter) + "_1";
        criterion->Operator = "AND";
        criterion->FieldName = o.field;
        criterion->Condition = "=";
        criterion->Sort = "NO";
        criterion->Value = "1";
        c.CarriedCriterion.Own(std::move(criterion));
        Model.InsertMObject(c);
    }
    TTableCtxt items("S", "A", "Items");
    Model.CreateMObject(items);
    TFieldCtxt code("S", "A", "Items", "Code");
    Model.CreateMObject(code);
}

TEST_F(ModelFiles, AModelBuiltThroughContextsSurvivesSaveAndLoad) {
    QStringList built;
    {
        TModel model;
        TSrcCtxt s("Sales");
        auto* source = static_cast<TSourceDef*>(model.CreateMObject(s));
        source->DateCreation = EncodeDateTime(2023, 11, 30, 8, 5, 9, 0);
        source->Description.Add("Orders and customers");
        source->Description.Add("second line, with = and ;");
        source->Expanded = "Y";
        model.InsertMObject(s);
        TDBCtxt d("Sales", "Shop");
        auto* db = static_cast<TDBDef*>(model.CreateMObject(d));
        db->DBtype = dbtODBC;
        db->UserName = "clerk";
        db->Password = "pa ss";
        db->LoginPrompt = false;
        db->ConnectionString = "ShopDSN";
        db->ServerName = "db.example";
        db->Params = "Extended Properties=\"Excel 8.0\"";
        db->IsAlias = true;
        model.InsertMObject(d);
        TTableCtxt t("Sales", "Shop", "Customers");
        auto* table = static_cast<TTableDef*>(model.CreateMObject(t));
        table->PhysTblName = "CUST.DBF";
        table->TblType = ttFoxPro;
        table->Selected = "Y";
        table->Description.Add("who buys");
        TFieldCtxt f("Sales", "Shop", "Customers", "Name");
        auto* field = static_cast<TFieldDef*>(model.CreateMObject(f));
        field->FldType = ftWideStringField;
        field->Taille = 40;
        field->Index = true;
        field->Description.Add("full name");
        TIndexCtxt i("Sales", "Shop", "Customers", "ByName");
        auto* index = static_cast<TIndexDef*>(model.CreateMObject(i));
        index->FieldNames = QStringList{"Name", "City"};
        index->FieldOptions = QStringList{"ixCaseInsensitive"};
        TFilterCtxt flt("Sales", "Shop", "Customers", "Local");
        auto filter = std::make_unique<TFilterDef>();
        filter->Name = "Local";
        filter->Defaut = true;
        flt.CarriedFilter.Own(std::move(filter));
        model.InsertMObject(flt);
        const char* conditions[][4] = {{"AND", "City", "=", "Lyon"},
                                       {"OR", "City", "NOT NULL", ""}};
        int row = 0;
        for (const auto& c : conditions) {
            const QString name = QString("Local_%1").arg(++row);
            TCriterCtxt crt("Sales", "Shop", "Customers", "Local", name);
            auto criterion = std::make_unique<TCriterDef>();
            criterion->Name = name;
            criterion->Operator = c[0];
            criterion->FieldName = c[1];
            criterion->Condition = c[2];
            criterion->Value = c[3];
            criterion->Sort = "DOWN";
            crt.CarriedCriterion.Own(std::move(criterion));
            model.InsertMObject(crt);
        }
        TQueryCtxt q("Sales", "Shop", "Big");
        auto* query = static_cast<TQueryDef*>(model.CreateMObject(q));
        query->SQL = QStringList{"SELECT Name, Total", "FROM Customers", "WHERE Total > 1000"};
        query->Defaut = true;
        TQFieldCtxt qf("Sales", "Shop", "Big", "Total");
        static_cast<TQFieldDef*>(model.CreateMObject(qf))->FldType = ftCurrencyField;
        built = dumpModel(model);
        ASSERT_TRUE(model.SaveWithBackup());
    }
    TModel model;
    EXPECT_TRUE(shown().isEmpty()) << shown().join('\n').toStdString();
    EXPECT_EQ(dumpModel(model), built);
    EXPECT_EQ(built.size(), 17) << "every kind of definition is in it";
}

// Criterion values typed so that they read like the coded form of another ("%%" and codes, "%0D"
// inside) come back as typed after a save and a fresh model, with their blanks and quotes;
// Python's configparser reads the stored texts. A file written before whose value begins like
// the coded form without being, to the letter, what the writer makes of one (codes in lower
// case, codes of a value that needs none) reads it as it stands, and so does the model saved
// from it.
TEST_F(ModelFiles, ValuesThatReadLikeTheCodedFormComeBackAsTyped) {
    const struct {
        QString typed;
        QString stored; // as configparser reads it
    } values[] = {
        {"%%", "%%%25%25"},
        {"%%Saint%0D%0ADenis", "%%%25%25Saint%250D%250ADenis"},
        {"a%0Db", "a%0Db"},
        {" %%x ", "\" %%x \""},
        {"%%x ", "\"%%%25%25x \""},
        {"\"%%\"", "\"\"%%\"\""},
        {"Saint\r\nDenis ", "\"%%Saint%0D%0ADenis \""},
    };
    QStringList built;
    {
        TModel model;
        TSrcCtxt s("S");
        model.CreateMObject(s);
        model.InsertMObject(s);
        TDBCtxt d("S", "D");
        model.CreateMObject(d);
        model.InsertMObject(d);
        TTableCtxt t("S", "D", "T");
        model.CreateMObject(t);
        TFilterCtxt flt("S", "D", "T", "F");
        auto filter = std::make_unique<TFilterDef>();
        filter->Name = "F";
        flt.CarriedFilter.Own(std::move(filter));
        model.InsertMObject(flt);
        int row = 0;
        for (const auto& v : values) {
            const QString name = QString("F_%1").arg(++row);
            TCriterCtxt crt("S", "D", "T", "F", name);
            auto criterion = std::make_unique<TCriterDef>();
            criterion->Name = name;
            criterion->Operator = "AND";
            criterion->FieldName = "City";
            criterion->Condition = "=";
            criterion->Value = v.typed;
            criterion->Sort = "NO";
            crt.CarriedCriterion.Own(std::move(criterion));
            model.InsertMObject(crt);
        }
        built = dumpModel(model);
        ASSERT_TRUE(model.SaveWithBackup()) << errorLog().toStdString();
    }
    for (const auto& v : values)
        EXPECT_TRUE(built.join('\n').contains("= [" + v.typed + "] sort NO"))
            << v.typed.toStdString();
    {
        TModel model;
        EXPECT_TRUE(shown().isEmpty()) << shown().join('\n').toStdString();
        EXPECT_EQ(dumpModel(model), built);
    }
    REQUIRE_PEER("/usr/bin/python3");
    const QStringList read = configparserLines(path("T_Flt.Ini"));
    int row = 0;
    for (const auto& v : values) {
        const QString line = QString("F_%1_Crt|Value=").arg(++row) + v.stored;
        EXPECT_TRUE(read.contains(line)) << line.toStdString() << "\n"
                                         << read.join('\n').toStdString();
    }

    for (const QString older : {"%%", "%%abc", "%%50%", "%%a%0ab", "%%Saint%0d%0aDenis",
                                "%%a%250Ab", "%%Saint%0D%0ADenis%"}) {
        SCOPED_TRACE(older.toStdString());
        putStockModel(*this);
        put("Items_Flt.Ini",
            bytes("Items_Flt.Ini").replace("Value=A100", "Value=" + older.toUtf8()));
        const QString criterion = "    criterion F_1 as F_1: AND Code >= [" + older + "] sort UP";
        {
            TModel model;
            EXPECT_TRUE(dumpModel(model).contains(criterion))
                << dumpModel(model).join('\n').toStdString();
            ASSERT_TRUE(model.SaveWithBackup());
        }
        TModel again;
        EXPECT_TRUE(dumpModel(again).contains(criterion))
            << dumpModel(again).join('\n').toStdString();
    }
}

TEST_F(ModelFiles, TablesOfOneNameInTwoDatabasesKeepTheirSideFilesApart) {
    QStringList built;
    {
        TModel model;
        buildTwoOrders(model);
        built = dumpModel(model);
        ASSERT_TRUE(model.SaveWithBackup());
    }
    for (const char* name : {"S_A_Orders_Flds.Ini", "S_B_Orders_Flds.Ini", "S_A_Orders_Flt.Ini",
                             "S_B_Orders_Flt.Ini", "Items_Flds.Ini"})
        EXPECT_TRUE(QFile::exists(path(name))) << name;
    EXPECT_FALSE(QFile::exists(path("Orders_Flds.Ini")));
    EXPECT_FALSE(QFile::exists(path("Orders_Flt.Ini")));
    // The two databases share their source's file: the sections of the tables take the
    // database's name too.
    EXPECT_EQ(IniFile(path("S_Src.Ini")).ReadSections(),
              (QStringList{"S_Src", "A_DB", "A_Orders_Tbl", "Items_Tbl", "B_DB", "B_Orders_Tbl"}));

    TModel model;
    EXPECT_TRUE(shown().isEmpty()) << shown().join('\n').toStdString();
    EXPECT_EQ(dumpModel(model), built);

    // A criterion's new value goes into the file its table's filters are read from, and
    // changes nothing else there.
    const QStringList before = configparserLines(path("S_B_Orders_Flt.Ini"));
    TFilterCtxt late("S", "B", "Orders", "Late");
    auto* criterion = static_cast<TFilterDef*>(model.Find(late))->CrtList.Criteria(0);
    criterion->Value = "42";
    EXPECT_TRUE(model.SaveCriterion(*criterion, late));
    QStringList expected = before;
    expected.replace(expected.indexOf("Late_1_Crt|Value=1"), "Late_1_Crt|Value=42");
    REQUIRE_PEER("/usr/bin/python3");
    EXPECT_EQ(configparserLines(path("S_B_Orders_Flt.Ini")), expected);
    EXPECT_TRUE(configparserLines(path("S_A_Orders_Flt.Ini")).contains("Open_1_Crt|Value=1"));
}

// A source file that lists a database twice (as a second database of one caption once wrote
// it) reads that database once, with its tables and queries.
TEST_F(ModelFiles, ADatabaseListedTwiceIsReadOnce) {
    putStockModel(*this);
    QByteArray text = bytes("Stock_Src.Ini");
    ASSERT_TRUE(text.contains("DBList=Main,Archive\r\n"));
    text.replace("DBList=Main,Archive\r\n", "DBList=Main,Archive,main\r\n");
    QFile file(path("Stock_Src.Ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    TModel model;
    TSrcCtxt stock("Stock");
    auto* source = dynamic_cast<TSourceDef*>(model.Find(stock));
    ASSERT_NE(source, nullptr);
    QStringList databases;
    source->DBList.GetNames(databases);
    EXPECT_EQ(databases, (QStringList{"Main", "Archive"}));
    TDBCtxt main("Stock", "Main");
    auto* database = dynamic_cast<TDBDef*>(model.Find(main));
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(database->TblList.Count(), 1);
    EXPECT_EQ(database->QueryList.Count(), 1);
}

// A section whose "Name" says otherwise than the list that holds it (a damaged file): the
// definition takes the listed name, so that the next save writes it where the list finds it.
TEST_F(ModelFiles, TheListedNameWinsOverTheSectionsOwn) {
    const struct {
        const char* file;
        const char* name;
    } cases[] = {
        {"Stock_Src.Ini", "Stock"},  {"Stock_Src.Ini", "Main"}, {"Stock_Src.Ini", "Items"},
        {"Stock_Src.Ini", "Totals"}, {"Items_Flds.Ini", "Qty"}, {"Items_Idx.Ini", "Primary"},
        {"Items_Flt.Ini", "F"},      {"Items_Flt.Ini", "F_2"},  {"Totals_Flds.Ini", "Code"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.name);
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        putStockModel(*this);
        QByteArray text = bytes(c.file).replace("\r\n", "\n");
        const QByteArray line = QByteArray("\nName=") + c.name + "\n";
        ASSERT_EQ(text.count(line), 1);
        put(c.file, text.replace(line, "\nName=Renamed\n"));
        {
            TModel model;
            EXPECT_EQ(dumpModel(model), kStockDump);
            ASSERT_TRUE(model.SaveWithBackup()) << errorLog().toStdString();
        }
        TModel again;
        EXPECT_EQ(dumpModel(again), kStockDump);
    }
}

// Table names that read like the qualified name of another: each table reads back its own
// section; where two would write the same section, the save fails and keeps the former files
// rather than mix them.
TEST_F(ModelFiles, NamesThatReadLikeQualifiedOnesAreNotMixedUp) {
    QStringList built;
    {
        TModel model;
        buildTwoOrders(model);
        TTableCtxt t("S", "B", "A_Items");
        static_cast<TTableDef*>(model.CreateMObject(t))->PhysTblName = "AITEMS.DB";
        built = dumpModel(model);
        ASSERT_TRUE(model.SaveWithBackup());
    }
    // "A_Items_Tbl" is B's table, not A's Items under its qualified name.
    TModel model;
    EXPECT_TRUE(shown().isEmpty()) << shown().join('\n').toStdString();
    EXPECT_EQ(dumpModel(model), built);

    // B's Orders is written as "B_Orders_Tbl", which a table B_Orders of A would be too.
    TTableCtxt clash("S", "A", "B_Orders");
    model.CreateMObject(clash);
    const auto before = snapshot();
    EXPECT_FALSE(model.SaveWithBackup());
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(errorLog().contains("the table S/A/B_Orders and the table S/B/Orders would both "
                                    "be written to"))
        << errorLog().toStdString();
}

// Names that read like the stored form of another (" x" is stored "%20x", "a]" as "a%5D"): each
// keeps a section of its own, the save goes through and every one reads back; a file of earlier
// versions that holds a name with "%" as it stands still reads.
TEST_F(ModelFiles, NamesThatReadLikeAnotherOnesStoredFormKeepSectionsOfTheirOwn) {
    const QStringList names{" x", "%20x", "a]", "a%5D", "100%"};
    QStringList built;
    {
        TModel model;
        TSrcCtxt s("S");
        model.CreateMObject(s);
        model.InsertMObject(s);
        TDBCtxt d("S", "D");
        model.CreateMObject(d);
        model.InsertMObject(d);
        TTableCtxt fields("S", "D", "T");
        model.CreateMObject(fields);
        for (const QString& name : names) {
            TTableCtxt t("S", "D", name);
            static_cast<TTableDef*>(model.CreateMObject(t))->PhysTblName = name + ".DB";
            TFieldCtxt f("S", "D", "T", name);
            static_cast<TFieldDef*>(model.CreateMObject(f))->FldType = ftStringField;
        }
        built = dumpModel(model);
        ASSERT_TRUE(model.SaveWithBackup()) << errorLog().toStdString();
    }
    QStringList sections = IniFile(path("S_Src.Ini")).ReadSections();
    sections.sort();
    EXPECT_EQ(sections, (QStringList{"%20x_Tbl", "%2520x_Tbl", "100%25_Tbl", "D_DB", "S_Src",
                                     "T_Tbl", "a%255D_Tbl", "a%5D_Tbl"}));
    sections = IniFile(path("T_Flds.Ini")).ReadSections();
    sections.sort();
    EXPECT_EQ(sections,
              (QStringList{"%20x_Fld", "%2520x_Fld", "100%25_Fld", "a%255D_Fld", "a%5D_Fld"}));
    {
        TModel model;
        EXPECT_TRUE(shown().isEmpty()) << shown().join('\n').toStdString();
        EXPECT_EQ(dumpModel(model), built);
    }

    QByteArray text = bytes("S_Src.Ini");
    ASSERT_TRUE(text.contains("[100%25_Tbl]"));
    put("S_Src.Ini", text.replace("[100%25_Tbl]", "[100%_Tbl]").replace("\r\n", "\n"));
    TModel model;
    TTableCtxt plain("S", "D", "100%");
    auto* table = dynamic_cast<TTableDef*>(model.Find(plain));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->PhysTblName, "100%.DB");
}

// Databases named after their file or connection string, as the explorer names them, sharing a
// table name: the side files take the names with their separators made plain, inside the model
// folder, and read back.
TEST_F(ModelFiles, DatabasesNamedByTheirPathsKeepTheirSideFilesInTheModelFolder) {
    const QString first = "Provider=QSQLITE;Data Source=/data/a.db - ADO - (Direct access)";
    const QString second = "C:\\Stock - DBase - (Direct access)";
    QStringList built;
    {
        TModel model;
        TSrcCtxt s("S");
        model.CreateMObject(s);
        model.InsertMObject(s);
        for (const QString& database : {first, second}) {
            TDBCtxt d("S", database);
            model.CreateMObject(d);
            model.InsertMObject(d);
            TTableCtxt t("S", database, "Orders");
            model.CreateMObject(t);
            TFieldCtxt f("S", database, "Orders", "Ref");
            static_cast<TFieldDef*>(model.CreateMObject(f))->FldType = ftStringField;
        }
        built = dumpModel(model);
        ASSERT_TRUE(model.SaveWithBackup()) << errorLog().toStdString();
    }
    for (const char* name :
         {"S_Provider=QSQLITE;Data Source=_data_a.db - ADO - (Direct access)_Orders_Flds.Ini",
          "S_C:_Stock - DBase - (Direct access)_Orders_Flds.Ini"})
        EXPECT_TRUE(QFile::exists(path(name))) << name;
    TModel model;
    EXPECT_TRUE(shown().isEmpty()) << shown().join('\n').toStdString();
    EXPECT_EQ(dumpModel(model), built);
}

TEST_F(ModelFiles, SideFilesUnderTheirPlainNamesStillLoad) {
    // As earlier versions left them: one fields file for the two tables of that name.
    put("Tablestore.ini", "[Model_Mdl]\nName=Model\nType=Mdl\nDescriptionCount=1\n1=TheModel\n"
                          "SrcList=S\n");
    // The second table's section was written over the first's.
    QByteArray source = "[S_Src]\nName=S\nType=Src\nDescriptionCount=0\nDateCreation=\n"
                        "JoinList=\nDBList=A,B\nExpanded=N\nSelected=N\n";
    for (const char* db : {"A", "B"})
        source += QByteArray("[") + db + "_DB]\nName=" + db +
                  "\nType=DB\nDescriptionCount=0\nUserName=\nPassword=\nDBtype=dbtParadox\n"
                  "LoginPrompt=False\nConnectionString=\nServerName=\nParams=\nIsAlias=False\n"
                  "SourceName=S\nQueryList=\nTblList=Orders\n";
    source += "[Orders_Tbl]\nName=Orders\nPhysTblName=\nType=Tbl\nDescriptionCount=0\n"
              "LDBName=B\nSourceName=S\nTblType=ttParadox\nFieldList=Ref\nIndexList=\n"
              "FilterList=\nExpanded=N\nSelected=N\n";
    put("S_Src.Ini", source);
    put("Orders_Flds.Ini", "[Ref_Fld]\nName=Ref\nType=Fld\nFieldName=Ref\nDescriptionCount=0\n"
                           "FldType=ftStringField\nTaille=8\nIndex=False\n");
    TModel model;
    EXPECT_TRUE(shown().isEmpty()) << shown().join('\n').toStdString();
    for (const char* db : {"A", "B"}) {
        TFieldCtxt ref("S", db, "Orders", "Ref");
        ASSERT_NE(model.Find(ref), nullptr) << db;
        EXPECT_EQ(static_cast<TFieldDef*>(model.Find(ref))->Taille, 8);
        TTableCtxt orders("S", db, "Orders");
        EXPECT_EQ(static_cast<TTableDef*>(model.Find(orders))->LDBName, db)
            << "a table belongs to the database that lists it";
    }
    // Saved, each takes its own file; the plain one becomes a backup.
    ASSERT_TRUE(model.SaveWithBackup());
    EXPECT_TRUE(QFile::exists(path("S_A_Orders_Flds.Ini")));
    EXPECT_TRUE(QFile::exists(path("S_B_Orders_Flds.Ini")));
    EXPECT_FALSE(QFile::exists(path("Orders_Flds.Ini")));
    EXPECT_TRUE(QFile::exists(path("Orders_Flds.Old")));
    TModel again;
    EXPECT_TRUE(shown().isEmpty()) << shown().join('\n').toStdString();
    EXPECT_EQ(dumpModel(again), dumpModel(model));
}

} // namespace
